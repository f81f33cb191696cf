// Memory running out inside USER's calls: each allocation of a call fails in turn, and the
// call answers its failure value, leaves nothing behind and USER works on.
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>

#include "support/failing_new.h"
#include "support/failing_new_impl.h"
#include "support/fresh_system.h"

namespace {

using zeptal::testing::FailEachNew;
using zeptal::testing::FailNthNew;

class UserBoundaryTest : public zeptal::testing::FreshSystem {
 protected:
  void TearDown() override {
    FailNthNew(0);
    FreshSystem::TearDown();
  }
};

TEST_F(UserBoundaryTest, CursorsAndColoursBeforeTheirStateExists) {
  // The first call of each makes USER's state for the system.
  HCURSOR arrow = 0;
  FailEachNew([&] { arrow = LoadCursor(0, IDC_ARROW); },
              [&](bool failed) {
                if (failed) {
                  EXPECT_FALSE(arrow);
                }
              });
  ASSERT_TRUE(arrow);
  EXPECT_EQ(LoadCursor(0, IDC_ARROW), arrow);
  HCURSOR wait = 0;
  FailEachNew([&] { wait = LoadCursor(0, IDC_WAIT); },
              [&](bool failed) {
                if (failed) {
                  EXPECT_FALSE(wait);
                }
              });
  ASSERT_TRUE(wait);
  EXPECT_NE(wait, arrow);
  EXPECT_EQ(SetCursor(wait), HCURSOR{});
  EXPECT_EQ(GetCursor(), wait);

  COLORREF color = 0;
  FailEachNew([&] { color = GetSysColor(COLOR_HIGHLIGHT); },
              [&](bool) { EXPECT_EQ(color, RGB(0, 0, 128)); });  // the default either way
  const std::int16_t index = COLOR_WINDOW;
  const COLORREF yellow = RGB(255, 255, 0);
  SetSysColors(1, &index, &yellow);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), yellow);
}

TEST_F(UserBoundaryTest, ScreenContextsAreReleasedOrNeverHandedOut) {
  // USER's state first: making it paints the desktop, which without memory is left unpainted
  // while the state is still made.
  HWND desktop = 0;
  FailEachNew([&] { desktop = GetDesktopWindow(); }, [](bool) {});
  ASSERT_TRUE(desktop);
  HDC dc = 0;
  FailEachNew([&] { dc = GetDC(0); },
              [&](bool failed) {
                if (!failed) return;
                EXPECT_FALSE(dc);
              });
  ASSERT_TRUE(dc);
  EXPECT_EQ(ReleaseDC(0, dc), 1);
  EXPECT_EQ(ReleaseDC(0, dc), 0);
}

}  // namespace
