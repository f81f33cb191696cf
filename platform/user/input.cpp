// Hardware input: the system's queue of mouse and key events, and the road each takes to a
// window. An event is routed only when it comes up: the window under the mouse (or the
// capture) and the focus are those of that moment, so typing ahead reaches the window the
// earlier keys moved the focus to. Events go out strictly in order: the task the next event
// belongs to must take it before any task gets the one after.
#include <algorithm>
#include <cstdlib>

#include <zeptal/platform/kernel.h>

#include "user_state.h"

namespace zeptal::user {

namespace {

bool IsMouse(UINT m) {
  return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
}

bool IsButtonDown(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN;
}

bool Down(const BYTE* keys, UINT vk) {
  return (keys[vk & 0xFF] & 0x80) != 0;
}

WORD MouseKeys(const BYTE* keys) {
  WORD mk = 0;
  if (Down(keys, VK_LBUTTON)) mk |= MK_LBUTTON;
  if (Down(keys, VK_RBUTTON)) mk |= MK_RBUTTON;
  if (Down(keys, VK_MBUTTON)) mk |= MK_MBUTTON;
  if (Down(keys, VK_SHIFT)) mk |= MK_SHIFT;
  if (Down(keys, VK_CONTROL)) mk |= MK_CONTROL;
  return mk;
}

LPARAM PointParam(POINT p) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

// The window an event would go to now, without asking any window: for the mouse the capture
// or the window under it, for keys the focus or else the active window.
Window* Route(const RawInput& e) {
  UserState& s = *State();
  if (e.cooked) return FindWindowRecord(e.msg.hwnd);
  if (IsMouse(e.message)) {
    if (Window* c = FindWindowRecord(s.capture)) return c;
    HWND h = WindowFromPoint(e.pt);
    return h == s.desktop ? nullptr : FindWindowRecord(h);
  }
  if (Window* f = FindWindowRecord(s.focus)) return f;
  return FindWindowRecord(s.active);
}

// The next window beneath `w` at a point (for a window that answers HTTRANSPARENT): a
// sibling below it, else its parent.
HWND Beneath(Window* w, POINT pt) {
  Window* p = FindWindowRecord(w->parent);
  if (!p) return 0;
  const auto& kids = p->children;
  auto at = std::find(kids.begin(), kids.end(), w->handle);
  for (auto it = at == kids.end() ? at : std::next(at); it != kids.end(); ++it) {
    Window* c = FindWindowRecord(*it);
    RECT r = c ? ScreenRect(c) : RECT{};
    if (c && (c->style & WS_VISIBLE) && pt.x >= r.left && pt.x < r.right && pt.y >= r.top &&
        pt.y < r.bottom)
      return c->handle;
  }
  return p->handle;
}

// Routes a mouse event: hit testing, the cursor, activation by a click, double clicks.
// False when it goes to no window (or a window ate the click).
bool CookMouse(RawInput& e) {
  UserState& s = *State();
  UINT message = e.message;
  HWND target = 0;
  std::int16_t hit = HTCLIENT;
  if (FindWindowRecord(s.capture)) {
    target = s.capture;
  } else {
    HWND h = WindowFromPoint(e.pt);
    for (int guard = 0; h && h != s.desktop && guard < 64; ++guard) {
      Window* w = FindWindowRecord(h);
      if (!w) return false;
      if (w->style & WS_DISABLED) {
        // A disabled window takes no input: the click goes to nothing.
        SendMessage(h, WM_SETCURSOR, h.Value(), MAKELONG(static_cast<WORD>(HTERROR), message));
        return false;
      }
      hit = static_cast<std::int16_t>(SendMessage(h, WM_NCHITTEST, 0, PointParam(e.pt)));
      if (!(w = FindWindowRecord(h))) return false;
      if (hit != HTTRANSPARENT) break;
      h = Beneath(w, e.pt);
    }
    if (!h || h == s.desktop) {
      SetCursor(LoadCursor(0, IDC_ARROW));
      return false;
    }
    target = h;
    Window* top = TopLevelOf(FindWindowRecord(target));
    bool eat = false;
    if (IsButtonDown(message) && top && top->handle != s.active) {
      HWND top_handle = top->handle;
      LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, top_handle.Value(),
                                   MAKELONG(static_cast<WORD>(hit), message));
      if (answer == MA_ACTIVATEANDEAT) eat = true;
      if (answer != MA_NOACTIVATE && CanActivate(FindWindowRecord(top_handle)))
        Activate(top_handle, WA_CLICKACTIVE);
      if (!FindWindowRecord(target)) return false;
    }
    SendMessage(target, WM_SETCURSOR, target.Value(), MAKELONG(static_cast<WORD>(hit), message));
    if (eat || !FindWindowRecord(target)) return false;
  }
  Window* w = FindWindowRecord(target);
  bool client = hit == HTCLIENT;
  if (IsButtonDown(message)) {
    // Two presses of one button on one window, close in time and place, make a double click.
    UserState::Click& last = s.last_click;
    bool wants = !client || (w->cls && (w->cls->wc.style & CS_DBLCLKS));
    std::int16_t dx = static_cast<std::int16_t>(GetSystemMetrics(SM_CXDOUBLECLK) / 2);
    std::int16_t dy = static_cast<std::int16_t>(GetSystemMetrics(SM_CYDOUBLECLK) / 2);
    bool second = last.hwnd == target && last.message == message &&
                  e.time - last.time <= GetDoubleClickTime() &&
                  std::abs(e.pt.x - last.pt.x) <= dx && std::abs(e.pt.y - last.pt.y) <= dy;
    if (second && wants) {
      message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
      last = UserState::Click{};
    } else {
      last = UserState::Click{target, message, e.time, e.pt};
    }
  }
  e.msg.hwnd = target;
  e.msg.time = e.time;
  e.msg.pt = e.pt;
  if (client) {
    POINT p = e.pt;
    POINT origin = ClientOrigin(w);
    p.x = static_cast<std::int16_t>(p.x - origin.x);
    p.y = static_cast<std::int16_t>(p.y - origin.y);
    e.msg.message = message;
    e.msg.wParam = e.mouse_keys;
    e.msg.lParam = PointParam(p);
  } else {
    e.msg.message = message - WM_MOUSEFIRST + WM_NCMOUSEMOVE;
    e.msg.wParam = static_cast<WPARAM>(hit);
    e.msg.lParam = PointParam(e.pt);
  }
  return true;
}

// Routes a key event: to the focus, or as a system key to the active window when nothing has
// the focus. False when no window is there to take it.
bool CookKey(RawInput& e) {
  UserState& s = *State();
  bool up = (e.key_data & 0x80000000u) != 0;
  DWORD data = e.key_data;
  HWND target = s.focus;
  bool system;
  if (FindWindowRecord(target)) {
    bool alt = (data & 0x20000000u) != 0;
    bool ctrl = (e.mouse_keys & MK_CONTROL) != 0;
    system = (alt && !ctrl) || e.vk == VK_F10 || (e.vk == VK_MENU && !ctrl);
  } else if (FindWindowRecord(s.active)) {
    target = s.active;
    system = true;
    data &= ~0x20000000u;  // no context: it came to the active window for want of a focus
  } else {
    return false;
  }
  e.msg.hwnd = target;
  e.msg.message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
  e.msg.wParam = static_cast<WPARAM>(e.vk);
  e.msg.lParam = static_cast<LPARAM>(data);
  e.msg.time = e.time;
  e.msg.pt = e.pt;
  return true;
}

bool Cook(RawInput& e) {
  if (e.cooked) return FindWindowRecord(e.msg.hwnd) != nullptr;
  bool routed = IsMouse(e.message) ? CookMouse(e) : CookKey(e);
  e.cooked = routed;
  return routed;
}

// What a retrieved event does to the key state that GetKeyState reads.
void Apply(const RawInput& e) {
  UserState& s = *State();
  UINT vk = 0;
  bool down = false;
  switch (e.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      vk = VK_LBUTTON;
      down = e.message == WM_LBUTTONDOWN;
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      vk = VK_RBUTTON;
      down = e.message == WM_RBUTTONDOWN;
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      vk = VK_MBUTTON;
      down = e.message == WM_MBUTTONDOWN;
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      vk = e.vk;
      down = e.message == WM_KEYDOWN;
      break;
    default:
      return;
  }
  BYTE& k = s.keys[vk & 0xFF];
  bool was_down = (k & 0x80) != 0;
  if (down && !was_down) k ^= 1;  // each press toggles
  k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
}

bool Matches(const MSG& m, HWND hwnd, UINT min, UINT max) {
  if (hwnd && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
  return (min == 0 && max == 0) || (m.message >= min && m.message <= max);
}

void Push(const RawInput& e) {
  UserState& s = *State();
  // Moves that no one has taken yet melt into one: only where the mouse is now matters.
  if (e.message == WM_MOUSEMOVE && !s.raw_input.empty()) {
    RawInput& last = s.raw_input.back();
    if (last.message == WM_MOUSEMOVE && !last.cooked && last.mouse_keys == e.mouse_keys) {
      last.pt = e.pt;
      last.time = e.time;
      return;
    }
  }
  RawInput added = e;
  added.serial = ++s.next_input_serial;
  GuardedCall([&] { s.raw_input.push_back(added); });
  WakeInputTarget();
}

void PushMouse(UINT message) {
  UserState& s = *State();
  RawInput e;
  e.message = message;
  e.pt = s.cursor_pos;
  e.time = Now();
  e.mouse_keys = MouseKeys(s.async_keys);
  Push(e);
}

}  // namespace

void WakeInputTarget() {
  UserState& s = *State();
  // Mouse events that no window can take go; the first event one can take wakes that
  // window's task.
  while (!s.raw_input.empty()) {
    Window* w = Route(s.raw_input.front());
    if (w) {
      WakeTask(w->task);
      return;
    }
    // A key while nothing has the focus or is active waits: that is a moment between two
    // windows (a key opens a dialog, which takes the focus from its owner), and what was
    // typed ahead belongs to the window that comes next. A task that asks for input while
    // still nothing takes it lets the key go.
    if (!IsMouse(s.raw_input.front().message)) return;
    // The mouse over the desktop shows the arrow.
    SetCursor(LoadCursor(0, IDC_ARROW));
    s.raw_input.pop_front();
  }
}

bool HasInputFor(HTASK task) {
  UserState& s = *State();
  for (const RawInput& e : s.raw_input) {
    Window* w = Route(e);
    if (!w) continue;
    return w->task == task;
  }
  return false;
}

bool TakeInput(TaskQueue& q, MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
  UserState& s = *State();
  auto find = [&s](DWORD serial) -> std::ptrdiff_t {
    for (std::size_t j = 0; j < s.raw_input.size(); ++j)
      if (s.raw_input[j].serial == serial) return static_cast<std::ptrdiff_t>(j);
    return -1;
  };
  auto take = [&s](std::ptrdiff_t at) {
    RawInput gone = s.raw_input[static_cast<std::size_t>(at)];
    s.raw_input.erase(s.raw_input.begin() + at);
    Apply(gone);
    WakeInputTarget();
  };
  // Only this task's events at the front of the input count; an event for another task holds
  // back all that follow it. Routing sends messages, which may take events meanwhile, so
  // each event is found again by its serial after every call out.
  for (std::size_t i = 0; i < s.raw_input.size();) {
    Window* w = Route(s.raw_input[i]);
    if (!w) {
      if (i == 0) {
        s.raw_input.pop_front();
      } else {
        ++i;
      }
      continue;
    }
    if (w->task != q.task) {
      if (i == 0) WakeTask(w->task);
      return false;
    }
    // The hit test and hooks run as the task that gets the event.
    TaskSwitch as_task(q.task);
    DWORD serial = s.raw_input[i].serial;
    RawInput copy = s.raw_input[i];
    bool routed = Cook(copy);
    std::ptrdiff_t at = find(serial);
    if (at < 0) {
      i = 0;  // taken meanwhile: start again
      continue;
    }
    if (!routed) {
      s.raw_input.erase(s.raw_input.begin() + at);
      WakeInputTarget();
      i = 0;
      continue;
    }
    s.raw_input[static_cast<std::size_t>(at)] = copy;
    i = static_cast<std::size_t>(at);
    Window* to = FindWindowRecord(copy.msg.hwnd);
    if (!to || to->task != q.task) {
      if (to && i == 0) WakeTask(to->task);
      return false;
    }
    if (!Matches(copy.msg, hwnd, min, max)) {
      ++i;
      continue;
    }
    const MSG m = copy.msg;
    bool key = m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST;
    if (key && CallKeyboardHooks(remove ? HC_ACTION : HC_NOREMOVE, m.wParam, m.lParam)) {
      // A hook took the key: it goes, and no window hears of it.
      if ((at = find(serial)) >= 0) take(at);
      i = 0;
      continue;
    }
    if (key && (at = find(serial)) < 0) {
      i = 0;
      continue;
    }
    *msg = m;
    if (remove) take(at);
    return true;
  }
  return false;
}

bool DefInputProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  HWND hwnd = w->handle;
  switch (msg) {
    case WM_ACTIVATE:
      // The window that becomes active takes the focus, unless it is minimised.
      if (wParam != WA_INACTIVE && !HIWORD(static_cast<DWORD>(lParam))) SetFocus(hwnd);
      *result = 0;
      return true;
    case WM_SETCURSOR: {
      // The parent has the first say; then the class cursor in the client area, the sizing
      // cursors on a thick frame, the arrow elsewhere.
      // The sizing borders of a child are its own to answer.
      *result = TRUE;
      std::int16_t hit = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
      bool sizing = hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
      if ((w->style & WS_CHILD) && !sizing && w->parent != State()->desktop &&
          SendMessage(w->parent, WM_SETCURSOR, wParam, lParam))
        return true;
      LPCSTR shape = IDC_ARROW;
      switch (hit) {
        case HTCLIENT: {
          // The class cursor of the window the mouse is in (wParam), whoever answers.
          Window* under = FindWindowRecord(HWND(wParam));
          if (under && under->cls && under->cls->wc.hCursor) {
            SetCursor(under->cls->wc.hCursor);
            return true;
          }
          *result = FALSE;
          return true;
        }
        case HTLEFT:
        case HTRIGHT:
          shape = IDC_SIZEWE;
          break;
        case HTTOP:
        case HTBOTTOM:
          shape = IDC_SIZENS;
          break;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
          shape = IDC_SIZENWSE;
          break;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
          shape = IDC_SIZENESW;
          break;
        case HTERROR:
          // A press on a window that takes no input (a modal dialog's owner) beeps.
          if (IsButtonDown(HIWORD(static_cast<DWORD>(lParam)))) MessageBeep(0);
          *result = FALSE;
          break;
        default:
          break;
      }
      SetCursor(LoadCursor(0, shape));
      return true;
    }
    case WM_CANCELMODE:
      if (State()->capture == hwnd) ReleaseCapture();
      *result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace zeptal::user

using namespace zeptal;
using namespace zeptal::user;

HWND SetCapture(HWND hwnd) {
  UserState* s = State();
  if (!s || !FindWindowRecord(hwnd) || hwnd == s->desktop) return 0;
  HWND previous = FindWindowRecord(s->capture) ? s->capture : HWND(0);
  s->capture = hwnd;
  WakeInputTarget();
  return previous;
}

void ReleaseCapture() {
  UserState* s = State();
  if (!s || !s->capture) return;
  s->capture = 0;
  // Where the mouse is now matters again: the window under it hears a move.
  PushMouse(WM_MOUSEMOVE);
}

HWND GetCapture() {
  UserState* s = State();
  return s && FindWindowRecord(s->capture) ? s->capture : HWND(0);
}

std::int16_t GetAsyncKeyState(std::int16_t vk) {
  UserState* s = State();
  if (!s || vk < 0 || vk > 255) return 0;
  BYTE& k = s->async_keys[vk];
  std::int16_t state = static_cast<std::int16_t>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
  k &= 0x80;
  return state;
}

void GetCursorPos(POINT* point) {
  UserState* s = State();
  if (!point) return;
  *point = s ? s->cursor_pos : POINT{0, 0};
}

void SetCursorPos(std::int16_t x, std::int16_t y) {
  InjectMouseMove(POINT{x, y});
}

void ClipCursor(const RECT* rect) {
  UserState* s = State();
  if (!s) return;
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT r = rect ? *rect : RECT{};
  // Cut to the screen; nothing left of it, or none given, frees the cursor.
  r.left = std::max(r.left, screen.left);
  r.top = std::max(r.top, screen.top);
  r.right = std::min(r.right, screen.right);
  r.bottom = std::min(r.bottom, screen.bottom);
  if (r.right <= r.left || r.bottom <= r.top) r = RECT{};
  s->cursor_clip = r;
  POINT p = s->cursor_pos;
  if (r.right > r.left && (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom))
    InjectMouseMove(p);  // brought inside at once
}

void GetClipCursor(RECT* rect) {
  UserState* s = State();
  if (!rect || !s) return;
  RECT r = s->cursor_clip;
  *rect = r.right > r.left
              ? r
              : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::int16_t ShowCursor(BOOL show) {
  UserState* s = State();
  if (!s) return 0;
  s->cursor_count = static_cast<std::int16_t>(s->cursor_count + (show ? 1 : -1));
  return s->cursor_count;
}

UINT GetDoubleClickTime() {
  UserState* s = State();
  if (!s) return 0;
  if (!s->double_click_time) {
    UINT ms = GetProfileInt("windows", "DoubleClickSpeed", 452);
    s->double_click_time = ms ? ms : 1;
  }
  return s->double_click_time;
}

void SetDoubleClickTime(UINT ms) {
  UserState* s = State();
  if (!s) return;
  s->double_click_time = 0;
  s->double_click_time = ms ? ms : GetDoubleClickTime();
}

namespace zeptal {

void InjectMouseMove(POINT screen) {
  UserState* s = State();
  if (!s) return;
  // The mouse stays on the screen, and within the rectangle ClipCursor gave.
  RECT r = s->cursor_clip;
  if (r.right <= r.left || r.bottom <= r.top)
    r = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  screen.x = std::clamp<std::int16_t>(screen.x, r.left, static_cast<std::int16_t>(r.right - 1));
  screen.y = std::clamp<std::int16_t>(screen.y, r.top, static_cast<std::int16_t>(r.bottom - 1));
  s->cursor_pos = screen;
  PushMouse(WM_MOUSEMOVE);
}

void InjectMouseButton(UINT button, BOOL down) {
  UserState* s = State();
  if (!s) return;
  UINT message;
  switch (button) {
    case VK_LBUTTON:
      message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      break;
    case VK_RBUTTON:
      message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      break;
    case VK_MBUTTON:
      message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
      break;
    default:
      return;
  }
  BYTE& k = s->async_keys[button];
  k = static_cast<BYTE>(down ? 0x81 : (k & 1));
  PushMouse(message);
}

void InjectKey(UINT vk, UINT scanCode, BOOL extended, BOOL down) {
  UserState* s = State();
  if (!s || vk == 0 || vk > 255) return;
  BYTE& k = s->async_keys[vk];
  bool was_down = (k & 0x80) != 0;
  if (!down && !was_down) return;  // a release of a key that is not down: nothing happened
  k = static_cast<BYTE>(down ? 0x81 : (k & 1));
  RawInput e;
  e.message = down ? WM_KEYDOWN : WM_KEYUP;
  e.vk = vk;
  bool alt = Down(s->async_keys, VK_MENU);
  e.key_data = 1u | (static_cast<DWORD>(scanCode & 0xFF) << 16) | (extended ? 1u << 24 : 0u) |
               (alt ? 1u << 29 : 0u) | (was_down ? 1u << 30 : 0u) | (down ? 0u : 1u << 31);
  e.pt = s->cursor_pos;
  e.time = Now();
  e.mouse_keys = MouseKeys(s->async_keys);
  Push(e);
}

void InjectKey(UINT vk, BOOL down) {
  UINT scan = ScanCodeOf(vk);
  InjectKey(vk, scan & 0xFF, (scan & 0x100) ? TRUE : FALSE, down);
}

void InjectClick(POINT screen, UINT button) {
  InjectMouseMove(screen);
  InjectMouseButton(button, TRUE);
  InjectMouseButton(button, FALSE);
}

void InjectKeyPress(UINT vk) {
  InjectKey(vk, TRUE);
  InjectKey(vk, FALSE);
}

UINT PendingInputCount() {
  UserState* s = State();
  return s ? static_cast<UINT>(s->raw_input.size()) : 0;
}

}  // namespace zeptal
