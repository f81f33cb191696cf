// Memory running out inside the kernel's calls: each allocation of a call fails in turn, and
// the call answers its failure value, leaves nothing behind and the system works on.
#include <dirent.h>
#include <filesystem>
#include <string>

#include "support/failing_new.h"
#include "support/failing_new_impl.h"
#include "support/fresh_system.h"

namespace {

using zeptal::testing::FailEachNew;
using zeptal::testing::FailNthNew;
using zeptal::testing::NewFailed;
using zeptal::testing::ReadFileBytes;

const BYTE kBytes[4] = {1, 2, 3, 4};
const zeptal::ResourceEntry kResources[] = {{RT_STRING, 100, "Hello", 5},
                                            {RT_GROUP_CURSOR, 7, kBytes, sizeof kBytes}};
const zeptal::ModuleImage kImage = {"BOUNDARY", 0, nullptr, nullptr, kResources, 2};
// The comma expression registers the image during static initialization, before a test can load
// it. The image and its resource array have static storage, so the pointer handed over stays good
// for the whole run.
const bool kRegistered = (zeptal::RegisterModuleImage(&kImage), true);

// The directory iterator holds a descriptor of its own while it counts, so the result is one too
// high each time. Only compare two results with each other.
int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

class BoundaryTest : public zeptal::testing::FreshSystem {
 protected:
  // A test may end with a failure still armed, as AtomsAddFindAndDelete does after its
  // FailNthNew(1). It is disarmed first so that the base class can allocate while it shuts down.
  void TearDown() override {
    FailNthNew(0);
    FreshSystem::TearDown();
  }
};

TEST_F(BoundaryTest, AtomsAddFindAndDelete) {
  ATOM atom = 0;
  // The first lambda makes the call and the second judges it. The result is captured by reference,
  // so after the loop it holds the answer of the last run, the one that succeeded, and the later
  // steps build on it.
  unsigned made = FailEachNew([&] { atom = GlobalAddAtom("Some Name"); },
                              [&](bool failed) {
                                if (failed) {
                                  EXPECT_EQ(atom, 0);
                                  EXPECT_EQ(GlobalFindAtom("some name"), 0);
                                }
                              });
  EXPECT_GT(made, 0u);
  // No number went astray on the way: the first string atom is the one made.
  EXPECT_EQ(atom, 0xC000);
  char name[32];
  EXPECT_EQ(GlobalGetAtomName(atom, name, sizeof name), 9u);
  EXPECT_STREQ(name, "Some Name");

  ATOM found = 0;
  FailEachNew([&] { found = GlobalFindAtom("SOME NAME"); },
              [&](bool failed) { EXPECT_EQ(found, failed ? 0 : atom); });

  // Starts at 1 so that the 0 expected after the loop can only come from the call.
  ATOM deleted = 1;
  FailEachNew([&] { deleted = GlobalDeleteAtom(atom); },
              [&](bool failed) {
                if (failed) {
                  EXPECT_EQ(deleted, atom);  // not deleted, and still there
                  EXPECT_EQ(GlobalFindAtom("Some Name"), atom);
                }
              });
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(GlobalFindAtom("Some Name"), 0);
  EXPECT_EQ(GlobalAddAtom("Other"), 0xC000);  // the freed number comes back once

  // A name is copied out without allocating.
  FailNthNew(1);
  EXPECT_EQ(GlobalGetAtomName(123, name, sizeof name), 4u);
  EXPECT_STREQ(name, "#123");
  EXPECT_EQ(GlobalGetAtomName(0xC000, name, sizeof name), 5u);
  // The first allocation was set to fail, so a flag still clear shows that neither lookup
  // allocated.
  EXPECT_FALSE(NewFailed());
}

TEST_F(BoundaryTest, ProfileCallsKeepTheFileAndAnswerTheDefault) {
  // Gives the file contents before any failure, so that a write broken off halfway would show as a
  // difference.
  ASSERT_TRUE(WriteProfileString("app", "count", "7"));
  const std::string before = ReadFileBytes(profile());
  BOOL written = FALSE;
  FailEachNew(
      [&] { written = WriteProfileString("app", "name", "value"); },
      [&](bool failed) {
        if (!failed) return;
        EXPECT_EQ(written, FALSE);
        EXPECT_EQ(ReadFileBytes(profile()), before);
        // Nothing is left beside the file.
        int files = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(scratch_.path()))
          ++files;
        // The one file is the profile itself; a temporary file left by a failed write would make
        // it two.
        EXPECT_EQ(files, 1);
      });
  EXPECT_EQ(written, TRUE);

  UINT count = 0;
  FailEachNew([&] { count = GetProfileInt("app", "count", 3); },
              [&](bool failed) { EXPECT_EQ(count, failed ? 3u : 7u); });
  char text[16];
  std::int16_t length = 0;
  FailEachNew([&] { length = GetProfileString("app", "name", "none", text, sizeof text); },
              [&](bool failed) {
                EXPECT_STREQ(text, failed ? "none" : "value");
                EXPECT_EQ(length, failed ? 4 : 5);
              });
  // A null key asks for the names of the section's keys, each ended by a zero byte and the list by
  // one more. On success the string comparison sees only the first, "count". On failure two zero
  // bytes are needed for an empty list, and since the buffer still holds "value" from the step
  // before, they must have been written.
  FailEachNew([&] { length = GetProfileString("app", nullptr, "", text, sizeof text); },
              [&](bool failed) {
                if (failed) {
                  EXPECT_EQ(length, 0);
                  EXPECT_EQ(text[0], '\0');
                  EXPECT_EQ(text[1], '\0');
                } else {
                  EXPECT_STREQ(text, "count");
                }
              });
}

