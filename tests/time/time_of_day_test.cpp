// Time of day by the "intl" clock settings.
#include <gtest/gtest.h>

#include "time/intl_fixture.h"

namespace zeptal::testing {
namespace {

using TimeOfDayTest = IntlTest;

struct TimeCase {
  LPCSTR iTime;  // null: key not in the profile
  LPCSTR iTLZero;
  LPCSTR sTime;
  LPCSTR s1159;
  LPCSTR s2359;
  int hour, minute, second;
  std::int16_t seconds;
  const char* expected;
};

TEST_F(TimeOfDayTest, FollowsTheClockSettings) {
  const TimeCase cases[] = {
      // Defaults: 12-hour clock, no leading zero, ":" and AM/PM.
      {nullptr, nullptr, nullptr, nullptr, nullptr, 14, 5, 9, 0, "2:05 PM"},
      {nullptr, nullptr, nullptr, nullptr, nullptr, 14, 5, 9, 1, "2:05:09 PM"},
      // The 12-hour clock's boundaries: midnight and noon both show as 12.
      {nullptr, nullptr, nullptr, nullptr, nullptr, 0, 30, 0, 0, "12:30 AM"},
      {nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 1, "12:00:00 AM"},
      {nullptr, nullptr, nullptr, nullptr, nullptr, 11, 59, 59, 1, "11:59:59 AM"},
      {nullptr, nullptr, nullptr, nullptr, nullptr, 12, 0, 0, 0, "12:00 PM"},
      {nullptr, nullptr, nullptr, nullptr, nullptr, 13, 0, 0, 0, "1:00 PM"},
      {nullptr, nullptr, nullptr, nullptr, nullptr, 23, 59, 0, 0, "11:59 PM"},
      {"0", "1", nullptr, nullptr, nullptr, 0, 5, 0, 0, "12:05 AM"},
      {"0", "1", nullptr, nullptr, nullptr, 9, 3, 7, 0, "09:03 AM"},
      {"0", "1", nullptr, nullptr, nullptr, 13, 3, 7, 0, "01:03 PM"},
      // 24-hour clock: any non-zero value, and no designator even when one is set.
      {"1", "1", nullptr, nullptr, nullptr, 9, 3, 7, 1, "09:03:07"},
      {"1", "0", nullptr, nullptr, nullptr, 9, 3, 7, 1, "9:03:07"},
      {"1", nullptr, nullptr, nullptr, nullptr, 0, 30, 0, 0, "0:30"},
      {"1", "1", nullptr, nullptr, nullptr, 0, 30, 0, 0, "00:30"},
      {"2", nullptr, nullptr, "am", "pm", 23, 59, 0, 0, "23:59"},
      // Empty designators add nothing, not even the blank.
      {nullptr, nullptr, nullptr, "", nullptr, 9, 3, 0, 0, "9:03"},
      {nullptr, nullptr, nullptr, "", nullptr, 21, 3, 0, 0, "9:03 PM"},
      {nullptr, nullptr, nullptr, nullptr, "", 21, 3, 0, 1, "9:03:00"},
      // Separator and designators are literal text.
      {nullptr, nullptr, ".", "vorm.", "nachm.", 14, 5, 9, 1, "2.05.09 nachm."},
      {nullptr, nullptr, "%", nullptr, nullptr, 14, 5, 9, 1, "2%05%09 PM"},
      {"1", nullptr, "d", nullptr, nullptr, 14, 5, 9, 1, "14d05d09"},
      {nullptr, nullptr, nullptr, "%d%s", "%s h", 14, 5, 0, 0, "2:05 %s h"},
      {nullptr, nullptr, nullptr, "%d%s", "%s h", 2, 5, 0, 0, "2:05 %d%s"},
      {nullptr, nullptr, "", nullptr, nullptr, 14, 5, 9, 1, "20509 PM"},
      // Texts longer than their room are cut: one separator character, eight designator ones.
      {nullptr, nullptr, "::", nullptr, nullptr, 14, 5, 9, 1, "2:05:09 PM"},
      {nullptr, nullptr, nullptr, "ABCDEFGHIJKL", nullptr, 8, 0, 0, 0, "8:00 ABCDEFGH"},
      {nullptr, nullptr, nullptr, nullptr, "abcdefghi", 20, 0, 0, 0, "8:00 abcdefgh"},
  };
  for (const TimeCase& c : cases) {
    ClearIntl();
    Set("iTime", c.iTime);
    Set("iTLZero", c.iTLZero);
    Set("sTime", c.sTime);
    Set("s1159", c.s1159);
    Set("s2359", c.s2359);
    CExtTime time = At(1995, 3, 5, c.hour, c.minute, c.second);
    CString out("previous");
    EXPECT_EQ(time.FORMATTIME(out, c.seconds), 1);
    EXPECT_EQ(Text(out), c.expected) << c.hour << ":" << c.minute << ":" << c.second;
  }
}

TEST_F(TimeOfDayTest, ReadsTheSettingsOnEveryCall) {
  CExtTime time = At(1995, 3, 5, 14, 5, 9);
  CString out;
  time.FORMATTIME(out, 0);
  EXPECT_EQ(Text(out), "2:05 PM");
  Set("iTime", "1");
  time.FORMATTIME(out, 0);
  EXPECT_EQ(Text(out), "14:05");
  Set("sTime", ".");
  time.FORMATTIME(out, 1);
  EXPECT_EQ(Text(out), "14.05.09");
}

TEST_F(TimeOfDayTest, TimeValueZeroIsMidnightOfTheEpoch) {
  CExtTime time(0);
  CString out;
  EXPECT_EQ(time.FORMATTIME(out, 1), 1);
  EXPECT_EQ(Text(out), "12:00:00 AM");
}

}  // namespace
}  // namespace zeptal::testing
