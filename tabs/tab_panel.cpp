// CTabPanel's model and layout: tabs, selection, enabled state, the rectangles around the
// placeholder control, hit testing, and the repaint of single tabs when their state changes.
#include <zeptal/tabs/tab_panel.h>

#include "tabs/tab_paint.h"

IMPLEMENT_DYNAMIC(CTabPanel, CObject)

namespace {

// The painters of each side, by TPS_ side value.
struct SidePainters {
  void (*frame)(HDC, const CTabPanel&);
  void (*tab)(HDC, const TABITEM&, const CTabPanel&);
  void (*selected)(HDC, const TABITEM&, const CTabPanel&);
};
// GetSide() indexes this table directly, so the rows must stay in the order of the TPS_ side
// values: top, right, left, bottom.
constexpr SidePainters kPainters[4] = {
    {DRAWTOPFRAME, DRAWTOPTAB, DRAWTOPSELTAB},
    {DRAWRIGHTFRAME, DRAWRIGHTTAB, DRAWRIGHTSELTAB},
    {DRAWLEFTFRAME, DRAWLEFTTAB, DRAWLEFTSELTAB},
    {DRAWBOTTOMFRAME, DRAWBOTTOMTAB, DRAWBOTTOMSELTAB},
};

// Keeps the low 16 bits as a signed value, so coordinates wrap as 16-bit ones do: 40000 becomes
// -25536.
std::int16_t S16(int v) {
  return static_cast<std::int16_t>(v);
}

}  // namespace

CTabPanel::CTabPanel(CWnd* pParent, UINT nID) : m_pParent(pParent), m_nPanelID(nID) {}

// The panel owns the TABITEMs that ADDTAB allocated; the array holds only pointers, so they are
// deleted before it is emptied.
CTabPanel::~CTabPanel() {
  for (int i = 0; i < m_tabs.GetSize(); ++i) delete GetTab(i);
  m_tabs.SetSize(0);
  m_fontNormal.DeleteObject();
  m_fontBold.DeleteObject();
}

void CTabPanel::INIT(CWnd* pParent, UINT nID) {
  m_pParent = pParent;
  m_nPanelID = nID;
  if (m_pParent) INITFONTS();
}

// Derives both fonts from the host's own. The side is read here, so a later change of side needs
// another call to turn the titles. After an early return no font exists, and Placeholder() then
// holds back layout and painting.
void CTabPanel::INITFONTS() {
  // Fonts built before (a second INIT) make way for the new ones.
  m_fontNormal.DeleteObject();
  m_fontBold.DeleteObject();
  if (!m_pParent || !m_pParent->GetSafeHwnd()) return;
  // WM_GETFONT answers 0 when the host uses the system font; the panel then gets no fonts.
  HFONT host = HFONT(static_cast<WORD>(m_pParent->SendMessage(WM_GETFONT)));
  LOGFONT log{};
  if (!host || GetObject(host, sizeof log, &log) != sizeof log) return;
  // Tenths of a degree counter-clockwise: the right strip reads downwards, the left upwards.
  if (GetSide() == TPS_RIGHT) log.lfEscapement = log.lfOrientation = -900;
  if (GetSide() == TPS_LEFT) log.lfEscapement = log.lfOrientation = 900;
  log.lfWeight = FW_NORMAL;
  if (!m_fontNormal.CreateFontIndirect(&log)) return;
  log.lfWeight = FW_BOLD;
  // Both fonts exist or neither does, so a failed bold font takes the normal one with it.
  if (!m_fontBold.CreateFontIndirect(&log)) m_fontNormal.DeleteObject();
}

// The common gate for layout, painting and hit testing: it gives 0 until the host window, both
// fonts and at least one tab exist, and also when the host has no control with the panel's ID.
HWND CTabPanel::Placeholder() const {
  if (!m_pParent || !IsWindow(m_pParent->GetSafeHwnd()) || !m_fontNormal.GetSafeHandle() ||
      !m_fontBold.GetSafeHandle() || m_tabs.GetSize() == 0)
    return 0;
  return GetDlgItem(m_pParent->GetSafeHwnd(), static_cast<std::int16_t>(m_nPanelID));
}

