// The bitmap area in a client's dialog: the area taken from the frame, the picture's place in
// it, what SETDIB and UPDATEPALETTE have painted again, and the picture drawn by the dialog's
// own painting.
#include <zeptal/controls/bitmap_area.h>

#include "controls/bitmap_controls_fixture.h"

namespace {

using namespace zeptal::testing;

using BitmapAreaTest = BitmapControlsTest;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// The update region's bounds of the dialog, validated afterwards; empty when none.
RECT TakeUpdate(HWND dialog) {
  RECT r{};
  if (!GetUpdateRect(dialog, &r, FALSE)) return RECT{};
  ValidateRect(dialog, nullptr);
  return r;
}

constexpr RECT kArea = {12, 12, 108, 58};

TEST_P(BitmapAreaTest, AreaIsTheFrameShrunkByTwo) {
  EXPECT_EQ(Text(dlg_->m_area.m_rcArea), Text(kArea));
  EXPECT_EQ(dlg_->m_area.m_pParent, dlg_.get());
  EXPECT_EQ(dlg_->m_area.GETRUNTIMECLASS(), RUNTIME_CLASS(CObject));
  // An id that names no control gives an empty area, in which nothing is drawn.
  CBitmapArea lost;
  lost.INIT(dlg_.get(), 999);
  EXPECT_EQ(Text(lost.m_rcArea), Text(RECT{}));
  auto dib = TwoTone(50, 20);
  Run();
  lost.SETDIB(dib.get());
  EXPECT_EQ(Text(lost.m_rcDraw), Text(RECT{}));
  EXPECT_EQ(Text(TakeUpdate(dialog())), Text(RECT{}));
  lost.SETDIB(nullptr);
}

TEST_P(BitmapAreaTest, PictureIsCentredOrSqueezedOnEachAxis) {
  struct Case {
    const char* name;
    LONG width, height;
    RECT draw;
  } cases[] = {
      {"smaller: centred at its size", 50, 20, {35, 25, 85, 45}},
      {"wider: squeezed across, centred down", 200, 20, {12, 25, 108, 45}},
      {"higher: squeezed down, centred across", 50, 100, {35, 12, 85, 58}},
      {"the area's own size", 96, 46, {12, 12, 108, 58}},
      {"odd difference rounds down", 95, 45, {12, 12, 107, 57}},
  };
  const COLORREF back = DialogPixel(kArea.left, kArea.top);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dib = TwoTone(c.width, c.height);
    Run();
    dlg_->m_area.SETDIB(dib.get());
    EXPECT_EQ(Text(dlg_->m_area.m_rcDraw), Text(c.draw));
    // The whole area is painted again, so that a former picture goes.
    EXPECT_EQ(Text(TakeUpdate(dialog())), Text(kArea));
    InvalidateRect(dialog(), &kArea, TRUE);
    Run();
    std::string wrong;
    for (int y = kArea.top; y < kArea.bottom; ++y) {
      for (int x = kArea.left; x < kArea.right; ++x) {
        const COLORREF px = DialogPixel(x, y);
        const bool inside =
            x >= c.draw.left && x < c.draw.right && y >= c.draw.top && y < c.draw.bottom;
        const COLORREF want = !inside                  ? back
                              : y == c.draw.top        ? kWarm
                              : y == c.draw.bottom - 1 ? kCool
                              : px == kCool            ? kCool
                                                       : kWarm;
        if (px != want && wrong.size() < 200)
          wrong += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
      }
    }
    EXPECT_EQ(wrong, "") << DialogPicture(kArea);
    dlg_->m_area.SETDIB(nullptr);
    Run();
  }
  DumpOnFailure("area");
}

TEST_P(BitmapAreaTest, ClearingThePictureRepaintsTheWholeArea) {
  auto dib = TwoTone(50, 20);
  dlg_->m_area.SETDIB(dib.get());
  Run();
  EXPECT_EQ(DialogPixel(40, 30), kWarm);
  const COLORREF back = DialogPixel(kArea.left, kArea.top);
  dlg_->m_area.SETDIB(nullptr);
  EXPECT_TRUE(SameRect(dlg_->m_area.m_rcDraw, kArea));
  EXPECT_EQ(dlg_->m_area.m_nWidth, 0);
  EXPECT_EQ(Text(TakeUpdate(dialog())), Text(kArea));
  InvalidateRect(dialog(), &kArea, TRUE);
  Run();
  EXPECT_EQ(DialogPixel(40, 30), back);
  EXPECT_EQ(DialogPixel(60, 40), back);
  // Nor does a CDIB without a DIB draw anything.
  CDIB empty;
  dlg_->m_area.SETDIB(&empty);
  Run();
  EXPECT_EQ(DialogPixel(60, 40), back);
  dlg_->m_area.SETDIB(nullptr);
}

TEST_P(BitmapAreaTest, UpdatingThePaletteRepaintsOnlyThePicture) {
  // No DIB: nothing happens.
  Run();
  EXPECT_EQ(dlg_->m_area.UPDATEPALETTE(TRUE), 0u);
  EXPECT_EQ(Text(TakeUpdate(dialog())), Text(RECT{}));
  CDIB empty;
  dlg_->m_area.SETDIB(&empty);
  Run();
  EXPECT_EQ(dlg_->m_area.UPDATEPALETTE(FALSE), 0u);
  EXPECT_EQ(Text(TakeUpdate(dialog())), Text(RECT{}));

  auto dib = TwoTone(50, 20);
  dlg_->m_area.SETDIB(dib.get());
  Run();
  // Realised when it was set: mapping it again changes no entry.
  for (BOOL unrealize : {FALSE, TRUE}) {
    EXPECT_EQ(dlg_->m_area.UPDATEPALETTE(unrealize), 0u);
    EXPECT_EQ(Text(TakeUpdate(dialog())), Text(RECT{35, 25, 85, 45}));
  }
  dlg_->m_area.SETDIB(nullptr);
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(BitmapAreaTest);

}  // namespace
