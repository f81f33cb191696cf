// Date and time of day in one text, with the caller's separator between them.
#include <zeptal/time/exttime.h>

namespace {

// Both date forms share the rule: no text for the time value 0, nor for a value that is no
// moment, and nothing is stored unless the date and the time were both formed.
std::int16_t FormatBoth(CExtTime& time, std::int16_t (CExtTime::*format_date)(CString&),
                        CString& out, LPCSTR separator, std::int16_t seconds) {
  if (time.GetTime() == 0 || !time.IsValid()) {
    out.Empty();
    return 1;
  }
  CString date;
  CString time_of_day;
  if ((time.*format_date)(date) && time.FORMATTIME(time_of_day, seconds)) {
    // A null separator counts as an empty one.
    out = date + CString(separator) + time_of_day;
  }
  return 1;
}

}  // namespace

std::int16_t CExtTime::FORMATALL(CString& out, LPCSTR separator, std::int16_t seconds) {
  return FormatBoth(*this, &CExtTime::FORMATDATE, out, separator, seconds);
}

std::int16_t CExtTime::FORMATLONGALL(CString& out, LPCSTR separator, std::int16_t seconds) {
  return FormatBoth(*this, &CExtTime::FORMATLONGDATE, out, separator, seconds);
}
