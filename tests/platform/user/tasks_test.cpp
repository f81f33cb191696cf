// Tasks taking turns: sending between tasks, modal loops, ending tasks, and the run of the
// whole system repeating exactly.
#include <stdexcept>
#include <string>

#include "message_trace.h"

namespace {

using zeptal::testing::Lines;
using zeptal::testing::MessageTrace;
using zeptal::testing::Script;
using zeptal::testing::UserTest;

using zeptal::testing::MessageLoop;

// Runs several tasks inside one system and checks who runs when, mostly by the order of lines in a
// log that the window scripts and the host write to. A task started with StartTask runs at once
// until it first waits, usually in MessageLoop, and the host then goes on. Posting just queues a
// message until the host gives way, as in RunUntilIdle, while sending switches to the receiving
// task and waits for its answer. Scripts often hold references to a test's locals, so tests end
// their tasks before those locals go.
std::string TaskName() {
  const char* n = zeptal::GetTaskName(GetCurrentTask());
  return n ? n : "?";
}

class TasksTest : public UserTest {
 protected:
  // Starts a task that makes one window with the script and runs a message loop.
  HTASK StartWithWindow(const char* name, HWND* hwnd, Script script) {
    // The script is copied into the task, but hwnd is the caller's own variable, written from
    // inside the task. That happens before the first wait, so the handle is set by the time
    // StartTask returns.
    return zeptal::StartTask(name, [this, hwnd, script] {
      *hwnd = Make(WS_POPUP, 0, {0, 0, 10, 10}, script);
      // What the loop returns becomes the task's exit code: PostQuitMessage(9) shows up later as
      // TaskExitCode 9.
      return MessageLoop();
    });
  }
  // Written by the host and by the tasks alike; as they take turns, the order of the lines is the
  // order in which things ran.
  Lines log_;
};

TEST_F(TasksTest, ATaskRunsUntilItFirstGivesWayAndEndsWithItsWindows) {
  HWND w = 0;
  HTASK t = StartWithWindow("APP", &w, [this](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m == WM_USER) {
      log_.push_back("APP got " + std::to_string(wp) + " in " + TaskName());
      if (wp == 2) PostQuitMessage(9);
    }
    if (m == WM_DESTROY) log_.push_back("APP window destroyed in " + TaskName());
    (void)h;
    return false;
  });
  ASSERT_NE(t, nullptr);
  ASSERT_NE(w, nullptr);  // made before StartTask returned
  EXPECT_EQ(GetWindowTask(w), t);
  EXPECT_EQ(GetCurrentTask(), system().HostTask());
  PostMessage(w, WM_USER, 1, 0);
  EXPECT_TRUE(log_.empty());  // posting does not run the task
  zeptal::RunUntilIdle();
  EXPECT_EQ(log_, (Lines{"APP got 1 in APP"}));
  PostMessage(w, WM_USER, 2, 0);
  zeptal::RunUntilIdle();
  // The window is destroyed by the ending of its task, and still under that task's name, not the
  // host's.
  EXPECT_EQ(log_, (Lines{"APP got 1 in APP", "APP got 2 in APP", "APP window destroyed in APP"}));
  EXPECT_FALSE(IsTask(t));
  EXPECT_FALSE(IsWindow(w));
  // The exit code can still be asked for after IsTask has turned false.
  EXPECT_EQ(zeptal::TaskExitCode(t), 9);
  EXPECT_EQ(GetCurrentTask(), system().HostTask());
}

