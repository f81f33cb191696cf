// The keys of the profile's "intl" section that the time formatting reads, with the room that
// each text setting gets (a longer value is cut to that many characters).
#pragma once

#include <ctime>

#include <zeptal/framework/string.h>
#include <zeptal/framework/time.h>
#include <zeptal/platform/types.h>

namespace zeptal::intl {

inline constexpr int kTimeSeparatorRoom = 1;
inline constexpr int kDesignatorRoom = 8;
inline constexpr int kShortDateRoom = 10;
inline constexpr int kLongDateRoom = 29;

UINT ReadInt(LPCSTR key, std::int16_t default_value);
CString ReadText(LPCSTR key, LPCSTR default_value, int room);

// Local calendar fields of a time value, by the framework's conversion; false, with the fields
// at zero, when the value is no moment.
bool LocalFields(const CTime& time, std::tm& fields);

// Decimal digits of value, padded with leading zeros to min_digits.
void AppendNumber(CString& out, int value, int min_digits);

}  // namespace zeptal::intl
