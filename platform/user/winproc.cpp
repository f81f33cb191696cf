// DefWindowProc: the answers a window gets for the messages its procedure leaves alone, as
// Windows 3.1 gave them (the non-client messages are answered in nonclient.cpp).
#include <algorithm>
#include <cstring>

#include <zeptal/platform/gdi.h>

#include "user_state.h"

using namespace zeptal;
using namespace zeptal::user;

// Answers a message in two steps: the handle is turned into its Window record, with 0 returned for
// an unknown handle, and a switch then picks the reply. Frame, hit-test, system command and system
// key messages go to helpers that take the record, while text is read from and written to the
// record itself. Size and position messages feed others: WM_WINDOWPOSCHANGING asks the window for
// its limits, and WM_WINDOWPOSCHANGED is what sends WM_MOVE and WM_SIZE. A procedure that swallows
// the latter therefore gets neither from here. Messages without a case go to DefInputProc.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      // A non-zero wParam means lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the
      // one to convert; otherwise lParam is a bare RECT. Either is rewritten in place.
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                       : reinterpret_cast<RECT*>(lParam);
      if (r) CalcClientRect(w, r);
      return 0;
    }
    case WM_NCHITTEST: {
      // The casts keep the sign: a low word of 0xFFFB becomes -5, not 65531, for points left of or
      // above the origin.
      POINT p{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
              static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
      return HitTest(w, p);
    }
    case WM_NCPAINT:
      NcPaint(w, HRGN(static_cast<WORD>(wParam)));
      return 0;
    case WM_NCACTIVATE:
      return NcActivate(w, wParam != 0);
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      RedrawCaption(w);
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      // wParam counts the terminator and is at least 1 here, so the subtraction cannot wrap. With
      // 10 characters and wParam 5, 4 are copied, buffer[4] gets the zero and 4 is returned.
      std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1u);
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      return SysCommand(w, wParam, lParam);
    case WM_NCLBUTTONDOWN:
      return NcLButtonDown(w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      return NcLButtonDblClk(w, wParam, lParam);
    case WM_SYSKEYDOWN:
      return SysKeyDown(w, wParam, lParam);
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (pos && !(pos->flags & SWP_NOSIZE) &&
          ((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD))) &&
          !(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        MINMAXINFO mmi{};
        GetMinMaxInfo(w, &mmi);
        // The defaults are filled in first, so the window's procedure can change single limits and
        // leave the rest.
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        // std::clamp needs an upper bound no lower than the lower one. With a minimum of 100 and a
        // maximum of 80, both bounds become 100 and the minimum wins.
        pos->cx = std::clamp(pos->cx, mmi.ptMinTrackSize.x,
                             std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
        pos->cy = std::clamp(pos->cy, mmi.ptMinTrackSize.y,
                             std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!pos) return 0;
      if (!(pos->flags & SWP_NOMOVE))
        SendMessage(
            hwnd, WM_MOVE, 0,
            MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
      // The WM_MOVE handler may have destroyed the window, so the record is looked up again before
      // its style and client area are read.
      if (!(w = FindWindowRecord(hwnd))) return 0;
      if (!(pos->flags & SWP_NOSIZE)) {
        WPARAM kind = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, kind,
                    MAKELPARAM(static_cast<WORD>(w->client.right - w->client.left),
                               static_cast<WORD>(w->client.bottom - w->client.top)));
      }
      return 0;
    }
    case WM_MOUSEACTIVATE:
      if (w->style & WS_CHILD) {
        // A parent that also leaves the message to this function passes it further up while it is
        // a child itself.
        LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return 1;  // MA_ACTIVATE
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty paint pair validates the update region; without it WM_PAINT would keep coming
      // back.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseBackground(w, HDC(wParam)) ? 1 : 0;
    case WM_CTLCOLOR: {
      // Scroll bars in black on white on their own brush; every other control in the window
      // colours.
      HDC dc(wParam);
      if (HIWORD(static_cast<DWORD>(lParam)) == CTLCOLOR_SCROLLBAR) {
        SetBkColor(dc, RGB(255, 255, 255));
        SetTextColor(dc, RGB(0, 0, 0));
        HBRUSH brush = SysColorBrush(COLOR_SCROLLBAR);
        UnrealizeObject(brush);
        return brush.Value();
      }
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return SysColorBrush(COLOR_WINDOW).Value();
    }
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return -1;  // the list box handles the key itself
    case WM_GETMINMAXINFO:
    case WM_SETFONT:
    case WM_GETFONT:
      return 0;
    default: {
      LRESULT result = 0;
      DefInputProc(w, msg, wParam, lParam, &result);
      return result;
    }
  }
}
