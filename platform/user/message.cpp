// Task queues and the calls that send, post, retrieve and dispatch messages.
#include <algorithm>

#include "user_state.h"

namespace zeptal::user {

namespace {

const int kQueueKey = 0;

struct QueueTag {
  HTASK task;
};

void EndQueue(void* p) {
  HTASK task = static_cast<QueueTag*>(p)->task;
  delete static_cast<QueueTag*>(p);
  TaskEnding(task);
}

bool Matches(const MSG& m, HWND hwnd, UINT min, UINT max) {
  if (hwnd && m.hwnd != hwnd) return false;
  return (min == 0 && max == 0) || (m.message >= min && m.message <= max);
}

DWORD CursorPos() {
  POINT p = State()->cursor_pos;
  return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

bool Post(HTASK task, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TaskQueue* q = Queue(task);
  if (!q || q->posted.size() >= q->limit) return false;
  q->posted.push_back(MSG{hwnd, msg, wParam, lParam, Now(), State()->cursor_pos});
  WakeTask(task);
  return true;
}

}  // namespace

TaskQueue* Queue(HTASK task, bool create) {
  UserState& s = *State();
  for (auto& q : s.queues)
    if (q->task == task) return q.get();
  if (!create || !IsTask(task)) return nullptr;
  auto* tag = new QueueTag{task};
  if (!AddTaskExtension(task, Layer::kUser, &kQueueKey, tag, &EndQueue)) {
    delete tag;
    return nullptr;
  }
  auto q = std::make_unique<TaskQueue>();
  q->task = task;
  q->serial = s.next_queue_serial++;
  if (task == System::Current()->HostTask()) q->owner = s.contexts.front().get();
  s.queues.push_back(std::move(q));
  return s.queues.back().get();
}

bool FindMessage(TaskQueue& q, MSG* msg, HWND hwnd, UINT min, UINT max, bool remove,
                 bool allow_quit) {
  auto take_posted = [&] {
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
      if (!Matches(*it, hwnd, min, max)) continue;
      *msg = *it;
      if (remove) q.posted.erase(it);
      q.message_time = msg->time;
      q.message_pos = MAKELONG(static_cast<WORD>(msg->pt.x), static_cast<WORD>(msg->pt.y));
      return true;
    }
    return false;
  };
  if (take_posted()) return true;
  if (q.quit && allow_quit) {
    *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0, Now(), State()->cursor_pos};
    if (remove) q.quit = false;
    return true;
  }
  // Hardware input takes its turn here; then WM_PAINT, then timers. So the order is: sent
  // messages (answered before any of this), posted messages, WM_QUIT, input, WM_PAINT,
  // WM_TIMER, as Windows 3.1 had it. WM_PAINT stays until the window is painted.
  if (TakeInput(q, msg, hwnd, min, max, remove)) {
    q.message_time = msg->time;
    q.message_pos = MAKELONG(static_cast<WORD>(msg->pt.x), static_cast<WORD>(msg->pt.y));
    return true;
  }
  // A keyboard hook that took a key may have posted meanwhile: that comes before paint.
  if (take_posted()) return true;
  if (TakePaint(q, msg, hwnd, min, max)) {
    q.message_time = msg->time;
    q.message_pos = CursorPos();
    return true;
  }
  if (TakeTimer(q, msg, hwnd, min, max, remove)) {
    q.message_time = msg->time;
    q.message_pos = CursorPos();
    return true;
  }
  return false;
}

bool HasMessage(TaskQueue& q) {
  return !q.posted.empty() || q.quit || HasInputFor(q.task) || TaskNeedsPaint(q.task) ||
         HasDueTimer(q.task);
}

