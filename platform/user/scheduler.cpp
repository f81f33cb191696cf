// The cooperative scheduler. Every stack of control (the host's thread, and one thread per
// task started with StartTask) waits for the baton; only its holder runs, so USER's state
// needs no other lock. Whoever gives way hands the baton to the context that became ready
// first; when none is ready, to the innermost RunUntilIdle; when none waits there either,
// the clock moves on to the next timer that someone waits for.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "user_state.h"

namespace zeptal::user {

Context* Self() {
  UserState* s = State();
  return s ? s->running : nullptr;
}

void MakeReady(Context* c, bool front) {
  UserState& s = *State();
  if (!c || c->queued || c->finished) return;
  c->queued = true;
  if (front) {
    s.ready.push_front(c);
  } else {
    s.ready.push_back(c);
  }
}

void WakeTask(HTASK task) {
  UserState& s = *State();
  for (auto& c : s.contexts)
    if (c->waiting && c->task == task) MakeReady(c.get());
}

void RestoreTask(Context* self) {
  System* sys = System::Current();
  if (sys->SwitchTask(self->task)) return;
  // The task it ran as has ended meanwhile.
  self->task = self->own_task && IsTask(self->own_task) ? self->own_task : sys->HostTask();
  sys->SwitchTask(self->task);
}

namespace {

void HandOver(UserState& s, Context* self, Context* next) {
  std::unique_lock lock(s.baton);
  self->running = false;
  next->running = true;
  s.running = next;
  next->wake.notify_one();
}

}  // namespace

Context* PickNext(Context* self) {
  UserState& s = *State();
  for (;;) {
    while (!s.ready.empty()) {
      Context* c = s.ready.front();
      s.ready.pop_front();
      c->queued = false;
      if (!c->finished) return c;
    }
    for (auto it = s.idle_waiters.rbegin(); it != s.idle_waiters.rend(); ++it)
      if ((*it)->idle_waiting) return *it;
    // Everyone waits: time passes until the next timer that a waiting task can take.
    DWORD due = 0;
    if (NextDue(&due, true)) {
      if (s.live_clock) {
        std::int32_t wait = static_cast<std::int32_t>(due - Now());
        if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
      } else if (static_cast<std::int32_t>(due - s.manual_now) > 0) {
        s.manual_now = due;
      }
      WakeDueTimers();
      if (!s.ready.empty()) continue;
    }
    // Nothing can ever wake anyone: the host is told.
    Context* host = s.contexts.front().get();
    host->deadlocked = true;
    (void)self;
    return host;
  }
}

void SwitchTo(Context* self, Context* next) {
  UserState& s = *State();
  self->task = GetCurrentTask();
  {
    std::unique_lock lock(s.baton);
    self->running = false;
    next->running = true;
    s.running = next;
    next->wake.notify_one();
    self->wake.wait(lock, [self] { return self->running; });
  }
  RestoreTask(self);
  if (self->killed && !self->unwinding) {
    self->unwinding = true;
    throw TaskKilled{};
  }
}

void Block(Context* self) {
  if (self->killed) return;
  Context* next = PickNext(self);
  if (next != self) SwitchTo(self, next);
  if (self->deadlocked) {
    self->deadlocked = false;
    throw std::logic_error(
        "every task waits and nothing can wake one: advance the clock or post a message "
        "before waiting");
  }
}

bool AnswerOneSent(Context* self) {
  TaskQueue* q = Queue(GetCurrentTask(), false);
  if (!q || q->incoming.empty()) return false;
  std::shared_ptr<SentMessage> m = q->incoming.front();
  q->incoming.pop_front();
  std::shared_ptr<SentMessage> outer = self->handling;
  self->handling = m;
  LRESULT result = 0;
  auto reply = [&] {
    self->handling = outer;
    if (!m->replied) {
      m->replied = true;
      m->result = result;
      if (m->sender) MakeReady(m->sender);
    }
  };
  try {
    if (Window* w = FindWindowRecord(m->hwnd))
      result = CallProc(w, w->proc, m->message, m->wParam, m->lParam, Delivery::kSent);
  } catch (...) {
    result = 0;
    reply();
    throw;
  }
  reply();
  return true;
}

void AnswerAllSent(Context* self) {
  while (AnswerOneSent(self)) {
  }
}

void UnwindIfEnded(Context* self) {
  if (self->killed && !self->unwinding) {
    self->unwinding = true;
    throw TaskKilled{};
  }
}

bool WaitFor(const std::function<bool()>& pred) {
  Context* self = Self();
  for (;;) {
    UnwindIfEnded(self);
    if (self->killed) return false;
    if (AnswerOneSent(self)) continue;
    if (pred()) return true;
    self->waiting = true;
    try {
      Block(self);
    } catch (...) {
      self->waiting = false;
      throw;
    }
    self->waiting = false;
  }
}

Context* Receiver(HTASK task) {
  UserState& s = *State();
  Context* self = s.running;
  TaskQueue* q = Queue(task, false);
  if (q && q->owner && !q->owner->finished && !q->owner->killed)
    return q->owner == self ? nullptr : q->owner;
  for (auto& c : s.contexts)
    if (c.get() != self && c->waiting && c->task == task) return c.get();
  return nullptr;
}

namespace {

void ThreadMain(Context* c) {
  UserState& s = *State();
  {
    std::unique_lock lock(s.baton);
    c->wake.wait(lock, [c] { return c->running; });
  }
  RestoreTask(c);
  int code = -1;
  if (!c->killed) {
    try {
      code = c->main();
    } catch (const TaskKilled&) {
      code = -1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "task %s ended by an exception: %s\n", GetTaskName(c->own_task),
                   e.what());
      code = -1;
    } catch (...) {
      std::fprintf(stderr, "task %s ended by an exception\n", GetTaskName(c->own_task));
      code = -1;
    }
  }
  c->main = nullptr;
  s.exit_codes[c->own_task] = c->killed ? -1 : code;
  // A task that returned ends here (its windows, timers and storage go); one ended from
  // outside is being ended by whoever killed it.
  if (!c->killed) {
    c->killed = true;  // nothing may wait from here on
    c->unwinding = true;
    System::Current()->EndTask(c->own_task);
  }
  c->finished = true;
  c->waiting = false;
  Context* next = c->joiner ? c->joiner : PickNext(c);
  HandOver(s, c, next);
}

}  // namespace

