// The system profile over its INI file. The system keeps the file's lines, as Windows kept
// the profile in memory; since another program may change the file at any time, the copy is
// used only while the file's stamp (size, time, inode, device) is that of the version read,
// and a write goes to the file and the kept copy together.
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <zeptal/platform/kernel/api_boundary.h>
#include <zeptal/platform/kernel/profile.h>
#include <zeptal/platform/system.h>

#include "ini_file.h"

namespace {

const std::string* ProfilePath() {
  zeptal::System* system = zeptal::System::Current();
  if (!system || system->ProfilePath().empty()) return nullptr;
  return &system->ProfilePath();
}

// The system's copy of its profile and the version of the file it was read from.
struct KeptProfile {
  bool valid = false;
  bool missing = false;  // there was no file: the profile is empty
  std::string path;
  zeptal::IniFile::Stamp stamp;
  zeptal::IniFile ini;
};

const int kKeptProfileKey = 0;

// The profile as the file holds it now, or null when the file exists but cannot be read.
KeptProfile* CurrentProfile(const std::string& path) {
  KeptProfile& kept =
      zeptal::SystemExtension<KeptProfile>(zeptal::Layer::kKernel, &kKeptProfileKey);
  bool missing = false;
  std::optional<zeptal::IniFile::Stamp> now = zeptal::IniFile::StampOf(path, &missing);
  if (kept.valid && kept.path == path &&
      (missing ? kept.missing : now && !kept.missing && *now == kept.stamp))
    return &kept;
  kept.valid = false;
  if (!now && !missing) return nullptr;
  kept.path = path;
  const zeptal::IniFile::LoadResult loaded = kept.ini.Load(path, &kept.stamp);
  if (loaded == zeptal::IniFile::LoadResult::kFailed) return nullptr;
  kept.missing = loaded == zeptal::IniFile::LoadResult::kMissing;
  kept.valid = true;
  return &kept;
}

// The profile's text, or null when there is none to read values from.
const zeptal::IniFile* ReadableProfile() {
  const std::string* path = ProfilePath();
  if (!path) return nullptr;
  const KeptProfile* kept = CurrentProfile(*path);
  return kept && !kept->missing ? &kept->ini : nullptr;
}

std::optional<std::string> ReadValue(LPCSTR section, LPCSTR key) {
  if (!section || !key) return std::nullopt;
  const zeptal::IniFile* ini = ReadableProfile();
  if (!ini) return std::nullopt;
  return ini->Find(zeptal::IniFile::TrimBlanks(section), zeptal::IniFile::TrimBlanks(key));
}

// Copies at most size - 1 characters and the terminator.
std::int16_t CopyCut(std::string_view text, LPSTR buffer, std::int16_t size) {
  std::size_t n = text.size() < static_cast<std::size_t>(size) ? text.size()
                                                               : static_cast<std::size_t>(size) - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<std::int16_t>(n);
}

// Names, each with its terminator, then one more zero. When they do not fit, the last name
// that shows is cut and the list still ends in two zeros.
std::int16_t CopyList(const std::vector<std::string>& names, LPSTR buffer, std::int16_t size) {
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  const std::size_t room = static_cast<std::size_t>(size) - 1;  // the final zero's place kept
  std::size_t used = 0;
  for (const std::string& name : names) {
    if (used + name.size() + 1 > room) {
      if (used < room) {
        std::size_t part = room - used - 1;
        std::memcpy(buffer + used, name.data(), part);
        used += part;
        buffer[used++] = '\0';
      }
      buffer[used] = '\0';
      return static_cast<std::int16_t>(size - 2);
    }
    std::memcpy(buffer + used, name.data(), name.size());
    used += name.size();
    buffer[used++] = '\0';
  }
  buffer[used] = '\0';
  if (used == 0) buffer[1] = '\0';
  return static_cast<std::int16_t>(used);
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

// A profile that cannot be read, for want of memory as for any other reason, holds no value:
// the caller's default stands.
UINT GetProfileInt(LPCSTR section, LPCSTR key, std::int16_t default_value) {
  return zeptal::GuardedCall(static_cast<UINT>(default_value), [&] {
    std::optional<std::string> value = ReadValue(section, key);
    if (!value) return static_cast<UINT>(default_value);
    std::string_view v = zeptal::IniFile::TrimBlanks(*value);
    // Leading decimal digits only, in the 16-bit arithmetic of the system (it wraps).
    UINT result = 0;
    for (char c : v) {
      if (c < '0' || c > '9') break;
      result = static_cast<UINT>(result * 10 + (c - '0'));
    }
    return result;
  });
}

std::int16_t GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer,
                              std::int16_t size) {
  if (!buffer || size <= 0) return 0;
  if (!section || !key) {
    // A null key lists the section's keys; a null section lists the sections.
    const std::int16_t listed = zeptal::GuardedCall(std::int16_t{-1}, [&] {
      std::vector<std::string> names;
      if (const zeptal::IniFile* ini = ReadableProfile())
        names = section ? ini->KeyNames(zeptal::IniFile::TrimBlanks(section)) : ini->SectionNames();
      return CopyList(names, buffer, size);
    });
    return listed >= 0 ? listed : CopyList({}, buffer, size);  // an empty list
  }
  const auto fallback = [&] { return CopyCut(default_value ? default_value : "", buffer, size); };
  const std::int16_t copied = zeptal::GuardedCall(std::int16_t{-1}, [&]() -> std::int16_t {
    std::optional<std::string> value = ReadValue(section, key);
    return value ? CopyCut(*value, buffer, size) : -1;
  });
  return copied >= 0 ? copied : fallback();
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  // The file is replaced whole or not at all, so a failure leaves it as it was.
  return zeptal::GuardedCall(BOOL{FALSE}, [&]() -> BOOL {
    const std::string* path = ProfilePath();
    if (!path || !section) return FALSE;
    // Names and values that would break the file's line structure, or that could not be read
    // back as written, are refused rather than written.
    std::string_view s = zeptal::IniFile::TrimBlanks(section);
    if (s.empty() || HasLineBreak(s) || s.find(']') != std::string_view::npos) return FALSE;
    std::string_view k;
    if (key) {
      k = zeptal::IniFile::TrimBlanks(key);
      if (k.empty() || HasLineBreak(k) || k.find('=') != std::string_view::npos ||
          k.front() == '[' || k.front() == ';')
        return FALSE;
    }
    if (value && HasLineBreak(value)) return FALSE;

    KeptProfile* current = CurrentProfile(*path);
    if (!current) return FALSE;
    // Edited as a copy, so that the kept one stays that of the file when the save fails.
    zeptal::IniFile ini = current->ini;
    bool changed = !key ? ini.DeleteSection(s) : value ? ini.Set(s, k, value) : ini.DeleteKey(s, k);
    if (!changed) return TRUE;
    zeptal::IniFile::Stamp stamp;
    if (!ini.Save(*path, &stamp)) return FALSE;
    current->ini = std::move(ini);
    current->stamp = stamp;
    current->missing = false;
    return TRUE;
  });
}
