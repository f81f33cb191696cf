// System commands (WM_SYSCOMMAND) and the mouse on the frame: dragging the caption moves a
// window and dragging the sizing frame sizes it, each in a modal loop that follows the mouse
// with a grey outline until the button goes up (Enter takes, Escape gives up); the minimise
// and maximise boxes press in while the button is held over them.
#include <algorithm>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user/input.h>
#include <zeptal/platform/user/keyboard.h>

#include "scrollbar_parts.h"
#include "user_state.h"

namespace zeptal::user {

namespace {

constexpr UINT kF4 = VK_F1 + 3;
constexpr std::int16_t kKeyStep = 8;  // pixels an arrow key moves the outline

POINT PointOf(LPARAM pos) {
  auto v = static_cast<DWORD>(pos);
  return POINT{static_cast<std::int16_t>(LOWORD(v)), static_cast<std::int16_t>(HIWORD(v))};
}

bool IsClientMouse(UINT m) {
  return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
}

bool IsFrameMouse(UINT m) {
  return m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK;
}

// The screen position a mouse message tells of, whichever window it went to.
POINT MousePos(const MSG& msg) {
  POINT p = PointOf(msg.lParam);
  if (IsClientMouse(msg.message) && msg.hwnd) ClientToScreen(msg.hwnd, &p);
  return p;
}

// The next message of a tracking loop; false when the loop must end because the task is told
// to quit (the quit goes back for the task's own loop) or is ending.
bool NextMessage(MSG* msg) {
  if (GetMessage(msg, 0, 0, 0)) return true;
  if (msg->message == WM_QUIT) PostQuitMessage(static_cast<std::int16_t>(msg->wParam));
  return false;
}

// Messages that are not the tracking's own go on to their windows.
void PassOn(const MSG& msg) {
  TranslateMessage(&msg);
  DispatchMessage(&msg);
}

// The outline that follows the mouse: a band of grey dots inverted on the screen (or, for a
// child window, on its parent's client area), so that drawing it again takes it away.
class Outline {
 public:
  Outline(HWND surface, std::int16_t thickness) : surface_(surface), thickness_(thickness) {
    dc_ = GetDC(surface_);
    static const WORD kDots[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    bits_ = CreateBitmap(8, 8, 1, 1, kDots);
    brush_ = bits_ ? CreatePatternBrush(bits_) : HBRUSH(0);
    if (dc_) {
      SetTextColor(dc_, RGB(0, 0, 0));
      SetBkColor(dc_, RGB(255, 255, 255));
    }
  }
  ~Outline() {
    if (brush_) DeleteObject(brush_);
    if (bits_) DeleteObject(bits_);
    if (dc_) ReleaseDC(surface_, dc_);
  }
  Outline(const Outline&) = delete;
  Outline& operator=(const Outline&) = delete;

  void Invert(const RECT& r) const {
    if (!dc_ || !brush_) return;
    HGDIOBJ old = SelectObject(dc_, brush_);
    std::int16_t w = static_cast<std::int16_t>(r.right - r.left);
    std::int16_t h = static_cast<std::int16_t>(r.bottom - r.top);
    std::int16_t t =
        std::min({thickness_, static_cast<std::int16_t>(w / 2), static_cast<std::int16_t>(h / 2)});
    if (t <= 0) t = 1;
    PatBlt(dc_, r.left, r.top, w, t, PATINVERT);
    PatBlt(dc_, r.left, static_cast<std::int16_t>(r.bottom - t), w, t, PATINVERT);
    std::int16_t side = static_cast<std::int16_t>(h - 2 * t);
    if (side > 0) {
      PatBlt(dc_, r.left, static_cast<std::int16_t>(r.top + t), t, side, PATINVERT);
      PatBlt(dc_, static_cast<std::int16_t>(r.right - t), static_cast<std::int16_t>(r.top + t), t,
             side, PATINVERT);
    }
    SelectObject(dc_, old);
  }

 private:
  HWND surface_;
  std::int16_t thickness_;
  HDC dc_ = 0;
  HBITMAP bits_ = 0;
  HBRUSH brush_ = 0;
};

// The sizing edges of SC_SIZE's low bits, as the frame's hit-test codes give them.
struct Edges {
  bool left = false, right = false, top = false, bottom = false;
};

Edges EdgesOf(UINT code) {
  Edges e;
  e.left = code == 1 || code == 4 || code == 7;
  e.right = code == 2 || code == 5 || code == 8;
  e.top = code == 3 || code == 4 || code == 5;
  e.bottom = code == 6 || code == 7 || code == 8;
  if (!e.left && !e.right && !e.top && !e.bottom) e.right = e.bottom = true;  // from the keys
  return e;
}

// The place the outline stands for once the mouse has moved by (dx, dy).
RECT Moved(const RECT& from, bool sizing, const Edges& e, const MINMAXINFO& mmi, int dx, int dy) {
  RECT r = from;
  if (!sizing) {
    OffsetRect(&r, static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy));
    return r;
  }
  int min_w = mmi.ptMinTrackSize.x, max_w = std::max(min_w, int{mmi.ptMaxTrackSize.x});
  int min_h = mmi.ptMinTrackSize.y, max_h = std::max(min_h, int{mmi.ptMaxTrackSize.y});
  if (e.left)
    r.left = static_cast<std::int16_t>(
        std::clamp(from.left + dx, from.right - max_w, from.right - min_w));
  if (e.right)
    r.right = static_cast<std::int16_t>(
        std::clamp(from.right + dx, from.left + min_w, from.left + max_w));
  if (e.top)
    r.top = static_cast<std::int16_t>(
        std::clamp(from.top + dy, from.bottom - max_h, from.bottom - min_h));
  if (e.bottom)
    r.bottom =
        static_cast<std::int16_t>(std::clamp(from.bottom + dy, from.top + min_h, from.top + max_h));
  return r;
}

void TrackMoveSize(HWND hwnd, bool sizing, UINT code, POINT start) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  // The window's rect is in its parent's client coordinates, where the outline is drawn;
  // the mouse's moves on the screen are the same there.
  HWND surface = (w->style & WS_CHILD) ? w->parent : HWND(0);
  MINMAXINFO mmi{};
  if (sizing) {
    GetMinMaxInfo(w, &mmi);
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!(w = FindWindowRecord(hwnd))) return;
  }
  const RECT from = w->window;
  Edges edges = EdgesOf(code);
  bool thick = (w->style & WS_THICKFRAME) != 0;
  std::int16_t thickness = thick ? static_cast<std::int16_t>(GetSystemMetrics(SM_CXFRAME) + 1)
                                 : GetSystemMetrics(SM_CXBORDER);
  RECT now = from;
  POINT at = start;
  bool take = false;
  // The mouse is the loop's wherever it goes.
  SetCapture(hwnd);
  {
    Outline outline(surface, thickness);
    outline.Invert(now);
    auto follow = [&](POINT p) {
      at = p;
      RECT next = Moved(from, sizing, edges, mmi, p.x - start.x, p.y - start.y);
      if (EqualRect(&next, &now)) return;
      outline.Invert(now);
      now = next;
      outline.Invert(now);
    };
    for (;;) {
      MSG msg;
      if (!NextMessage(&msg)) break;
      if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) {
        follow(MousePos(msg));
        take = true;
        break;
      }
      if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        follow(MousePos(msg));
        continue;
      }
      if (msg.message == WM_KEYDOWN) {
        if (msg.wParam == VK_RETURN) {
          take = true;
          break;
        }
        if (msg.wParam == VK_ESCAPE) break;
        POINT p = at;
        if (msg.wParam == VK_LEFT) p.x = static_cast<std::int16_t>(p.x - kKeyStep);
        if (msg.wParam == VK_RIGHT) p.x = static_cast<std::int16_t>(p.x + kKeyStep);
        if (msg.wParam == VK_UP) p.y = static_cast<std::int16_t>(p.y - kKeyStep);
        if (msg.wParam == VK_DOWN) p.y = static_cast<std::int16_t>(p.y + kKeyStep);
        follow(p);
        continue;
      }
      // Other mouse buttons and keys belong to the tracking and do nothing.
      if (IsClientMouse(msg.message) || IsFrameMouse(msg.message) ||
          (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
        continue;
      PassOn(msg);
      if (!IsWindow(hwnd)) break;
    }
    outline.Invert(now);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!take || !IsWindow(hwnd) || EqualRect(&now, &from)) return;
  SetWindowPos(hwnd, 0, now.left, now.top, static_cast<std::int16_t>(now.right - now.left),
               static_cast<std::int16_t>(now.bottom - now.top),
               SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0u : SWP_NOSIZE));
}

