// Timers and the system clock. Timers are not queued: a due timer gives WM_TIMER when its
// task's queue holds nothing else, and starts its next period from then.
#include <algorithm>
#include <chrono>

#include "user_state.h"

namespace zeptal::user {

// Keeps every task's timers in one list in the shared user state, measured against a millisecond
// clock that either follows the steady clock or is moved by hand. SetTimer adds or re-arms an
// entry, and TakeTimer turns a due one into WM_TIMER. NextDue and WakeDueTimers read the same list
// to find the next deadline and the tasks to wake, and bring in the caret's blink. The public
// calls check State() first; the internal functions that use it do not.
std::int64_t RealMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

DWORD Now() {
  UserState& s = *State();
  if (s.live_clock) return static_cast<DWORD>(RealMs() - s.live_start_ms);
  return s.manual_now;
}

namespace {

bool IsDue(const Timer& t, DWORD now) {
  // The signed difference survives the wrap of the 32-bit clock: due 5 at now 0xFFFFFFFB gives 10,
  // not yet due. It holds while the two lie less than 2^31 ms apart.
  return static_cast<std::int32_t>(t.due - now) <= 0;
}

bool TaskIsWaited(HTASK task) {
  for (auto& c : State()->contexts)
    if (c->waiting && c->task == task) return true;
  return false;
}

}  // namespace

bool NextDue(DWORD* due, bool waited_only) {
  UserState& s = *State();
  bool found = false;
  DWORD now = Now();
  for (const Timer& t : s.timers) {
    if (waited_only && !TaskIsWaited(t.task)) continue;
    // Distances from now are compared, not raw due times, so an overdue timer counts as negative
    // and sorts first, even across the wrap.
    if (!found || static_cast<std::int32_t>(t.due - now) < static_cast<std::int32_t>(*due - now))
      *due = t.due;
    found = true;
  }
  // The caret blinks only while time is moved on: no one waits for it.
  DWORD blink = 0;
  if (!waited_only && CaretNextBlink(&blink) &&
      (!found || static_cast<std::int32_t>(blink - now) < static_cast<std::int32_t>(*due - now))) {
    *due = blink;
    found = true;
  }
  return found;
}

void WakeDueTimers() {
  UserState& s = *State();
  DWORD now = Now();
  std::vector<HTASK> tasks;
  for (const Timer& t : s.timers)
    if (IsDue(t, now) && std::find(tasks.begin(), tasks.end(), t.task) == tasks.end())
      tasks.push_back(t.task);
  // Each task is woken once, however many of its timers are due.
  for (HTASK task : tasks) WakeTask(task);
  BlinkCaretIfDue();
}

bool TakeTimer(TaskQueue& q, MSG* msg, HWND hwnd, UINT min, UINT max, bool remove) {
  UserState& s = *State();
  // A range of 0 to 0 means no filter.
  if (!(min == 0 && max == 0) && !(WM_TIMER >= min && WM_TIMER <= max)) return false;
  DWORD now = Now();
  Timer* pick = nullptr;
  for (Timer& t : s.timers) {
    if (t.task != q.task || !IsDue(t, now)) continue;
    if (hwnd && t.hwnd != hwnd) continue;
    // The longest overdue first; among equals the oldest timer.
    if (!pick || static_cast<std::int32_t>(t.due - pick->due) < 0 ||
        (t.due == pick->due && t.serial < pick->serial))
      pick = &t;
  }
  if (!pick) return false;
  *msg =
      MSG{pick->hwnd, WM_TIMER, pick->id, reinterpret_cast<LPARAM>(pick->proc), now, s.cursor_pos};
  // Counted from now, not from the old due time, so missed periods collapse: due 1000, period 100,
  // taken at 1350 gives one message and next 1450. Without remove the timer stays due.
  if (remove) pick->due = now + pick->elapse;
  return true;
}

bool HasDueTimer(HTASK task) {
  UserState& s = *State();
  DWORD now = Now();
  for (const Timer& t : s.timers)
    if (t.task == task && IsDue(t, now)) return true;
  return false;
}

void KillWindowTimers(HWND hwnd) {
  auto& timers = State()->timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [hwnd](const Timer& t) { return t.hwnd && t.hwnd == hwnd; }),
               timers.end());
}

void KillTaskTimers(HTASK task) {
  auto& timers = State()->timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [task](const Timer& t) { return t.task == task; }),
               timers.end());
}

bool IsTimerCallback(HWND hwnd, UINT id, LPARAM proc) {
  for (const Timer& t : State()->timers)
    if (t.hwnd == hwnd && t.id == id && reinterpret_cast<LPARAM>(t.proc) == proc) return true;
  return false;
}

}  // namespace zeptal::user

using namespace zeptal::user;

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
  UserState* s = State();
  if (!s) return 0;
  HTASK task = GetCurrentTask();
  if (hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    // A window's timer belongs to the window's task, whichever task sets it.
    task = w->task;
  }
  if (!Queue(task)) return 0;
  if (!hwnd) {
    // A timer without a window gets an id of its own, unused by other such timers.
    for (UINT tries = 0; tries < 0x7FFF; ++tries) {
      UINT candidate = s->next_free_timer_id;
      // Ids count down and go from 1 back to 0x7FFF, skipping 0, which means failure.
      s->next_free_timer_id = candidate == 1 ? 0x7FFF : candidate - 1;
      bool used = std::any_of(s->timers.begin(), s->timers.end(),
                              [&](const Timer& t) { return !t.hwnd && t.id == candidate; });
      if (!used) {
        id = candidate;
        break;
      }
    }
    if (!id) return 0;
  }
  // A period of 0 comes due on every look; 1 ms keeps a clock moved by hand finite.
  UINT period = elapse ? elapse : 1;
  DWORD due = Now() + period;
  for (Timer& t : s->timers) {
    // Setting an existing window timer again restarts its period but keeps its serial, and so its
    // rank among equals.
    if (hwnd && t.hwnd == hwnd && t.id == id) {
      t.elapse = period;
      t.proc = proc;
      t.due = due;
      return id ? id : 1;
    }
  }
  s->timers.push_back(Timer{hwnd, id, task, period, proc, due, s->next_timer_serial++});
  // Id 0 on a window is reported as 1 to show success, but stays stored as 0, which is what
  // KillTimer compares.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  UserState* s = State();
  if (!s) return FALSE;
  HTASK task = GetCurrentTask();
  for (auto it = s->timers.begin(); it != s->timers.end(); ++it) {
    if (it->hwnd != hwnd || it->id != id) continue;
    // Timers without a window can be killed only by the task that set them.
    if (!hwnd && it->task != task) continue;
    s->timers.erase(it);
    return TRUE;
  }
  return FALSE;
}

DWORD GetTickCount() {
  return State() ? Now() : 0;
}

DWORD GetCurrentTime() {
  return GetTickCount();
}
