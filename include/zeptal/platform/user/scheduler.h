// The cooperative scheduler: client applications as tasks that take turns, and the calls
// that tests and the headless tour drive the whole system with.
//
// Only one task runs at a time. A task gives way only in GetMessage, PeekMessage,
// WaitMessage, Yield, a modal loop (which is made of those) or while a message it sent to
// another task waits for the answer. The next task to run is the one that became ready
// first, so a run repeats exactly.
//
// Tasks started with StartTask run on a stack of their own. Other tasks (the host, and
// those made with System::CreateTask, such as applications started without a message loop
// of their own) have their queues emptied by RunUntilIdle, run as their own task.
#pragma once

#include <functional>

#include <zeptal/platform/types.h>
#include <zeptal/platform/user/messages.h>

namespace zeptal {

// Starts a task that runs `main` on a stack of its own; it runs at once, until it first
// gives way, before StartTask returns. The task ends when `main` returns (its windows and
// timers go with it). When the task is ended from outside (System::EndTask, or the system
// ending), what it is waiting for returns with nothing and the stack unwinds through the
// waiting call. 0 when no task can be made.
ZEPTAL_EXPORT HTASK StartTask(const char* name, std::function<int()> main);
// The exit code of a task started with StartTask that has ended: what main returned (-1 for
// a task ended from outside or through an exception); -1 for a task still running or unknown.
ZEPTAL_EXPORT int TaskExitCode(HTASK task);
// The task the running stack was started as with StartTask (whichever task it runs as just
// now); 0 on the host's stack.
ZEPTAL_EXPORT HTASK StackTask();

// Runs the system until it has nothing left to do: every task that can run has run, every
// queue that can be emptied is empty and no timer is due. Messages for the calling task and
// for tasks without a stack of their own are retrieved and dispatched here (through the
// task's message handler). It does not move the clock.
ZEPTAL_EXPORT void RunUntilIdle();
// Moves the clock forward by ms milliseconds, stopping at each moment a timer comes due to
// run the system until idle there, and at the end. With the live clock, waits for the time
// to pass instead.
ZEPTAL_EXPORT void AdvanceClock(DWORD ms);
// The clock runs by hand (the default: it starts at 0 and moves only with AdvanceClock) or
// follows real time.
ZEPTAL_EXPORT void UseLiveClock(BOOL live);

// How RunUntilIdle handles a message it retrieved for a task without a stack of its own;
// by default TranslateMessage and DispatchMessage. A null handler restores the default.
using TaskMessageHandler = std::function<void(MSG&)>;
ZEPTAL_EXPORT BOOL SetTaskMessageHandler(HTASK task, TaskMessageHandler handler);

// How a message reached a window procedure.
enum class Delivery : BYTE {
  kSent,    // sent (by SendMessage or by the system)
  kPosted,  // retrieved from a queue and dispatched
};
// Called with every message that reaches a window procedure through SendMessage or
// DispatchMessage, before the procedure runs; for tests that check the order of messages.
// A null spy removes it.
using MessageSpy = std::function<void(HWND, UINT, WPARAM, LPARAM, Delivery)>;
ZEPTAL_EXPORT void SetMessageSpy(MessageSpy spy);

}  // namespace zeptal

// Lets every other task that can run take its turn first.
ZEPTAL_EXPORT void Yield();
