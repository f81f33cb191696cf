// The right strip: the page frame left of the tabs, and the tabs standing on the page's right
// edge. Light falls from the top left, as on the top strip.
#include "tabs/tab_colours.h"
#include "tabs/tab_paint.h"

void DRAWRIGHTFRAME(HDC hdc, const CTabPanel& panel) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  const int L = panel.m_rcPage.left, T = panel.m_rcPage.top, R = panel.m_rcPage.right,
            B = panel.m_rcPage.bottom, Q = panel.m_rcPanel.right;
  // The right edge belongs to the tabs.
  FILLBOX(hdc, L, T, Q - L - 4, 1, c.frame);
  FILLBOX(hdc, L, T, 1, B - T, c.frame);
  FILLBOX(hdc, L, B - 1, R - L, 1, c.frame);
  FILLBOX(hdc, L + 1, T + 1, R - L - 1, 2, c.highlight);
  FILLBOX(hdc, L + 1, T + 3, 2, B - T - 4, c.highlight);
  FILLBOX(hdc, L + 2, B - 3, R - L - 2, 1, c.shadow);
  FILLBOX(hdc, L + 1, B - 2, R - L - 1, 1, c.shadow);
}

namespace {

// The outer side of a right tab: its bevelled black outline with the shadow inside it.
void RightOutline(HDC hdc, const zeptal::TabColours& c, int t, int r, int b) {
  FILLBOX(hdc, r - 4, t, 1, 1, c.frame);
  FILLBOX(hdc, r - 3, t + 1, 1, 1, c.frame);
  FILLBOX(hdc, r - 2, t + 2, 1, 1, c.frame);
  FILLBOX(hdc, r - 1, t + 3, 1, b - t - 7, c.frame);
  FILLBOX(hdc, r - 2, b - 4, 1, 1, c.frame);
  FILLBOX(hdc, r - 3, b - 3, 1, 1, c.frame);
  FILLBOX(hdc, r - 4, b - 2, 1, 1, c.frame);
}

}  // namespace

void DRAWRIGHTTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  const int l = tab.rcTab.left, t = tab.rcTab.top, r = tab.rcTab.right, b = tab.rcTab.bottom;
  FILLBOX(hdc, tab.rcTab, c.face);
  RightOutline(hdc, c, t, r, b);
  FILLBOX(hdc, l + 3, b - 1, r - l - 7, 1, c.frame);
  FILLBOX(hdc, l + 3, t, r - l - 7, 1, c.highlight);
  FILLBOX(hdc, l + 3, b - 2, r - l - 7, 1, c.shadow);
  FILLBOX(hdc, r - 4, t + 1, 1, 1, c.shadow);
  FILLBOX(hdc, r - 3, t + 2, 1, 1, c.shadow);
  FILLBOX(hdc, r - 2, t + 3, 1, b - t - 7, c.shadow);
  FILLBOX(hdc, r - 3, b - 4, 1, 1, c.shadow);
  FILLBOX(hdc, r - 4, b - 3, 1, 1, c.shadow);
  // The page's right edge beside the tab.
  FILLBOX(hdc, l, t, 2, b - t, c.shadow);
  FILLBOX(hdc, l + 2, t, 1, b - t, c.frame);
  if (tab.wFlags & TABF_FIRST) {
    // The page's top highlight reaches over its right edge.
    FILLBOX(hdc, l, t, 2, 1, c.highlight);
    FILLBOX(hdc, l, t + 1, 1, 1, c.highlight);
  }
  if (tab.wFlags & TABF_LAST) FILLBOX(hdc, l, b - 1, 2, 1, c.frame);
  DRAWTABTITLE(hdc, tab, panel, false);
}

void DRAWRIGHTSELTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  const int l = tab.rcTab.left, t = tab.rcTab.top, r = tab.rcTab.right, b = tab.rcTab.bottom;
  FILLBOX(hdc, tab.rcTab, c.face);
  RightOutline(hdc, c, t, r, b);
  // No left edge: top highlight and bottom shadow run out into the page.
  FILLBOX(hdc, l, b - 1, r - l - 4, 1, c.frame);
  FILLBOX(hdc, l, t, r - l - 4, 2, c.highlight);
  FILLBOX(hdc, l, b - 3, r - l - 4, 2, c.shadow);
  FILLBOX(hdc, r - 5, t + 1, 1, 2, c.shadow);
  FILLBOX(hdc, r - 5, b - 4, 1, 3, c.shadow);
  FILLBOX(hdc, r - 4, t + 1, 1, 3, c.shadow);
  FILLBOX(hdc, r - 4, b - 5, 1, 3, c.shadow);
  FILLBOX(hdc, r - 3, t + 2, 1, b - t - 5, c.shadow);
  FILLBOX(hdc, r - 2, t + 3, 1, b - t - 7, c.shadow);
  if (!(tab.wFlags & TABF_FIRST)) {
    // The page's right shadow comes down from the tab above.
    FILLBOX(hdc, l, t, 2, 1, c.shadow);
    FILLBOX(hdc, l, t + 1, 1, 1, c.shadow);
  }
  if (!(tab.wFlags & TABF_LAST)) FILLBOX(hdc, l, b - 1, 2, 1, c.shadow);
  DRAWTABTITLE(hdc, tab, panel, true);
}