void CTabPanel::CALCSIZES() {
  Layout();
}

// Recomputes the rectangles from the placeholder's present position, in the host's client
// coordinates. On false the former rectangles stay as they were.
bool CTabPanel::Layout() {
  const int n = m_tabs.GetSize();
  HWND placeholder = Placeholder();
  if (!placeholder) return false;
  RECT page;
  GetWindowRect(placeholder, &page);
  POINT corners[2] = {{page.left, page.top}, {page.right, page.bottom}};
  for (POINT& corner : corners) ScreenToClient(m_pParent->GetSafeHwnd(), &corner);
  page = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};

  // The strip's thickness: 12 dialog units of the system's base units, whatever the host's
  // font, in 16-bit unsigned arithmetic.
  const DWORD units = GetDialogBaseUnits();
  // Vertical dialog units are eighths of the base height, horizontal ones quarters of the base
  // width. Base units of 8 by 16 give 16 * 12 / 8 = 24 and 8 * 12 / 4 = 24 pixels.
  const WORD across_h = static_cast<WORD>(static_cast<WORD>(HIWORD(units) * 12) / 8);
  const WORD across_v = static_cast<WORD>(static_cast<WORD>(LOWORD(units) * 12) / 4);
  const int L = page.left, T = page.top, R = page.right, B = page.bottom;
  const int side = GetSide();
  const bool horizontal = side == TPS_TOP || side == TPS_BOTTOM;
  const int H = horizontal ? across_h : across_v;

  // The page is the placeholder's own rectangle; the strip lies outside it, and the panel is the
  // two together.
  m_rcPage = page;
  switch (side) {
    case TPS_TOP:
      m_rcStrip = RECT{page.left, S16(T - H), page.right, page.top};
      m_rcPanel = RECT{page.left, S16(T - H), page.right, page.bottom};
      break;
    case TPS_BOTTOM:
      m_rcStrip = RECT{page.left, page.bottom, page.right, S16(B + H)};
      m_rcPanel = RECT{page.left, page.top, page.right, S16(B + H)};
      break;
    case TPS_RIGHT:
      m_rcStrip = RECT{page.right, page.top, S16(R + H), page.bottom};
      m_rcPanel = RECT{page.left, page.top, S16(R + H), page.bottom};
      break;
    default:
      m_rcStrip = RECT{S16(L - H), page.top, page.left, page.bottom};
      m_rcPanel = RECT{S16(L - H), page.top, page.right, page.bottom};
      break;
  }

  // Every tab but the last takes an equal share, rounded; the last takes what is left.
  const std::int16_t span = S16(horizontal ? R - L - 1 : B - T - 1);
  const std::int16_t count = S16(n);
  // Adding half the count before dividing rounds to nearest. With L = 10, R = 111 and three tabs,
  // span is 100 and per is (100 + 2) / 3 = 34, so the tabs run 11-45, 45-79 and 79-111.
  // Placeholder() has already ruled out a count of zero tabs.
  const std::int16_t per = S16(S16(span + S16(count + 1) / 2) / count);
  int at = (horizontal ? L : T) + 1;
  for (int i = 0; i < n; ++i) {
    TABITEM& tab = *GetTab(i);
    const int end = i == n - 1 ? (horizontal ? R : B) : at + per;
    if (horizontal)
      tab.rcTab = RECT{S16(at), m_rcStrip.top, S16(end), m_rcStrip.bottom};
    else
      tab.rcTab = RECT{m_rcStrip.left, S16(at), m_rcStrip.right, S16(end)};
    at += per;
  }
  return true;
}

