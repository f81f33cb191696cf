// CWnd: the framework's window object. A window is tied to one object: its permanent object,
// made by the program (Create, Attach, SubclassWindow), whose message map gets the window's
// messages. FromHandle gives the permanent object of a window of the current task, or else a
// temporary one that only wraps the handle and lives until the idle-time release
// (AfxDeleteTempMaps).
//
// Messages reach the object through WindowProc, which looks them up in its map (ONWNDMSG);
// WM_COMMAND goes on through ONCOMMAND to the command routing (ONCMDMSG). What no entry
// handles goes to DefWindowProc: the window's former procedure for a subclassed window, else
// the system's default. Default() does the same for the message being handled.
//
// Windows created through Create/CreateEx are tied to their object from their first message
// on when their procedure is the framework's (framework window classes, dialogs); windows of
// other classes (the system's controls) are subclassed as soon as they exist, so that their
// own procedure runs their creation messages.
#pragma once

#include <zeptal/platform/user.h>
#include <zeptal/framework/cmd_target.h>
#include <zeptal/framework/geometry.h>
#include <zeptal/framework/string.h>
#include <zeptal/framework/gdi_objects.h>

class CDC;
class CDataExchange;

// The procedure of every framework window: finds the window's permanent object and hands it
// the message.
ZEPTAL_EXPORT LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// The framework's window class for CWnd::Create with a null class name: AfxWndProc, the
// arrow cursor, the window colour's brush, double clicks. Registered once per system.
ZEPTAL_EXPORT LPCSTR AfxRegisterWndClass();