TEST_F(TasksTest, SendingToAnotherTaskWaitsWhileItRunsThereAndAnswersSendsMeanwhile) {
  HWND host_w =
      Make(WS_POPUP, 0, {0, 0, 10, 10}, [this](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
        if (m != WM_USER + 1) return false;
        log_.push_back("host window asked " + std::to_string(wp) + " in " + TaskName() +
                       (InSendMessage() ? " (from another task)" : ""));
        *r = 1000 + wp;
        return true;
      });
  HWND app_w = 0;
  StartWithWindow("APP", &app_w, [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
    if (m != WM_USER) return false;
    log_.push_back("APP asked " + std::to_string(wp) + " in " + TaskName() +
                   (InSendMessage() ? " (from another task)" : ""));
    // Asks back while the host waits for it: the host answers inside its wait.
    LRESULT back = SendMessage(host_w, WM_USER + 1, wp, 0);
    log_.push_back("APP heard " + std::to_string(back));
    *r = back + 1;
    return true;
  });
  // Made after both windows, so that the messages of their creation stay out of the trace.
  MessageTrace trace;
  trace.Name(host_w, "host_w");
  trace.Name(app_w, "app_w");
  // 5 goes to APP, which sends it back to the host window; that answers 1000 + 5 = 1005, and APP
  // adds 1 to make 1006.
  EXPECT_EQ(SendMessage(app_w, WM_USER, 5, 0), 1006);
  EXPECT_EQ(log_, (Lines{"APP asked 5 in APP (from another task)",
                         "host window asked 5 in HOST (from another task)", "APP heard 1005"}));
  EXPECT_EQ(trace.Texts(), (Lines{"app_w WM_USER sent", "host_w WM_USER+1 sent"}));
  EXPECT_FALSE(InSendMessage());
  // WM_QUIT goes to the task's queue rather than to a window and ends its MessageLoop. The task
  // has to be gone before this test returns, as its script refers to host_w.
  PostAppMessage(GetWindowTask(app_w), WM_QUIT, 0, 0);
  zeptal::RunUntilIdle();
  DestroyWindow(host_w);
}

TEST_F(TasksTest, ReplyMessageLetsTheSenderGoOnFirst) {
  HWND app_w = 0;
  StartWithWindow("APP", &app_w, [this](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_USER) return false;
    log_.push_back("APP replies");
    // The reply hands control straight back to the sender with 42. The rest of this handler waits
    // until the host gives way in RunUntilIdle, which is why "host has 42" is logged before the
    // next line.
    ReplyMessage(42);
    log_.push_back("APP goes on after replying");
    ReplyMessage(43);  // once only
    return true;
  });
  LRESULT r = SendMessage(app_w, WM_USER, 0, 0);
  log_.push_back("host has " + std::to_string(r));
  zeptal::RunUntilIdle();
  EXPECT_EQ(log_, (Lines{"APP replies", "host has 42", "APP goes on after replying"}));
  ReplyMessage(1);  // outside any sent message: nothing happens
  PostAppMessage(GetWindowTask(app_w), WM_QUIT, 0, 0);
  zeptal::RunUntilIdle();
}

TEST_F(TasksTest, AModalLoopInOneTaskDoesNotStopAnotherTasksWindows) {
  HWND modal_w = 0, other_w = 0;
  bool modal_done = false;
  StartWithWindow("MODAL", &modal_w, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_USER) {
      log_.push_back("MODAL enters its loop");
      MSG msg;
      // A dialog's loop: the task's own loop, nested, until told to end.
      while (!modal_done && GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
      log_.push_back("MODAL leaves its loop");
      return true;
    }
    if (m == WM_USER + 1) {
      log_.push_back("MODAL told to end");
      // Runs inside the DispatchMessage of the nested loop, which looks at the flag again as soon
      // as this handler returns and so needs no further message to end.
      modal_done = true;
      return true;
    }
    return false;
  });
  StartWithWindow("OTHER", &other_w, [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m != WM_USER) return false;
    log_.push_back("OTHER handles " + std::to_string(wp));
    if (wp == 2) PostMessage(modal_w, WM_USER + 1, 0, 0);
    return true;
  });
  PostMessage(modal_w, WM_USER, 0, 0);
  zeptal::RunUntilIdle();
  // MODAL now waits in the nested GetMessage, still inside its WM_USER handler, and RunUntilIdle
  // returns all the same.
  EXPECT_EQ(log_, (Lines{"MODAL enters its loop"}));
  PostMessage(other_w, WM_USER, 1, 0);
  zeptal::RunUntilIdle();
  PostMessage(other_w, WM_USER, 2, 0);
  zeptal::RunUntilIdle();
  EXPECT_EQ(log_, (Lines{"MODAL enters its loop", "OTHER handles 1", "OTHER handles 2",
                         "MODAL told to end", "MODAL leaves its loop"}));
  PostAppMessage(GetWindowTask(modal_w), WM_QUIT, 0, 0);
  PostAppMessage(GetWindowTask(other_w), WM_QUIT, 0, 0);
  zeptal::RunUntilIdle();
  // Both tasks took their windows with them.
  EXPECT_EQ(zeptal::LiveWindowCount(), 0u);
}

