// Scroll bars: the SCROLLBAR control and a window's own bars, their ranges and positions, their
// look on both displays, and the mouse and keys that scroll with them.
#include <string>
#include <vector>

#include "control_fixture.h"

namespace zeptal::testing {
namespace {

// What the bars told their owner: "V LINEDOWN 0 ctl" (V or H, the code, the position, and
// whether the control's handle came with it).
std::vector<std::string>& Scrolls() {
  static std::vector<std::string> log;
  return log;
}

const char* CodeText(WPARAM code) {
  static const char* const names[] = {"LINEUP",   "LINEDOWN",      "PAGEUP",
                                      "PAGEDOWN", "THUMBPOSITION", "THUMBTRACK",
                                      "TOP",      "BOTTOM",        "ENDSCROLL"};
  return code < 9 ? names[code] : "?";
}

// An owner that moves the thumb as a program does: a line is 1, a page 5.
void FollowScroll(HWND bar_window, std::int16_t bar, WPARAM code, std::int16_t pos) {
  std::int16_t now = GetScrollPos(bar_window, bar);
  switch (code) {
    case SB_LINEUP:
      now = static_cast<std::int16_t>(now - 1);
      break;
    case SB_LINEDOWN:
      now = static_cast<std::int16_t>(now + 1);
      break;
    case SB_PAGEUP:
      now = static_cast<std::int16_t>(now - 5);
      break;
    case SB_PAGEDOWN:
      now = static_cast<std::int16_t>(now + 5);
      break;
    case SB_THUMBPOSITION:
    case SB_TOP:
    case SB_BOTTOM:
      now = pos;
      break;
    default:
      return;
  }
  SetScrollPos(bar_window, bar, now, TRUE);
}

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
    auto pos = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
    HWND ctl(HIWORD(static_cast<DWORD>(lParam)));
    Scrolls().push_back(std::string(msg == WM_VSCROLL ? "V " : "H ") + CodeText(wParam) + " " +
                        std::to_string(pos) + (ctl ? " ctl" : ""));
    if (ctl) {
      FollowScroll(ctl, SB_CTL, wParam, pos);
    } else {
      FollowScroll(hwnd, msg == WM_VSCROLL ? SB_VERT : SB_HORZ, wParam, pos);
    }
    return 0;
  }
  if (msg == WM_DESTROY && GetParent(hwnd) == 0) PostQuitMessage(0);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

std::vector<std::string> TakeScrolls() {
  std::vector<std::string> out = std::move(Scrolls());
  Scrolls().clear();
  return out;
}

class ScrollBarTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Scrolls().clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "ScrollOwner";
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  void TearDown() override {
    if (IsWindow(owner_)) DestroyWindow(owner_);
    RunUntilIdle();
    Scrolls().clear();
    ControlTest::TearDown();
  }
  // The owner at (320, 0) - (620, 200) with a vertical bar control at (10, 10), 17 x 100,
  // range 0 to 10.
  void MakeOwner(DWORD style = WS_POPUP | WS_VISIBLE) {
    owner_ = CreateWindow("ScrollOwner", "", style, 320, 0, 300, 200, 0, 0, 0, nullptr);
    ASSERT_TRUE(owner_);
    bar_ = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_VERT, 10, 10, 17,
                        100, owner_, HANDLE(7), 0, nullptr);
    ASSERT_TRUE(bar_);
    SetScrollRange(bar_, SB_CTL, 0, 10, FALSE);
    RunUntilIdle();
  }
  // A point of the bar control on the screen.
  POINT OnBar(std::int16_t x, std::int16_t y) const {
    POINT p{x, y};
    ClientToScreen(bar_, &p);
    return p;
  }
  static void Press(POINT p) {
    InjectMouseMove(p);
    InjectMouseButton(VK_LBUTTON, TRUE);
  }
  static void Release() { InjectMouseButton(VK_LBUTTON, FALSE); }

  HWND owner_ = 0;
  HWND bar_ = 0;
};

