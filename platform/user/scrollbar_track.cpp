// Pressing a scroll bar: a modal loop that holds the mouse until the button goes up. An arrow
// or a page area scrolls at once and, while the button stays down over it, again on a timer,
// first after a pause and then quickly; the thumb follows the mouse with SB_THUMBTRACK and
// SB_THUMBPOSITION where it is let go. Every press ends with SB_ENDSCROLL.
#include "scrollbar_parts.h"

namespace zeptal::user {

namespace {

constexpr UINT kRepeatTimer = 0xFEED;  // the loop's own timer on the window
constexpr UINT kFirstRepeat = 400;     // ms from the press to the first repeat
constexpr UINT kRepeat = 100;          // ms between repeats after that

bool IsMouse(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
         (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

// The screen position of a mouse message, whichever window it went to.
POINT ScreenPos(const MSG& msg) {
  auto v = static_cast<DWORD>(msg.lParam);
  POINT p{static_cast<std::int16_t>(LOWORD(v)), static_cast<std::int16_t>(HIWORD(v))};
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.hwnd)
    ClientToScreen(msg.hwnd, &p);
  return p;
}

// The bar's layout now (the owner may have moved the thumb) and a screen point in its terms.
struct Bar {
  HWND hwnd;
  std::int16_t bar;

  bool Layout(BarLayout* out, int thumb_at = -1) const {
    ScrollBarInfo* info = BarInfo(hwnd, bar);
    if (!info) return false;
    if (bar == SB_CTL) {
      RECT r{};
      GetClientRect(hwnd, &r);
      *out = LayOutBar(r, BarVertical(hwnd, bar), *info, IsWindowEnabled(hwnd), thumb_at);
    } else {
      Window* w = FindWindowRecord(hwnd);
      if (!w) return false;
      *out = LayOutBar(WindowBarRect(w, bar), bar == SB_VERT, *info, true, thumb_at);
    }
    return true;
  }
  POINT Local(POINT screen) const {
    if (bar == SB_CTL) {
      ScreenToClient(hwnd, &screen);
      return screen;
    }
    RECT r{};
    GetWindowRect(hwnd, &r);
    return POINT{static_cast<std::int16_t>(screen.x - r.left),
                 static_cast<std::int16_t>(screen.y - r.top)};
  }
  std::int16_t Pos() const {
    ScrollBarInfo* info = BarInfo(hwnd, bar);
    return info ? info->pos : 0;
  }
};

WORD CodeOf(BarPart part) {
  switch (part) {
    case BarPart::kLineUp:
      return SB_LINEUP;
    case BarPart::kLineDown:
      return SB_LINEDOWN;
    case BarPart::kPageUp:
      return SB_PAGEUP;
    default:
      return SB_PAGEDOWN;
  }
}

// The next message of the loop; false when the task is told to quit (the quit goes back for
// the task's own loop) or is ending.
bool NextMessage(MSG* msg) {
  if (GetMessage(msg, 0, 0, 0)) return true;
  if (msg->message == WM_QUIT) PostQuitMessage(static_cast<std::int16_t>(msg->wParam));
  return false;
}

void TrackThumb(const Bar& b, const BarLayout& start, POINT local) {
  int along = start.vertical ? local.y : local.x;
  int grab = along - start.thumb_at;
  std::int16_t sent = b.Pos();
  for (;;) {
    MSG msg;
    if (!NextMessage(&msg)) break;
    if (IsMouse(msg.message)) {
      POINT p = b.Local(ScreenPos(msg));
      BarLayout now;
      ScrollBarInfo* info = BarInfo(b.hwnd, b.bar);
      if (!info || !b.Layout(&now)) break;
      int at = (now.vertical ? p.y : p.x) - grab;
      std::int16_t pos = BarPosFromThumb(now, *info, at);
      bool up = msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP;
      if (up) {
        NotifyScroll(b.hwnd, b.bar, SB_THUMBPOSITION, pos);
        break;
      }
      if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) continue;
      DrawBarNow(b.hwnd, b.bar, BarPart::kNone, at);
      if (pos != sent) {
        sent = pos;
        NotifyScroll(b.hwnd, b.bar, SB_THUMBTRACK, pos);
      }
      if (!IsWindow(b.hwnd) || GetCapture() != b.hwnd) break;
      continue;
    }
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    if (!IsWindow(b.hwnd) || GetCapture() != b.hwnd) break;
  }
}

void TrackRepeat(const Bar& b, BarPart part, POINT local) {
  WORD code = CodeOf(part);
  bool over = true;
  DrawBarNow(b.hwnd, b.bar, part);
  NotifyScroll(b.hwnd, b.bar, code, 0);
  if (!IsWindow(b.hwnd)) return;
  SetTimer(b.hwnd, kRepeatTimer, kFirstRepeat, nullptr);
  // Whether the mouse is still on the pressed part; a page area ends where the thumb is now.
  auto on_part = [&](POINT p) {
    BarLayout now;
    return b.Layout(&now) && BarPartAt(now, p) == part;
  };
  for (;;) {
    if (!IsWindow(b.hwnd) || GetCapture() != b.hwnd) break;
    MSG msg;
    if (!NextMessage(&msg)) break;
    if (msg.message == WM_TIMER && msg.hwnd == b.hwnd && msg.wParam == kRepeatTimer) {
      SetTimer(b.hwnd, kRepeatTimer, kRepeat, nullptr);
      if (on_part(local)) {
        NotifyScroll(b.hwnd, b.bar, code, 0);
        if (IsWindow(b.hwnd)) DrawBarNow(b.hwnd, b.bar, part);
      } else if (over) {
        over = false;
        DrawBarNow(b.hwnd, b.bar);
      }
      continue;
    }
    if (IsMouse(msg.message)) {
      local = b.Local(ScreenPos(msg));
      if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) break;
      bool now = on_part(local);
      if (now != over) {
        over = now;
        DrawBarNow(b.hwnd, b.bar, over ? part : BarPart::kNone);
      }
      continue;
    }
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (IsWindow(b.hwnd)) KillTimer(b.hwnd, kRepeatTimer);
}

}  // namespace

void TrackScrollBar(HWND hwnd, std::int16_t bar, POINT screen) {
  Bar b{hwnd, bar};
  BarLayout layout;
  if (!b.Layout(&layout)) return;
  POINT local = b.Local(screen);
  BarPart part = BarPartAt(layout, local);
  if (part == BarPart::kNone) return;
  if ((part == BarPart::kLineUp && layout.up_disabled) ||
      (part == BarPart::kLineDown && layout.down_disabled))
    return;
  SetCapture(hwnd);
  if (part == BarPart::kThumb) {
    TrackThumb(b, layout, local);
  } else {
    TrackRepeat(b, part, local);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!IsWindow(hwnd)) return;
  NotifyScroll(hwnd, bar, SB_ENDSCROLL, 0);
  if (IsWindow(hwnd)) DrawBarNow(hwnd, bar);
}

}  // namespace zeptal::user