void KillContext(Context* c) {
  UserState& s = *State();
  Context* self = s.running;
  if (c->finished) return;
  if (c == self) {
    // Its own task ended from its own stack: what called EndTask goes on, and the stack
    // unwinds where it next gives way, rather than waiting on as whatever task is current.
    if (c->own_task) c->killed = true;
    return;
  }
  c->killed = true;
  auto it = std::find(s.ready.begin(), s.ready.end(), c);
  if (it != s.ready.end()) {
    s.ready.erase(it);
    c->queued = false;
  }
  c->joiner = self;
  SwitchTo(self, c);  // back here once it has unwound
}

namespace {

const int kStackKey = 0;

void UnwindStack(void* context) {
  auto* c = static_cast<Context*>(context);
  if (!c->finished) KillContext(c);
}

}  // namespace

}  // namespace zeptal::user

namespace zeptal {

using namespace user;

HTASK StartTask(const char* name, std::function<int()> main) {
  UserState* s = State();
  if (!s || !main) return 0;
  System* sys = System::Current();
  HTASK task = sys->CreateTask(name);
  if (!task) return 0;
  // The handle may have been a task's that ended: its exit code is not this one's.
  s->exit_codes.erase(task);
  auto owned = std::make_unique<Context>();
  Context* c = owned.get();
  c->own_task = task;
  c->task = task;
  c->main = std::move(main);
  TaskQueue* q = Queue(task);
  if (!q) {
    sys->EndTask(task);
    return 0;
  }
  try {
    c->thread = std::thread(ThreadMain, c);
  } catch (const std::system_error&) {
    sys->EndTask(task);
    return 0;
  }
  q->owner = c;
  s->contexts.push_back(std::move(owned));
  // Ended from outside, the task's stack unwinds first, while every layer still holds its
  // state; without this record it unwinds when USER's state of the task goes.
  AddTaskExtension(task, Layer::kStack, &kStackKey, c, &UnwindStack);
  // The new task runs until it first gives way, then the starter goes on.
  Context* self = s->running;
  MakeReady(self, true);
  SwitchTo(self, c);
  return task;
}

int TaskExitCode(HTASK task) {
  UserState* s = State();
  if (!s || IsTask(task)) return -1;
  auto it = s->exit_codes.find(task);
  return it == s->exit_codes.end() ? -1 : it->second;
}

HTASK StackTask() {
  Context* self = Self();
  return self ? self->own_task : HTASK{};
}

void RunUntilIdle() {
  UserState* s = State();
  if (!s) return;
  Context* self = s->running;
  s->idle_waiters.push_back(self);
  struct Pop {
    UserState* s;
    Context* self;
    ~Pop() {
      self->idle_waiting = false;
      auto it = std::find(s->idle_waiters.rbegin(), s->idle_waiters.rend(), self);
      if (it != s->idle_waiters.rend()) s->idle_waiters.erase(std::next(it).base());
    }
  } pop{s, self};
  for (;;) {
    if (self->killed) break;
    if (AnswerOneSent(self)) continue;
    if (PumpOne(self)) continue;
    if (s->ready.empty()) break;
    Context* next = PickNext(self);
    if (next == self) continue;
    self->idle_waiting = true;
    SwitchTo(self, next);
    self->idle_waiting = false;
  }
}

void AdvanceClock(DWORD ms) {
  UserState* s = State();
  if (!s) return;
  if (s->live_clock) {
    DWORD end = Now() + ms;
    for (;;) {
      RunUntilIdle();
      std::int32_t left = static_cast<std::int32_t>(end - Now());
      if (left <= 0) break;
      DWORD due = 0;
      if (NextDue(&due, false) && static_cast<std::int32_t>(due - Now()) < left)
        left = std::max<std::int32_t>(0, static_cast<std::int32_t>(due - Now()));
      std::this_thread::sleep_for(std::chrono::milliseconds(left));
      WakeDueTimers();
    }
    return;
  }
  DWORD end = s->manual_now + ms;
  for (;;) {
    RunUntilIdle();
    DWORD due = 0;
    // Only timers still to come: one that is overdue waits for a task that cannot take it.
    bool step = NextDue(&due, false) && static_cast<std::int32_t>(due - s->manual_now) > 0 &&
                static_cast<std::int32_t>(end - due) >= 0;
    s->manual_now = step ? due : end;
    WakeDueTimers();
    if (!step) break;
  }
  RunUntilIdle();
}

void UseLiveClock(BOOL live) {
  UserState* s = State();
  if (!s || (live != 0) == s->live_clock) return;
  DWORD now = Now();
  s->live_clock = live != 0;
  // The clock goes on from where it was.
  if (s->live_clock) {
    s->live_start_ms = RealMs() - now;
  } else {
    s->manual_now = now;
  }
}

BOOL SetTaskMessageHandler(HTASK task, TaskMessageHandler handler) {
  TaskQueue* q = State() ? Queue(task) : nullptr;
  if (!q) return FALSE;
  q->handler = std::move(handler);
  return TRUE;
}

void SetMessageSpy(MessageSpy spy) {
  if (UserState* s = State()) s->spy = std::move(spy);
}

}  // namespace zeptal

void Yield() {
  using namespace zeptal::user;
  UserState* s = State();
  if (!s) return;
  Context* self = s->running;
  UnwindIfEnded(self);
  if (self->killed || s->ready.empty()) return;
  MakeReady(self);
  Context* next = PickNext(self);
  if (next != self) SwitchTo(self, next);
}
