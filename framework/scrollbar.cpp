// CScrollBar: each member calls the system's scroll bar function for the control.
#include <zeptal/framework/scrollbar.h>

// Wraps a scroll bar control as a window object: the members pass m_hWnd with SB_CTL, which
// selects the control itself and not a window's own bars. No position or range is kept here; the
// system holds them.
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

#include "framework_state.h"
ZEPTAL_FRAMEWORK_CLASS(CScrollBar);

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const {
  return ::GetScrollPos(m_hWnd, SB_CTL);
}

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) {
  // The system takes 16-bit positions, so values from -32768 to 32767 pass unchanged.
  return ::SetScrollPos(m_hWnd, SB_CTL, static_cast<std::int16_t>(nPos), bRedraw);
}

void CScrollBar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const {
  // The system writes 16-bit values, so they land in locals first and are then widened into the
  // caller's ints. Either output pointer may be null.
  std::int16_t lo = 0, hi = 0;
  ::GetScrollRange(m_hWnd, SB_CTL, &lo, &hi);
  if (lpMinPos) *lpMinPos = lo;
  if (lpMaxPos) *lpMaxPos = hi;
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
  ::SetScrollRange(m_hWnd, SB_CTL, static_cast<std::int16_t>(nMinPos),
                   static_cast<std::int16_t>(nMaxPos), bRedraw);
}

void CScrollBar::ShowScrollBar(BOOL bShow) {
  ::ShowScrollBar(m_hWnd, SB_CTL, bShow);
}

BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) {
  return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags);
}
