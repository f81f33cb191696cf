/*
 * Checks that each task has its own resource module, heap and extensions, and that ending a task
 * or a system clears away what it held. Allocation works on the current task, so the tests switch
 * tasks before they allocate for another. The last two tests build their own systems, because only
 * one may exist at a time.
 */
#include <vector>

#include "support/fresh_system.h"

namespace {

using TasksTest = zeptal::testing::FreshSystem;

TEST_F(TasksTest, HostTaskIsCurrentAtStart) {
  EXPECT_EQ(GetCurrentTask(), system().HostTask());
  EXPECT_EQ(GetNumTasks(), 1);
  EXPECT_STREQ(zeptal::GetTaskName(GetCurrentTask()), "HOST");
}

TEST_F(TasksTest, EachTaskHasItsOwnStateAndHeap) {
  HTASK a = system().CreateTask("ALPHA");
  HTASK b = system().CreateTask("BETA");
  ASSERT_TRUE(system().SwitchTask(a));
  zeptal::SetTaskResourceModule(a, HINSTANCE(0x1234));
  // TaskAlloc takes no task: the block counts for ALPHA because ALPHA is current.
  void* pa = zeptal::TaskAlloc(10);
  ASSERT_TRUE(system().SwitchTask(b));
  EXPECT_EQ(GetCurrentTask(), b);
  EXPECT_EQ(zeptal::GetTaskResourceModule(b), nullptr);
  EXPECT_EQ(zeptal::GetTaskResourceModule(a), HINSTANCE(0x1234));
  EXPECT_EQ(system().LiveTaskBlocks(a), 1u);
  EXPECT_EQ(system().LiveTaskBlocks(b), 0u);
  system().SwitchTask(a);
  zeptal::TaskFree(pa);
  EXPECT_EQ(system().LiveTaskBlocks(a), 0u);
  EXPECT_FALSE(system().SwitchTask(HTASK(0x7777)));
}

TEST_F(TasksTest, NthTaskAllocationFails) {
  HTASK t = GetCurrentTask();
  // Only the second allocation from here fails; the third succeeds again.
  system().FailTaskAlloc(t, 2);
  void* a = zeptal::TaskAlloc(4);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(zeptal::TaskAlloc(4), nullptr);
  void* c = zeptal::TaskAlloc(4);
  EXPECT_NE(c, nullptr);
  zeptal::TaskFree(a);
  zeptal::TaskFree(c);
  zeptal::TaskFree(nullptr);
}

struct Heap {
  int allocs = 0, frees = 0;
};

TEST_F(TasksTest, ClientInstalledAllocatorIsUsed) {
  Heap heap;
  HTASK t = system().CreateTask("APP");
  // The lambdas capture nothing, so the counters reach them through the context pointer given
  // last.
  ASSERT_TRUE(zeptal::SetTaskAllocator(
      t,
      [](void* c, WORD n) -> void* {
        ++static_cast<Heap*>(c)->allocs;
        return ::operator new(n);
      },
      [](void* c, void* p) {
        ++static_cast<Heap*>(c)->frees;
        ::operator delete(p);
      },
      &heap));
  system().SwitchTask(t);
  zeptal::TaskFree(zeptal::TaskAlloc(32));
  EXPECT_EQ(heap.allocs, 1);
  EXPECT_EQ(heap.frees, 1);
}

TEST_F(TasksTest, EndingATaskDestroysItsStorageWhileItIsCurrent) {
  // Static because a local class cannot use its function's automatic variables; cleared so that a
  // repeated run starts empty.
  static std::vector<HTASK> seen;
  seen.clear();
  HTASK t = system().CreateTask("APP");
  static const int key = 0;
  struct Probe {
    ~Probe() { seen.push_back(GetCurrentTask()); }
  };
  ASSERT_NE(zeptal::TaskExtension<Probe>(t, zeptal::Layer::kUser, &key), nullptr);
  EXPECT_EQ(zeptal::TaskExtension<Probe>(t, zeptal::Layer::kUser, &key),
            zeptal::TaskExtension<Probe>(t, zeptal::Layer::kUser, &key));
  EXPECT_TRUE(system().EndTask(t));
  ASSERT_EQ(seen.size(), 1u);
  // The task was never switched to, so EndTask itself must make it current for the destructor and
  // then bring the host back.
  EXPECT_EQ(seen[0], t);
  EXPECT_EQ(GetCurrentTask(), system().HostTask());
  EXPECT_FALSE(IsTask(t));
}

TEST(SystemLifetime, OnlyOneSystemAtATimeAndFreshStateEachTime) {
  {
    zeptal::System first;
    EXPECT_THROW(zeptal::System second, std::logic_error);
    // The rejected second system must leave the first one working.
    EXPECT_NE(GlobalAlloc(GHND, 10), nullptr);  // left for the system to clean up
  }
  EXPECT_EQ(zeptal::System::Current(), nullptr);
  zeptal::System again;
  EXPECT_EQ(again.LiveGlobalBlocks(), 0u);
}

TEST(SystemProfile, PathComesFromOptionsThenEnvironment) {
  ::setenv("ZEPTAL_PROFILE", "/tmp/zeptal-env.ini", 1);
  {
    zeptal::System s;
    EXPECT_EQ(s.ProfilePath(), "/tmp/zeptal-env.ini");
  }
  zeptal::SystemOptions o;
  o.profile_path = "/tmp/zeptal-opt.ini";
  // The variable is still set here, so the option must win over it.
  zeptal::System s(o);
  EXPECT_EQ(s.ProfilePath(), "/tmp/zeptal-opt.ini");
  ::unsetenv("ZEPTAL_PROFILE");
}

}  // namespace
