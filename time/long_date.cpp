// The long date: a picture of literal text, quoted text and runs of d, M, m and y that stand
// for numbers and for month and day names.
#include <zeptal/time/exttime.h>

#include "time/intl_settings.h"

namespace {

// Names in the library's string table: months at 10201 + month, days at 10220 + weekday.
constexpr UINT kFirstMonthName = 10201;
constexpr UINT kFirstDayName = 10220;

CString LoadName(UINT id) {
  CString name;
  // A missing name leaves what the loader left (an empty text).
  name.LoadString(id);
  return name;
}

bool IsRunLetter(char c) {
  return c == 'd' || c == 'M' || c == 'm' || c == 'y';
}

void AppendLetters(CString& out, char letter, int count) {
  out += CString(letter, count);
}

// Appends the field that a run of count letters stands for, or the letters themselves when the
// run is no field.
void AppendRun(CString& out, char letter, int count, const std::tm& fields) {
  using zeptal::intl::AppendNumber;
  if (letter == 'y') {
    const int year = fields.tm_year + 1900;
    if (count == 2) {
      AppendNumber(out, (year % 100 + 100) % 100, 2);
    } else if (count == 4) {
      AppendNumber(out, year, 1);
    } else {
      AppendLetters(out, 'y', count);
    }
    return;
  }
  if (count > 4) {
    AppendLetters(out, letter == 'd' ? 'd' : 'm', count);
    return;
  }
  const bool day = letter == 'd';
  const int number = day ? fields.tm_mday : fields.tm_mon + 1;
  switch (count) {
    case 1:
    case 2:
      AppendNumber(out, number, count);
      break;
    default: {
      const CString name = day ? LoadName(kFirstDayName + static_cast<UINT>(fields.tm_wday))
                               : LoadName(kFirstMonthName + static_cast<UINT>(fields.tm_mon));
      out += count == 3 ? name.Left(3) : name;
      break;
    }
  }
}

}  // namespace

std::int16_t CExtTime::FORMATLONGDATE(CString& out) {
  using namespace zeptal::intl;
  out.Empty();
  const CString picture = ReadText("sLongDate", "dddd, MMMM dd, yyyy", kLongDateRoom);
  std::tm fields;
  if (!LocalFields(*this, fields)) return 1;  // no moment: an empty text

  CString text;
  bool quoted = false;
  int i = 0;
  while (i < picture.GetLength()) {
    const char c = picture[i];
    if (c == '\'') {
      quoted = !quoted;
      ++i;
    } else if (!quoted && IsRunLetter(c)) {
      int count = 0;
      while (picture[i + count] == c) ++count;
      AppendRun(text, c, count, fields);
      i += count;
    } else {
      text += c;
      ++i;
    }
  }
  out = text;
  return 1;
}
