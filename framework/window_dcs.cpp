// CClientDC, CWindowDC and CPaintDC: a window's context for the object's lifetime.
#include <zeptal/framework/window_dcs.h>

#include "framework_state.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
ZEPTAL_FRAMEWORK_CLASS(CClientDC);
ZEPTAL_FRAMEWORK_CLASS(CWindowDC);
ZEPTAL_FRAMEWORK_CLASS(CPaintDC);

namespace {

HWND HandleOf(const CWnd* pWnd) {
  return pWnd ? pWnd->m_hWnd : HWND(0);
}

}  // namespace

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(HandleOf(pWnd)) {
  Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
  // The context goes back to the window, not to DeleteDC.
  if (HDC hDC = Detach()) ::ReleaseDC(m_hWnd, hDC);
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(HandleOf(pWnd)) {
  Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC() {
  if (HDC hDC = Detach()) ::ReleaseDC(m_hWnd, hDC);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(HandleOf(pWnd)) {
  Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
  // EndPaint gives the context back; the window is painted even when none could be had.
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}
