// DefWindowProc: the answers a window gets for the messages its procedure leaves alone, as
// Windows 3.1 gave them; the frame rules shared with hit testing.
#include <algorithm>
#include <cstring>

#include "user_state.h"

namespace zeptal::user {

namespace {

bool HasThickFrame(const Window* w) {
  return (w->style & WS_THICKFRAME) != 0;
}

bool HasDlgFrame(const Window* w) {
  return (w->exstyle & WS_EX_DLGMODALFRAME) ||
         ((w->style & WS_DLGFRAME) && !(w->style & WS_BORDER));
}

bool HasCaption(const Window* w) {
  return (w->style & WS_CAPTION) == WS_CAPTION;
}

void Inset(RECT* r, std::int16_t dx, std::int16_t dy) {
  r->left = static_cast<std::int16_t>(r->left + dx);
  r->right = static_cast<std::int16_t>(r->right - dx);
  r->top = static_cast<std::int16_t>(r->top + dy);
  r->bottom = static_cast<std::int16_t>(r->bottom - dy);
}

// The window rect inside its frame.
RECT InsideFrame(const Window* w, RECT r) {
  if (HasThickFrame(w)) {
    Inset(&r, GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
  } else if (HasDlgFrame(w)) {
    Inset(&r, GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME));
  } else if (w->style & WS_BORDER) {
    Inset(&r, GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
  }
  return r;
}

bool In(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

void CalcClientRect(Window* w, RECT* rect) {
  if (w->style & WS_MINIMIZE) {
    rect->right = rect->left;
    rect->bottom = rect->top;
    return;
  }
  RECT r = InsideFrame(w, *rect);
  // The caption's bottom line is the frame's own line.
  if (HasCaption(w))
    r.top = static_cast<std::int16_t>(r.top + GetSystemMetrics(SM_CYCAPTION) -
                                      GetSystemMetrics(SM_CYBORDER));
  if (w->style & WS_VSCROLL)
    r.right = static_cast<std::int16_t>(r.right - GetSystemMetrics(SM_CXVSCROLL));
  if (w->style & WS_HSCROLL)
    r.bottom = static_cast<std::int16_t>(r.bottom - GetSystemMetrics(SM_CYHSCROLL));
  r.right = std::max(r.left, r.right);
  r.bottom = std::max(r.top, r.bottom);
  *rect = r;
}

std::int16_t HitTest(Window* w, POINT p) {
  RECT r = ScreenRect(w);
  if (!In(r, p)) return HTNOWHERE;
  if (w->style & WS_MINIMIZE) return HTCAPTION;
  RECT client = ScreenClientRect(w);
  if (In(client, p)) return HTCLIENT;
  RECT inner = InsideFrame(w, r);
  if (!In(inner, p)) {
    if (!HasThickFrame(w)) return HTBORDER;
    // The sizing corners reach a caption button's width along each edge.
    std::int16_t cx = GetSystemMetrics(SM_CXSIZE);
    std::int16_t cy = GetSystemMetrics(SM_CYSIZE);
    bool left = p.x < inner.left, right = p.x >= inner.right;
    bool top = p.y < inner.top, bottom = p.y >= inner.bottom;
    if (top || bottom) {
      if (p.x < r.left + cx) return top ? HTTOPLEFT : HTBOTTOMLEFT;
      if (p.x >= r.right - cx) return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
      return top ? HTTOP : HTBOTTOM;
    }
    if (p.y < r.top + cy) return left ? HTTOPLEFT : HTTOPRIGHT;
    if (p.y >= r.bottom - cy) return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    return left ? HTLEFT : (right ? HTRIGHT : HTBORDER);
  }
  if (HasCaption(w)) {
    std::int16_t band = static_cast<std::int16_t>(inner.top + GetSystemMetrics(SM_CYCAPTION) -
                                                  GetSystemMetrics(SM_CYBORDER));
    if (p.y < band) {
      std::int16_t box = GetSystemMetrics(SM_CXSIZE);
      if ((w->style & WS_SYSMENU) && p.x < inner.left + box) return HTSYSMENU;
      std::int16_t right = inner.right;
      if (w->style & WS_MAXIMIZEBOX) {
        if (p.x >= right - box) return HTMAXBUTTON;
        right = static_cast<std::int16_t>(right - box);
      }
      if ((w->style & WS_MINIMIZEBOX) && p.x >= right - box) return HTMINBUTTON;
      return HTCAPTION;
    }
  }
  if ((w->style & WS_VSCROLL) && p.x >= client.right && p.y < client.bottom) return HTVSCROLL;
  if ((w->style & WS_HSCROLL) && p.y >= client.bottom && p.x < client.right) return HTHSCROLL;
  if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) return HTSIZE;
  return HTNOWHERE;
}

void GetMinMaxInfo(Window* w, MINMAXINFO* mmi) {
  // A maximised window fills its parent's client area with its frame just outside it.
  Window* p = FindWindowRecord(w->parent);
  std::int16_t pw = p ? static_cast<std::int16_t>(p->client.right - p->client.left) : 0;
  std::int16_t ph = p ? static_cast<std::int16_t>(p->client.bottom - p->client.top) : 0;
  RECT probe{0, 0, 100, 100};
  RECT inner = InsideFrame(w, probe);
  std::int16_t fx = inner.left, fy = inner.top;
  mmi->ptReserved = POINT{0, 0};
  mmi->ptMaxSize =
      POINT{static_cast<std::int16_t>(pw + 2 * fx), static_cast<std::int16_t>(ph + 2 * fy)};
  mmi->ptMaxPosition = POINT{static_cast<std::int16_t>(-fx), static_cast<std::int16_t>(-fy)};
  mmi->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi->ptMaxTrackSize = POINT{static_cast<std::int16_t>(GetSystemMetrics(SM_CXSCREEN) + 2 * fx),
                              static_cast<std::int16_t>(GetSystemMetrics(SM_CYSCREEN) + 2 * fy)};
}

}  // namespace zeptal::user

using namespace zeptal;
using namespace zeptal::user;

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
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                       : reinterpret_cast<RECT*>(lParam);
      if (r) CalcClientRect(w, r);
      return 0;
    }
    case WM_NCHITTEST: {
      POINT p{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
              static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
      return HitTest(w, p);
    }
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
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
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (pos && !(pos->flags & SWP_NOSIZE) &&
          ((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD))) &&
          !(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
        MINMAXINFO mmi{};
        GetMinMaxInfo(w, &mmi);
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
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
        LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return 1;  // MA_ACTIVATE
    case WM_NCACTIVATE:
      return TRUE;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    case WM_GETMINMAXINFO:
    case WM_SETFONT:
    case WM_GETFONT:
    default:
      return 0;
  }
}