// Holds a minimise or maximise box pressed while the button is down over it; the command
// when the button goes up there.
void TrackBox(HWND hwnd, std::int16_t hit, LPARAM pos) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  bool pressed = true;
  DrawCaptionBox(w, hit, true);
  SetCapture(hwnd);
  bool released_over = false;
  for (;;) {
    MSG msg;
    if (!NextMessage(&msg)) break;
    if (IsClientMouse(msg.message) || IsFrameMouse(msg.message)) {
      if (!(w = FindWindowRecord(hwnd))) break;
      bool over = HitTest(w, MousePos(msg)) == hit;
      if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) {
        released_over = over;
        break;
      }
      if (over != pressed) DrawCaptionBox(w, hit, pressed = over);
      continue;
    }
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) continue;
    PassOn(msg);
    if (!IsWindow(hwnd)) break;
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!(w = FindWindowRecord(hwnd))) return;
  if (pressed) DrawCaptionBox(w, hit, false);
  if (!released_over) return;
  UINT command = hit == HTMINBUTTON                         ? SC_MINIMIZE
                 : (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE
                                                            : SC_MAXIMIZE;
  SendMessage(hwnd, WM_SYSCOMMAND, command, pos);
}

}  // namespace

LRESULT SysCommand(Window* w, WPARAM command, LPARAM pos) {
  HWND hwnd = w->handle;
  UINT code = command & 0x000F;
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      break;
    case SC_MINIMIZE:
      ShowWindow(hwnd, SW_MINIMIZE);
      break;
    case SC_MAXIMIZE:
      ShowWindow(hwnd, SW_MAXIMIZE);
      break;
    case SC_RESTORE:
      ShowWindow(hwnd, SW_RESTORE);
      break;
    case SC_MOVE:
      // A maximised window stays where it fills its parent.
      if (!(w->style & WS_MAXIMIZE))
        TrackMoveSize(hwnd, false, 0, code ? PointOf(pos) : State()->cursor_pos);
      break;
    case SC_SIZE:
      if ((w->style & WS_THICKFRAME) && !(w->style & (WS_MAXIMIZE | WS_MINIMIZE)))
        TrackMoveSize(hwnd, true, code, code ? PointOf(pos) : State()->cursor_pos);
      break;
    case SC_VSCROLL:
    case SC_HSCROLL:
      TrackScrollBar(hwnd, (command & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ, PointOf(pos));
      break;
    default:
      break;
  }
  return 0;
}