// Three tasks that post and send to one another; the same run gives the same trace.
Lines RunScenario() {
  // Declared before the system, so the directory with the profile is removed after the system has
  // ended.
  zeptal::testing::ScratchDir dir;
  zeptal::SystemOptions options;
  options.profile_path = dir.File("win.ini");
  zeptal::System system(options);
  WNDCLASS wc{};
  wc.lpfnWndProc = zeptal::testing::ScriptedProc;
  wc.lpszClassName = "Scenario";
  RegisterClass(&wc);
  Lines log;
  // Filled in as the tasks start. The scripts read it when a WM_USER arrives, and the first of
  // those is posted after all three windows exist.
  HWND w[3] = {};
  for (int i = 0; i < 3; ++i) {
    std::string name = "T" + std::to_string(i);
    zeptal::StartTask(name.c_str(), [&, i] {
      // Has to be set just before CreateWindow, which gives ScriptedProc the window this script is
      // for.
      zeptal::testing::NextScript() = [&, i](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
        if (m != WM_USER) return false;
        log.push_back(TaskName() + " got " + std::to_string(wp));
        // Numbers passed on are always smaller, so the exchange dies out. An odd one is sent to
        // the next task, an even one is posted to both others: 7 at T0 sends 6 to T1, which posts
        // 5 to T2 and 3 to T0.
        if (wp > 0) {
          HWND next = w[(i + 1) % 3];
          if (wp % 2) {
            *r = SendMessage(next, WM_USER, wp - 1, 0) + 1;
          } else {
            PostMessage(next, WM_USER, wp - 1, 0);
            PostMessage(w[(i + 2) % 3], WM_USER, wp / 2, 0);
          }
        }
        // Gives way in the middle of a handler, so that the trace also depends on how turns are
        // handed out there.
        if (wp == 0) Yield();
        return true;
      };
      w[i] = CreateWindow("Scenario", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
      return MessageLoop();
    });
  }
  PostMessage(w[0], WM_USER, 7, 0);
  PostMessage(w[1], WM_USER, 6, 0);
  zeptal::RunUntilIdle();
  // The scripts refer to log and w, which are destroyed before the system and its windows are.
  zeptal::testing::Scripts().clear();
  return log;
}

// A plain TEST, since RunScenario brings a system of its own for each run.
TEST(TasksDeterminism, TheSameRunGivesTheSameTrace) {
  Lines first = RunScenario();
  Lines second = RunScenario();
  // Two empty traces would be equal too, so the run must have done something.
  EXPECT_GT(first.size(), 10u);
  EXPECT_EQ(first, second);
}

// The stack unwinds first, while the task's state of the layers above USER is still there for
// what the objects on it do as they go.
TEST_F(TasksTest, EndingATaskFromOutsideUnwindsItsStack) {
  // Stands for any object on the task's stack; its destructor shows when the unwinding happens and
  // as which task.
  struct Guard {
    Lines* log;
    ~Guard() { log->push_back("APP stack unwound in " + TaskName()); }
  };
  // The extension's callback captures nothing, so it reaches the fixture's log through this
  // static.
  static Lines* state_log = nullptr;
  state_log = &log_;
  static const int kStateKey = 0;
  HWND w = 0;
  HTASK t = zeptal::StartTask("APP", [&] {
    Guard guard{&log_};
    zeptal::AddTaskExtension(
        GetCurrentTask(), zeptal::Layer::kFramework, &kStateKey, nullptr,
        [](void*) { state_log->push_back("APP state gone in " + TaskName()); });
    w = Make(WS_POPUP, 0, {0, 0, 10, 10}, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
      if (m == WM_DESTROY) log_.push_back("APP window destroyed in " + TaskName());
      return false;
    });
    int code = MessageLoop();
    log_.push_back("APP loop ended");  // never: the wait does not return
    return code;
  });
  ASSERT_TRUE(IsWindow(w));
  EXPECT_TRUE(system().EndTask(t));
  // The order matters: stack first, then the extension's state, then the windows. All of it runs
  // as APP although the host asked for it.
  EXPECT_EQ(log_, (Lines{"APP stack unwound in APP", "APP state gone in APP",
                         "APP window destroyed in APP"}));
  EXPECT_FALSE(IsWindow(w));
  // MessageLoop never returned a code, so the task ends with -1.
  EXPECT_EQ(zeptal::TaskExitCode(t), -1);
  EXPECT_EQ(GetCurrentTask(), system().HostTask());
}