LRESULT CallProc(Window* w, WNDPROC proc, UINT msg, WPARAM wParam, LPARAM lParam, Delivery how) {
  UserState& s = *State();
  HWND hwnd = w->handle;
  if (s.spy) s.spy(hwnd, msg, wParam, lParam, how);
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

bool PumpOne(Context* self) {
  UserState& s = *State();
  HTASK current = GetCurrentTask();
  // The caller's own task first, then the tasks that no stack retrieves for, oldest first.
  std::vector<TaskQueue*> candidates;
  if (TaskQueue* own = Queue(current, false)) candidates.push_back(own);
  for (auto& q : s.queues) {
    if (q->task == current || q->ended) continue;
    if (q->owner && !q->owner->finished) continue;
    bool waited = false;
    for (auto& c : s.contexts)
      if (c.get() != self && c->waiting && c->task == q->task) waited = true;
    if (!waited) candidates.push_back(q.get());
  }
  for (TaskQueue* q : candidates) {
    MSG msg;
    if (!FindMessage(*q, &msg, 0, 0, 0, true, false)) continue;
    HTASK task = q->task;
    TaskMessageHandler handler = q->handler;
    System* sys = System::Current();
    sys->SwitchTask(task);
    try {
      if (handler) {
        handler(msg);
      } else {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    } catch (...) {
      if (!sys->SwitchTask(current)) sys->SwitchTask(sys->HostTask());
      throw;
    }
    if (!sys->SwitchTask(current)) sys->SwitchTask(sys->HostTask());
    return true;
  }
  return false;
}

void TaskEnding(HTASK task) {
  UserState* s = State();
  TaskQueue* q = Queue(task, false);
  if (!q) return;
  if (q->owner && q->owner != s->running && !q->owner->finished) KillContext(q->owner);
  DestroyTaskWindows(task);
  KillTaskTimers(task);
  RemoveTaskHooks(task);
  q = Queue(task, false);
  if (!q) return;
  q->ended = true;
  // A task that was not started on a stack of its own has no exit code; one left from an
  // earlier task with this handle goes.
  if (!q->owner || q->owner->own_task != task) s->exit_codes.erase(task);
  // Whoever waits on an answer from this task gets 0.
  for (auto& m : q->incoming) {
    m->replied = true;
    m->result = 0;
    if (m->sender) MakeReady(m->sender);
  }
  q->incoming.clear();
  auto& queues = s->queues;
  queues.erase(
      std::remove_if(queues.begin(), queues.end(),
                     [task](const std::unique_ptr<TaskQueue>& p) { return p->task == task; }),
      queues.end());
}

}  // namespace zeptal::user

using namespace zeptal;
using namespace zeptal::user;

namespace {

// A send to a window of another task: the receiver's task runs the message while the sender
// waits. Kept apart from the send within the task, which is the common case.
[[gnu::noinline]] LRESULT SendToTask(UserState* s, Window* w, HWND hwnd, UINT msg, WPARAM wParam,
                                     LPARAM lParam) {
  HTASK current = GetCurrentTask();
  Context* self = s->running;
  auto m = std::make_shared<SentMessage>();
  m->hwnd = hwnd;
  m->message = msg;
  m->wParam = wParam;
  m->lParam = lParam;
  Context* receiver = Receiver(w->task);
  if (!receiver) {
    // The task has no stack that could take the message: it runs here, as that task.
    System* sys = System::Current();
    std::shared_ptr<SentMessage> outer = self->handling;
    self->handling = m;
    sys->SwitchTask(w->task);
    LRESULT result = 0;
    try {
      result = CallProc(w, w->proc, msg, wParam, lParam, Delivery::kSent);
    } catch (...) {
      self->handling = outer;
      if (!sys->SwitchTask(current)) sys->SwitchTask(sys->HostTask());
      throw;
    }
    self->handling = outer;
    if (!sys->SwitchTask(current)) sys->SwitchTask(sys->HostTask());
    return result;
  }
  TaskQueue* q = Queue(w->task);
  m->sender = self;
  q->incoming.push_back(m);
  WakeTask(w->task);
  MakeReady(receiver);
  struct Forget {
    std::shared_ptr<SentMessage> m;
    HTASK task;
    ~Forget() {
      m->sender = nullptr;
      if (TaskQueue* q = Queue(task, false)) {
        auto it = std::find(q->incoming.begin(), q->incoming.end(), m);
        if (it != q->incoming.end()) q->incoming.erase(it);
      }
    }
  } forget{m, w->task};
  WaitFor([&] { return m->replied; });
  return m->replied ? m->result : 0;
}

[[gnu::noinline]] LRESULT Broadcast(UserState* s, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::vector<HWND> tops = FindWindowRecord(s->desktop)->children;
  for (HWND top : tops) SendMessage(top, msg, wParam, lParam);
  return 0;
}

// Every send that is not the plain case below: a broadcast, a message spied on, a window of
// another task, a handle that names no window, USER's state not yet found.
[[gnu::noinline]] LRESULT SendMessageGeneral(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  UserState* s = State();
  if (!s) return 0;
  if (hwnd == HWND_BROADCAST) return Broadcast(s, msg, wParam, lParam);
  Window* w = hwnd ? s->windows.Lookup(hwnd) : nullptr;
  if (!w || w->freed) return 0;
  if (w->task != GetCurrentTask()) return SendToTask(s, w, hwnd, msg, wParam, lParam);
  if (s->spy) s->spy(hwnd, msg, wParam, lParam, Delivery::kSent);
  return w->proc ? w->proc(hwnd, msg, wParam, lParam) : 0;
}

}  // namespace

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A send within the task to a live window, with no spy listening, is a direct call of the
  // window's procedure: the state last found, one look-up of the record, the call. Nothing
  // here calls out before the procedure, so the common send is no more than these reads.
  const LastState last = g_last_state;
  if (last.state != nullptr && last.system == System::Current() && hwnd != 0 &&
      hwnd != HWND_BROADCAST && !last.state->spy) {
    Window* w = last.state->windows.Lookup(hwnd);
    if (w != nullptr && !w->freed && w->task == GetCurrentTask() && w->proc != nullptr)
      return w->proc(hwnd, msg, wParam, lParam);
  }
  return SendMessageGeneral(hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  UserState* s = State();
  if (!s) return FALSE;
  if (hwnd == HWND_BROADCAST) {
    for (HWND top : FindWindowRecord(s->desktop)->children)
      if (Window* w = FindWindowRecord(top)) Post(w->task, top, msg, wParam, lParam);
    return TRUE;
  }
  if (!hwnd) return Post(GetCurrentTask(), 0, msg, wParam, lParam) ? TRUE : FALSE;
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  return Post(w->task, hwnd, msg, wParam, lParam) ? TRUE : FALSE;
}

BOOL PostAppMessage(HTASK task, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!State() || !IsTask(task)) return FALSE;
  return Post(task, 0, msg, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(std::int16_t exitCode) {
  if (!State()) return;
  HTASK task = GetCurrentTask();
  TaskQueue* q = Queue(task);
  if (!q) return;
  q->quit = true;
  q->quit_code = exitCode;
  WakeTask(task);
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT msgFilterMin, UINT msgFilterMax) {
  MSG local;
  if (!msg) msg = &local;
  if (!State()) {
    *msg = MSG{0, WM_QUIT, 0, 0, 0, {0, 0}};
    return FALSE;
  }
  bool got = WaitFor([&] {
    TaskQueue* q = Queue(GetCurrentTask());
    return q && FindMessage(*q, msg, hwnd, msgFilterMin, msgFilterMax, true);
  });
  if (!got) {
    // The task is being ended: the loop ends as if told to quit.
    *msg = MSG{0, WM_QUIT, 0, 0, Now(), State()->cursor_pos};
    return FALSE;
  }
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT msgFilterMin, UINT msgFilterMax, UINT removeMsg) {
  UserState* s = State();
  if (!s) return FALSE;
  MSG local;
  if (!msg) msg = &local;
  bool remove = (removeMsg & PM_REMOVE) != 0;
  UnwindIfEnded(s->running);
  auto look = [&] {
    AnswerAllSent(s->running);
    TaskQueue* q = Queue(GetCurrentTask());
    return q && FindMessage(*q, msg, hwnd, msgFilterMin, msgFilterMax, remove);
  };
  if (look()) return TRUE;
  if (removeMsg & PM_NOYIELD) return FALSE;
  Yield();
  return look() ? TRUE : FALSE;
}

void WaitMessage() {
  if (!State()) return;
  WaitFor([] {
    TaskQueue* q = Queue(GetCurrentTask());
    return !q || HasMessage(*q);
  });
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg || !State()) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    // Only the callback of a timer that exists: a posted WM_TIMER cannot name any address.
    if (!IsTimerCallback(msg->hwnd, msg->wParam, msg->lParam)) return 0;
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, Now());
    return 0;
  }
  Window* w = FindWindowRecord(msg->hwnd);
  if (!w) return 0;
  if (msg->message == WM_PAINT) {
    DWORD paints = w->paints;
    LRESULT result = CallProc(w, w->proc, WM_PAINT, msg->wParam, msg->lParam, Delivery::kPosted);
    PaintDispatched(msg->hwnd, paints);
    return result;
  }
  return CallProc(w, w->proc, msg->message, msg->wParam, msg->lParam, Delivery::kPosted);
}

BOOL InSendMessage() {
  UserState* s = State();
  return s && s->running->handling ? TRUE : FALSE;
}

void ReplyMessage(LRESULT result) {
  UserState* s = State();
  if (!s) return;
  std::shared_ptr<SentMessage> m = s->running->handling;
  if (!m || m->replied || !m->sender) return;
  m->replied = true;
  m->result = result;
  MakeReady(m->sender);
  Yield();
}

DWORD GetMessageTime() {
  if (!State()) return 0;
  TaskQueue* q = Queue(GetCurrentTask(), false);
  return q ? q->message_time : 0;
}

DWORD GetMessagePos() {
  if (!State()) return 0;
  TaskQueue* q = Queue(GetCurrentTask(), false);
  return q ? q->message_pos : 0;
}

BOOL SetMessageQueue(std::int16_t size) {
  if (!State() || size < 1 || size > 120) return FALSE;
  TaskQueue* q = Queue(GetCurrentTask());
  if (!q) return FALSE;
  q->limit = static_cast<std::size_t>(size);
  return TRUE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}
