// EXTMESSAGEBOX: the owner, caption and icon rules in front of the system's message box.
#include <zeptal/dialogs/ext_message_box.h>

#include <zeptal/platform/user.h>
#include <zeptal/framework/app.h>
#include <zeptal/framework/string.h>

namespace {

// The window a child belongs to at the top of its tree.
HWND TopLevelOf(HWND hWnd) {
  while (hWnd != 0 && (GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) != 0) {
    HWND parent = ::GetParent(hWnd);
    if (parent == 0) break;
    hWnd = parent;
  }
  return hWnd;
}

// Without an owner of the caller's, the box goes over whatever the application's main window
// last had active, so that a dialog shown over the main window owns it, not the main window.
HWND OwnerFor(CWnd* pOwner) {
  if (pOwner != nullptr) return pOwner->GetSafeHwnd();
  CWinApp* app = AfxGetApp();
  if (app == nullptr || app->m_pMainWnd == nullptr) return 0;
  HWND main = app->m_pMainWnd->GetSafeHwnd();
  if (main == 0 || !IsWindow(main)) return 0;
  return GetLastActivePopup(TopLevelOf(main));
}

UINT WithIcon(UINT nType) {
  if ((nType & MB_ICONMASK) != 0) return nType;
  switch (nType & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
      return nType | MB_ICONEXCLAMATION;
    case MB_YESNOCANCEL:
    case MB_YESNO:
      return nType | MB_ICONQUESTION;
    default:
      return nType;
  }
}

}  // namespace

int EXTMESSAGEBOX(LPCSTR lpszText, UINT nType, LPCSTR lpszCaption, CWnd* pOwner) {
  HWND owner = OwnerFor(pOwner);
  if (lpszCaption == nullptr) lpszCaption = AfxGetAppName();
  return ::MessageBox(owner, lpszText, lpszCaption, WithIcon(nType));
}

int EXTMESSAGEBOX(UINT nIDText, UINT nType, UINT nIDCaption, CWnd* pOwner) {
  CString text;
  text.LoadString(nIDText);
  CString caption;
  caption.LoadString(nIDCaption);
  return EXTMESSAGEBOX(static_cast<LPCSTR>(text), nType, static_cast<LPCSTR>(caption), pOwner);
}

int EXTMESSAGEBOX(LPCSTR lpszText, UINT nType, UINT nIDCaption, CWnd* pOwner) {
  CString caption;
  caption.LoadString(nIDCaption);
  return EXTMESSAGEBOX(lpszText, nType, static_cast<LPCSTR>(caption), pOwner);
}
