// CWnd's calls on its window: each passes the handle to the system call of the same name, with
// windows and contexts handed back as the task's objects for them.
#include <algorithm>

#include <zeptal/framework/dc.h>
#include <zeptal/framework/wnd.h>

using zeptal::detail::Coord;

DWORD CWnd::GetStyle() const {
  return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
  return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE));
}

// Bits are removed before others are added, so a bit in both masks ends up set: style 0110 with
// 0010 removed and 0011 added gives 0111. FALSE means there was no window or nothing to change.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  if (m_hWnd == 0) return FALSE;
  DWORD style = GetStyle();
  DWORD changed = (style & ~dwRemove) | dwAdd;
  if (changed == style) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
  // The zero position and size are ignored because of the SWP_NO flags; the call only carries the
  // caller's flags, such as SWP_FRAMECHANGED, which makes the window recompute its frame for the
  // new style.
  if (nFlags != 0)
    ::SetWindowPos(m_hWnd, 0, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

int CWnd::GetDlgCtrlID() const {
  return ::GetDlgCtrlID(m_hWnd);
}

// FromHandle gives the control's permanent object if it has one, else a temporary that lasts until
// the next release at idle time, so the pointer should not be kept. The same holds for the other
// window getters below.
CWnd* CWnd::GetDlgItem(int nID) const {
  return FromHandle(::GetDlgItem(m_hWnd, Coord(nID)));
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendDlgItemMessage(m_hWnd, Coord(nID), message, wParam, lParam);
}

void CWnd::SetWindowText(LPCSTR lpszString) {
  ::SetWindowText(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowText(m_hWnd, lpszStringBuf, Coord(nMaxCount));
}

void CWnd::GetWindowText(CString& rString) const {
  int length = ::GetWindowTextLength(m_hWnd);
  if (length <= 0) {
    rString.Empty();
    return;
  }
  // GetBuffer takes the length without the terminator, GetWindowText the size with it: for "Open"
  // these are 4 and 5. The string is then set to the count really copied, as the length reported
  // beforehand may be larger than the text.
  LPSTR buffer = rString.GetBuffer(length);
  int copied = ::GetWindowText(m_hWnd, buffer, Coord(length + 1));
  rString.ReleaseBuffer(std::max(copied, 0));
}

int CWnd::GetWindowTextLength() const {
  return ::GetWindowTextLength(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  // A null font sends handle 0, which puts the window back to the system font. The window does not
  // take ownership, so the font must outlive its use there.
  HGDIOBJ h = pFont ? pFont->m_hObject : HGDIOBJ(0);
  ::SendMessage(m_hWnd, WM_SETFONT, h.Value(), bRedraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(HFONT(static_cast<WORD>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0))));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  return ::ShowWindow(m_hWnd, Coord(nCmdShow));
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
  return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const {
  return ::IsWindowVisible(m_hWnd);
}

// True for a descendant at any depth, not just a direct child.
BOOL CWnd::IsChild(const CWnd* pWnd) const {
  return pWnd != nullptr && ::IsChild(m_hWnd, pWnd->m_hWnd);
}

void CWnd::Invalidate(BOOL bErase) {
  ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
  ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
  ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow() {
  ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  // With neither a rectangle nor a region, the call applies to the whole client area.
  HRGN rgn = prgnUpdate ? HRGN(prgnUpdate->m_hObject) : HRGN(0);
  return ::RedrawWindow(m_hWnd, lpRectUpdate, rgn, flags);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
  ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
  ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
  ::ClientToScreen(m_hWnd, lpPoint);
}

// The rectangle is mapped as two points, left-top and right-bottom, which relies on RECT being
// laid out as two POINTs in a row. Handle 0 stands for the screen.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::MapWindowPoints(m_hWnd, 0, reinterpret_cast<POINT*>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
  ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::MapWindowPoints(0, m_hWnd, reinterpret_cast<POINT*>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, Coord(x), Coord(y), Coord(nWidth), Coord(nHeight), bRepaint);
}

// Turns edges into a position and a size: 10, 20, 110, 70 becomes a window at 10, 20 that is 100
// wide and 50 high.
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  if (lpRect == nullptr) return;
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
             bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  // Handle 0 equals HWND_TOP, so a null pWndInsertAfter raises the window to the top unless nFlags
  // contains SWP_NOZORDER.
  HWND after = pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND(0);
  return ::SetWindowPos(m_hWnd, after, Coord(x), Coord(y), Coord(cx), Coord(cy), nFlags);
}

// For a popup window the system call returns the owner instead of a parent.
CWnd* CWnd::GetParent() const {
  return FromHandle(::GetParent(m_hWnd));
}

// The result is the former parent; a null new parent makes the desktop the parent.
CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : HWND(0)));
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
  return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetTopWindow() const {
  return FromHandle(::GetTopWindow(m_hWnd));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const {
  return FromHandle(::GetNextWindow(m_hWnd, nFlag));
}

CWnd* CWnd::GetDesktopWindow() {
  return FromHandle(::GetDesktopWindow());
}

CWnd* CWnd::WindowFromPoint(POINT point) {
  return FromHandle(::WindowFromPoint(point));
}

UINT CWnd::SetTimer(UINT nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT nIDEvent) {
  return ::KillTimer(m_hWnd, nIDEvent);
}

// The object only wraps the context, and its deletion at idle time does not give the context back:
// each call needs its own ReleaseDC.
CDC* CWnd::GetDC() {
  return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC() {
  return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

// Gives back the context but leaves the handle in pDC, so pDC must not be drawn with afterwards.
int CWnd::ReleaseDC(CDC* pDC) {
  if (pDC == nullptr) return 0;
  return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

// Must be paired with EndPaint on the same structure, which also returns the context; ReleaseDC is
// not for this one.
CDC* CWnd::BeginPaint(PAINTSTRUCT* lpPaint) {
  return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

void CWnd::EndPaint(const PAINTSTRUCT* lpPaint) {
  ::EndPaint(m_hWnd, lpPaint);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  if (m_hWnd == 0) return;
  HWND hCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : HWND(0);
  if (hCenter == 0) {
    // A child centres over its parent, any other window over its owner.
    hCenter = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
  }
  RECT self{};
  ::GetWindowRect(m_hWnd, &self);
  RECT area{0, 0, Coord(::GetSystemMetrics(SM_CXSCREEN)), Coord(::GetSystemMetrics(SM_CYSCREEN))};
  // Starting from the whole screen means that a window with no owner, or with a hidden one, is
  // centred on the screen.
  RECT over = area;
  // A child uses its parent's rectangle even while the parent is hidden, as when a dialog is laid
  // out before it is shown.
  if (hCenter != 0 && ::IsWindow(hCenter) &&
      (::IsWindowVisible(hCenter) || (GetStyle() & WS_CHILD)))
    ::GetWindowRect(hCenter, &over);
  const int width = self.right - self.left;
  const int height = self.bottom - self.top;
  // The midpoint less half the size: over an area from 100 to 500, a window 200 wide starts at 300
  // - 100 = 200.
  int x = (over.left + over.right) / 2 - width / 2;
  int y = (over.top + over.bottom) / 2 - height / 2;
  // Kept on the screen where it fits; its top-left corner wins where it does not.
  x = std::max<int>(area.left, std::min<int>(x, area.right - width));
  // The order of min and max decides the oversized case: a window 700 high on a screen of 600 gets
  // -100 from min, and max then brings it back to 0.
  y = std::max<int>(area.top, std::min<int>(y, area.bottom - height));
  POINT place{Coord(x), Coord(y)};
  // Up to here everything is in screen coordinates, which the limits above need; a child's
  // position is relative to its parent's client area, so it is converted last.
  if (GetStyle() & WS_CHILD) ::ScreenToClient(::GetParent(m_hWnd), &place);
  ::SetWindowPos(m_hWnd, 0, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
