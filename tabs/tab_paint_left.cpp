// The left strip, the right strip's mirror: the page frame right of the tabs, and the tabs
// standing on the page's left edge. The light still falls from the top left, so the tabs'
// outer side and the page's left edge are lit, and the corners that turn from a lit edge to
// a shaded one are shaded.
#include "tabs/tab_colours.h"
#include "tabs/tab_paint.h"

void DRAWLEFTFRAME(HDC hdc, const CTabPanel& panel) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  const int L = panel.m_rcPage.left, T = panel.m_rcPage.top, R = panel.m_rcPage.right,
            B = panel.m_rcPage.bottom, P = panel.m_rcPanel.left;
  // The left edge belongs to the tabs.
  FILLBOX(hdc, P + 4, T, R - P - 4, 1, c.frame);
  FILLBOX(hdc, R - 1, T, 1, B - T, c.frame);
  FILLBOX(hdc, L, B - 1, R - L - 1, 1, c.frame);
  FILLBOX(hdc, L, T + 1, R - L - 1, 1, c.highlight);
  FILLBOX(hdc, L, T + 2, R - L - 2, 1, c.highlight);
  FILLBOX(hdc, R - 2, T + 2, 1, B - T - 3, c.shadow);
  FILLBOX(hdc, R - 3, T + 3, 1, B - T - 4, c.shadow);
  FILLBOX(hdc, L, B - 3, R - L - 1, 2, c.shadow);
}

namespace {

// The outer side of a left tab: its bevelled black outline.
void LeftOutline(HDC hdc, const zeptal::TabColours& c, int l, int t, int b) {
  FILLBOX(hdc, l + 3, t, 1, 1, c.frame);
  FILLBOX(hdc, l + 2, t + 1, 1, 1, c.frame);
  FILLBOX(hdc, l + 1, t + 2, 1, 1, c.frame);
  FILLBOX(hdc, l, t + 3, 1, b - t - 7, c.frame);
  FILLBOX(hdc, l + 1, b - 4, 1, 1, c.frame);
  FILLBOX(hdc, l + 2, b - 3, 1, 1, c.frame);
  FILLBOX(hdc, l + 3, b - 2, 1, 1, c.frame);
}

}  // namespace

void DRAWLEFTTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  const int l = tab.rcTab.left, t = tab.rcTab.top, r = tab.rcTab.right, b = tab.rcTab.bottom;
  FILLBOX(hdc, tab.rcTab, c.face);
  FILLBOX(hdc, l + 4, t, r - l - 7, 1, c.highlight);
  FILLBOX(hdc, l + 4, b - 2, r - l - 7, 1, c.shadow);
  FILLBOX(hdc, l + 4, b - 1, r - l - 7, 1, c.frame);
  FILLBOX(hdc, l + 3, t + 1, 1, 1, c.highlight);
  FILLBOX(hdc, l + 2, t + 2, 1, 1, c.highlight);
  FILLBOX(hdc, l + 1, t + 3, 1, b - t - 7, c.highlight);
  FILLBOX(hdc, l + 2, b - 4, 1, 1, c.shadow);
  FILLBOX(hdc, l + 3, b - 3, 1, 1, c.shadow);
  LeftOutline(hdc, c, l, t, b);
  // The page's left edge beside the tab: black outside, two highlight columns inside.
  FILLBOX(hdc, r - 3, t, 1, b - t, c.frame);
  FILLBOX(hdc, r - 2, t, 2, b - t, c.highlight);
  if (tab.wFlags & TABF_LAST) {
    // The lit left edge turns into the page's shaded bottom edge and its black line.
    FILLBOX(hdc, r - 1, b - 3, 1, 1, c.shadow);
    FILLBOX(hdc, r - 2, b - 2, 2, 1, c.shadow);
    FILLBOX(hdc, r - 2, b - 1, 2, 1, c.frame);
  }
  DRAWTABTITLE(hdc, tab, panel, false);
}

void DRAWLEFTSELTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  const int l = tab.rcTab.left, t = tab.rcTab.top, r = tab.rcTab.right, b = tab.rcTab.bottom;
  FILLBOX(hdc, tab.rcTab, c.face);
  // No right edge: top highlight and bottom shadow run out into the page.
  FILLBOX(hdc, l + 4, t, r - l - 4, 2, c.highlight);
  FILLBOX(hdc, l + 4, b - 3, r - l - 4, 2, c.shadow);
  FILLBOX(hdc, l + 4, b - 1, r - l - 4, 1, c.frame);
  FILLBOX(hdc, l + 4, t + 1, 1, 2, c.highlight);
  FILLBOX(hdc, l + 3, t + 1, 1, 3, c.highlight);
  FILLBOX(hdc, l + 2, t + 2, 1, b - t - 5, c.highlight);
  FILLBOX(hdc, l + 1, t + 3, 1, b - t - 7, c.highlight);
  FILLBOX(hdc, l + 4, b - 4, 1, 3, c.shadow);
  FILLBOX(hdc, l + 3, b - 5, 1, 3, c.shadow);
  LeftOutline(hdc, c, l, t, b);
  if (!(tab.wFlags & TABF_LAST)) {
    // The page's left highlight comes up from the tab below.
    FILLBOX(hdc, r - 2, b - 1, 2, 1, c.highlight);
    FILLBOX(hdc, r - 1, b - 2, 1, 1, c.highlight);
  }
  DRAWTABTITLE(hdc, tab, panel, true);
}
