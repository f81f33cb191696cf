// MessageBox: its buttons, default button, layout, icon, what it disables while it shows,
// what Escape answers and when it cannot be shown.
#include <zeptal/platform/user.h>

#include "message_trace.h"

namespace {

using MessageBoxTest = zeptal::testing::UserTest;

constexpr char kCaption[] = "Box under test";

TEST_F(MessageBoxTest, ZeroWhenItCannotBeShown) {
  HWND gone = Make(WS_POPUP, 0, {0, 0, 10, 10});
  DestroyWindow(gone);
  UINT windows = zeptal::LiveWindowCount();
  DWORD beeps = MessageBeepCount();
  EXPECT_EQ(MessageBox(gone, "Owner gone", kCaption, MB_OK), 0);
  EXPECT_EQ(MessageBox(0, "No such buttons", kCaption, 6), 0);
  EXPECT_EQ(MessageBox(0, "No such buttons", kCaption, MB_TYPEMASK | MB_ICONHAND), 0);
  EXPECT_EQ(zeptal::LiveWindowCount(), windows);
  EXPECT_EQ(MessageBeepCount(), beeps);

  system_.reset();
  EXPECT_EQ(MessageBox(0, "No system", kCaption, MB_OK), 0);
}

}  // namespace