LRESULT NcLButtonDown(Window* w, WPARAM hit, LPARAM pos) {
  HWND hwnd = w->handle;
  auto code = static_cast<std::int16_t>(hit);
  switch (code) {
    case HTCAPTION:
      SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, pos);
      break;
    case HTMINBUTTON:
    case HTMAXBUTTON:
      TrackBox(hwnd, code, pos);
      break;
    case HTVSCROLL:
    case HTHSCROLL:
      SendMessage(hwnd, WM_SYSCOMMAND, (code == HTVSCROLL ? SC_VSCROLL : SC_HSCROLL) + code, pos);
      break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      if (w->style & WS_THICKFRAME)
        SendMessage(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(SC_SIZE + (code - HTLEFT + 1)), pos);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT NcLButtonDblClk(Window* w, WPARAM hit, LPARAM pos) {
  HWND hwnd = w->handle;
  auto code = static_cast<std::int16_t>(hit);
  if (code == HTCAPTION) {
    // An icon opens again; a window with a maximise box is maximised or put back.
    if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
      if ((w->style & WS_MINIMIZE) || (w->style & WS_MAXIMIZEBOX))
        SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, pos);
    } else if (w->style & WS_MAXIMIZEBOX) {
      SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, pos);
    }
  } else if (code == HTSYSMENU && (w->style & WS_SYSMENU)) {
    SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, pos);
  } else if (code == HTVSCROLL || code == HTHSCROLL) {
    // A second press on a bar scrolls again.
    return NcLButtonDown(w, hit, pos);
  }
  return 0;
}

LRESULT SysKeyDown(Window* w, WPARAM vk, LPARAM key_data) {
  // Alt+F4 closes the top-level window the key went to.
  bool alt = (static_cast<DWORD>(key_data) & 0x20000000u) != 0;
  if (alt && vk == kF4) {
    Window* top = TopLevelOf(w);
    if (top) PostMessage(top->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return 0;
}

}  // namespace zeptal::user