// Ranges and positions: the position stays inside the range; each setter answers what was
// there before; a control starts with an empty range, a window's bar with 0 to 100.
TEST_P(ScrollBarTest, RangesAndPositions) {
  MakeOwner(WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
  std::int16_t lo = -1, hi = -1;
  GetScrollRange(owner_, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  HWND fresh =
      CreateWindow("SCROLLBAR", "", WS_CHILD | SBS_HORZ, 0, 150, 100, 17, owner_, 0, 0, nullptr);
  GetScrollRange(fresh, SB_CTL, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
  struct Case {
    HWND hwnd;
    std::int16_t bar, set, before, after;
  } cases[] = {
      {bar_, SB_CTL, 4, 0, 4},      {bar_, SB_CTL, 11, 4, 10},      {bar_, SB_CTL, -3, 10, 0},
      {owner_, SB_VERT, 60, 0, 60}, {owner_, SB_HORZ, 200, 0, 100}, {owner_, SB_VERT, 30, 60, 30},
      {fresh, SB_CTL, 5, 0, 0},     {owner_, SB_CTL, 5, 0, 0},  // no such bar
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetScrollPos(c.hwnd, c.bar, c.set, TRUE), c.before) << c.set;
    EXPECT_EQ(GetScrollPos(c.hwnd, c.bar), c.after) << c.set;
  }
  // A narrower range takes the position with it.
  SetScrollRange(owner_, SB_VERT, 0, 20, TRUE);
  EXPECT_EQ(GetScrollPos(owner_, SB_VERT), 20);
  DestroyWindow(fresh);
}

// A window's bar takes its room from the client area; an empty range takes the bar away and
// gives the room back, a range brings it again; ShowScrollBar does the same by hand.
TEST_P(ScrollBarTest, AWindowsBarComesAndGoesWithItsRange) {
  MakeOwner(WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL);
  auto width = [&] {
    RECT r{};
    GetClientRect(owner_, &r);
    return r.right;
  };
  EXPECT_EQ(width(), 300 - 2 - 17);
  EXPECT_EQ(SendMessage(owner_, WM_NCHITTEST, 0, MAKELPARAM(320 + 290, 100)), HTVSCROLL);
  SetScrollRange(owner_, SB_VERT, 0, 0, TRUE);
  EXPECT_EQ(width(), 298);
  EXPECT_FALSE(GetWindowLong(owner_, GWL_STYLE) & WS_VSCROLL);
  SetScrollRange(owner_, SB_VERT, 0, 5, TRUE);
  EXPECT_EQ(width(), 281);
  ShowScrollBar(owner_, SB_VERT, FALSE);
  EXPECT_EQ(width(), 298);
  ShowScrollBar(owner_, SB_VERT, TRUE);
  EXPECT_EQ(width(), 281);
}

// The control's look: the arrow boxes at the ends with black arrows, the thumb at the
// position, the shaft in the scroll bar colour; the thumb moves with the position.
TEST_P(ScrollBarTest, TheControlsLook) {
  MakeOwner();
  // '#' black, 'w' white, 'f' the face grey, 's' the shadow grey.
  const Lines top = {
      "#################",  // 0: the up arrow's outline
      "#wwwwwwwwwwwwwws#",  // 1: the light edge, two pixels of shadow at the right
      "#wffffffffffffss#", "#wffffffffffffss#", "#wffffffffffffss#", "#wffffffffffffss#",
      "#wffffff#fffffss#",  // 6: the arrow's point
      "#wfffff###ffffss#", "#wffff#####fffss#", "#wfff#######ffss#", "#wffffffffffffss#",
      "#wffffffffffffss#", "#wffffffffffffss#", "#wffffffffffffss#",
      "#wssssssssssssss#",  // 14: the shadow at the bottom
      "#sssssssssssssss#",
  };
  Lines got = Picture(bar_, 16);
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], i < top.size() ? top[i] : "") << i;
  // The thumb of position 0 shares its top line with the arrow's bottom line; the shaft below
  // it is the scroll bar grey between two black lines. At 10 the thumb meets the down arrow.
  const std::string line = "#################", shaft = "#fffffffffffffff#",
                    thumb = "#wffffffffffffss#";
  EXPECT_EQ(Row(bar_, 16), line);
  EXPECT_EQ(Row(bar_, 20), thumb);
  EXPECT_EQ(Row(bar_, 40), shaft);
  SetScrollPos(bar_, SB_CTL, 10, TRUE);
  EXPECT_EQ(Row(bar_, 20), shaft);
  EXPECT_EQ(Row(bar_, 70), thumb);
  EXPECT_EQ(Row(bar_, 83), line);
  DumpOnFailure("look");
}

// Pressing an arrow scrolls a line, a page area a page, each ended with SB_ENDSCROLL; the
// thumb dragged reports where it is and where it was let go; the keys scroll too.
TEST_P(ScrollBarTest, TheMouseAndKeysScrollTheControl) {
  MakeOwner();
  auto click = [&](std::int16_t y) {
    Press(OnBar(8, y));
    Release();
    RunUntilIdle();
  };
  click(90);  // the down arrow
  click(5);   // the up arrow
  click(80);  // the page below the thumb
  EXPECT_EQ(TakeScrolls(), (Lines{"V LINEDOWN 0 ctl", "V ENDSCROLL 0 ctl", "V LINEUP 0 ctl",
                                  "V ENDSCROLL 0 ctl", "V PAGEDOWN 0 ctl", "V ENDSCROLL 0 ctl"}));
  EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 5);
  EXPECT_EQ(GetFocus(), bar_);  // a tab stop takes the focus when pressed
  // The thumb of position 5 lies from 16 + 25 = 41 to 58; dragged by 20 pixels of the 51 it can
  // travel, it stands for 5 + 20 * 10 / 51 = 9 (rounded).
  Press(OnBar(8, 45));
  InjectMouseMove(OnBar(8, 65));
  Release();
  RunUntilIdle();
  EXPECT_EQ(TakeScrolls(),
            (Lines{"V THUMBTRACK 9 ctl", "V THUMBPOSITION 9 ctl", "V ENDSCROLL 0 ctl"}));
  EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 9);
  EXPECT_EQ(GetCapture(), HWND(0));
  for (UINT vk : {VK_UP, VK_NEXT, VK_HOME, VK_END}) InjectKeyPress(vk);
  RunUntilIdle();
  EXPECT_EQ(TakeScrolls(),
            (Lines{"V LINEUP 0 ctl", "V ENDSCROLL 0 ctl", "V PAGEDOWN 0 ctl", "V ENDSCROLL 0 ctl",
                   "V TOP 0 ctl", "V ENDSCROLL 0 ctl", "V BOTTOM 10 ctl", "V ENDSCROLL 0 ctl"}));
  EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 10);
  // A disabled bar takes no presses.
  EnableWindow(bar_, FALSE);
  click(90);
  EXPECT_TRUE(TakeScrolls().empty());
}

