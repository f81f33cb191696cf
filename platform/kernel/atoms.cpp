// The system's atom table. USER's registered window messages are permanent atoms of the same
// table, so a message string has one number for every task of the system.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <zeptal/platform/kernel/api_boundary.h>
#include <zeptal/platform/kernel/atoms.h>
#include <zeptal/platform/kernel/scope_guard.h>
#include <zeptal/platform/system.h>

#include "ansi_chars.h"

namespace {

constexpr ATOM kFirstStringAtom = 0xC000;
constexpr std::size_t kStringAtomCount = 0x10000 - kFirstStringAtom;
constexpr std::size_t kMaxNameLength = 255;

struct AtomTable {
  struct Entry {
    std::string name;  // as first added; empty while the number is free
    std::uint32_t references = 0;
    // Registered messages keep their number for the life of the system, whatever
    // GlobalDeleteAtom is asked.
    bool permanent = false;
  };
  std::vector<Entry> entries;  // index: atom - kFirstStringAtom
  std::vector<ATOM> free_atoms;
  std::unordered_map<std::string, ATOM> by_name;  // key: the name in lower case
};

const char kTableKey = 0;

AtomTable* Table() {
  if (!zeptal::System::Current()) return nullptr;
  return &zeptal::SystemExtension<AtomTable>(zeptal::Layer::kKernel, &kTableKey);
}

std::string Folded(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(zeptal::ansi::ToLower(static_cast<unsigned char>(c)));
  return key;
}

// What a name argument stands for: an integer atom (a small value in place of the pointer,
// or "#123"), a string, or nothing usable.
struct Name {
  enum Kind { kInvalid, kInteger, kString } kind = kInvalid;
  ATOM integer = 0;
  std::string_view text;
};

Name Classify(LPCSTR name) {
  Name n;
  const auto value = reinterpret_cast<std::uintptr_t>(name);
  if (value == 0) return n;
  if (value <= 0xFFFF) {
    if (value < kFirstStringAtom) n = {Name::kInteger, static_cast<ATOM>(value), {}};
    return n;
  }
  std::string_view text(name);
  if (text.empty()) return n;
  if (text[0] == '#' && text.size() > 1 &&
      text.find_first_not_of("0123456789", 1) == std::string_view::npos) {
    std::uint32_t v = 0;
    for (char c : text.substr(1)) {
      v = v * 10 + static_cast<std::uint32_t>(c - '0');
      if (v >= kFirstStringAtom) return n;
    }
    if (v != 0) n = {Name::kInteger, static_cast<ATOM>(v), {}};
    return n;
  }
  if (text.size() > kMaxNameLength) return n;
  n.kind = Name::kString;
  n.text = text;
  return n;
}

ATOM AddString(AtomTable& table, std::string_view text, bool permanent) {
  std::string key = Folded(text);
  if (auto it = table.by_name.find(key); it != table.by_name.end()) {
    AtomTable::Entry& e = table.entries[it->second - kFirstStringAtom];
    ++e.references;
    e.permanent = e.permanent || permanent;
    return it->second;
  }
  // Everything that allocates comes first, so that a failure leaves the table as it was.
  std::string name(text);
  ATOM atom;
  const bool reused = !table.free_atoms.empty();
  if (reused) {
    atom = table.free_atoms.back();
  } else if (table.entries.size() < kStringAtomCount) {
    atom = static_cast<ATOM>(kFirstStringAtom + table.entries.size());
    table.entries.emplace_back();
  } else {
    return 0;  // every number is taken
  }
  zeptal::ScopeFail unused([&] {
    if (!reused) table.entries.pop_back();
  });
  table.by_name.emplace(std::move(key), atom);
  if (reused) table.free_atoms.pop_back();
  AtomTable::Entry& e = table.entries[atom - kFirstStringAtom];
  e.name = std::move(name);
  e.references = 1;
  e.permanent = permanent;
  return atom;
}

AtomTable::Entry* FindEntry(AtomTable& table, ATOM atom) {
  if (atom < kFirstStringAtom) return nullptr;
  std::size_t index = atom - kFirstStringAtom;
  if (index >= table.entries.size() || table.entries[index].references == 0) return nullptr;
  return &table.entries[index];
}

}  // namespace

ATOM zeptal::AddPermanentAtom(LPCSTR name) {
  return GuardedCall(ATOM{0}, [&]() -> ATOM {
    AtomTable* table = Table();
    if (!table) return 0;
    // Only string atoms make message numbers: an integer atom would land among the
    // system's own messages.
    Name n = Classify(name);
    if (n.kind != Name::kString) return 0;
    return AddString(*table, n.text, true);
  });
}

ATOM GlobalAddAtom(LPCSTR name) {
  return zeptal::GuardedCall(ATOM{0}, [&]() -> ATOM {
    AtomTable* table = Table();
    if (!table) return 0;
    Name n = Classify(name);
    switch (n.kind) {
      case Name::kInteger:
        return n.integer;
      case Name::kString:
        return AddString(*table, n.text, false);
      default:
        return 0;
    }
  });
}

ATOM GlobalFindAtom(LPCSTR name) {
  return zeptal::GuardedCall(ATOM{0}, [&]() -> ATOM {
    AtomTable* table = Table();
    if (!table) return 0;
    Name n = Classify(name);
    switch (n.kind) {
      case Name::kInteger:
        return n.integer;
      case Name::kString: {
        auto it = table->by_name.find(Folded(n.text));
        return it == table->by_name.end() ? 0 : it->second;
      }
      default:
        return 0;
    }
  });
}

// 0 when done, else the atom back.
ATOM GlobalDeleteAtom(ATOM atom) {
  if (atom < kFirstStringAtom) return 0;  // integer atoms hold nothing
  return zeptal::GuardedCall(atom, [&]() -> ATOM {
    AtomTable* table = Table();
    if (!table) return atom;
    AtomTable::Entry* e = FindEntry(*table, atom);
    if (!e) return atom;
    if (e->permanent) return 0;
    if (e->references == 1) {
      // The folded name is made before anything changes; the rest cannot fail.
      const std::string key = Folded(e->name);
      table->free_atoms.reserve(table->free_atoms.size() + 1);
      table->by_name.erase(key);
      e->name.clear();
      table->free_atoms.push_back(atom);
    }
    --e->references;
    return 0;
  });
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, std::int16_t size) {
  if (!buffer || size <= 0 || atom == 0) return 0;
  // An integer atom's name is "#" and its number; nothing here allocates.
  char number[8];
  std::string_view text;
  if (atom < kFirstStringAtom) {
    std::snprintf(number, sizeof number, "#%u", static_cast<unsigned>(atom));
    text = number;
  } else {
    AtomTable* table = zeptal::GuardedCall(static_cast<AtomTable*>(nullptr), Table);
    AtomTable::Entry* e = table ? FindEntry(*table, atom) : nullptr;
    if (!e) return 0;
    text = e->name;
  }
  std::size_t n = text.size() < static_cast<std::size_t>(size) ? text.size()
                                                               : static_cast<std::size_t>(size) - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}
