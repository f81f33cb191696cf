// The time of day: hour, minutes and optional seconds on the 12- or 24-hour clock.
#include <zeptal/time/exttime.h>

#include "time/intl_settings.h"

std::int16_t CExtTime::FORMATTIME(CString& out, std::int16_t seconds) {
  using namespace zeptal::intl;
  const bool clock24 = ReadInt("iTime", 0) != 0;
  const bool hour_two_digits = ReadInt("iTLZero", 0) != 0;
  const CString separator = ReadText("sTime", ":", kTimeSeparatorRoom);

  std::tm fields;
  if (!LocalFields(*this, fields)) {
    // No moment, no time of day.
    out.Empty();
    return 1;
  }
  int hour = fields.tm_hour;
  if (!clock24) {
    // The 12-hour clock counts 12, 1, ..., 11 in each half of the day.
    hour %= 12;
    if (hour == 0) hour = 12;
  }

  // Separator and designator are appended as text, so no character of them acts as a directive.
  CString text;
  AppendNumber(text, hour, hour_two_digits ? 2 : 1);
  text += separator;
  AppendNumber(text, fields.tm_min, 2);
  if (seconds != 0) {
    text += separator;
    AppendNumber(text, fields.tm_sec, 2);
  }
  if (!clock24) {
    const CString morning = ReadText("s1159", "AM", kDesignatorRoom);
    const CString afternoon = ReadText("s2359", "PM", kDesignatorRoom);
    const CString& designator = fields.tm_hour < 12 ? morning : afternoon;
    if (!designator.IsEmpty()) {
      text += ' ';
      text += designator;
    }
  }
  out = text;
  return 1;
}
