// Scope guards and the task switch for a scope.
#include <stdexcept>

#include "support/fresh_system.h"

namespace {

using zeptal::ScopeExit;
using zeptal::ScopeFail;
using zeptal::TaskSwitch;

// Each row runs both guards in one try block, so the counters are read only after the scope has
// ended, normally or by the exception.
TEST(ScopeGuardTest, ExitRunsAlwaysFailOnlyOnAnException) {
  // The rows cover all four pairs of throwing and dismissing. Dismissal wins over an exception:
  // the last row throws and still expects 0 and 0.
  struct Case {
    bool throws, dismiss;
    int exits, fails;  // how often each clean-up ran
  } cases[] = {
      {false, false, 1, 0},
      {true, false, 1, 1},
      {false, true, 0, 0},
      {true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "throws " << c.throws << ", dismissed " << c.dismiss);
    int exits = 0, fails = 0;
    try {
      ScopeExit on_exit([&] { ++exits; });
      ScopeFail on_fail([&] { ++fails; });
      if (c.dismiss) {
        on_exit.Dismiss();
        on_fail.Dismiss();
      }
      if (c.throws) throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(exits, c.exits);
    EXPECT_EQ(fails, c.fails);
  }
}

TEST(ScopeGuardTest, AFailGuardInADestructorDuringUnwindingSeesOnlyItsOwnScope) {
  int fails = 0;
  // A local class cannot capture the test's variables, so it holds a reference to the counter.
  struct Cleaner {
    int& fails;
    ~Cleaner() {
      // Runs while an exception is in flight, but its own scope ends normally.
      ScopeFail inner([this] { ++fails; });
    }
  };
  try {
    // Built inside the try, so the throw destroys it while unwinding. A guard that only asked
    // whether an exception is in flight would count here and leave fails at 1.
    Cleaner cleaner{fails};
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(fails, 0);
}

TEST(ScopeGuardTest, CleanUpRunsInReverseOrder) {
  std::string order;
  {
    // Locals are destroyed last made first, so second appends '2' before first appends '1'.
    ScopeExit first([&] { order += '1'; });
    ScopeExit second([&] { order += '2'; });
  }
  EXPECT_EQ(order, "21");
}

using TaskSwitchTest = zeptal::testing::FreshSystem;

TEST_F(TaskSwitchTest, SwitchesForTheScopeAndBack) {
  const HTASK host = system().HostTask();
  const HTASK a = system().CreateTask("A");
  {
    TaskSwitch in_a(a);
    EXPECT_TRUE(in_a.switched());
    EXPECT_EQ(in_a.previous(), host);
    EXPECT_EQ(GetCurrentTask(), a);
  }
  EXPECT_EQ(GetCurrentTask(), host);

  // Also when the scope is left by an exception.
  try {
    TaskSwitch in_a(a);
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(GetCurrentTask(), host);

  // No task: nothing changes.
  {
    // 0x7777 names no task here, so the guard has nothing to undo. The switch to a made inside the
    // scope must therefore outlive it.
    TaskSwitch nowhere(HTASK(0x7777));
    EXPECT_FALSE(nowhere.switched());
    EXPECT_EQ(GetCurrentTask(), host);
    ASSERT_TRUE(system().SwitchTask(a));
  }
  EXPECT_EQ(GetCurrentTask(), a);  // left as the scope made it
}

TEST_F(TaskSwitchTest, NestsAndFallsBackToTheHostWhenTheFormerTaskEnded) {
  const HTASK host = system().HostTask();
  const HTASK a = system().CreateTask("A");
  const HTASK b = system().CreateTask("B");
  ASSERT_TRUE(system().SwitchTask(a));
  {
    // The guard's former task is a, which is ended before the guard goes. It cannot return there
    // and must not stay in b, although b is still alive.
    TaskSwitch in_b(b);
    {
      TaskSwitch in_host(host);
      EXPECT_EQ(GetCurrentTask(), host);
    }
    EXPECT_EQ(GetCurrentTask(), b);
    ASSERT_TRUE(system().EndTask(a));
  }
  EXPECT_EQ(GetCurrentTask(), host);
  EXPECT_TRUE(IsTask(b));
}

}  // namespace