class ZEPTAL_EXPORT CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd() = default;
  // A window still tied to the object is destroyed with it.
  ~CWnd() override;

  HWND m_hWnd = 0;

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // The permanent object of a window of the current task, else the task's temporary one
  // (made now if need be); null for 0.
  static CWnd* FromHandle(HWND hWnd);
  // The permanent object only; null when the window has none in this task.
  static CWnd* FromHandlePermanent(HWND hWnd);
  // Deletes the current task's temporary window objects.
  static void DeleteTempMap();

  // Ties a window to the object as its permanent one, without touching its procedure. FALSE
  // for a window that does not exist or has a permanent object, or when this object holds
  // a window already.
  BOOL Attach(HWND hWndNew);
  // Unties the window (its procedure stays as it is); 0 when none was held.
  HWND Detach();
  // Attach, and the window's procedure replaced by the framework's; the former one is kept
  // for DefWindowProc. FALSE as for Attach, and for a window whose procedure is the
  // framework's already.
  BOOL SubclassWindow(HWND hWnd);
  // SubclassWindow for the parent's child with the id; FALSE when there is none.
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  // Gives the window its former procedure back and unties it; 0 when it was not subclassed.
  HWND UnsubclassWindow();

  // A child window (with a null class name, of the framework's class). FALSE when it cannot
  // be made; the object holds no window then.
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID);
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
                int y, int nWidth, int nHeight, HWND hWndParent, HANDLE nIDorHMenu,
                LPVOID lpParam = nullptr);
  // May change what CreateEx asks for; FALSE stops the creation.
  virtual BOOL PRECREATEWINDOW(CREATESTRUCT& cs);
  // Destroys the window; the object may be gone afterwards (POSTNCDESTROY).
  virtual BOOL DestroyWindow();
  // Called after the window's last message (WM_NCDESTROY), once it is untied. Does nothing:
  // objects that delete themselves override it.
  virtual void POSTNCDESTROY();

  // The handling of a message: ONWNDMSG, then DefWindowProc for what it left.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Looks the message up in the map chain and calls the handler; TRUE when one handled it.
  virtual BOOL ONWNDMSG(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // WM_COMMAND: routes the command or notification through ONCMDMSG.
  virtual BOOL ONCOMMAND(WPARAM wParam, LPARAM lParam);
  // The former procedure of a subclassed window, else the system's default processing.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // DefWindowProc of the message this task handles now.
  LRESULT Default();
  // A message about to be dispatched by the application's loop; TRUE when it is handled.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  // Data exchange with the controls: DODATAEXCHANGE in the direction asked for. FALSE when a
  // field failed (the user was told, and the focus is on the control).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DODATAEXCHANGE(CDataExchange* pDX);

  // Centres the window over its owner (a child over its parent), or over the given window;
  // over the screen when there is none; kept on the screen.
  void CenterWindow(CWnd* pAlternateOwner = nullptr);

  // The usual calls on the window.
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  int GetDlgCtrlID() const;
  CWnd* GetDlgItem(int nID) const;
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SetWindowText(LPCSTR lpszString);
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL ShowWindow(int nCmdShow);
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsWindowVisible() const;
  BOOL IsChild(const CWnd* pWnd) const;
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* pWndNewParent);
  CWnd* GetWindow(UINT nCmd) const;
  CWnd* GetTopWindow() const;
  CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
  static CWnd* GetDesktopWindow();
  static CWnd* WindowFromPoint(POINT point);
  UINT SetTimer(UINT nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
  BOOL KillTimer(UINT nIDEvent);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);
  CDC* BeginPaint(PAINTSTRUCT* lpPaint);
  void EndPaint(const PAINTSTRUCT* lpPaint);

  // The handlers the typed map entries call. Each hands the message to the default
  // processing unless said otherwise.
 protected:
  int ONCREATE(LPCREATESTRUCT lpCreateStruct);
  BOOL ONNCCREATE(LPCREATESTRUCT lpCreateStruct);
  void ONDESTROY();
  // Default processing, then the object is untied and POSTNCDESTROY runs.
  void ONNCDESTROY();
  void ONCLOSE();
  void ONPAINT();
  void ONNCPAINT();
  BOOL ONNCACTIVATE(BOOL bActive);
  BOOL ONERASEBKGND(CDC* pDC);
  HBRUSH ONCTLCOLOR(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  // The owner-draw messages go to the item's control object when it has a permanent one
  // (its DRAWITEM, MEASUREITEM, COMPAREITEM, DELETEITEM), else to the default processing.
  void ONDRAWITEM(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  void ONMEASUREITEM(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  int ONCOMPAREITEM(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  void ONDELETEITEM(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct);
  void ONMOUSEMOVE(UINT nFlags, CPoint point);
  void ONLBUTTONDOWN(UINT nFlags, CPoint point);
  void ONLBUTTONUP(UINT nFlags, CPoint point);
  void ONLBUTTONDBLCLK(UINT nFlags, CPoint point);
  void ONRBUTTONDOWN(UINT nFlags, CPoint point);
  void ONRBUTTONUP(UINT nFlags, CPoint point);
  void ONRBUTTONDBLCLK(UINT nFlags, CPoint point);
  UINT ONNCHITTEST(CPoint point);
  void ONKEYDOWN(UINT nChar, UINT nRepCnt, UINT nFlags);
  void ONKEYUP(UINT nChar, UINT nRepCnt, UINT nFlags);
  void ONCHAR(UINT nChar, UINT nRepCnt, UINT nFlags);
  void ONSYSKEYDOWN(UINT nChar, UINT nRepCnt, UINT nFlags);
  void ONSYSKEYUP(UINT nChar, UINT nRepCnt, UINT nFlags);
  void ONSYSCHAR(UINT nChar, UINT nRepCnt, UINT nFlags);
  void ONSETFOCUS(CWnd* pOldWnd);
  void ONKILLFOCUS(CWnd* pNewWnd);
  void ONTIMER(UINT nIDEvent);
  void ONSIZE(UINT nType, int cx, int cy);
  void ONMOVE(int x, int y);
  void ONSYSCOLORCHANGE();
  BOOL ONQUERYNEWPALETTE();
  void ONPALETTECHANGED(CWnd* pFocusWnd);
  void ONPALETTEISCHANGING(CWnd* pRealizeWnd);
  void ONENABLE(BOOL bEnable);
  UINT ONGETDLGCODE();
  BOOL ONSETCURSOR(CWnd* pWnd, UINT nHitTest, UINT message);
  int ONMOUSEACTIVATE(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  void ONACTIVATE(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  void ONACTIVATEAPP(BOOL bActive, HTASK hTask);
  void ONHSCROLL(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  void ONVSCROLL(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  void ONSHOWWINDOW(BOOL bShow, UINT nStatus);
  void ONPARENTNOTIFY(UINT message, LPARAM lParam);
  void ONSYSCOMMAND(UINT nID, LPARAM lParam);
  void ONCANCELMODE();
  void ONGETMINMAXINFO(MINMAXINFO* lpMMI);
  void ONWINDOWPOSCHANGING(WINDOWPOS* lpwndpos);
  void ONWINDOWPOSCHANGED(WINDOWPOS* lpwndpos);

 public:
  // The procedure the window had before the framework's (null: the system's default).
  WNDPROC m_pfnSuper = nullptr;

  DECLARE_MESSAGE_MAP()

  friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// The object whose window is being created by CreateEx in this task, tied to its window by
// the first message the framework's procedure sees for it.
namespace zeptal::framework {
ZEPTAL_EXPORT CWnd* PendingCreation();
ZEPTAL_EXPORT void SetPendingCreation(CWnd* pWnd);
}  // namespace zeptal::framework
