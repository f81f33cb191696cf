/*
 * Checks CTime and CTimeSpan: conversion to and from local and UTC fields, the limits of the
 * 32-bit value, arithmetic, and storage in an archive. A CTime holds a moment independent of any
 * zone, and the zone enters when local fields are built or read. Tests that depend on local time
 * therefore call SetZone first, which changes the environment of the whole process. The fixture
 * saves TZ before a test and restores it afterwards.
 */
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "test_classes.h"

namespace {

// Each test sets its own time zone; the one of the process comes back afterwards.
class TimeTest : public zeptal::testing::FreshSystem {
 protected:
  void SetUp() override {
    FreshSystem::SetUp();
    // The value is copied because a later setenv may invalidate the pointer from getenv.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library may keep using the zone it read earlier until tzset runs.
    tzset();
    FreshSystem::TearDown();
  }
  static void SetZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  // Empty when TZ was not set at all, which differs from TZ set to an empty string.
  std::optional<std::string> saved_;
};

// 5 March 1995, 19:05:09 UTC.
constexpr AFX_TIME kMarch1995 = 794430309;

TEST_F(TimeTest, LocalFieldsFollowTheZone) {
  // Daylight-saving time runs from the first Sunday of April to the last Sunday of October. 5
  // March is thus at UTC-5, and 19:05 becomes 14:05.
  SetZone("EST5EDT,M4.1.0,M10.5.0");  // the rules of 1995
  CTime t(kMarch1995);
  struct tm tm {};
  ASSERT_EQ(t.GetLocalTm(&tm), &tm);
  EXPECT_EQ(tm.tm_hour, 14);
  EXPECT_EQ(tm.tm_min, 5);
  EXPECT_EQ(tm.tm_sec, 9);
  EXPECT_EQ(tm.tm_mday, 5);
  // The tm fields count months from 0, years from 1900 and weekdays from Sunday as 0, while
  // CTime's own getters give month 3, year 1995 and Sunday as 1.
  EXPECT_EQ(tm.tm_mon, 2);
  EXPECT_EQ(tm.tm_year, 95);
  EXPECT_EQ(tm.tm_wday, 0);  // a Sunday
  EXPECT_EQ(t.GetYear(), 1995);
  EXPECT_EQ(t.GetMonth(), 3);
  EXPECT_EQ(t.GetDay(), 5);
  EXPECT_EQ(t.GetHour(), 14);
  EXPECT_EQ(t.GetDayOfWeek(), 1);

  // In TZ strings a minus sign means east of UTC. Nine hours after 19:05 is 04:05 on Monday the
  // 6th, read from the same unchanged object.
  SetZone("JST-9");
  EXPECT_EQ(t.GetHour(), 4);
  EXPECT_EQ(t.GetDay(), 6);
  EXPECT_EQ(t.GetDayOfWeek(), 2);
  EXPECT_EQ(t.GetLocalTm()->tm_hour, 4);

  struct tm gmt {};
  t.GetGmtTm(&gmt);
  EXPECT_EQ(gmt.tm_hour, 19);
  EXPECT_STREQ(t.FormatGmt("%Y-%m-%d %H:%M:%S"), "1995-03-05 19:05:09");
}

TEST_F(TimeTest, ConstructionFromLocalFields) {
  SetZone("EST5EDT,M4.1.0,M10.5.0");
  CTime t(1995, 3, 5, 14, 5, 9);
  EXPECT_EQ(t.GetTime(), kMarch1995);
  // Summer: daylight-saving time, one hour less to UTC.
  CTime summer(1995, 7, 1, 12, 0, 0);
  // The zone is at UTC-4 in July, so noon local time is 16:00 UTC.
  EXPECT_EQ(summer.GetGmtTm()->tm_hour, 16);
  EXPECT_EQ(summer.GetHour(), 12);
}

TEST_F(TimeTest, TheValueRunsFrom1970To2106) {
  SetZone("UTC");
  // The rows sit around the places where a 32-bit count could go wrong: the sign bit in 2038 and
  // the upper end in 2106. Moments before 1970 must be refused, not wrapped. The start of 14
  // December 1901 is 11648 seconds above -2^31, so cut to 32 unsigned bits it would pass for a
  // moment in 2038.
  const struct {
    int year, month, day, hour, minute, second;
    AFX_TIME value;  // AFX_TIME_INVALID: no moment
  } cases[] = {
      {1970, 1, 1, 0, 0, 0, 0},
      {1995, 3, 5, 19, 5, 9, kMarch1995},
      {2038, 1, 19, 3, 14, 7, 0x7FFFFFFF},
      {2038, 1, 19, 3, 14, 8, 0x80000000},
      {2040, 3, 5, 14, 5, 9, 2214569109},
      {2099, 12, 31, 23, 59, 59, 4102444799},
      {2106, 2, 7, 6, 28, 14, 0xFFFFFFFE},
      // The last second of the 32 bits is the value that stands for no moment.
      {2106, 2, 7, 6, 28, 15, AFX_TIME_INVALID},
      {2106, 2, 7, 6, 28, 16, AFX_TIME_INVALID},
      {2200, 1, 1, 0, 0, 0, AFX_TIME_INVALID},
      {1969, 12, 31, 23, 59, 59, AFX_TIME_INVALID},
      {1900, 1, 1, 0, 0, 0, AFX_TIME_INVALID},
      {1901, 12, 14, 0, 0, 0, AFX_TIME_INVALID},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour
                                    << ":" << c.minute << ":" << c.second);
    const CTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(t.GetTime(), c.value);
    EXPECT_EQ(t.IsValid(), c.value != AFX_TIME_INVALID);
    if (!t.IsValid()) {
      // No moment converts to no fields and formats as nothing.
      EXPECT_EQ(t.GetLocalTm(), nullptr);
      EXPECT_EQ(t.GetGmtTm(), nullptr);
      EXPECT_EQ(t.GetYear(), 0);
      EXPECT_EQ(t.GetDay(), 0);
      EXPECT_STREQ(t.Format("%Y"), "");
      continue;
    }
    EXPECT_EQ(t.GetYear(), c.year);
    EXPECT_EQ(t.GetMonth(), c.month);
    EXPECT_EQ(t.GetDay(), c.day);
    EXPECT_EQ(t.GetHour(), c.hour);
    EXPECT_EQ(t.GetMinute(), c.minute);
    EXPECT_EQ(t.GetSecond(), c.second);
    char want[32];
    std::snprintf(want, sizeof want, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    EXPECT_STREQ(t.Format("%Y-%m-%d %H:%M:%S"), want);
    // Local and UTC text agree here because the zone is UTC.
    EXPECT_STREQ(t.FormatGmt("%Y-%m-%d %H:%M:%S"), want);
  }
  // Local fields past 2038 follow the zone as well.
  SetZone("JST-9");
  const CTime late(2099, 12, 31, 23, 59, 59);
  EXPECT_EQ(late.GetTime(), 4102444799u - 9 * 3600);
  EXPECT_STREQ(late.FormatGmt("%Y-%m-%d %H:%M"), "2099-12-31 14:59");
  // East of UTC the first hours of 1970 local time came before the count began.
  EXPECT_FALSE(CTime(1970, 1, 1, 8, 59, 59).IsValid());
  // 09:00 at UTC+9 is midnight UTC, so the value is 0, which is a valid moment.
  EXPECT_EQ(CTime(1970, 1, 1, 9, 0, 0).GetTime(), 0u);
}

TEST_F(TimeTest, ArithmeticStaysWithinTheRange) {
  const CTime before(0x7FFFFFF0);
  const CTime after = before + CTimeSpan(0x20);
  // The sum crosses the sign bit, so the ordering below holds only if values compare as unsigned.
  // Differences are signed.
  EXPECT_EQ(after.GetTime(), 0x80000010u);
  EXPECT_TRUE(before < after);
  EXPECT_EQ((after - before).GetTotalSeconds(), 0x20);
  EXPECT_EQ((before - after).GetTotalSeconds(), -0x20);
  CTime moved = after;
  moved -= CTimeSpan(0x20);
  EXPECT_TRUE(moved == before);
  // Past either end is no moment, and no moment stays so.
  EXPECT_FALSE((CTime(0) - CTimeSpan(1)).IsValid());
  EXPECT_FALSE((CTime(0xFFFFFFFE) + CTimeSpan(1)).IsValid());
  // Subtracting a negative span moves forward, past the upper end.
  EXPECT_EQ((CTime(0xFFFFFFFE) - CTimeSpan(-1)).GetTime(), AFX_TIME_INVALID);
  CTime none(AFX_TIME_INVALID);
  // Plain 32-bit arithmetic would step back from the invalid value to 0xFFFFFFFE, a real moment,
  // so validity has to be checked before adding.
  none += CTimeSpan(-1);
  EXPECT_FALSE(none.IsValid());
  EXPECT_EQ((CTime(0xFFFFFFFE) - CTimeSpan(0x7FFFFFFF)).GetTime(), 0x7FFFFFFFu);
}

TEST_F(TimeTest, ArithmeticAndComparison) {
  // 90061 is 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second.
  CTime a(kMarch1995), b(kMarch1995 + 90061);
  CTimeSpan d = b - a;
  EXPECT_EQ(d.GetTotalSeconds(), 90061);
  EXPECT_EQ(d.GetDays(), 1);
  EXPECT_EQ(d.GetHours(), 1);
  EXPECT_EQ(d.GetMinutes(), 1);
  EXPECT_EQ(d.GetSeconds(), 1);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(a + d == b);
  EXPECT_TRUE(b - d == a);
  EXPECT_TRUE(a != b);
  static_assert(sizeof(CTime) == 4);
  AFX_TIME now = CTime::GetCurrentTime().GetTime();
  EXPECT_GT(now, kMarch1995);

  CMemFile file;
  {
    // The storing archive ends with this block, before the file is measured and read back.
    CArchive ar(&file, CArchive::store);
    ar << a;
  }
  EXPECT_EQ(file.GetLength(), 4u);
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CTime back;
  ar >> back;
  EXPECT_TRUE(back == a);
}

TEST_F(TimeTest, TheArchiveFormKeepsAll32Bits) {
  for (AFX_TIME value : {AFX_TIME{0}, AFX_TIME{0x80000000}, AFX_TIME{4102444799},
                         AFX_TIME{0xFFFFFFFE}, AFX_TIME_INVALID}) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      ar << CTime(value);
    }
    ASSERT_EQ(file.GetLength(), 4u);
    BYTE bytes[4] = {};
    file.SeekToBegin();
    ASSERT_EQ(file.Read(bytes, 4), 4u);
    // The low byte comes first, so 0x80000000 is stored as 00 00 00 80. The cast keeps the top
    // byte's shift out of the sign bit of an int.
    EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24,
              value);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // Starts from a value not in the list, so a load that changed nothing would show.
    CTime back(12345);
    ar >> back;
    EXPECT_EQ(back.GetTime(), value);
  }
}

}  // namespace
