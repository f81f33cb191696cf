// Cursors: stock cursors made when first asked for, module cursors from their resources, and
// the one cursor on the screen.
#include <map>
#include <utility>

#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/cursor.h>

namespace {

struct CursorState {
  std::map<WORD, HCURSOR> stock;                         // id -> handle
  std::map<std::pair<HINSTANCE, WORD>, HCURSOR> loaded;  // module cursors
  HCURSOR shown = 0;
  ~CursorState() {
    for (auto& [id, h] : stock) zeptal::ReleaseHandle(h);
    for (auto& [key, h] : loaded) zeptal::ReleaseHandle(h);
  }
};

const int kStateKey = 0;

CursorState& State() {
  return zeptal::SystemExtension<CursorState>(zeptal::Layer::kUser, &kStateKey);
}

bool IsStockId(WORD id) {
  return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32645);
}

// A handle for a cursor that `table` records under `key`; 0, with nothing recorded, when
// either cannot be had.
template <class Table, class Key>
HCURSOR NewCursor(Table& table, const Key& key) {
  HCURSOR h = HCURSOR(zeptal::NewHandle(zeptal::HandleKind::kCursor));
  if (!h) return 0;
  return zeptal::GuardedCall(HCURSOR{}, [&] {
    zeptal::ScopeFail unrecorded([&] { zeptal::ReleaseHandle(h); });
    table.emplace(key, h);
    return h;
  });
}

// The cursor state, or null when the system has none and cannot make it.
CursorState* StateOrNull() {
  if (!zeptal::System::Current()) return nullptr;
  return zeptal::GuardedCall(static_cast<CursorState*>(nullptr), [] { return &State(); });
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return 0;
  CursorState* state = StateOrNull();
  if (!state) return 0;
  CursorState& s = *state;
  WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  if (instance == 0) {
    if (!IsStockId(id)) return 0;
    auto it = s.stock.find(id);
    if (it != s.stock.end()) return it->second;
    return NewCursor(s.stock, id);
  }
  if (!zeptal::FindModuleResource(instance, RT_GROUP_CURSOR, id)) return 0;
  auto key = std::make_pair(instance, id);
  auto it = s.loaded.find(key);
  if (it != s.loaded.end()) return it->second;
  return NewCursor(s.loaded, key);
}

HCURSOR SetCursor(HCURSOR cursor) {
  CursorState* state = StateOrNull();
  if (!state) return 0;
  CursorState& s = *state;
  if (cursor && zeptal::KindOfHandle(cursor) != zeptal::HandleKind::kCursor) return s.shown;
  HCURSOR previous = s.shown;
  s.shown = cursor;
  return previous;
}

HCURSOR GetCursor() {
  CursorState* state = StateOrNull();
  return state ? state->shown : 0;
}

BOOL DestroyCursor(HCURSOR cursor) {
  CursorState* state = StateOrNull();
  if (!state) return FALSE;
  CursorState& s = *state;
  for (auto it = s.loaded.begin(); it != s.loaded.end(); ++it) {
    if (it->second == cursor) {
      if (s.shown == cursor) s.shown = 0;
      zeptal::ReleaseHandle(cursor);
      s.loaded.erase(it);
      return TRUE;
    }
  }
  return FALSE;  // stock cursors are the system's and stay
}
