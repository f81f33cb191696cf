// A fresh system on either kind of display, for USER's pixel tests, with helpers that read
// and fill the screen.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/system.h>
#include <zeptal/platform/user.h>

#include "support/fresh_system.h"

namespace zeptal::testing {

class OnDisplay : public FreshSystem, public ::testing::WithParamInterface<DisplayKind> {
 protected:
  DisplayKind ScreenKind() const override { return GetParam(); }

  static void FillScreen(const RECT& r, COLORREF colour) {
    HDC dc = GetDC(0);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(0, dc);
  }
  static COLORREF ScreenPixel(std::int16_t x, std::int16_t y) {
    HDC dc = GetDC(0);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(0, dc);
    return c;
  }
  // Writes the screen as a PNG under the test temp directory when the test has failed.
  void DumpOnFailure(const std::string& name) {
    if (!::testing::Test::HasFailure()) return;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string base = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
    for (char& ch : base)
      if (ch == '/') ch = '_';
    std::string file = ::testing::TempDir() + base + ".png";
    if (SaveBitmapPng(GetScreenBitmap(), file)) std::fprintf(stderr, "screen: %s\n", file.c_str());
  }
};

inline std::string DisplayParamName(const ::testing::TestParamInfo<DisplayKind>& info) {
  return info.param == DisplayKind::kPalette8 ? "Palette8" : "TrueColor";
}

}  // namespace zeptal::testing

#define ZEPTAL_USER_ON_BOTH_DISPLAYS(suite)                                                   \
  INSTANTIATE_TEST_SUITE_P(                                                                   \
      Displays, suite,                                                                        \
      ::testing::Values(::zeptal::DisplayKind::kPalette8, ::zeptal::DisplayKind::kTrueColor), \
      ::zeptal::testing::DisplayParamName)
