// The top strip: the page frame below the tabs, and the tabs standing on the page's top edge.
// Light falls from the top left: highlight on the left and top, shadow on the right and
// bottom, a black line outside.
#include "tabs/tab_colours.h"
#include "tabs/tab_paint.h"

void DRAWTOPFRAME(HDC hdc, const CTabPanel& panel) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  const int L = panel.m_rcPage.left, T = panel.m_rcPage.top, R = panel.m_rcPage.right,
            B = panel.m_rcPage.bottom, P = panel.m_rcPanel.top;
  // The top edge belongs to the tabs.
  FILLBOX(hdc, L, P + 4, 1, B - P - 4, c.frame);
  FILLBOX(hdc, R - 1, T, 1, B - T, c.frame);
  FILLBOX(hdc, L + 1, B - 1, R - L - 2, 1, c.frame);
  FILLBOX(hdc, L + 1, B - 3, R - L - 2, 2, c.shadow);
  FILLBOX(hdc, L + 1, T, 1, B - T - 2, c.highlight);
  FILLBOX(hdc, L + 2, T, 1, B - T - 3, c.highlight);
  FILLBOX(hdc, R - 3, T, 2, B - T - 3, c.shadow);
}

void DRAWTOPTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  const int l = tab.rcTab.left, t = tab.rcTab.top, r = tab.rcTab.right, b = tab.rcTab.bottom;
  FILLBOX(hdc, tab.rcTab, c.face);
  // The page's top edge under the tab.
  FILLBOX(hdc, l, b - 1, r - l, 1, c.highlight);
  FILLBOX(hdc, l, b - 2, r - l, 1, c.highlight);
  FILLBOX(hdc, l, b - 3, r - l, 1, c.frame);
  // Sides, bevelled corners and top.
  FILLBOX(hdc, l, t + 4, 1, b - t - 7, c.highlight);
  FILLBOX(hdc, r - 2, t + 4, 1, b - t - 7, c.shadow);
  FILLBOX(hdc, r - 1, t + 4, 1, b - t - 7, c.frame);
  FILLBOX(hdc, l, t + 3, 1, 1, c.frame);
  FILLBOX(hdc, l + 1, t + 2, 1, 1, c.frame);
  FILLBOX(hdc, l + 2, t + 1, 1, 1, c.frame);
  FILLBOX(hdc, r - 2, t + 3, 1, 1, c.frame);
  FILLBOX(hdc, r - 3, t + 2, 1, 1, c.frame);
  FILLBOX(hdc, r - 4, t + 1, 1, 1, c.frame);
  FILLBOX(hdc, l + 3, t, r - l - 7, 1, c.frame);
  FILLBOX(hdc, l + 1, t + 3, 1, 1, c.highlight);
  FILLBOX(hdc, l + 2, t + 2, 1, 1, c.highlight);
  FILLBOX(hdc, r - 3, t + 3, 1, 1, c.shadow);
  FILLBOX(hdc, r - 4, t + 2, 1, 1, c.shadow);
  FILLBOX(hdc, l + 3, t + 1, r - l - 7, 1, c.highlight);
  if (tab.wFlags & TABF_LAST) {
    // The page's top edge turns down into its right side.
    FILLBOX(hdc, r - 2, b - 1, 1, 1, c.shadow);
    FILLBOX(hdc, r - 1, b - 2, 1, 2, c.frame);
  }
  DRAWTABTITLE(hdc, tab, panel, false);
}

void DRAWTOPSELTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  const int l = tab.rcTab.left, t = tab.rcTab.top, r = tab.rcTab.right, b = tab.rcTab.bottom;
  FILLBOX(hdc, tab.rcTab, c.face);
  // No base line: the sides run down into the page's frame.
  FILLBOX(hdc, l, t + 4, 1, b - t - 4, c.highlight);
  FILLBOX(hdc, l + 1, t + 3, 1, b - t - 3, c.highlight);
  FILLBOX(hdc, l + 2, t + 2, 1, 3, c.highlight);
  FILLBOX(hdc, l + 3, t + 2, 1, 2, c.highlight);
  FILLBOX(hdc, l + 3, t + 1, r - l - 7, 2, c.highlight);
  FILLBOX(hdc, r - 5, t + 2, 1, 2, c.shadow);
  FILLBOX(hdc, r - 4, t + 2, 1, 2, c.shadow);
  FILLBOX(hdc, r - 3, t + 3, 1, b - t - 3, c.shadow);
  FILLBOX(hdc, r - 2, t + 4, 1, b - t - 4, c.shadow);
  FILLBOX(hdc, r - 1, t + 4, 1, b - t - 4, c.frame);
  FILLBOX(hdc, l, t + 3, 1, 1, c.frame);
  FILLBOX(hdc, l + 1, t + 2, 1, 1, c.frame);
  FILLBOX(hdc, l + 2, t + 1, 1, 1, c.frame);
  FILLBOX(hdc, r - 2, t + 3, 1, 1, c.frame);
  FILLBOX(hdc, r - 3, t + 2, 1, 1, c.frame);
  FILLBOX(hdc, r - 4, t + 1, 1, 1, c.frame);
  FILLBOX(hdc, l + 3, t, r - l - 7, 1, c.frame);
  if (!(tab.wFlags & TABF_LAST)) {
    // The page's top highlight goes on under the next tab.
    FILLBOX(hdc, r - 2, b - 1, 2, 1, c.highlight);
    FILLBOX(hdc, r - 1, b - 2, 1, 1, c.highlight);
  }
  DRAWTABTITLE(hdc, tab, panel, true);
}
