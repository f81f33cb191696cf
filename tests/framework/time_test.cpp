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
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    FreshSystem::TearDown();
  }
  static void SetZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  std::optional<std::string> saved_;
};

// 5 March 1995, 19:05:09 UTC.
constexpr AFX_TIME kMarch1995 = 794430309;

TEST_F(TimeTest, LocalFieldsFollowTheZone) {
  SetZone("EST5EDT,M4.1.0,M10.5.0");  // the rules of 1995
  CTime t(kMarch1995);
  struct tm tm {};
  ASSERT_EQ(t.GetLocalTm(&tm), &tm);
  EXPECT_EQ(tm.tm_hour, 14);
  EXPECT_EQ(tm.tm_min, 5);
  EXPECT_EQ(tm.tm_sec, 9);
  EXPECT_EQ(tm.tm_mday, 5);
  EXPECT_EQ(tm.tm_mon, 2);
  EXPECT_EQ(tm.tm_year, 95);
  EXPECT_EQ(tm.tm_wday, 0);  // a Sunday
  EXPECT_EQ(t.GetYear(), 1995);
  EXPECT_EQ(t.GetMonth(), 3);
  EXPECT_EQ(t.GetDay(), 5);
  EXPECT_EQ(t.GetHour(), 14);
  EXPECT_EQ(t.GetDayOfWeek(), 1);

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
  EXPECT_EQ(summer.GetGmtTm()->tm_hour, 16);
  EXPECT_EQ(summer.GetHour(), 12);
  EXPECT_EQ(CTime(1900, 1, 1, 0, 0, 0).GetTime(), -1);  // before 32-bit times
}

TEST_F(TimeTest, ArithmeticAndComparison) {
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

}  // namespace
