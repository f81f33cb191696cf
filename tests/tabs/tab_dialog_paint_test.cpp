// What a tab dialog paints: a switch repaints the two tabs concerned at once and nothing
// else of the strip; the strip follows a change of the system colours; the whole strip is
// painted on WM_PAINT unless only the inside of the page area needs it.
#include "tab_dialog_fixture.h"

namespace {

using namespace zeptal;
using namespace zeptal::testing;

class TabDialogPaintTest : public TabDialogTest {
 protected:
  // A pixel of the dialog's client area, read from the screen.
  COLORREF Pixel(int x, int y) {
    POINT pt = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    ClientToScreen(Dlg(), &pt);
    HDC dc = GetDC(0);
    COLORREF c = GetPixel(dc, pt.x, pt.y);
    ReleaseDC(0, dc);
    return c;
  }
  // Paints a client rectangle of the dialog in a colour no painter uses.
  void Smear(RECT r) {
    HDC dc = GetDC(Dlg());
    HBRUSH brush = CreateSolidBrush(kSmear);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(Dlg(), dc);
  }
  // The point of a tab's base where an unselected tab has the page frame's line and the
  // selected one, which opens into the page, has none.
  COLORREF Base(int nTab) {
    const RECT& r = dlg_->m_tabPanel.GetTab(nTab)->rcTab;
    return Pixel((r.left + r.right) / 2, r.bottom - 3);
  }
  // A point of a tab that only the face fill covers.
  COLORREF Face(int nTab) {
    const RECT& r = dlg_->m_tabPanel.GetTab(nTab)->rcTab;
    return Pixel(r.left + 4, r.top + 3);
  }
  static constexpr COLORREF kSmear = RGB(12, 200, 34);
};

TEST_F(TabDialogPaintTest, ASwitchRepaintsTheOldAndTheNewTabAtOnceAndNoOther) {
  Open();
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  ASSERT_EQ(Base(0), face);
  ASSERT_EQ(Base(1), frame);
  Smear(dlg_->m_tabPanel.GetTab(2)->rcTab);
  ASSERT_EQ(dlg_->CHANGESUBDIALOG(1, TRUE), 1);
  // Without a message in between: the painting is immediate.
  EXPECT_EQ(Base(0), frame);
  EXPECT_EQ(Base(1), face);
  EXPECT_EQ(Base(2), kSmear);
  EXPECT_EQ(Face(2), kSmear);
}

TEST_F(TabDialogPaintTest, TheStripFollowsTheSystemColours) {
  Open();
  const std::int16_t index = COLOR_BTNFACE;
  const COLORREF tint = RGB(200, 180, 120);
  SetSysColors(1, &index, &tint);
  Pump();
  EXPECT_EQ(GetSharedData().button_face, tint);
  EXPECT_EQ(Face(0), tint);
  EXPECT_EQ(Face(1), tint);
  EXPECT_EQ(Face(2), tint);
  // Later single repaints take the new colour too.
  ASSERT_EQ(dlg_->CHANGESUBDIALOG(2, TRUE), 1);
  EXPECT_EQ(Face(0), tint);
  EXPECT_EQ(Base(2), tint);
}

TEST_F(TabDialogPaintTest, ADialogOpenedAfterAColourChangeHasTheNewColours) {
  const std::int16_t index = COLOR_BTNFACE;
  const COLORREF tint = RGB(160, 190, 210);
  SetSysColors(1, &index, &tint);
  Pump();
  Open();
  EXPECT_EQ(Face(0), tint);
  EXPECT_EQ(Face(1), tint);
}

TEST_F(TabDialogPaintTest, WmPaintRepaintsTheStripOnlyWhenThePaintReachesOutsideThePage) {
  Open();
  ASSERT_EQ(dlg_->CHANGESUBDIALOG(-1, FALSE), 1);
  const RECT page = dlg_->m_tabPanel.m_rcPage;
  auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
  // The page frame's right lines lie inside the page area.
  const RECT edge = {s16(page.right - 5), s16(page.top + 10), page.right, s16(page.top + 20)};
  Smear(edge);
  InvalidateRect(Dlg(), &edge, FALSE);
  Pump();
  // The background may be erased there, but the frame is not painted.
  EXPECT_NE(Pixel(page.right - 1, page.top + 15), GetSysColor(COLOR_WINDOWFRAME));
  // A paint that reaches outside the page area repaints the strip and its frame.
  const RECT tab = dlg_->m_tabPanel.GetTab(1)->rcTab;
  Smear(tab);
  RECT across = edge;
  across.top = s16(tab.top);
  across.left = tab.left;
  InvalidateRect(Dlg(), &across, FALSE);
  Pump();
  EXPECT_EQ(Face(1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Pixel(page.right - 1, page.top + 15), GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(TabDialogPaintTest, ArrowsFollowTheStripOnEverySide) {
  struct Case {
    WORD side;
    UINT next, prev;
  };
  const Case cases[] = {
      {TPS_TOP, VK_RIGHT, VK_LEFT},
      {TPS_BOTTOM, VK_RIGHT, VK_LEFT},
      {TPS_RIGHT, VK_DOWN, VK_UP},
      {TPS_LEFT, VK_DOWN, VK_UP},
  };
  for (const Case& c : cases) {
    Open(c.side);
    // Tab 1 is after tab 0 along the strip: to its right, or below it.
    const RECT& t0 = dlg_->m_tabPanel.GetTab(0)->rcTab;
    const RECT& t1 = dlg_->m_tabPanel.GetTab(1)->rcTab;
    if (c.next == VK_RIGHT) {
      EXPECT_GT(t1.left, t0.left) << "side " << c.side;
    } else {
      EXPECT_GT(t1.top, t0.top) << "side " << c.side;
    }
    SetFocus(dlg_->m_hWndTabButton);
    Key(c.next);
    EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 1) << "side " << c.side;
    Key(c.prev);
    Key(c.prev);
    EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 2) << "side " << c.side;
    Close();
  }
}

}  // namespace
