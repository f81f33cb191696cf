// The keyboard focus and the active window. The focus is always in the active window's family
// (the active window or one of its descendants) or nowhere; the active window is a visible,
// enabled top-level window, or none.
#include <algorithm>

#include "dialog_manager.h"
#include "user_state.h"

namespace zeptal::user {

namespace {

bool InFamily(HWND top, HWND hwnd) {
  Window* t = FindWindowRecord(top);
  Window* w = FindWindowRecord(hwnd);
  return t && w && TopLevelOf(w) == t;
}

LPARAM Pack(HWND hwnd, WORD high) {
  return static_cast<LPARAM>(MAKELONG(hwnd.Value(), high));
}

// Moves the focus without activating anything: WM_KILLFOCUS, then WM_SETFOCUS unless the
// focus moved again meanwhile.
HWND MoveFocus(HWND hwnd) {
  UserState& s = *State();
  HWND previous = s.focus;
  if (previous == hwnd) return previous;
  s.focus = hwnd;
  if (FindWindowRecord(previous)) SendMessage(previous, WM_KILLFOCUS, hwnd.Value(), 0);
  if (s.focus != hwnd) return previous;
  if (hwnd && FindWindowRecord(hwnd)) SendMessage(hwnd, WM_SETFOCUS, previous.Value(), 0);
  WakeInputTarget();
  return previous;
}

// The top-level windows of a task, in z-order.
std::vector<HWND> TaskTops(HTASK task) {
  std::vector<HWND> out;
  for (HWND h : Desktop()->children)
    if (Window* w = FindWindowRecord(h); w && w->task == task) out.push_back(h);
  return out;
}

}  // namespace

bool CanActivate(const Window* w) {
  if (!w || w->handle == State()->desktop || (w->style & WS_CHILD) || w->destroying) return false;
  return (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

void Activate(HWND hwnd, WPARAM how) {
  UserState& s = *State();
  HWND old = s.active;
  if (hwnd == old) return;
  if (FindWindowRecord(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    if (s.active != old) return;  // its answer activated another window
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, Pack(hwnd, IsIconic(old) ? 1 : 0));
    if (s.active != old) return;
  }
  Window* w = FindWindowRecord(hwnd);
  if (hwnd && !w) hwnd = 0;
  s.active = hwnd;
  HTASK old_task = s.active_task;
  HTASK new_task = w ? w->task : HTASK(0);
  if (w) {
    // Each owner remembers this as its last active popup.
    for (Window* o = FindWindowRecord(w->owner); o; o = FindWindowRecord(o->owner))
      o->last_active_popup = hwnd;
    SendMessage(hwnd, WM_QUERYNEWPALETTE, 0, 0);
    if (!(w = FindWindowRecord(hwnd))) return;
    if (Desktop()->children.empty() || Desktop()->children.front() != hwnd)
      SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (s.active != hwnd) return;
  }
  if (new_task != old_task) {
    s.active_task = new_task;
    if (old_task && IsTask(old_task))
      for (HWND h : TaskTops(old_task))
        if (FindWindowRecord(h))
          SendMessage(h, WM_ACTIVATEAPP, FALSE, Pack(HWND(new_task.Value()), 0));
    if (new_task)
      for (HWND h : TaskTops(new_task))
        if (FindWindowRecord(h))
          SendMessage(h, WM_ACTIVATEAPP, TRUE, Pack(HWND(old_task.Value()), 0));
  }
  if (s.active != hwnd) return;
  if (FindWindowRecord(hwnd)) {
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    if (s.active != hwnd) return;
    SendMessage(hwnd, WM_ACTIVATE, how, Pack(old, IsIconic(hwnd) ? 1 : 0));
    if (s.active != hwnd) return;
  }
  // The focus leaves a window that is no longer of the active family; a window whose own
  // procedure kept WM_ACTIVATE from DefWindowProc takes the focus itself (unless minimised).
  if (!s.focus || !InFamily(hwnd, s.focus)) {
    Window* a = FindWindowRecord(hwnd);
    MoveFocus(a && !(a->style & WS_MINIMIZE) ? hwnd : HWND(0));
  }
  WakeInputTarget();
}

void ActivateOther(HWND going) {
  UserState& s = *State();
  Window* w = FindWindowRecord(going);
  HWND pick = 0;
  // The owner first, then the windows below in z-order, then any from the top.
  if (w && w->owner) {
    Window* o = TopLevelOf(FindWindowRecord(w->owner));
    if (CanActivate(o) && o->handle != going) pick = o->handle;
  }
  if (!pick) {
    const auto& tops = Desktop()->children;
    auto at = std::find(tops.begin(), tops.end(), going);
    auto consider = [&](auto from, auto to) {
      for (auto it = from; it != to && !pick; ++it)
        if (*it != going && CanActivate(FindWindowRecord(*it))) pick = *it;
    };
    if (at != tops.end()) consider(std::next(at), tops.end());
    consider(tops.begin(), tops.end());
  }
  if (s.active == going) Activate(pick, WA_ACTIVE);
}

void WindowShown(HWND hwnd, UINT swp_flags) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || (swp_flags & SWP_NOACTIVATE) || !CanActivate(w)) return;
  Activate(hwnd, WA_ACTIVE);
}

void WindowHiding(HWND hwnd) {
  // The focus in a hidden window goes to its parent (nowhere for a top-level window).
  UserState& s = *State();
  Window* w = FindWindowRecord(hwnd);
  Window* f = FindWindowRecord(s.focus);
  if (!w || !f || !IsDescendant(w, f)) return;
  MoveFocus((w->style & WS_CHILD) && w->parent != s.desktop ? w->parent : HWND(0));
}

void WindowHidden(HWND hwnd) {
  if (State()->active == hwnd) ActivateOther(hwnd);
}

void WindowDisabled(HWND hwnd) {
  UserState& s = *State();
  if (s.focus == hwnd) MoveFocus(0);
  if (Window* c = FindWindowRecord(s.capture); c && IsDescendant(FindWindowRecord(hwnd), c))
    s.capture = 0;
  if (s.active == hwnd) ActivateOther(hwnd);
}

void WindowDestroying(HWND hwnd) {
  UserState& s = *State();
  CaretWindowGoing(hwnd);
  if (s.active == hwnd) ActivateOther(hwnd);
  WindowHiding(hwnd);
  Window* w = FindWindowRecord(hwnd);
  if (Window* c = FindWindowRecord(s.capture); w && c && IsDescendant(w, c)) s.capture = 0;
}

void WindowFreed(HWND hwnd) {
  UserState& s = *State();
  if (s.focus == hwnd) s.focus = 0;
  if (s.capture == hwnd) s.capture = 0;
  if (s.active == hwnd) {
    s.active = 0;
    ActivateOther(0);
  }
  if (s.last_click.hwnd == hwnd) s.last_click = UserState::Click{};
  for (RawInput& e : s.raw_input)
    if (e.cooked && e.msg.hwnd == hwnd) e.cooked = false;  // routed anew when it comes up
}

}  // namespace zeptal::user

