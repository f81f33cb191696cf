// The tab strip's tests: a host dialog with a font and a hidden placeholder control moved to
// an exact page area, on either kind of display, and a reader of the screen that names the
// strip's four colours by letter.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zeptal/zeptal.h>

#include "support/library_test.h"

namespace zeptal::testing {

inline constexpr WORD kPlaceholderId = 100;

// A colour that both displays show exactly and the strip never uses.
inline constexpr COLORREF kMarker = RGB(0, 128, 128);

inline COLORREF Pixel(int x, int y) {
  HDC dc = GetDC(0);
  COLORREF c = GetPixel(dc, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  ReleaseDC(0, dc);
  return c;
}
inline void Fill(RECT r, COLORREF colour) {
  HDC dc = GetDC(0);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(0, dc);
}

// The strip's colours by letter: '-' face, 'H' highlight, 's' shadow, '#' frame, '.' the
// marker colour, '?' anything else.
inline char Letter(COLORREF c) {
  if (c == RGB(192, 192, 192)) return '-';
  if (c == RGB(255, 255, 255)) return 'H';
  if (c == RGB(128, 128, 128)) return 's';
  if (c == RGB(0, 0, 0)) return '#';
  if (c == kMarker) return '.';
  return '?';
}
// The screen's pixels in the box as letters, one string per row.
inline std::vector<std::string> Picture(RECT box) {
  std::vector<std::string> rows;
  for (int y = box.top; y < box.bottom; ++y) {
    std::string row;
    for (int x = box.left; x < box.right; ++x) row += Letter(Pixel(x, y));
    rows.push_back(row);
  }
  return rows;
}

// A host window for the strip: a modeless dialog at the screen's corner, without frame, so
// that its client coordinates are the screen's.
class TabHost : public CDialog {
 public:
  // With a font (the template names one) or without (the system font, WM_GETFONT gives 0).
  bool Make(bool with_font = true) {
    static const DialogItem kItems[] = {
        {"STATIC", kPlaceholderId, "", 0, 4, 4, 20, 20},
    };
    static const DialogTemplate kWithFont = {WS_POPUP | WS_VISIBLE | DS_SETFONT,
                                             0,
                                             0,
                                             240,
                                             200,
                                             "",
                                             nullptr,
                                             "MS Sans Serif",
                                             8,
                                             kItems,
                                             1};
    static const DialogTemplate kWithoutFont = {
        WS_POPUP | WS_VISIBLE, 0, 0, 240, 200, "", nullptr, nullptr, 0, kItems, 1};
    return CreateIndirect(with_font ? &kWithFont : &kWithoutFont) != FALSE;
  }
  // Moves the placeholder to the page area, in client coordinates.
  void Page(RECT page) {
    ::MoveWindow(::GetDlgItem(m_hWnd, kPlaceholderId), page.left, page.top, page.right - page.left,
                 page.bottom - page.top, FALSE);
  }
};

class TabTest : public LibraryTest, public ::testing::WithParamInterface<DisplayKind> {
 protected:
  DisplayKind ScreenKind() const override { return GetParam(); }

  void TearDown() override {
    if (host_.GetSafeHwnd()) host_.DestroyWindow();
    AfxDeleteTempMaps();
    LibraryTest::TearDown();
  }

  // A host dialog whose pending paint is done, so that what the strip draws stays.
  void MakeHost(RECT page, bool with_font = true) {
    ASSERT_TRUE(host_.Make(with_font));
    host_.Page(page);
    RunUntilIdle();
  }

  // Paints the whole strip through a context of the host, as a WM_PAINT would.
  void Redraw(CTabPanel& panel) {
    HDC dc = GetDC(host_.GetSafeHwnd());
    panel.REDRAWTABPANEL(dc);
    ReleaseDC(host_.GetSafeHwnd(), dc);
  }

  TabHost host_;
};

inline std::string DisplayName(const ::testing::TestParamInfo<DisplayKind>& info) {
  return info.param == DisplayKind::kPalette8 ? "Palette8" : "TrueColor";
}

}  // namespace zeptal::testing

#define ZEPTAL_TABS_ON_BOTH_DISPLAYS(suite)                                                   \
  INSTANTIATE_TEST_SUITE_P(                                                                   \
      Displays, suite,                                                                        \
      ::testing::Values(::zeptal::DisplayKind::kPalette8, ::zeptal::DisplayKind::kTrueColor), \
      ::zeptal::testing::DisplayName)
