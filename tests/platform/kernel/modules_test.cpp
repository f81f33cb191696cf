/*
 * Registers a small module image in the test program and drives the library and resource calls
 * against it. Loading runs the image's load routine, which sets up a heap in the data segment, and
 * the last FreeLibrary or the end of the system runs its exit routine. Both routines count their
 * calls in globals, which the fixture clears before each test. Resources are looked up by type
 * together with a number or a name.
 */
#include <cstring>

#include "support/fresh_system.h"

namespace {

int g_loads = 0, g_exits = 0;
bool g_fail_load = false;

// Returning 0 makes LoadLibrary fail. The result of LocalInit is passed on, so a heap that cannot
// be made fails the load just as g_fail_load does.
std::int16_t TestLoad(HINSTANCE, WORD segment, WORD heap, LPCSTR) {
  ++g_loads;
  if (g_fail_load) return 0;
  return LocalInit(HGLOBAL(segment), 0, heap);
}
std::int16_t TestExit(std::int16_t) {
  return static_cast<std::int16_t>(++g_exits);
}

const BYTE kCursorBytes[4] = {1, 2, 3, 4};
// Sizes are given apart from the data: the 12 bytes of "Hello, world" leave out its final zero.
// The last row is found by its name, and its number 0 must not match a lookup.
const zeptal::ResourceEntry kResources[] = {
    {RT_STRING, 100, "Hello, world", 12},
    {RT_STRING, 101, "", 0},
    {RT_GROUP_CURSOR, 7, kCursorBytes, sizeof kCursorBytes},
    {RT_BITMAP, 0, kCursorBytes, 2, "Named"},
};
// The final 4 equals the number of rows in kResources; keep the two in step.
const zeptal::ModuleImage kImage = {"TESTMOD", 512, TestLoad, TestExit, kResources, 4};
// The comma expression registers the image during static initialization, before a test can ask for
// it, and yields true.
const bool kRegistered = (zeptal::RegisterModuleImage(&kImage), true);

class ModulesTest : public zeptal::testing::FreshSystem {
 protected:
  void SetUp() override {
    g_loads = g_exits = 0;
    g_fail_load = false;
    FreshSystem::SetUp();
  }
};

TEST_F(ModulesTest, LoadedOnceAndUnloadedWithTheLastUser) {
  ASSERT_TRUE(kRegistered);
  HINSTANCE a = LoadLibrary("TESTMOD.DLL");
  ASSERT_GE(a, HINSTANCE(32));
  // Directory, extension and letter case do not matter: this finds the loaded module and raises
  // its use count to 2, so two frees are needed below.
  EXPECT_EQ(LoadLibrary("c:\\windows\\system\\testmod.dll"), a);
  EXPECT_EQ(g_loads, 1);
  EXPECT_EQ(GetModuleUsage(a), 2);
  EXPECT_EQ(GetModuleHandle("TestMod"), a);
  char name[32];
  EXPECT_GT(GetModuleFileName(a, name, sizeof name), 0);
  EXPECT_STREQ(name, "TESTMOD.DLL");
  FreeLibrary(a);
  EXPECT_EQ(g_exits, 0);
  FreeLibrary(a);
  EXPECT_EQ(g_exits, 1);
  EXPECT_EQ(GetModuleHandle("TESTMOD"), nullptr);
  EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
}

TEST_F(ModulesTest, UnknownModuleAndFailedStartUp) {
  EXPECT_EQ(LoadLibrary("NOSUCH.DLL"), HINSTANCE(2));
  g_fail_load = true;
  EXPECT_EQ(LoadLibrary("TESTMOD"), HINSTANCE(20));
  EXPECT_EQ(g_exits, 0);  // a module that never started is not asked to exit
  EXPECT_EQ(GetModuleHandle("TESTMOD"), nullptr);
  g_fail_load = false;
  // The second allocation is the one LocalInit needs, so TestLoad returns 0. The data segment
  // already made must be released again.
  system().FailGlobalAlloc(2);  // the data segment comes first, then its heap
  EXPECT_EQ(LoadLibrary("TESTMOD"), HINSTANCE(20));
  EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
}

TEST_F(ModulesTest, ResourcesByNumber) {
  HINSTANCE m = LoadLibrary("TESTMOD");
  HRSRC r = FindResource(m, MAKEINTRESOURCE(7), MAKEINTRESOURCE(RT_GROUP_CURSOR));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(FindResource(m, MAKEINTRESOURCE(7), MAKEINTRESOURCE(RT_GROUP_CURSOR)), r);
  EXPECT_EQ(SizeofResource(m, r), 4u);
  HGLOBAL data = LoadResource(m, r);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::memcmp(LockResource(data), kCursorBytes, 4), 0);
  FreeResource(data);
  EXPECT_EQ(FindResource(m, MAKEINTRESOURCE(8), MAKEINTRESOURCE(RT_GROUP_CURSOR)), nullptr);
  // The name exists, but only as a bitmap; the type must match too.
  EXPECT_EQ(FindResource(m, "NAMED", MAKEINTRESOURCE(RT_CURSOR)), nullptr);
  FreeLibrary(m);
}

TEST_F(ModulesTest, ResourcesByNameAndByNumberInText) {
  HINSTANCE m = LoadLibrary("TESTMOD");
  HRSRC named = FindResource(m, "NAMED", MAKEINTRESOURCE(RT_BITMAP));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(FindResource(m, "named", MAKEINTRESOURCE(RT_BITMAP)), named) << "any case";
  EXPECT_EQ(SizeofResource(m, named), 2u);
  EXPECT_EQ(FindResource(m, "#7", MAKEINTRESOURCE(RT_GROUP_CURSOR)),
            FindResource(m, MAKEINTRESOURCE(7), MAKEINTRESOURCE(RT_GROUP_CURSOR)));
  EXPECT_EQ(FindResource(m, MAKEINTRESOURCE(0), MAKEINTRESOURCE(RT_BITMAP)), nullptr)
      << "a named resource has no number";
  // Group cursor 7 exists, so reading "#7x" as 7 would find it. 99999 does not fit in 16 bits.
  for (const char* bad : {"#", "#7x", "#99999", "Unnamed", ""})
    EXPECT_EQ(FindResource(m, bad, MAKEINTRESOURCE(RT_GROUP_CURSOR)), nullptr) << bad;
  EXPECT_EQ(FindResource(m, nullptr, MAKEINTRESOURCE(RT_BITMAP)), nullptr);
  FreeLibrary(m);
}

TEST_F(ModulesTest, SystemEndCallsTheExitRoutine) {
  LoadLibrary("TESTMOD");
  // The module is still loaded here, so ending the system has to run the exit routine.
  system_.reset();
  EXPECT_EQ(g_exits, 1);
}

}  // namespace
