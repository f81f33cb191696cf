// The bottom strip, the top strip's mirror: the page frame above the tabs, and the tabs
// hanging from the page's bottom edge. The light still falls from the top left, so the
// tabs' outer side and the page's bottom edge are shaded, and the corners that turn from a
// lit edge to a shaded one are shaded.
#include "tabs/tab_colours.h"
#include "tabs/tab_paint.h"

void DRAWBOTTOMFRAME(HDC hdc, const CTabPanel& panel) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  const int L = panel.m_rcPage.left, T = panel.m_rcPage.top, R = panel.m_rcPage.right,
            B = panel.m_rcPage.bottom, P = panel.m_rcPanel.bottom;
  // The bottom edge belongs to the tabs.
  FILLBOX(hdc, L, T, R - L, 1, c.frame);
  FILLBOX(hdc, L, T, 1, P - 4 - T, c.frame);
  FILLBOX(hdc, R - 1, T, 1, B - T, c.frame);
  FILLBOX(hdc, L + 1, T + 1, R - L - 2, 1, c.highlight);
  FILLBOX(hdc, L + 1, T + 2, R - L - 3, 1, c.highlight);
  FILLBOX(hdc, L + 1, T + 1, 2, B - T - 1, c.highlight);
  FILLBOX(hdc, R - 2, T + 2, 1, B - T - 2, c.shadow);
  FILLBOX(hdc, R - 3, T + 3, 1, B - T - 3, c.shadow);
}

namespace {

// The outer side of a bottom tab: its bevelled black outline.
void BottomOutline(HDC hdc, const zeptal::TabColours& c, int l, int r, int b) {
  FILLBOX(hdc, l, b - 4, 1, 1, c.frame);
  FILLBOX(hdc, l + 1, b - 3, 1, 1, c.frame);
  FILLBOX(hdc, l + 2, b - 2, 1, 1, c.frame);
  FILLBOX(hdc, r - 2, b - 4, 1, 1, c.frame);
  FILLBOX(hdc, r - 3, b - 3, 1, 1, c.frame);
  FILLBOX(hdc, r - 4, b - 2, 1, 1, c.frame);
  FILLBOX(hdc, l + 3, b - 1, r - l - 7, 1, c.frame);
}

}  // namespace

void DRAWBOTTOMTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  const int l = tab.rcTab.left, t = tab.rcTab.top, r = tab.rcTab.right, b = tab.rcTab.bottom;
  FILLBOX(hdc, tab.rcTab, c.face);
  // The page's bottom edge above the tab: two shadow rows inside, black outside.
  FILLBOX(hdc, l, t, r - l, 2, c.shadow);
  FILLBOX(hdc, l, t + 2, r - l, 1, c.frame);
  FILLBOX(hdc, l, t + 3, 1, b - t - 7, c.highlight);
  FILLBOX(hdc, r - 2, t + 3, 1, b - t - 7, c.shadow);
  FILLBOX(hdc, r - 1, t + 3, 1, b - t - 7, c.frame);
  FILLBOX(hdc, l + 1, b - 4, 1, 1, c.shadow);
  FILLBOX(hdc, l + 2, b - 3, 1, 1, c.shadow);
  FILLBOX(hdc, r - 3, b - 4, 1, 1, c.shadow);
  FILLBOX(hdc, r - 4, b - 3, 1, 1, c.shadow);
  FILLBOX(hdc, l + 3, b - 2, r - l - 7, 1, c.shadow);
  BottomOutline(hdc, c, l, r, b);
  // The page's lit left edge reaches into its bottom edge; its black right side goes on
  // down to the bottom edge's black line.
  if (tab.wFlags & TABF_FIRST) FILLBOX(hdc, l, t, 1, 1, c.highlight);
  if (tab.wFlags & TABF_LAST) FILLBOX(hdc, r - 1, t, 1, 2, c.frame);
  DRAWTABTITLE(hdc, tab, panel, false);
}

void DRAWBOTTOMSELTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  const int l = tab.rcTab.left, t = tab.rcTab.top, r = tab.rcTab.right, b = tab.rcTab.bottom;
  FILLBOX(hdc, tab.rcTab, c.face);
  // No top line: the sides run up into the page's frame.
  FILLBOX(hdc, l, t, 1, b - t - 4, c.highlight);
  FILLBOX(hdc, l + 1, t, 1, b - t - 3, c.highlight);
  FILLBOX(hdc, l + 3, b - 3, r - l - 7, 2, c.shadow);
  FILLBOX(hdc, l + 2, b - 5, 1, 3, c.shadow);
  FILLBOX(hdc, l + 3, b - 4, 1, 2, c.shadow);
  FILLBOX(hdc, r - 5, b - 4, 1, 2, c.shadow);
  FILLBOX(hdc, r - 4, b - 4, 1, 2, c.shadow);
  FILLBOX(hdc, r - 3, t, 1, b - t - 3, c.shadow);
  FILLBOX(hdc, r - 2, t, 1, b - t - 4, c.shadow);
  FILLBOX(hdc, r - 1, t, 1, b - t - 4, c.frame);
  BottomOutline(hdc, c, l, r, b);
  // The page's bottom shadow goes on past the tab on either side.
  if (!(tab.wFlags & TABF_FIRST)) {
    FILLBOX(hdc, l, t, 2, 1, c.shadow);
    FILLBOX(hdc, l, t + 1, 1, 1, c.shadow);
  }
  if (!(tab.wFlags & TABF_LAST)) FILLBOX(hdc, r - 1, t, 1, 2, c.shadow);
  DRAWTABTITLE(hdc, tab, panel, true);
}
