// Registered window messages: one number per name for every task of the system.
#include <cstdint>
#include <string>

#include <zeptal/platform/user/registered_messages.h>

#include "support/fresh_system.h"

namespace {

using RegisteredMessagesTest = zeptal::testing::FreshSystem;

LPCSTR IntAtom(std::uintptr_t n) {
  return reinterpret_cast<LPCSTR>(n);
}

TEST_F(RegisteredMessagesTest, MessageNumbersAreSharedByNameInAnyCaseAndTask) {
  const UINT tab = RegisterWindowMessage("TABDIALOG");
  EXPECT_EQ(tab, 0xC000);  // the first string atom of a fresh system
  EXPECT_EQ(RegisterWindowMessage("tabDialog"), tab);
  const UINT drop = RegisterWindowMessage("QOR_ASK_DROP");
  EXPECT_GE(drop, 0xC000);
  EXPECT_NE(drop, tab);
  // Case follows the ANSI code page: A/O/U with diaeresis.
  const UINT umlauts = RegisterWindowMessage("\xC4\xD6\xDC");
  EXPECT_EQ(RegisterWindowMessage("\xE4\xF6\xFC"), umlauts);
  EXPECT_NE(umlauts, tab);

  HTASK client = system().CreateTask("CLIENT");
  ASSERT_NE(client, nullptr);
  ASSERT_EQ(system().SwitchTask(client), TRUE);
  EXPECT_EQ(RegisterWindowMessage("TabDialog"), tab);
  EXPECT_EQ(GlobalFindAtom("qor_ask_drop"), drop);
}

TEST_F(RegisteredMessagesTest, UnusableNamesGiveZero) {
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0);
  EXPECT_EQ(RegisterWindowMessage(""), 0);
  // Integer atoms would fall among the system's own message numbers.
  EXPECT_EQ(RegisterWindowMessage("#12"), 0);
  EXPECT_EQ(RegisterWindowMessage(IntAtom(12)), 0);
  EXPECT_EQ(RegisterWindowMessage(std::string(256, 'x').c_str()), 0);
  EXPECT_GE(RegisterWindowMessage(std::string(255, 'x').c_str()), 0xC000);
}

TEST_F(RegisteredMessagesTest, MessagesKeepTheirNumbersWhateverTheAtomTableIsAsked) {
  const UINT m = RegisterWindowMessage("TABDIALOG");
  EXPECT_EQ(GlobalAddAtom("tabdialog"), m);
  EXPECT_EQ(GlobalDeleteAtom(static_cast<ATOM>(m)), 0);
  EXPECT_EQ(GlobalDeleteAtom(static_cast<ATOM>(m)), 0);
  EXPECT_EQ(GlobalFindAtom("TABDIALOG"), m);
  EXPECT_EQ(RegisterWindowMessage("TABDIALOG"), m);
}

}  // namespace
