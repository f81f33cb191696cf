// Fixture for the time texts: the library joined by a client, times in UTC, and "intl"
// settings written into the fresh profile.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include <zeptal/platform/kernel/profile.h>
#include <zeptal/time/exttime.h>

#include "support/library_test.h"

namespace zeptal::testing {

class IntlTest : public LibraryTest {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    LibraryTest::SetUp();
  }

  // A null value leaves the key out, so its default applies.
  static void Set(LPCSTR key, LPCSTR value) {
    if (value) {
      ASSERT_TRUE(WriteProfileString("intl", key, value)) << key;
    }
  }

  // Back to the defaults, for the next row of a table.
  static void ClearIntl() { ASSERT_TRUE(WriteProfileString("intl", nullptr, nullptr)); }

  static CExtTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return CExtTime(year, month, day, hour, minute, second);
  }

  static std::string Text(const CString& s) { return std::string(static_cast<LPCSTR>(s)); }
};

}  // namespace zeptal::testing
