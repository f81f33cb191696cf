// CExtTime: the framework's time value with the texts that the user's international settings
// ("intl" section of the system profile) ask for. The settings are read afresh on every call.
#pragma once

#include <cstdint>

#include <zeptal/export.h>
#include <zeptal/framework/string.h>
#include <zeptal/framework/time.h>
#include <zeptal/platform/types.h>

class ZEPTAL_EXPORT CExtTime : public CTime {
 public:
  using CTime::CTime;
  CExtTime() = default;
  CExtTime(const CTime& time) : CTime(time) {}
  const CExtTime& operator=(const CTime& time) {
    CTime::operator=(time);
    return *this;
  }
  const CExtTime& operator=(AFX_TIME time) {
    CTime::operator=(time);
    return *this;
  }

  // Time of day by "iTime", "iTLZero", "sTime", "s1159" and "s2359"; seconds when non-zero.
  // Always 1; an empty text for AFX_TIME_INVALID.
  std::int16_t FORMATTIME(CString& out, std::int16_t seconds);
  // Short date by the "sShortDate" picture. 0, with out unchanged, when the picture is not
  // one of day-month-year, month-day-year or year-month-day with valid fields, or when the
  // time is AFX_TIME_INVALID; else 1.
  std::int16_t FORMATDATE(CString& out);
  // Long date by the "sLongDate" picture, with month and day names. Always 1;
  // an empty text for AFX_TIME_INVALID.
  std::int16_t FORMATLONGDATE(CString& out);
  // Short (long) date, separator, time of day; an empty text for the time value 0 and for
  // AFX_TIME_INVALID. Always 1;
  // out keeps its content when the short date picture is unusable.
  std::int16_t FORMATALL(CString& out, LPCSTR separator, std::int16_t seconds);
  std::int16_t FORMATLONGALL(CString& out, LPCSTR separator, std::int16_t seconds);
};
