#include "support/library_test.h"

namespace {

using zeptal::GetSharedData;
using LibraryLoadTest = zeptal::testing::FreshSystem;

TEST_F(LibraryLoadTest, LoadRegistersBothMessagesAndHandsOverTheModuleRecord) {
  HINSTANCE lib = LoadLibrary("ZEPTAL.DLL");
  ASSERT_GE(lib, HINSTANCE(32));
  const auto& shared = GetSharedData();
  EXPECT_GE(shared.tab_dialog_message, 0xC000);
  EXPECT_GE(shared.qor_ask_drop_message, 0xC000);
  EXPECT_NE(shared.tab_dialog_message, shared.qor_ask_drop_message);
  // Any task registering the same strings gets the same numbers.
  HTASK other = system().CreateTask("OTHER");
  system().SwitchTask(other);
  EXPECT_EQ(RegisterWindowMessage("tabdialog"), shared.tab_dialog_message);
  EXPECT_EQ(RegisterWindowMessage("QOR_ASK_DROP"), shared.qor_ask_drop_message);
  // The record's first field is the module handle.
  EXPECT_EQ(shared.extension_module.hModule, lib);
  EXPECT_EQ(zeptal::GetZeptalInstance(), lib);
  // The keyboard filter is in place for all tasks.
  EXPECT_NE(shared.keyboard_hook, 0u);
  FreeLibrary(lib);
}

TEST_F(LibraryLoadTest, LoadFailsWhenTheLocalHeapCannotBeMade) {
  system().FailGlobalAlloc(2);  // the data segment is made, its heap is not
  EXPECT_LT(LoadLibrary("ZEPTAL.DLL"), HINSTANCE_ERROR);
  EXPECT_EQ(GetSharedData().tab_dialog_message, 0);
  EXPECT_EQ(GetSharedData().qor_ask_drop_message, 0);
  EXPECT_EQ(GetModuleHandle("ZEPTAL"), nullptr);
  EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
  HINSTANCE later = LoadLibrary("ZEPTAL.DLL");
  EXPECT_GE(later, HINSTANCE_ERROR);  // a later load can still succeed
  FreeLibrary(later);
}

TEST_F(LibraryLoadTest, UnloadCallsWepAndAFreshLoadStartsClean) {
  HINSTANCE lib = LoadLibrary("ZEPTAL");
  INITDDSTRUCT();
  SETDDWORD(7);
  EXPECT_EQ(WEP(WEP_FREE_DLL), 1);
  FreeLibrary(lib);
  EXPECT_EQ(zeptal::GetZeptalInstance(), nullptr);
  HINSTANCE again = LoadLibrary("ZEPTAL");
  ASSERT_GE(again, HINSTANCE_ERROR);
  // A freshly loaded library finds its drag record zero-filled, points (0, 0) included.
  EXPECT_EQ(GETDDWORD(), 0);
  EXPECT_EQ(GETDDSTARTPOINT().x, 0);
  EXPECT_EQ(GETDDSTARTPOINT().y, 0);
  FreeLibrary(again);
}

using JoinTest = zeptal::testing::LibraryTest;

TEST_F(JoinTest, JoiningLinksTheLibraryIntoTheClientsChain) {
  EXPECT_EQ(AfxGetLinkLibraryCount(), 1);
  ASSERT_NE(AfxGetFirstLinkLibrary(), nullptr);
  EXPECT_EQ(AfxGetFirstLinkLibrary()->m_hModule, library_);
  CString january;
  EXPECT_TRUE(january.LoadString(10201));
  EXPECT_EQ(january, "January");
  CString saturday;
  saturday.LoadString(10226);
  EXPECT_EQ(saturday, "Saturday");
  // Each call links one more object; the objects live on the client's heap.
  INITZEPTAL();
  EXPECT_EQ(AfxGetLinkLibraryCount(), 2);
  EXPECT_GE(system().LiveTaskBlocks(client_), 2u);
}

TEST_F(JoinTest, OtherTasksDoNotSeeTheLibraryUntilTheyJoin) {
  HTASK other = system().CreateTask("OTHER");
  system().SwitchTask(other);
  CString s;
  EXPECT_FALSE(s.LoadString(10201));
  EXPECT_EQ(AfxGetLinkLibraryCount(), 0);
  INITZEPTAL();
  EXPECT_TRUE(s.LoadString(10201));
  // Ending the task releases its link object from its own heap.
  system().EndTask(other);
  EXPECT_EQ(system().LiveTaskBlocks(other), 0u);
}

TEST_F(JoinTest, MemoryEntryPointsUseTheClientsHeap) {
  DWORD before = system().LiveTaskBlocks(client_);
  void* p = zeptal::LibraryAlloc(100);
  EXPECT_EQ(system().LiveTaskBlocks(client_), before + 1);
  zeptal::LibraryFree(p);
  zeptal::LibraryFree(nullptr);
  EXPECT_EQ(system().LiveTaskBlocks(client_), before);
  system().FailTaskAlloc(client_, 1);
  EXPECT_THROW(zeptal::LibraryAlloc(10), CMemoryException);
  EXPECT_THROW(zeptal::LibraryAlloc(70000), CMemoryException);
  // A failed join raises the memory exception and links nothing.
  system().FailTaskAlloc(client_, 1);
  EXPECT_THROW(INITZEPTAL(), CMemoryException);
  EXPECT_EQ(AfxGetLinkLibraryCount(), 1);
}

}  // namespace
