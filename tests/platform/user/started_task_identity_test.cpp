// The handle StartTask answers is the task that runs: the one its windows belong to, the one
// GetCurrentTask names inside it, the one a quit message posted to ends. Also when a task
// is started from inside another task, from its main or from a message handler, nested, and
// after a handle was given back by a task that ended; and a task that ends itself.
#include <functional>
#include <string>
#include <vector>

#include "message_trace.h"

namespace {

using zeptal::testing::UserTest;

using zeptal::testing::MessageLoop;

// What a started task saw of itself.
struct Seen {
  HTASK returned = 0;  // what StartTask answered its starter
  HTASK current = 0;   // GetCurrentTask inside it
  HWND window = 0;
};

class StartedTaskIdentityTest : public UserTest {
 protected:
  // Starts a task that notes who it is, makes a window and runs a message loop until WM_QUIT.
  HTASK StartLooping(const char* name, Seen* seen) {
    HTASK t = zeptal::StartTask(name, [this, seen] {
      seen->current = GetCurrentTask();
      seen->window = Make(WS_POPUP, 0, {0, 0, 10, 10});
      return MessageLoop();
    });
    seen->returned = t;
    return t;
  }

  // The started task is the one StartTask named, and a quit message posted there ends it.
  void ExpectOneTaskThatQuits(const Seen& seen, int code) {
    ASSERT_NE(seen.returned, nullptr);
    EXPECT_EQ(seen.current, seen.returned);
    ASSERT_TRUE(IsWindow(seen.window));
    EXPECT_EQ(GetWindowTask(seen.window), seen.returned);
    EXPECT_TRUE(IsTask(seen.returned));
    EXPECT_EQ(zeptal::TaskExitCode(seen.returned), -1);  // still running
    EXPECT_TRUE(PostAppMessage(seen.returned, WM_QUIT, WPARAM(code), 0));
    zeptal::RunUntilIdle();
    EXPECT_FALSE(IsTask(seen.returned));
    EXPECT_FALSE(IsWindow(seen.window));
    EXPECT_EQ(zeptal::TaskExitCode(seen.returned), code);
  }
};

TEST_F(StartedTaskIdentityTest, ATaskStartedFromTheHost) {
  Seen seen;
  StartLooping("APP", &seen);
  ExpectOneTaskThatQuits(seen, 3);
  EXPECT_EQ(GetCurrentTask(), system().HostTask());
}

TEST_F(StartedTaskIdentityTest, ATaskStartedFromAnotherTasksMainAndFromItsMessageHandler) {
  Seen inner, from_handler, outer;
  HTASK outer_current_after = 0;
  HTASK t = zeptal::StartTask("OUTER", [&] {
    outer.current = GetCurrentTask();
    StartLooping("INNER", &inner);
    outer_current_after = GetCurrentTask();  // back in its own task
    outer.window = Make(WS_POPUP, 0, {0, 0, 10, 10}, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
      if (m == WM_USER) StartLooping("HANDLER", &from_handler);
      return false;
    });
    return MessageLoop();
  });
  outer.returned = t;
  EXPECT_EQ(outer_current_after, t);
  ExpectOneTaskThatQuits(inner, 4);

  // Posted, so the start happens in the outer task's loop; sent, from inside its wait.
  PostMessage(outer.window, WM_USER, 0, 0);
  zeptal::RunUntilIdle();
  ExpectOneTaskThatQuits(from_handler, 5);
  SendMessage(outer.window, WM_USER, 0, 0);
  ExpectOneTaskThatQuits(from_handler, 6);

  ExpectOneTaskThatQuits(outer, 7);
  EXPECT_EQ(GetCurrentTask(), system().HostTask());
}

TEST_F(StartedTaskIdentityTest, TasksStartedThreeDeepEndInnermostFirstOrOutermostFirst) {
  for (bool innermost_first : {true, false}) {
    SCOPED_TRACE(innermost_first ? "innermost first" : "outermost first");
    Seen seen[3];
    // Each level starts the next before its own loop.
    std::function<int(int)> level = [&](int depth) {
      seen[depth].current = GetCurrentTask();
      if (depth + 1 < 3) {
        seen[depth + 1].returned =
            zeptal::StartTask("LEVEL", [&level, depth] { return level(depth + 1); });
      }
      seen[depth].window = Make(WS_POPUP, 0, {0, 0, 10, 10});
      return MessageLoop();
    };
    seen[0].returned = zeptal::StartTask("LEVEL", [&level] { return level(0); });
    EXPECT_NE(seen[0].returned, seen[1].returned);
    EXPECT_NE(seen[1].returned, seen[2].returned);
    if (innermost_first) {
      for (int i = 2; i >= 0; --i) ExpectOneTaskThatQuits(seen[i], 10 + i);
    } else {
      for (int i = 0; i < 3; ++i) ExpectOneTaskThatQuits(seen[i], 10 + i);
    }
    EXPECT_EQ(zeptal::LiveWindowCount(), 0u);
  }
}