TEST_F(TasksTest, ASenderWaitingOnATaskThatEndsGetsZero) {
  HWND victim_w = 0;
  HTASK victim = StartWithWindow("VICTIM", &victim_w, nullptr);
  HWND ender_w = 0;
  StartWithWindow("ENDER", &ender_w, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_USER) return false;
    zeptal::System::Current()->EndTask(victim);
    return true;
  });
  // The host asks the victim, which asks ENDER, which ends the victim instead of answering.
  zeptal::testing::Scripts()[victim_w] = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_USER) return false;
    // VICTIM is waiting here when ENDER ends it, so its answer of 5 is never given.
    SendMessage(ender_w, WM_USER, 0, 0);
    log_.push_back("VICTIM went on");  // never: its stack unwinds from the wait
    *r = 5;
    return true;
  };
  // The host's own send is released with 0 although nobody answered it.
  EXPECT_EQ(SendMessage(victim_w, WM_USER, 0, 0), 0);
  EXPECT_FALSE(IsTask(victim));
  EXPECT_TRUE(log_.empty());
  PostAppMessage(GetWindowTask(ender_w), WM_QUIT, 0, 0);
  zeptal::RunUntilIdle();
}

TEST_F(TasksTest, TheSystemEndingEndsTasksThatStillRun) {
  HWND w = 0;
  StartWithWindow("LEFT", &w, nullptr);
  ASSERT_TRUE(IsWindow(w));
  // LEFT is still in its loop when the body ends, so the ending under test happens in the
  // fixture's teardown.
  LeaveObjectsToSystem();
}

TEST_F(TasksTest, WaitingWithNothingThatCouldEverComeIsReported) {
  MSG m;
  // No message is queued, no other task runs and no timer is set, so this wait could never end; it
  // throws instead of hanging.
  EXPECT_THROW(GetMessage(&m, 0, 0, 0), std::logic_error);
  // A timer is something to wait for: time moves on to it.
  HWND w = Make(WS_POPUP, 0, {0, 0, 10, 10});
  SetTimer(w, 1, 500, nullptr);
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_TIMER);
  // Nobody advanced the clock: GetMessage itself moved it from 0 to the timer's time.
  EXPECT_EQ(GetTickCount(), 500u);
  DestroyWindow(w);
}

TEST_F(TasksTest, TasksWithoutAStackOfTheirOwnAreServedByRunUntilIdle) {
  HTASK app = system().CreateTask("PLAIN");
  // The window belongs to the task that is current when it is made, hence the switch to PLAIN and
  // back around Make.
  system().SwitchTask(app);
  HWND w = Make(WS_POPUP, 0, {0, 0, 10, 10}, [this](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m == WM_USER)
      log_.push_back(TaskName() + " got " + std::to_string(wp) +
                     (InSendMessage() ? " sent" : " posted"));
    return false;
  });
  system().SwitchTask(system().HostTask());
  ASSERT_EQ(GetWindowTask(w), app);
  PostMessage(w, WM_USER, 1, 0);
  SendMessage(w, WM_USER, 2, 0);  // no stack waits there: it runs here, as that task
  zeptal::RunUntilIdle();
  // The send ran at once, ahead of the message posted before it, which had to wait for
  // RunUntilIdle.
  EXPECT_EQ(log_, (Lines{"PLAIN got 2 sent", "PLAIN got 1 posted"}));
  EXPECT_EQ(GetCurrentTask(), system().HostTask());
  // A handler replaces translation and dispatch for that task.
  std::vector<UINT> handled;
  zeptal::SetTaskMessageHandler(app, [&](MSG& m) { handled.push_back(m.message); });
  PostMessage(w, WM_USER + 3, 0, 0);
  zeptal::RunUntilIdle();
  EXPECT_EQ(handled, (std::vector<UINT>{WM_USER + 3}));
  // Also ends the use of the handler, which refers to the local handled.
  system().EndTask(app);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(TasksTest, PeekMessageLetsOthersRunUnlessToldNotTo) {
  HWND w = 0;
  StartWithWindow("APP", &w, [this](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_USER) log_.push_back("APP ran");
    return false;
  });
  PostMessage(w, WM_USER, 0, 0);
  MSG m;
  // The message waits in APP's queue, so the host finds nothing in either call; the difference is
  // whether APP gets a turn meanwhile.
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(log_, (Lines{"APP ran"}));
  PostMessage(w, WM_USER, 0, 0);
  Yield();
  EXPECT_EQ(log_.size(), 2u);
  PostAppMessage(GetWindowTask(w), WM_QUIT, 0, 0);
  zeptal::RunUntilIdle();
}

}  // namespace
