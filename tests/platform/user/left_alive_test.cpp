// The fixtures' check at the end of every test: whatever is left alive beyond the set-up is
// named with its kind and count, and a test may leave its objects to the system on purpose.
#include <functional>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>

#include "platform/user/message_trace.h"

namespace zeptal::testing {
namespace {

using LeftAliveTest = UserTest;

TEST_F(LeftAliveTest, EachKindLeftIsNamedWithHowManyAreLeft) {
  struct Case {
    const char* kind;
    // Makes what is left; returns what frees it again.
    std::function<std::function<void()>()> leave;
  };
  const std::vector<Case> cases = {
      {"windows left alive: 1",
       [this] {
         HWND w = Make(WS_POPUP, 0, {0, 0, 10, 10});
         return std::function<void()>([w] { DestroyWindow(w); });
       }},
      {"global blocks left alive: 1",
       [] {
         HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
         return std::function<void()>([block] { GlobalFree(block); });
       }},
      {"brushes left alive: 2",
       [] {
         HBRUSH a = CreateSolidBrush(RGB(1, 2, 3)), b = CreateSolidBrush(RGB(4, 5, 6));
         return std::function<void()>([a, b] {
           DeleteObject(a);
           DeleteObject(b);
         });
       }},
      {"device contexts left alive: 1",
       [] {
         HDC dc = CreateCompatibleDC(0);
         return std::function<void()>([dc] { DeleteDC(dc); });
       }},
      {"regions left alive: 1",
       [] {
         HRGN r = CreateRectRgn(0, 0, 4, 4);
         return std::function<void()>([r] { DeleteObject(r); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    LiveObjects live;
    live.Record();
    std::function<void()> free_again = c.leave();
    EXPECT_NONFATAL_FAILURE(live.ExpectNoneLeft(), c.kind);
    free_again();
    live.ExpectNoneLeft();
  }
}

TEST_F(LeftAliveTest, FreeingWhatLivedAtSetUpIsNoFault) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  LiveObjects live;
  live.Record();
  DeleteObject(brush);
  live.ExpectNoneLeft();
}

TEST_F(LeftAliveTest, ATestMayLeaveItsObjectsToTheSystem) {
  LeaveObjectsToSystem();
  EXPECT_TRUE(IsWindow(Make(WS_POPUP, 0, {0, 0, 10, 10})));
  EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 16), HGLOBAL(0));
  EXPECT_NE(CreateSolidBrush(RGB(1, 2, 3)), HBRUSH(0));
}

}  // namespace
}  // namespace zeptal::testing
