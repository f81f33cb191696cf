// Reading the "intl" settings, and the small helpers that every format shares.
#include "time/intl_settings.h"

#include <cstdio>
#include <vector>

#include <zeptal/platform/kernel/profile.h>

namespace zeptal::intl {

namespace {
constexpr LPCSTR kSection = "intl";
}  // namespace

UINT ReadInt(LPCSTR key, std::int16_t default_value) {
  return GetProfileInt(kSection, key, default_value);
}

CString ReadText(LPCSTR key, LPCSTR default_value, int room) {
  // The extra byte holds the terminator: with room 1 the buffer has 2 bytes, so "::" comes back as
  // ":".
  std::vector<char> buffer(static_cast<std::size_t>(room) + 1, '\0');
  GetProfileString(kSection, key, default_value, buffer.data(),
                   static_cast<std::int16_t>(buffer.size()));
  return CString(buffer.data());
}

bool LocalFields(const CTime& time, std::tm& fields) {
  fields = std::tm{};
  if (time.GetLocalTm(&fields)) return true;
  // Clears again, since a failed conversion may already have written some fields.
  fields = std::tm{};
  return false;
}

void AppendNumber(CString& out, int value, int min_digits) {
  char digits[16];
  // The star takes min_digits as a minimum width: 5 with 2 gives "05", while 1995 with 1 keeps all
  // four digits.
  std::snprintf(digits, sizeof digits, "%0*d", min_digits, value);
  out += digits;
}

}  // namespace zeptal::intl