int CTabPanel::ADDTAB(LPCSTR title) {
  auto* tab = new TABITEM;
  try {
    tab->strTitle = title;
    tab->wFlags = TABF_LAST;
    const int i = m_tabs.GetSize();
    // The array grows before the former last tab loses TABF_LAST, so a throw here leaves the
    // existing tabs unchanged and the new one still to be deleted below. A single tab carries both
    // TABF_FIRST and TABF_LAST.
    m_tabs.SetAtGrow(i, tab);
    if (i == 0)
      tab->wFlags |= TABF_FIRST;
    else
      GetTab(i - 1)->wFlags &= static_cast<WORD>(~TABF_LAST);
    return i;
  } catch (...) {
    delete tab;
    throw;
  }
}

// Paints straight to the host's DC, outside WM_PAINT, in the rectangle of the last Layout().
// Callers check Placeholder() first, which guarantees the host pointer used here.
void CTabPanel::PaintTab(int nTab, bool selected) {
  HWND host = m_pParent->GetSafeHwnd();
  HDC dc = GetDC(host);
  if (!dc) return;
  const SidePainters& p = kPainters[GetSide()];
  (selected ? p.selected : p.tab)(dc, *GetTab(nTab), *this);
  ReleaseDC(host, dc);
}

int CTabPanel::SETSELTAB(int nTab) {
  // A missing or disabled tab, or a panel that cannot be painted yet, leaves the selection
  // unchanged. Choosing the current tab again succeeds and just repaints it.
  if (!ISTABENABLED(nTab) || !Placeholder()) return 0;
  PaintTab(m_nSelTab, false);
  m_nSelTab = S16(nTab);
  PaintTab(m_nSelTab, true);
  return 1;
}

int CTabPanel::ISTABENABLED(int nTab) {
  const TABITEM* tab = GetTab(nTab);
  return tab && !(tab->wFlags & TABF_DISABLED) ? 1 : 0;
}

// Returns the state after the call: 0 for disabled or missing, nonzero for enabled. On a change to
// enabled that is bEnable itself, so 5 comes back as 5.
int CTabPanel::ENABLETAB(int nTab, int bEnable) {
  TABITEM* tab = GetTab(nTab);
  if (!tab) return 0;
  int result = ISTABENABLED(nTab);
  if (bEnable && !result) {
    tab->wFlags &= static_cast<WORD>(~TABF_DISABLED);
    // The selected tab is never disabled here; such a request falls through to the last branch and
    // returns 1.
    result = bEnable;
  } else if (!bEnable && result && nTab != m_nSelTab) {
    tab->wFlags |= TABF_DISABLED;
    result = 0;
  } else {
    return result;
  }
  // Before the host can be painted on, the state changes and the next repaint shows it.
  if (Placeholder()) PaintTab(nTab, false);
  return result;
}

// Tests the rectangles of the last Layout() without refreshing them; pt is in the host's client
// coordinates. PtInRect leaves out the right and bottom edges, so a point on the line shared by
// two tabs belongs to the later one.
int CTabPanel::GETTABINDEXFROMPOINT(POINT pt) const {
  if (!Placeholder()) return -1;
  for (int i = 0; i < m_tabs.GetSize(); ++i)
    if (PtInRect(&GetTab(i)->rcTab, pt)) return i;
  return -1;
}

// Edges may coincide: a rectangle equal to the page counts as inside.
int CTabPanel::RECTINPANEL(RECT* prc) {
  if (!prc || IsRectEmpty(&m_rcPage) || !Placeholder()) return 0;
  return prc->left >= m_rcPage.left && prc->right <= m_rcPage.right && prc->top >= m_rcPage.top &&
                 prc->bottom <= m_rcPage.bottom
             ? 1
             : 0;
}

void CTabPanel::REDRAWTABPANEL(HDC hdc) {
  // Layout() comes first, so even a null DC brings the rectangles up to date.
  if (!Layout() || !hdc) return;
  const SidePainters& p = kPainters[GetSide()];
  p.frame(hdc, *this);
  for (int i = 0; i < m_tabs.GetSize(); ++i)
    (i == m_nSelTab ? p.selected : p.tab)(hdc, *GetTab(i), *this);
}