TEST_F(BoundaryTest, GlobalAllocAndOpenFileLeaveNothingBehind) {
  HGLOBAL block = 0;
  FailEachNew([&] { block = GlobalAlloc(GMEM_MOVEABLE, 100); },
              [&](bool failed) {
                if (failed) {
                  EXPECT_FALSE(block);
                  EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
                }
              });
  ASSERT_TRUE(block);
  // GlobalFree answers a null handle on success.
  EXPECT_FALSE(GlobalFree(block));

  const std::string path = scratch_.File("f.bin");
  // Taken before the loop as the baseline. OpenFiles counts what the system has recorded, while
  // this counts what the process really holds, so a descriptor opened but never recorded still
  // shows up.
  const int descriptors = OpenDescriptors();
  HFILE file = HFILE_ERROR;
  OFSTRUCT of;
  FailEachNew([&] { file = OpenFile(path.c_str(), &of, OF_CREATE | OF_READWRITE); },
              [&](bool failed) {
                if (!failed) return;
                EXPECT_EQ(file, HFILE_ERROR);
                EXPECT_NE(of.nErrCode, 0);
                EXPECT_EQ(system().OpenFiles(), 0u);
                EXPECT_EQ(OpenDescriptors(), descriptors);
              });
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lwrite(file, "abc", 3), 3);
  EXPECT_EQ(_lclose(file), 0);
}

TEST_F(BoundaryTest, ModulesAndResources) {
  ASSERT_TRUE(kRegistered);
  HINSTANCE module = 0;
  FailEachNew([&] { module = LoadLibrary("BOUNDARY.DLL"); },
              [&](bool failed) {
                if (!failed) return;
                EXPECT_EQ(module, HINSTANCE(8));  // out of memory
                EXPECT_FALSE(GetModuleHandle("BOUNDARY"));
                EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
              });
  // Values below HINSTANCE_ERROR are error codes, such as the 8 above, so a real module compares
  // at or above it.
  ASSERT_GE(module, HINSTANCE_ERROR);

  HMODULE found = 0;
  FailEachNew([&] { found = GetModuleHandle("boundary.dll"); },
              [&](bool failed) { EXPECT_EQ(found, failed ? HMODULE{} : module); });
  char name[8];
  FailNthNew(1);
  // Eight bytes hold seven characters and the terminator, so the name is cut to "BOUNDAR".
  EXPECT_EQ(GetModuleFileName(module, name, sizeof name), 7);
  EXPECT_STREQ(name, "BOUNDAR");
  EXPECT_FALSE(NewFailed());
  FailNthNew(0);

  HRSRC resource = 0;
  FailEachNew(
      [&] { resource = FindResource(module, MAKEINTRESOURCE(100), MAKEINTRESOURCE(RT_STRING)); },
      [&](bool failed) {
        if (failed) {
          EXPECT_FALSE(resource);
        }
      });
  ASSERT_TRUE(resource);
  // Finding the same resource again must give the same handle, not a second one.
  EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(100), MAKEINTRESOURCE(RT_STRING)), resource);
  HGLOBAL data = 0;
  FailEachNew([&] { data = LoadResource(module, resource); },
              [&](bool failed) {
                if (failed) {
                  EXPECT_FALSE(data);
                }
              });
  ASSERT_TRUE(data);
  // The entry is five bytes long with no terminator counted, so the length is passed explicitly.
  EXPECT_EQ(std::string(static_cast<const char*>(LockResource(data)), 5), "Hello");
  FreeResource(data);
  // Only one load succeeded, so one free must unload the module. A reference kept by a failed load
  // would leave it findable below.
  FreeLibrary(module);
  EXPECT_FALSE(GetModuleHandle("BOUNDARY"));
}

TEST_F(BoundaryTest, TasksAndTheirStorage) {
  const UINT tasks = GetNumTasks();
  HTASK task = 0;
  FailEachNew([&] { task = system().CreateTask("A LONG NAME OF A TASK THAT ALLOCATES"); },
              [&](bool failed) {
                if (failed) {
                  EXPECT_FALSE(task);
                  EXPECT_EQ(GetNumTasks(), tasks);
                }
              });
  ASSERT_TRUE(task);
  BOOL renamed = FALSE;
  // Renaming is all or nothing: after a failure the old name must still be readable.
  FailEachNew([&] { renamed = zeptal::SetTaskName(task, "ANOTHER LONG NAME OF THE SAME TASK"); },
              [&](bool failed) {
                EXPECT_EQ(renamed, failed ? FALSE : TRUE);
                EXPECT_STREQ(zeptal::GetTaskName(task), failed
                                                            ? "A LONG NAME OF A TASK THAT ALLOCATES"
                                                            : "ANOTHER LONG NAME OF THE SAME TASK");
              });
  // Static, because the cleanup lambda captures nothing and could not reach a local counter.
  static int destroyed = 0;
  // Only the address matters: it identifies the extension when it is looked up.
  static const char key = 0;
  int object = 0;
  BOOL added = FALSE;
  FailEachNew(
      [&] {
        added = zeptal::AddTaskExtension(task, zeptal::Layer::kKernel, &key, &object,
                                         [](void*) { ++destroyed; });
      },
      [&](bool failed) {
        EXPECT_EQ(added, failed ? FALSE : TRUE);
        EXPECT_EQ(zeptal::FindTaskExtension(task, &key), failed ? nullptr : &object);
      });
  EXPECT_TRUE(system().EndTask(task));
  // Exactly one cleanup shows that the failed attempts neither left an entry behind nor ran the
  // cleanup themselves.
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
