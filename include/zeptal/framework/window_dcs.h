// Device contexts of a window: each object gets its context as it is made and gives it back
// as it goes. CClientDC holds GetDC's context on the client area, CWindowDC GetWindowDC's on
// the whole window, CPaintDC BeginPaint's, with the paint record in m_ps, ended by EndPaint.
// A context that cannot be had leaves m_hDC 0 (the drawing calls then do nothing).
#pragma once

#include <zeptal/framework/dc.h>
#include <zeptal/framework/wnd.h>

class ZEPTAL_EXPORT CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  // A null window: the whole screen.
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};

class ZEPTAL_EXPORT CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};

class ZEPTAL_EXPORT CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps;

 protected:
  HWND m_hWnd;
};
