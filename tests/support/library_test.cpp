#include "support/library_test.h"

namespace zeptal::testing {

void LibraryTest::SetUp() {
  FreshSystem::SetUp();
  library_ = LoadLibrary("ZEPTAL.DLL");
  ASSERT_GE(library_, HINSTANCE(32));
  client_ = system().CreateTask("CLIENT");
  ASSERT_TRUE(system().SwitchTask(client_));
  INITZEPTAL();
  // The library stays loaded and joined to the end of every test; the system frees it.
  RecordLiveObjects();
}

}  // namespace zeptal::testing
