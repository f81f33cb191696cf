// The focus button's procedure: the tab dialog's invisible button that carries the strip's
// keyboard focus tells its parent of focus changes and arrow keys through posted codes.
#include <zeptal/tabs/tab_panel.h>

namespace {

LRESULT PassOn(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WNDPROC saved = zeptal::GetSharedData().tab_button_proc;
  return saved ? CallWindowProc(saved, hWnd, msg, wParam, lParam) : 0;
}

void PostToParent(HWND hWnd, WPARAM code) {
  PostMessage(GetParent(hWnd), zeptal::GetSharedData().tab_dialog_message, code, 0);
}

}  // namespace

LRESULT TABBUTTONPROC(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETFOCUS: {
      const LRESULT result = PassOn(hWnd, msg, wParam, lParam);
      PostToParent(hWnd, TD_SETFOCUS);
      return result;
    }
    case WM_KILLFOCUS: {
      const LRESULT result = PassOn(hWnd, msg, wParam, lParam);
      PostToParent(hWnd, TD_KILLFOCUS);
      return result;
    }
    case WM_GETDLGCODE:
      return PassOn(hWnd, msg, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
      // Key presses stop here: the button has nothing to click.
      if (wParam == VK_LEFT || wParam == VK_UP) PostToParent(hWnd, TD_PREVTAB);
      if (wParam == VK_RIGHT || wParam == VK_DOWN) PostToParent(hWnd, TD_NEXTTAB);
      return 0;
    default:
      return PassOn(hWnd, msg, wParam, lParam);
  }
}