// A window's own bar is pressed through its non-client area and tells the window itself.
TEST_P(ScrollBarTest, AWindowsOwnBarTellsTheWindow) {
  MakeOwner(WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL);
  SetScrollRange(owner_, SB_VERT, 0, 10, TRUE);
  RECT win{};
  GetWindowRect(owner_, &win);
  RECT client{};
  GetClientRect(owner_, &client);
  POINT corner{0, 0};
  ClientToScreen(owner_, &corner);
  std::int16_t vx = static_cast<std::int16_t>(corner.x + client.right + 8);
  std::int16_t down_arrow = static_cast<std::int16_t>(corner.y + client.bottom - 5);
  Press(POINT{vx, down_arrow});
  Release();
  std::int16_t hx = static_cast<std::int16_t>(corner.x + client.right - 5);
  std::int16_t hy = static_cast<std::int16_t>(corner.y + client.bottom + 8);
  Press(POINT{hx, hy});
  Release();
  RunUntilIdle();
  EXPECT_EQ(TakeScrolls(),
            (Lines{"V LINEDOWN 0", "V ENDSCROLL 0", "H LINEDOWN 0", "H ENDSCROLL 0"}));
  EXPECT_EQ(GetScrollPos(owner_, SB_VERT), 1);
  EXPECT_EQ(GetScrollPos(owner_, SB_HORZ), 1);
  // The bar shows in the frame: its outline on the window's border, the thumb moved down.
  HDC dc = GetWindowDC(owner_);
  std::int16_t bx = static_cast<std::int16_t>(client.right + 1);  // the bar's outline column
  EXPECT_EQ(GetPixel(dc, bx, 120), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, static_cast<std::int16_t>(bx + 8), 120),
            GetSysColor(COLOR_SCROLLBAR));  // the shaft
  ReleaseDC(owner_, dc);
  DumpOnFailure("window-bars");
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(ScrollBarTest);

// Holding the button down on an arrow repeats the scroll on a timer: first after a pause,
// then quickly, and only while the mouse stays on the arrow.
class ScrollRepeatTest : public FreshSystem {};

TEST_F(ScrollRepeatTest, HoldingAnArrowRepeats) {
  Scrolls().clear();
  HWND bar = 0;
  HTASK task = StartTask("APP", [&] {
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "ScrollOwner";
    RegisterClass(&wc);
    HWND owner =
        CreateWindow("ScrollOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, 0, 0, 0, nullptr);
    bar = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17, 100, owner, 0,
                       0, nullptr);
    SetScrollRange(bar, SB_CTL, 0, 50, FALSE);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    return 0;
  });
  RunUntilIdle();
  ASSERT_TRUE(IsWindow(bar));
  InjectMouseMove(POINT{8, 95});
  InjectMouseButton(VK_LBUTTON, TRUE);
  RunUntilIdle();
  EXPECT_EQ(TakeScrolls(), (Lines{"V LINEDOWN 0 ctl"}));
  AdvanceClock(399);
  EXPECT_TRUE(TakeScrolls().empty());
  AdvanceClock(1);
  EXPECT_EQ(TakeScrolls(), (Lines{"V LINEDOWN 0 ctl"}));
  AdvanceClock(300);
  EXPECT_EQ(TakeScrolls().size(), 3u);
  // Off the arrow nothing repeats; back on it, it goes on.
  InjectMouseMove(POINT{8, 50});
  RunUntilIdle();
  AdvanceClock(300);
  EXPECT_TRUE(TakeScrolls().empty());
  InjectMouseMove(POINT{8, 95});
  RunUntilIdle();
  AdvanceClock(100);
  EXPECT_EQ(TakeScrolls(), (Lines{"V LINEDOWN 0 ctl"}));
  InjectMouseButton(VK_LBUTTON, FALSE);
  RunUntilIdle();
  EXPECT_EQ(TakeScrolls(), (Lines{"V ENDSCROLL 0 ctl"}));
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 6);
  PostMessage(GetParent(bar), WM_CLOSE, 0, 0);
  RunUntilIdle();
  EXPECT_EQ(TaskExitCode(task), 0);
}

}  // namespace
}  // namespace zeptal::testing
