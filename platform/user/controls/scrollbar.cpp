// The SCROLLBAR class: a bar of its own in a parent window, horizontal or vertical, pressed
// with the mouse as a window's bars are and moved with the keys while it has the focus; it
// tells its parent with WM_HSCROLL or WM_VSCROLL, the control in the high word.
#include "../scrollbar_parts.h"
#include "control_common.h"

namespace zeptal::user::controls {

namespace {

WORD KeyCode(WPARAM vk, bool* known) {
  *known = true;
  switch (vk) {
    case VK_UP:
    case VK_LEFT:
      return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
      return SB_LINEDOWN;
    case VK_PRIOR:
      return SB_PAGEUP;
    case VK_NEXT:
      return SB_PAGEDOWN;
    case VK_HOME:
      return SB_TOP;
    case VK_END:
      return SB_BOTTOM;
    default:
      *known = false;
      return 0;
  }
}

// The aligning styles give the bar the standard thickness at one side of the rect it was
// made with.
void Align(HWND hwnd, const CREATESTRUCT* cs) {
  DWORD style = cs->style;
  bool vertical = style & SBS_VERT;
  std::int16_t x = cs->x, y = cs->y, cx = cs->cx, cy = cs->cy;
  if (vertical) {
    std::int16_t w = GetSystemMetrics(SM_CXVSCROLL);
    if (style & SBS_LEFTALIGN) {
      cx = w;
    } else if (style & SBS_RIGHTALIGN) {
      x = static_cast<std::int16_t>(x + cx - w);
      cx = w;
    } else {
      return;
    }
  } else {
    std::int16_t h = GetSystemMetrics(SM_CYHSCROLL);
    if (style & SBS_TOPALIGN) {
      cy = h;
    } else if (style & SBS_BOTTOMALIGN) {
      y = static_cast<std::int16_t>(y + cy - h);
      cy = h;
    } else {
      return;
    }
  }
  MoveWindow(hwnd, x, y, cx, cy, FALSE);
}

LRESULT Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      if (lParam) Align(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_ERASEBKGND:
      return 1;  // the painting covers all of it
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) DrawControlBar(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ENABLE:
      Redraw(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if ((StyleOf(hwnd) & WS_TABSTOP) && GetFocus() != hwnd) SetFocus(hwnd);
      if (!IsWindow(hwnd)) return 0;
      POINT p{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
              static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
      ClientToScreen(hwnd, &p);
      TrackScrollBar(hwnd, SB_CTL, p);
      return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
      bool known = false;
      WORD code = KeyCode(wParam, &known);
      if (!known) return 0;
      // The thumb's own keys carry the position they lead to.
      ScrollBarInfo* info = BarInfo(hwnd, SB_CTL);
      std::int16_t pos = 0;
      if (info && code == SB_TOP) pos = info->min;
      if (info && code == SB_BOTTOM) pos = info->max;
      NotifyScroll(hwnd, SB_CTL, msg == WM_KEYDOWN ? code : SB_ENDSCROLL,
                   msg == WM_KEYDOWN ? pos : std::int16_t{0});
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall(LRESULT{0}, [&] { return Handle(hwnd, msg, wParam, lParam); });
}

}  // namespace zeptal::user::controls
