// The long date picture: runs of d, M, m and y, names, quotes and literal text.
#include <string>

#include <gtest/gtest.h>

#include "time/intl_fixture.h"

namespace zeptal::testing {
namespace {

using LongDateTest = IntlTest;

struct LongCase {
  LPCSTR picture;  // null: the default picture
  int year, month, day;
  const char* expected;
};

TEST_F(LongDateTest, RendersRunsQuotesAndLiterals) {
  const LongCase cases[] = {
      {nullptr, 1995, 3, 5, "Sunday, March 05, 1995"},
      {nullptr, 2003, 11, 12, "Wednesday, November 12, 2003"},
      {"d 'of' MMMM", 1995, 3, 5, "5 of March"},
      {"ddd", 1995, 3, 5, "Sun"},
      {"'dd' dd", 1995, 3, 5, "dd 05"},
      {"m-mm-mmm-mmmm", 1995, 3, 5, "3-03-Mar-March"},
      {"M/d/yyyy", 1995, 10, 25, "10/25/1995"},
      // M and m are different letters, so they make two runs.
      {"Mm", 1995, 3, 5, "33"},
      // The year within its century, always two digits; the full year as it is.
      {"yy", 1995, 3, 5, "95"},
      {"yy", 2003, 3, 5, "03"},
      {"yy", 2105, 3, 5, "05"},
      {"yyyy", 2105, 3, 5, "2105"},
      // Runs that are no field are copied; M and m as lower-case m.
      {"MMMMM", 1995, 3, 5, "mmmmm"},
      {"mmmmmm", 1995, 3, 5, "mmmmmm"},
      {"ddddd", 1995, 3, 5, "ddddd"},
      {"y yyy yyyyy", 1995, 3, 5, "y yyy yyyyy"},
      // Quotes: not copied, two in a row copy nothing, an open quote runs to the end, and a
      // quote ends the run in progress.
      {"dddd'dddd'", 1995, 3, 5, "Sundaydddd"},
      {"''d", 1995, 3, 5, "5"},
      {"d''d", 1995, 3, 5, "55"},
      {"yy 'open d M y", 1995, 3, 5, "95 open d M y"},
      {"'It''s' d", 1995, 3, 5, "Its 5"},
      // Other characters, also upper-case D and Y and percent signs, are copied unchanged.
      {"D Y %d %s \\ d", 1995, 3, 5, "D Y %5 %s \\ 5"},
      // The picture is cut to 29 characters: the fifth M falls off.
      {"dddd dddd dddd dddd dddd MMMMM", 1995, 3, 5, "Sunday Sunday Sunday Sunday Sunday March"},
      {"", 1995, 3, 5, ""},
  };
  for (const LongCase& c : cases) {
    ClearIntl();
    Set("sLongDate", c.picture);
    CExtTime time = At(c.year, c.month, c.day, 14, 5, 9);
    CString out("previous");
    EXPECT_EQ(time.FORMATLONGDATE(out), 1);
    EXPECT_EQ(Text(out), c.expected) << (c.picture ? c.picture : "(default)");
  }
}

TEST_F(LongDateTest, NamesEveryMonthAndWeekday) {
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
  Set("sLongDate", "MMMM|MMM|dddd|ddd");
  // 1 January 1995 was a Sunday; the first of each month walks through the weekdays.
  for (int month = 1; month <= 12; ++month) {
    CExtTime time = At(1995, month, 1);
    std::tm fields{};
    ASSERT_NE(time.GetLocalTm(&fields), nullptr);
    const std::string name = kMonths[month - 1];
    const std::string day = kDays[fields.tm_wday];
    CString out;
    time.FORMATLONGDATE(out);
    EXPECT_EQ(Text(out), name + "|" + name.substr(0, 3) + "|" + day + "|" + day.substr(0, 3));
  }
  for (int day = 1; day <= 7; ++day) {
    CString out;
    At(1995, 1, day).FORMATLONGDATE(out);
    const std::string name = kDays[day - 1];
    EXPECT_EQ(Text(out), "January|Jan|" + name + "|" + name.substr(0, 3));
  }
}

}  // namespace
}  // namespace zeptal::testing