using namespace zeptal;
using namespace zeptal::user;

HWND SetFocus(HWND hwnd) {
  UserState* s = State();
  if (!s) return 0;
  if (!hwnd) return MoveFocus(0);
  Window* w = FindWindowRecord(hwnd);
  if (!w || hwnd == s->desktop || (w->style & WS_DISABLED)) return 0;
  Window* top = TopLevelOf(w);
  if (top->handle != s->active) {
    if (!CanActivate(top)) {
      // A dialog that is still hidden (its WM_INITDIALOG, say) takes the focus as it shows:
      // the control named now is the one it goes to then.
      if (!(top->style & WS_VISIBLE) && top->handle != hwnd)
        if (DialogRecord* d = FindDialog(top->handle)) d->saved_focus = hwnd;
      return 0;
    }
    HWND previous = s->focus;
    Activate(top->handle, WA_ACTIVE);
    if (s->active != top->handle || !FindWindowRecord(hwnd)) return 0;
    MoveFocus(hwnd);
    return previous;
  }
  return MoveFocus(hwnd);
}

HWND GetFocus() {
  UserState* s = State();
  return s && FindWindowRecord(s->focus) ? s->focus : HWND(0);
}

HWND SetActiveWindow(HWND hwnd) {
  UserState* s = State();
  if (!s) return 0;
  Window* w = FindWindowRecord(hwnd);
  if (!CanActivate(w)) return 0;
  HWND previous = s->active;
  Activate(hwnd, WA_ACTIVE);
  return previous;
}

HWND GetActiveWindow() {
  UserState* s = State();
  return s && FindWindowRecord(s->active) ? s->active : HWND(0);
}