TEST_F(StartedTaskIdentityTest, AHandleGivenBackIsNotConfusedWithTheTaskThatHadIt) {
  // Tasks start and end one after another until a handle comes round again: what was known
  // of the task that held it before (its exit code, its queue) does not carry over.
  Seen first;
  StartLooping("FIRST", &first);
  ExpectOneTaskThatQuits(first, 21);
  const HTASK old = first.returned;
  // Handles come round-robin over the free values: a first round finds the free value just
  // before `old`, a second stops there, so that the next task made gets `old` again.
  HTASK before = 0, previous = 0;
  for (int i = 0; i < 0x20000 && !before; ++i) {
    HTASK t = system().CreateTask("FILLER");
    ASSERT_NE(t, nullptr);
    system().EndTask(t);
    if (t == old) before = previous;
    previous = t;
  }
  ASSERT_NE(before, nullptr);
  for (int i = 0; i < 0x10000; ++i) {
    HTASK t = system().CreateTask("FILLER");
    system().EndTask(t);
    if (t == before) break;
  }
  Seen again;
  StartLooping("AGAIN", &again);
  ASSERT_EQ(again.returned, old);
  EXPECT_EQ(zeptal::TaskExitCode(again.returned), -1);  // the running one, not FIRST's 21
  ExpectOneTaskThatQuits(again, 22);
}

// A task that ends itself from its own stack: the call that ended it goes on, then the stack
// unwinds where it next gives way. It does not wait on as the task current after it (the
// host's), which would take the host's messages and never end.
TEST_F(StartedTaskIdentityTest, ATaskEndedFromItsOwnStackUnwindsWhereItNextGivesWay) {
  std::vector<std::string> log;
  auto name = [] {
    const char* n = zeptal::GetTaskName(GetCurrentTask());
    return std::string(n ? n : "?");
  };
  HWND host_w = Make(WS_POPUP, 0, {0, 0, 10, 10}, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_USER) log.push_back("host window got its message in " + name());
    return false;
  });
  struct Guard {
    std::vector<std::string>* log;
    ~Guard() { log->push_back("SELF stack unwound"); }
  };
  // Ends itself from a message handler, or from its main before it ever waited.
  for (bool from_handler : {true, false}) {
    SCOPED_TRACE(from_handler ? "from a handler" : "from its main");
    log.clear();
    HWND w = 0;
    HTASK t = zeptal::StartTask("SELF", [&] {
      Guard guard{&log};
      auto end_self = [&] {
        BOOL ended = zeptal::System::Current()->EndTask(GetCurrentTask());
        log.push_back(std::string("EndTask answered ") + (ended ? "TRUE" : "FALSE"));
      };
      w = Make(WS_POPUP, 0, {0, 0, 10, 10}, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_USER) end_self();
        return false;
      });
      if (!from_handler) end_self();
      MSG m;
      while (GetMessage(&m, 0, 0, 0)) {
        log.push_back("SELF loop got a message in " + name());
        DispatchMessage(&m);
      }
      log.push_back("SELF loop ended");  // never: the wait unwinds
      return 3;
    });
    if (from_handler) {
      ASSERT_TRUE(IsWindow(w));
      PostMessage(w, WM_USER, 0, 0);
      zeptal::RunUntilIdle();
    }
    EXPECT_FALSE(IsTask(t));
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(zeptal::TaskExitCode(t), -1);  // ended, not returned
    PostMessage(host_w, WM_USER, 0, 0);
    zeptal::RunUntilIdle();
    std::vector<std::string> expected;
    if (from_handler) expected.push_back("SELF loop got a message in SELF");
    expected.insert(expected.end(), {"EndTask answered TRUE", "SELF stack unwound",
                                     "host window got its message in HOST"});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(GetCurrentTask(), system().HostTask());
  }
  DestroyWindow(host_w);
}

}  // namespace
