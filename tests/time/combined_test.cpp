// Date and time of day in one text.
#include <gtest/gtest.h>

#include "time/intl_fixture.h"

namespace zeptal::testing {
namespace {

using CombinedTest = IntlTest;

TEST_F(CombinedTest, JoinsDateSeparatorAndTime) {
  CExtTime time = At(1995, 3, 5, 14, 5, 9);
  CString out;
  // The last argument switches the seconds: 0 ends the text at 2:05, 1 at 2:05:09.
  EXPECT_EQ(time.FORMATALL(out, " ", 0), 1);
  EXPECT_EQ(Text(out), "03/05/95 2:05 PM");
  EXPECT_EQ(time.FORMATALL(out, " - ", 1), 1);
  EXPECT_EQ(Text(out), "03/05/95 - 2:05:09 PM");
  EXPECT_EQ(time.FORMATLONGALL(out, ", ", 1), 1);
  EXPECT_EQ(Text(out), "Sunday, March 05, 1995, 2:05:09 PM");
  // The separator is literal text.
  EXPECT_EQ(time.FORMATLONGALL(out, " %d 'd' ", 0), 1);
  EXPECT_EQ(Text(out), "Sunday, March 05, 1995 %d 'd' 2:05 PM");
  EXPECT_EQ(time.FORMATALL(out, "", 0), 1);
  EXPECT_EQ(Text(out), "03/05/952:05 PM");
  // A null separator joins like an empty one, so the year 95 runs straight into 2:05.
  EXPECT_EQ(time.FORMATALL(out, nullptr, 0), 1);
  EXPECT_EQ(Text(out), "03/05/952:05 PM");
}

TEST_F(CombinedTest, FollowsTheSettingsOfBothParts) {
  Set("sShortDate", "yyyy-MM-dd");
  Set("sLongDate", "d. MMMM yyyy");
  // With iTime at 1 the hour loses its AM/PM mark, and iTLZero at 1 pads it, so 9 becomes 09. Both
  // formats must pick up these values along with their own date picture.
  Set("iTime", "1");
  Set("iTLZero", "1");
  CExtTime time = At(2003, 3, 5, 9, 3, 7);
  CString out;
  time.FORMATALL(out, " ", 1);
  EXPECT_EQ(Text(out), "2003-03-05 09:03:07");
  time.FORMATLONGALL(out, ", ", 0);
  EXPECT_EQ(Text(out), "5. March 2003, 09:03");
}

TEST_F(CombinedTest, TimeValueZeroGivesAnEmptyText) {
  // Zero is a real moment, the start of 1970 in UTC, yet it counts as no time here. The old
  // content in the string shows that the call clears it rather than leaving it alone.
  CExtTime time(0);
  CString out("previous");
  EXPECT_EQ(time.FORMATALL(out, " ", 1), 1);
  EXPECT_EQ(Text(out), "");
  out = "previous";
  EXPECT_EQ(time.FORMATLONGALL(out, " ", 1), 1);
  EXPECT_EQ(Text(out), "");
  // Even an unusable short picture does not matter then.
  Set("sShortDate", "dd/MM");
  out = "previous";
  EXPECT_EQ(time.FORMATALL(out, " ", 1), 1);
  EXPECT_EQ(Text(out), "");
}

TEST_F(CombinedTest, MomentsPast2038FormatAsThemselves) {
  // The first row lies one second past 2147483647, the largest signed 32-bit count. The last row,
  // 0xFFFFFFFE, is the highest value that still formats as a date.
  const struct {
    CExtTime time;
    const char* all;
    const char* long_all;
  } cases[] = {
      {At(2038, 1, 19, 3, 14, 8), "01/19/38 3:14:08 AM", "Tuesday, January 19, 2038 3:14:08 AM"},
      {At(2040, 3, 5, 14, 5, 9), "03/05/40 2:05:09 PM", "Monday, March 05, 2040 2:05:09 PM"},
      {At(2099, 12, 31, 23, 59, 59), "12/31/99 11:59:59 PM",
       "Thursday, December 31, 2099 11:59:59 PM"},
      {CExtTime(AFX_TIME{0xFFFFFFFE}), "02/07/06 6:28:14 AM",
       "Sunday, February 07, 2106 6:28:14 AM"},
  };
  for (const auto& c : cases) {
    CExtTime time = c.time;
    CString out;
    EXPECT_EQ(time.FORMATALL(out, " ", 1), 1);
    EXPECT_EQ(Text(out), c.all);
    EXPECT_EQ(time.FORMATLONGALL(out, " ", 1), 1);
    EXPECT_EQ(Text(out), c.long_all);
  }
}

TEST_F(CombinedTest, NoMomentGivesEmptyTextsAndNoDate) {
  // Before 1970, after February 2106, and the value itself.
  for (CExtTime time : {At(1969, 12, 31, 23, 59, 59), At(2106, 2, 7, 6, 28, 15), At(2150, 1, 1),
                        CExtTime(AFX_TIME_INVALID)}) {
    // 6:28:15 on 7 February 2106 is 0xFFFFFFFF seconds, one above the last row of the table
    // before, and must already read as invalid.
    ASSERT_EQ(time.GetTime(), AFX_TIME_INVALID);
    CString out("previous");
    EXPECT_EQ(time.FORMATALL(out, " ", 1), 1);
    EXPECT_EQ(Text(out), "");
    out = "previous";
    EXPECT_EQ(time.FORMATLONGALL(out, " ", 1), 1);
    EXPECT_EQ(Text(out), "");
    out = "previous";
    EXPECT_EQ(time.FORMATTIME(out, 1), 1);
    EXPECT_EQ(Text(out), "");
    out = "previous";
    EXPECT_EQ(time.FORMATLONGDATE(out), 1);
    EXPECT_EQ(Text(out), "");
    out = "previous";
    // The short date on its own differs from the other four calls: it returns 0 and leaves the
    // string as it was.
    EXPECT_EQ(time.FORMATDATE(out), 0);
    EXPECT_EQ(Text(out), "previous");
  }
}

TEST_F(CombinedTest, UnusableShortPictureKeepsThePreviousContent) {
  Set("sShortDate", "MMM dd yy");
  CExtTime time = At(1995, 3, 5, 14, 5, 9);
  CString out("previous");
  // The result is 1 although nothing was written, so a caller can't detect a bad picture from it.
  // The time isn't written alone either.
  EXPECT_EQ(time.FORMATALL(out, " ", 0), 1);
  EXPECT_EQ(Text(out), "previous");
  // The long form does not use the short picture.
  EXPECT_EQ(time.FORMATLONGALL(out, " ", 0), 1);
  EXPECT_EQ(Text(out), "Sunday, March 05, 1995 2:05 PM");
}

TEST_F(CombinedTest, ConstructsAndAssignsAsTheFrameworkTime) {
  const CTime base(1995, 3, 5, 14, 5, 9);
  CExtTime from_time(base);
  CExtTime assigned;
  EXPECT_EQ(assigned.GetTime(), 0);
  assigned = base;
  EXPECT_EQ(from_time.GetTime(), base.GetTime());
  EXPECT_EQ(assigned.GetTime(), base.GetTime());
  assigned = AFX_TIME{0};
  CString out("previous");
  assigned.FORMATALL(out, " ", 0);
  EXPECT_EQ(Text(out), "");
  // Breaks the build if CExtTime outgrows its base, for example through a new data member.
  static_assert(sizeof(CExtTime) == sizeof(CTime));
}

}  // namespace
}  // namespace zeptal::testing
