// Hardware input on its road to the windows: hit testing, the cursor, activation by a click,
// mouse messages and double clicks, the capture, key messages and their key data, the key
// state, keyboard hooks, and input for other tasks.
#include <tuple>

#include "message_trace.h"

namespace {

using zeptal::testing::Lines;
using zeptal::testing::MessageTrace;
using zeptal::testing::Script;
using zeptal::testing::UserTest;

// The halves come back unsigned. A test that expects a negative coordinate casts the result to a
// signed 16-bit value first: 0xFFF8 is then -8.
WORD Low(LPARAM lp) {
  return LOWORD(static_cast<DWORD>(lp));
}
WORD High(LPARAM lp) {
  return HIWORD(static_cast<DWORD>(lp));
}

// Adds a second window class to the fixture, because double clicks depend on the class style. It
// shares ScriptedProc with the scripted windows, so its messages can be traced in the same way.
class InputTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = zeptal::testing::ScriptedProc;
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "DoubleClicks";
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  // Takes a rectangle by its corners and turns it into the position and size that CreateWindow
  // wants; {0, 0, 100, 100} gives a window 100 wide and 100 high.
  HWND MakeDoubleClicking(DWORD style, HWND parent, RECT r) {
    return CreateWindow("DoubleClicks", "", style, r.left, r.top,
                        static_cast<std::int16_t>(r.right - r.left),
                        static_cast<std::int16_t>(r.bottom - r.top), parent, 0, 0, nullptr);
  }
};

// The child's origin on the screen is (110, 120), the parent's (100, 100) plus (10, 20), so the
// click at (115, 125) is (5, 5) for the child. Window a is made last to hold the activation that
// the press must take away.
TEST_F(InputTest, AClickOnAChildOfAnInactiveWindow) {
  HWND b = Make(WS_POPUP | WS_VISIBLE, 0, {100, 100, 300, 300});
  HWND c = Make(WS_CHILD | WS_VISIBLE, b, {10, 20, 60, 50});
  HWND a = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 50, 50});
  ASSERT_EQ(GetActiveWindow(), a);
  MessageTrace trace;
  trace.Name(a, "a");
  trace.Name(b, "b");
  trace.Name(c, "c");
  zeptal::InjectClick(POINT{115, 125}, VK_LBUTTON);
  // A click is three inputs: the move to the point, the press and the release.
  EXPECT_EQ(zeptal::PendingInputCount(), 3u);
  EXPECT_TRUE(trace.Texts().empty());  // nothing happens until the task takes its input
  zeptal::RunUntilIdle();
  Lines expected = {
      // the move
      "c WM_NCHITTEST sent",
      "c WM_SETCURSOR sent",
      "b WM_SETCURSOR sent",  // DefWindowProc asks the parent first
      "c WM_MOUSEMOVE posted",
      // the press activates the window
      "c WM_NCHITTEST sent",
      "c WM_MOUSEACTIVATE sent",
      "b WM_MOUSEACTIVATE sent",
      "a WM_NCACTIVATE sent",
      "a WM_ACTIVATE sent",
      "b WM_QUERYNEWPALETTE sent",
      "b WM_WINDOWPOSCHANGING sent",
      "b WM_WINDOWPOSCHANGED sent",
      "b WM_NCACTIVATE sent",
      "b WM_ACTIVATE sent",
      "a WM_KILLFOCUS sent",
      "b WM_SETFOCUS sent",
      "c WM_SETCURSOR sent",
      "b WM_SETCURSOR sent",
      "c WM_LBUTTONDOWN posted",
      // the release
      "c WM_NCHITTEST sent",
      "c WM_SETCURSOR sent",
      "b WM_SETCURSOR sent",
      "c WM_LBUTTONUP posted",
  };
  EXPECT_EQ(trace.Texts(), expected);
  // The indexes below count lines of the expected list from zero: 0 to 3 belong to the move, 4 to
  // 18 to the press and 19 to 22 to the release. Adding or dropping a message shifts the ones
  // after it.
  const auto& e = trace.Entries();
  EXPECT_EQ(e[0].lParam, MAKELPARAM(115, 125));  // hit tests in screen coordinates
  EXPECT_EQ(e[1].wParam, c.Value());
  // WM_SETCURSOR carries the hit code in the low word and the mouse message that caused it in the
  // high word.
  EXPECT_EQ(e[1].lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(e[3].wParam, 0);
  EXPECT_EQ(e[3].lParam, MAKELPARAM(5, 5));  // in the client's coordinates
  EXPECT_EQ(e[5].wParam, b.Value());         // the top-level window
  EXPECT_EQ(e[5].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  // A click is told apart from an activation by program, which reports WA_ACTIVE.
  EXPECT_EQ(e[13].wParam, WA_CLICKACTIVE);
  EXPECT_EQ(e[16].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  EXPECT_EQ(e[18].wParam, MK_LBUTTON);
  EXPECT_EQ(e[18].lParam, MAKELPARAM(5, 5));
  // The button flags show the state after the event, so the release of the only button held
  // carries none.
  EXPECT_EQ(e[22].wParam, 0);
  EXPECT_EQ(zeptal::PendingInputCount(), 0u);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 115);
  EXPECT_EQ(p.y, 125);
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST_F(InputTest, TheCursorIsTheClassCursorOfTheWindowUnderTheMouse) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hCursor = LoadCursor(0, IDC_IBEAM);
  wc.lpszClassName = "Typing";
  ASSERT_NE(RegisterClass(&wc), 0);
  wc.hCursor = LoadCursor(0, IDC_CROSS);
  wc.lpszClassName = "Aiming";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND parent = CreateWindow("Aiming", "", WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 0, 0, 200, 200, 0,
                             0, 0, nullptr);
  HWND field = CreateWindow("Typing", "", WS_CHILD | WS_VISIBLE | WS_THICKFRAME, 50, 50, 100, 60,
                            parent, 0, 0, nullptr);
  HWND plain = Make(WS_CHILD | WS_VISIBLE, parent, {50, 150, 150, 180});  // no class cursor
  ASSERT_TRUE(parent && field && plain);
  struct Case {
    POINT at;
    LPCSTR shape;
  };
  // The parent's sizing frame shifts its children on the screen, so the left edge of the field is
  // asked for and not worked out from the 50 given at creation.
  RECT fr;
  GetWindowRect(field, &fr);
  // The order matters. The last point lies in the window without a class cursor and expects the
  // shape that the case before it left behind.
  for (Case k : {Case{{100, 70}, IDC_IBEAM}, Case{{20, 20}, IDC_CROSS},
                 Case{{fr.left, 83}, IDC_SIZEWE}, Case{{1, 100}, IDC_SIZEWE},
                 Case{{100, 165}, IDC_SIZEWE}}) {  // a class without one leaves it
    zeptal::InjectMouseMove(k.at);
    zeptal::RunUntilIdle();
    EXPECT_EQ(GetCursor(), LoadCursor(0, k.shape)) << k.at.x << "," << k.at.y;
  }
  DestroyWindow(parent);
}

TEST_F(InputTest, MouseActivateAnswersAndTheFrame) {
  // The answer is what the window's script returns for WM_MOUSEACTIVATE; the other two fields are
  // independent results, whether the window becomes active and whether the press still reaches it.
  struct Case {
    LRESULT answer;
    bool activated;
    bool press_arrives;
  };
  for (Case k : {Case{MA_ACTIVATE, true, true}, Case{MA_ACTIVATEANDEAT, true, false},
                 Case{MA_NOACTIVATE, false, true}}) {
    SCOPED_TRACE(k.answer);
    bool pressed = false;
    // The script refers to k and pressed of this round, so the window has to be destroyed before
    // the round ends. Returning true makes *r the answer to the message; returning false leaves
    // the message to the usual handling.
    HWND b = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {100, 100, 300, 300},
                  [&](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
                    if (m == WM_LBUTTONDOWN || m == WM_NCLBUTTONDOWN) pressed = true;
                    if (m != WM_MOUSEACTIVATE) return false;
                    *r = k.answer;
                    return true;
                  });
    // Made second so that it is the active window when the click comes; otherwise b would be
    // active already and the answer would decide nothing.
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 50, 50});
    zeptal::InjectClick(POINT{200, 200}, VK_LBUTTON);
    zeptal::RunUntilIdle();
    EXPECT_EQ(GetActiveWindow() == b, k.activated);
    EXPECT_EQ(pressed, k.press_arrives);
    DestroyWindow(a);
    DestroyWindow(b);
  }

  // Outside the client area: the non-client messages, with the hit and screen coordinates.
  HWND w = Make(WS_POPUP | WS_BORDER | WS_VISIBLE, 0, {100, 100, 300, 300});
  MessageTrace trace;
  trace.Name(w, "w");
  trace.Ignore(WM_NCHITTEST);
  trace.Ignore(WM_SETCURSOR);
  zeptal::InjectClick(POINT{150, 100}, VK_LBUTTON);  // on the border
  zeptal::RunUntilIdle();
  EXPECT_EQ(trace.Texts(), (Lines{"w WM_NCMOUSEMOVE posted", "w WM_NCLBUTTONDOWN posted",
                                  "w WM_NCLBUTTONUP posted"}));
  EXPECT_EQ(trace.Entries()[1].wParam, HTBORDER);
  // (150, 100) is passed on unchanged in screen coordinates, unlike the client messages, whose
  // position is relative to the window.
  EXPECT_EQ(trace.Entries()[1].lParam, MAKELPARAM(150, 100));
  DestroyWindow(w);
}

TEST_F(InputTest, DoubleClicks) {
  struct Case {
    const char* what;
    bool class_wants;
    DWORD gap_ms;
    std::int16_t dx;
    UINT second;
  };
  // The cases stand on both sides of each limit: 452 ms still makes a double click and 453 does
  // not; 2 pixels are still near enough and 3 are not.
  const Case cases[] = {
      {"quick, in place", true, 100, 0, WM_LBUTTONDBLCLK},
      {"within the time and the square", true, 452, 2, WM_LBUTTONDBLCLK},
      {"too slow", true, 453, 0, WM_LBUTTONDOWN},
      {"too far", true, 100, 3, WM_LBUTTONDOWN},
      {"a class without CS_DBLCLKS", false, 100, 0, WM_LBUTTONDOWN},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case has a window of its own. Its first press is expected to count as a single one,
    // though the clock does not move between the last press of one case and the first of the next.
    HWND w = k.class_wants ? MakeDoubleClicking(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100})
                           : Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
    MessageTrace trace;
    trace.Name(w, "w");
    zeptal::InjectClick(POINT{50, 50}, VK_LBUTTON);
    zeptal::RunUntilIdle();
    zeptal::AdvanceClock(k.gap_ms);
    zeptal::InjectClick(POINT{static_cast<std::int16_t>(50 + k.dx), 50}, VK_LBUTTON);
    zeptal::RunUntilIdle();
    // Keeps just the presses, translated back from the trace text to message numbers, so that
    // moves, releases and cursor messages do not matter to the comparison.
    std::vector<UINT> presses;
    for (const auto& t : trace.Entries())
      if (t.text.find("BUTTONDOWN") != std::string::npos ||
          t.text.find("DBLCLK") != std::string::npos)
        presses.push_back(t.text.find("DBLCLK") != std::string::npos ? WM_LBUTTONDBLCLK
                                                                     : WM_LBUTTONDOWN);
    EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, k.second}));
    DestroyWindow(w);
  }
  // A third press after a double click starts again.
  HWND w = MakeDoubleClicking(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  MessageTrace trace;
  trace.Name(w, "w");
  trace.Ignore(WM_NCHITTEST);
  trace.Ignore(WM_SETCURSOR);
  trace.Ignore(WM_MOUSEMOVE);
  // The clock stands still and the place is the same for all three clicks. The expected presses
  // are single, double, single: the one that completed a double click does not begin another pair.
  for (int i = 0; i < 3; ++i) zeptal::InjectClick(POINT{50, 50}, VK_LBUTTON);
  zeptal::RunUntilIdle();
  EXPECT_EQ(trace.Texts(),
            (Lines{"w WM_LBUTTONDOWN posted", "w WM_LBUTTONUP posted", "w WM_LBUTTONDBLCLK posted",
                   "w WM_LBUTTONUP posted", "w WM_LBUTTONDOWN posted", "w WM_LBUTTONUP posted"}));
  DestroyWindow(w);
}

TEST_F(InputTest, TheOtherButtonsAndTheirFlags) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  MessageTrace trace;
  trace.Name(w, "w");
  trace.Ignore(WM_NCHITTEST);
  trace.Ignore(WM_SETCURSOR);
  // The expected list follows the order of injection. The move to (11, 10) vanishes into the one
  // to (12, 10), but this first move survives because a key and two buttons came after it.
  zeptal::InjectMouseMove(POINT{10, 10});
  zeptal::InjectKey(VK_SHIFT, TRUE);
  zeptal::InjectMouseButton(VK_RBUTTON, TRUE);
  zeptal::InjectMouseButton(VK_MBUTTON, TRUE);
  zeptal::InjectMouseMove(POINT{11, 10});
  zeptal::InjectMouseMove(POINT{12, 10});  // moves not yet taken melt into one
  zeptal::InjectMouseButton(VK_MBUTTON, FALSE);
  zeptal::InjectMouseButton(VK_RBUTTON, FALSE);
  zeptal::InjectKey(VK_SHIFT, FALSE);
  zeptal::RunUntilIdle();
  std::vector<std::tuple<std::string, WPARAM, LPARAM>> got;
  // Text and both parameters are compared together. Button messages carry the position of the last
  // move before them, and their flags the state after the event: when the middle button goes up,
  // MK_RBUTTON and MK_SHIFT remain.
  for (const auto& t : trace.Entries()) got.emplace_back(t.text, t.wParam, t.lParam);
  using T = std::tuple<std::string, WPARAM, LPARAM>;
  std::vector<T> expected = {
      T{"w WM_MOUSEMOVE posted", 0, MAKELPARAM(10, 10)},
      T{"w WM_KEYDOWN posted", VK_SHIFT, 0x002A0001},
      T{"w WM_RBUTTONDOWN posted", MK_RBUTTON | MK_SHIFT, MAKELPARAM(10, 10)},
      T{"w WM_MBUTTONDOWN posted", MK_RBUTTON | MK_MBUTTON | MK_SHIFT, MAKELPARAM(10, 10)},
      T{"w WM_MOUSEMOVE posted", MK_RBUTTON | MK_MBUTTON | MK_SHIFT, MAKELPARAM(12, 10)},
      T{"w WM_MBUTTONUP posted", MK_RBUTTON | MK_SHIFT, MAKELPARAM(12, 10)},
      T{"w WM_RBUTTONUP posted", MK_SHIFT, MAKELPARAM(12, 10)},
      T{"w WM_KEYUP posted", VK_SHIFT, static_cast<LPARAM>(0xC02A0001u)},
  };
  EXPECT_EQ(got, expected);
  DestroyWindow(w);
}

TEST_F(InputTest, TheCaptureTakesTheMouseAcrossWindows) {
  HWND a = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  HWND b = Make(WS_POPUP | WS_VISIBLE, 0, {200, 0, 300, 100});
  HWND a1 = Make(WS_CHILD | WS_VISIBLE, a, {10, 10, 50, 50});
  MessageTrace trace;
  trace.Name(a, "a");
  trace.Name(b, "b");
  trace.Name(a1, "a1");
  // SetCapture returns the window that had the capture before, here none.
  EXPECT_EQ(SetCapture(a1), nullptr);
  EXPECT_EQ(GetCapture(), a1);
  zeptal::InjectClick(POINT{250, 50}, VK_LBUTTON);
  zeptal::RunUntilIdle();
  // No hit tests and no cursor questions: the capture gets it all, in its coordinates.
  EXPECT_EQ(trace.Texts(), (Lines{"a1 WM_MOUSEMOVE posted", "a1 WM_LBUTTONDOWN posted",
                                  "a1 WM_LBUTTONUP posted"}));
  // a1 starts at (10, 10) on the screen, so (250, 50) becomes (240, 40), far outside its own 40 by
  // 40 pixels.
  EXPECT_EQ(trace.Entries()[1].lParam, MAKELPARAM(240, 40));
  EXPECT_EQ(GetActiveWindow(), b);  // the click activated nothing
  trace.Clear();
  // Left of and above the window: negative coordinates.
  zeptal::InjectMouseMove(POINT{2, 3});
  zeptal::RunUntilIdle();
  ASSERT_EQ(trace.Texts(), (Lines{"a1 WM_MOUSEMOVE posted"}));
  // (2, 3) less the origin (10, 10) is (-8, -7). The words have to be read as signed, or they
  // would appear as 65528 and 65529.
  EXPECT_EQ(static_cast<std::int16_t>(Low(trace.Entries()[0].lParam)), -8);
  EXPECT_EQ(static_cast<std::int16_t>(High(trace.Entries()[0].lParam)), -7);
  trace.Clear();
  // Input is routed when it is taken: a move made during the capture but taken after it
  // ended goes to the window under the mouse.
  zeptal::InjectMouseMove(POINT{250, 50});
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  zeptal::RunUntilIdle();
  EXPECT_EQ(trace.Texts(),
            (Lines{"b WM_NCHITTEST sent", "b WM_SETCURSOR sent", "b WM_MOUSEMOVE posted"}));
  // An unknown window gets no capture: the next call finds no previous holder, and the one after
  // it finds a.
  EXPECT_EQ(SetCapture(HWND(0x7777)), nullptr);
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(SetCapture(b), a);
  DestroyWindow(b);
  EXPECT_EQ(GetCapture(), nullptr);  // gone with its window
  DestroyWindow(a);
}

TEST_F(InputTest, ADisabledWindowTakesNoMouseInput) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  HWND dialog = Make(WS_POPUP | WS_VISIBLE, owner, {200, 0, 300, 100});
  EnableWindow(owner, FALSE);
  ASSERT_EQ(GetActiveWindow(), dialog);
  MessageTrace trace;
  trace.Name(owner, "owner");
  zeptal::InjectClick(POINT{50, 50}, VK_LBUTTON);
  zeptal::RunUntilIdle();
  // One WM_SETCURSOR each for the move, the press and the release is all the owner gets: no hit
  // test, no WM_MOUSEACTIVATE and no mouse message.
  EXPECT_EQ(trace.Texts(), (Lines{"owner WM_SETCURSOR sent", "owner WM_SETCURSOR sent",
                                  "owner WM_SETCURSOR sent"}));
  // HTERROR is negative, so it is cut to a word before packing; its sign would otherwise spill
  // into the message number in the high word. Entry 1 is the one for the press.
  EXPECT_EQ(trace.Entries()[1].lParam, MAKELPARAM(static_cast<WORD>(HTERROR), WM_LBUTTONDOWN));
  EXPECT_EQ(GetActiveWindow(), dialog);  // the owner stays inactive
  // The move and the release reach the disabled window as well, so a count of 1 shows that they
  // make no sound.
  EXPECT_EQ(MessageBeepCount(), 1u);     // the press beeped
  DestroyWindow(owner);
}

// The controls of a window a modal dialog disabled are out of reach too: a click on one goes
// to nothing, as on the window itself, and the control never sees it.
TEST_F(InputTest, AChildOfADisabledWindowTakesNoMouseInput) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  HWND button = Make(WS_CHILD | WS_VISIBLE, owner, {10, 10, 60, 60});
  HWND dialog = Make(WS_POPUP | WS_VISIBLE, owner, {200, 0, 300, 100});
  EnableWindow(owner, FALSE);
  ASSERT_EQ(GetActiveWindow(), dialog);
  // The button itself was not disabled. The search stops at its disabled parent and does not look
  // at the children.
  EXPECT_EQ(WindowFromPoint(POINT{30, 30}), owner);
  MessageTrace trace;
  trace.Name(owner, "owner");
  trace.Name(button, "button");
  zeptal::InjectClick(POINT{30, 30}, VK_LBUTTON);
  zeptal::RunUntilIdle();
  // The button is named in the trace as well, so a message to it would appear here and fail the
  // comparison.
  EXPECT_EQ(trace.Texts(), (Lines{"owner WM_SETCURSOR sent", "owner WM_SETCURSOR sent",
                                  "owner WM_SETCURSOR sent"}));
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(MessageBeepCount(), 1u);
  // Enabled again, the window hands the point to its control as before.
  EnableWindow(owner, TRUE);
  EXPECT_EQ(WindowFromPoint(POINT{30, 30}), button);
  DestroyWindow(dialog);
  DestroyWindow(owner);
}

// A key message reduced to what the cases compare. The key data is kept as an unsigned DWORD
// because a release sets its top bit, as in 0xC01E0001.
struct KeyMessage {
  std::string text;
  WPARAM wParam;
  DWORD lParam;
  bool operator==(const KeyMessage&) const = default;
};

std::vector<KeyMessage> KeyMessages(const MessageTrace& trace) {
  std::vector<KeyMessage> out;
  for (const auto& t : trace.Entries())
    out.push_back({t.text, t.wParam, static_cast<DWORD>(t.lParam)});
  return out;
}

// The key data holds the repeat count in its low word and the scan code in bits 16 to 23. Bit 24
// marks an extended key, bit 29 that Alt is held, bit 30 that the key was down before, and bit 31
// a release. So 0xE01E0001 is scan code 0x1E released with Alt held, and 0x014B0001 an extended
// key pressed.
TEST_F(InputTest, KeysAndTheirKeyData) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  HWND child = Make(WS_CHILD | WS_VISIBLE, w, {0, 0, 10, 10});
  SetFocus(child);
  MessageTrace trace;
  trace.Name(w, "w");
  trace.Name(child, "child");
  struct Case {
    const char* what;
    std::vector<std::pair<UINT, bool>> keys;
    std::vector<KeyMessage> expected;
  };
  // Every case releases what it pressed, because the key state lasts from one case to the next; a
  // key left down would set bit 30 in a later press. A character message carries the key data of
  // the press it comes from. The release of Alt has no context bit, since Alt is up by then.
  const Case cases[] = {
      {"a letter",
       {{'A', true}, {'A', false}},
       {{"child WM_KEYDOWN posted", 'A', 0x001E0001},
        {"child WM_CHAR posted", 'a', 0x001E0001},
        {"child WM_KEYUP posted", 'A', 0xC01E0001}}},
      {"held until it repeats",
       {{'A', true}, {'A', true}, {'A', false}},
       {{"child WM_KEYDOWN posted", 'A', 0x001E0001},
        {"child WM_CHAR posted", 'a', 0x001E0001},
        {"child WM_KEYDOWN posted", 'A', 0x401E0001},
        {"child WM_CHAR posted", 'a', 0x401E0001},
        {"child WM_KEYUP posted", 'A', 0xC01E0001}}},
      {"with Alt: system keys with the context bit",
       {{VK_MENU, true}, {'A', true}, {'A', false}, {VK_MENU, false}},
       {{"child WM_SYSKEYDOWN posted", VK_MENU, 0x20380001},
        {"child WM_SYSKEYDOWN posted", 'A', 0x201E0001},
        {"child WM_SYSCHAR posted", 'a', 0x201E0001},
        {"child WM_SYSKEYUP posted", 'A', 0xE01E0001},
        {"child WM_SYSKEYUP posted", VK_MENU, 0xC0380001}}},
      {"F10 is a system key without Alt",
       {{VK_F10, true}, {VK_F10, false}},
       {{"child WM_SYSKEYDOWN posted", VK_F10, 0x00440001},
        {"child WM_SYSKEYUP posted", VK_F10, 0xC0440001}}},
      {"an extended key",
       {{VK_LEFT, true}, {VK_LEFT, false}},
       {{"child WM_KEYDOWN posted", VK_LEFT, 0x014B0001},
        {"child WM_KEYUP posted", VK_LEFT, 0xC14B0001}}},
      {"Shift gives the shifted character",
       {{VK_SHIFT, true}, {'1', true}, {'1', false}, {VK_SHIFT, false}},
       {{"child WM_KEYDOWN posted", VK_SHIFT, 0x002A0001},
        {"child WM_KEYDOWN posted", '1', 0x00020001},
        {"child WM_CHAR posted", '!', 0x00020001},
        {"child WM_KEYUP posted", '1', 0xC0020001},
        {"child WM_KEYUP posted", VK_SHIFT, 0xC02A0001}}},
      {"a release of a key that is not down is nothing", {{'B', false}}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    trace.Clear();
    for (auto [vk, down] : k.keys) zeptal::InjectKey(vk, down ? TRUE : FALSE);
    zeptal::RunUntilIdle();
    EXPECT_EQ(KeyMessages(trace), k.expected);
  }

  // Nothing has the focus: the active window gets system keys, without the context bit.
  SetFocus(0);
  // Drops the WM_KILLFOCUS that SetFocus(0) has just caused.
  trace.Clear();
  zeptal::InjectKeyPress('A');
  zeptal::RunUntilIdle();
  // Bit 29 is clear in 0x001E0001, which tells this system key from one typed with Alt, where it
  // would be 0x201E0001.
  EXPECT_EQ(KeyMessages(trace), (std::vector<KeyMessage>{
                                    {"w WM_SYSKEYDOWN posted", 'A', 0x001E0001},
                                    {"w WM_SYSCHAR posted", 'a', 0x001E0001},
                                    {"w WM_SYSKEYUP posted", 'A', 0xC01E0001},
                                }));
  DestroyWindow(w);
  // Nothing active either: the keys go to no one.
  zeptal::InjectKeyPress('A');
  zeptal::RunUntilIdle();
  // The key must have been thrown away and not merely left waiting for a window.
  EXPECT_EQ(zeptal::PendingInputCount(), 0u);
}

TEST_F(InputTest, KeyStateIsAsOfTheMessageAndTypingAheadFollowsTheFocus) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  HWND second = Make(WS_CHILD | WS_VISIBLE, w, {20, 0, 30, 10});
  // The scripts below write here by reference, so the log is declared before the windows that use
  // it.
  Lines log;
  HWND first = Make(
      WS_CHILD | WS_VISIBLE, w, {0, 0, 10, 10}, [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
        if (m != WM_KEYDOWN) return false;
        if (wp == VK_TAB) {
          // Shift was down when Tab was typed, but its release has already been injected.
          // GetKeyState answers for the message being handled, GetAsyncKeyState for the present
          // moment, so the two differ here.
          log.push_back(std::string("tab, shift ") + (GetKeyState(VK_SHIFT) < 0 ? "down" : "up") +
                        ", now " + (GetAsyncKeyState(VK_SHIFT) < 0 ? "down" : "up"));
          SetFocus(second);
        }
        return false;
      });
  // The second window is made without a script because the first one's script needs its handle;
  // its own script is added afterwards.
  zeptal::testing::Scripts()[second] = [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m == WM_CHAR) log.push_back(std::string("second got ") + static_cast<char>(wp));
    return false;
  };
  // The focus starts in the first window, and its script moves it while Tab is handled. The key Q
  // is already queued then, so it reaches the second window only if its target is chosen when it
  // is taken.
  SetFocus(first);
  // All typed before any of it is taken: the keys after Tab reach the window it moved to.
  zeptal::InjectKey(VK_SHIFT, TRUE);
  zeptal::InjectKeyPress(VK_TAB);
  zeptal::InjectKey(VK_SHIFT, FALSE);
  zeptal::InjectKeyPress('Q');
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);           // nothing retrieved yet
  // The top bit says that the key is down now, the low bit that it was pressed since the last
  // question. Asking clears the low bit, so the same question gives 0 the next time.
  EXPECT_EQ(GetAsyncKeyState('Q') & 0x8001, 1);  // up now, but went down since last asked
  EXPECT_EQ(GetAsyncKeyState('Q'), 0);
  zeptal::RunUntilIdle();
  EXPECT_EQ(log, (Lines{"tab, shift down, now up", "second got q"}));
  EXPECT_EQ(GetFocus(), second);
  // Caps Lock toggles with each press.
  zeptal::InjectKeyPress(VK_CAPITAL);
  zeptal::RunUntilIdle();
  // The low bit of GetKeyState is the toggle. The value is exactly 1 because the key itself is up
  // again, which leaves the top bit clear.
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
  zeptal::InjectKeyPress(VK_CAPITAL);
  zeptal::RunUntilIdle();
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  DestroyWindow(w);
}

// A key that opens a window disables the one it came to, so that for a moment nothing has the
// focus or is active: what was typed after it waits for the window that comes, and a key
// that still finds no window when input is taken goes.
TEST_F(InputTest, TypingAheadWaitsForTheNextWindowAfterAMomentWithoutFocus) {
  Lines log;
  HWND next = 0;
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100},
                [&](HWND self, UINT m, WPARAM wp, LPARAM, LRESULT*) {
                  // Acts on the first N alone: once next is set, the script leaves every message
                  // to the usual handling.
                  if (m != WM_KEYDOWN || wp != 'N' || next) return false;
                  // No other window exists yet, so disabling this one leaves neither a focus
                  // window nor an active one. The line logged next records that this gap is real,
                  // with Q and R already queued.
                  EnableWindow(self, FALSE);
                  log.push_back(std::string("between, focus ") + (GetFocus() ? "set" : "none"));
                  next = Make(WS_POPUP | WS_VISIBLE, 0, {200, 0, 300, 100},
                              [&](HWND, UINT m2, WPARAM wp2, LPARAM, LRESULT*) {
                                if (m2 == WM_CHAR)
                                  log.push_back(std::string("next got ") + static_cast<char>(wp2));
                                return false;
                              });
                  SetFocus(next);
                  return false;
                });
  SetFocus(w);
  zeptal::InjectKeyPress('N');
  zeptal::InjectKeyPress('Q');
  zeptal::InjectKeyPress('R');
  zeptal::RunUntilIdle();
  // The N leaves no line for the new window: its character does not follow the focus there, while
  // the two keys typed behind it do.
  EXPECT_EQ(log, (Lines{"between, focus none", "next got q", "next got r"}));
  EXPECT_EQ(zeptal::PendingInputCount(), 0u);
  // With no window left to take it, a key goes when input is next taken.
  DestroyWindow(next);
  DestroyWindow(w);
  zeptal::InjectKeyPress('S');
  zeptal::RunUntilIdle();
  MSG msg;
  // This takes input by hand. It has to report no message for S and must not leave the key queued
  // either; the log keeps its three lines.
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(zeptal::PendingInputCount(), 0u);
  EXPECT_EQ(log.size(), 3u);
}

// One call of a hook, with the task it ran in. The message filter hook further down uses the same
// record and puts a message number in vk.
struct HookCall {
  std::int16_t code;
  WPARAM vk;
  DWORD data;
  HTASK task;
  bool operator==(const HookCall&) const = default;
};
// Hook procedures are plain functions that cannot capture anything, so their calls and handles are
// kept in globals. They outlive a test, which is why each hook test clears the list first.
std::vector<HookCall> g_calls;
HHOOK g_first = 0, g_second = 0;

// Returning 1 without calling on eats the key: neither the next hook nor the window sees it. Bit
// 31 of the key data is set on a release, so the test for a clear bit picks the press. Its own
// handle, g_first, is what lets CallNextHookEx find the hook after it.
LRESULT Eater(std::int16_t code, WPARAM vk, LPARAM data) {
  g_calls.push_back({code, vk, static_cast<DWORD>(data), GetCurrentTask()});
  if (vk == 'X' && !(data & 0x80000000)) return 1;  // the press of X
  return CallNextHookEx(g_first, code, vk, data);
}

// Adds 100 to the code so that its calls can be told from those of Eater in the shared list;
// HC_ACTION, which is 0, is recorded as 100. It passes every key on and eats nothing.
LRESULT Counter(std::int16_t code, WPARAM vk, LPARAM data) {
  g_calls.push_back(
      {static_cast<std::int16_t>(code + 100), vk, static_cast<DWORD>(data), GetCurrentTask()});
  return CallNextHookEx(g_second, code, vk, data);
}

using zeptal::testing::MessageLoop;

TEST_F(InputTest, AKeyboardHookSeesKeysFirstAndCanEatThem) {
  g_calls.clear();
  // The order of these two calls decides the chain. Counter goes in first and therefore runs
  // second, so it shows what Eater lets through.
  g_second = SetWindowsHookEx(WH_KEYBOARD, Counter, 0, 0);
  g_first = SetWindowsHookEx(WH_KEYBOARD, Eater, 0, 0);  // newest runs first
  ASSERT_TRUE(g_first && g_second);
  Lines got;
  HWND app = 0;
  // Both hooks were set by the host for all tasks, yet the expected calls name this task: a
  // keyboard hook runs in the task that retrieves the key.
  HTASK task = zeptal::StartTask("APP", [&] {
    app = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100},
               [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
                 if (m == WM_CHAR) got.push_back(std::string(1, static_cast<char>(wp)));
                 return false;
               });
    return MessageLoop();
  });
  ASSERT_EQ(GetFocus(), app);
  zeptal::InjectKeyPress('X');
  zeptal::InjectKeyPress('Y');
  zeptal::RunUntilIdle();
  EXPECT_EQ(got, (Lines{"y"}));  // X never reached the window
  // Seven calls: one for the press of X, which Eater keeps, and two each for the release of X and
  // for the press and the release of Y.
  std::vector<HookCall> expected = {
      {HC_ACTION, 'X', 0x002D0001, task},  // taken by the first hook
      // the eater passes the release of X on
      {HC_ACTION, 'X', 0xC02D0001, task},
      {100 + HC_ACTION, 'X', 0xC02D0001, task},
      {HC_ACTION, 'Y', 0x00150001, task},
      {100 + HC_ACTION, 'Y', 0x00150001, task},
      {HC_ACTION, 'Y', 0xC0150001, task},
      {100 + HC_ACTION, 'Y', 0xC0150001, task},
  };
  EXPECT_EQ(g_calls, expected);

  // Removed, a hook is called no more; an unknown hook cannot be removed.
  EXPECT_TRUE(UnhookWindowsHookEx(g_first));
  EXPECT_FALSE(UnhookWindowsHookEx(g_first));
  // Refused as well are a missing procedure and a hook type that does not exist.
  EXPECT_EQ(SetWindowsHookEx(WH_KEYBOARD, nullptr, 0, 0), nullptr);
  EXPECT_EQ(SetWindowsHookEx(99, Counter, 0, 0), nullptr);
  g_calls.clear();
  zeptal::InjectKeyPress('X');
  zeptal::RunUntilIdle();
  EXPECT_EQ(got, (Lines{"y", "x"}));
  // With Eater gone, Counter alone sees the press and the release of X, and the character reaches
  // the window.
  EXPECT_EQ(g_calls.size(), 2u);
  EXPECT_TRUE(UnhookWindowsHookEx(g_second));
  PostMessage(app, WM_QUIT, 0, 0);
  zeptal::RunUntilIdle();
}

TEST_F(InputTest, LookingWithoutRemovingCallsTheHookWithHC_NOREMOVE) {
  g_calls.clear();
  g_second = SetWindowsHookEx(WH_KEYBOARD, Counter, 0, 0);
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  zeptal::InjectKey('K', TRUE);
  MSG m;
  // PM_NOREMOVE leaves the key in the queue, so the same press is found again by the second call,
  // and the hook is told of it twice under different codes.
  ASSERT_TRUE(PeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE | PM_NOYIELD));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.hwnd, w);
  // Looking at a key does not change the key state; removing it does, and the top bit then makes
  // the value negative.
  EXPECT_EQ(GetKeyState('K'), 0);  // not taken yet
  ASSERT_TRUE(PeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_NOYIELD));
  EXPECT_LT(GetKeyState('K'), 0);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].code, 100 + HC_NOREMOVE);
  EXPECT_EQ(g_calls[1].code, 100 + HC_ACTION);
  // A filter that asks for mouse messages leaves the key where it is.
  zeptal::InjectKey('K', FALSE);
  EXPECT_FALSE(PeekMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_NOYIELD));
  // The release of K does not match the mouse filter, and it must be neither returned nor lost.
  EXPECT_EQ(zeptal::PendingInputCount(), 1u);
  // Without the hook, the release still queued is cleared away by the call below and adds nothing
  // to g_calls.
  UnhookWindowsHookEx(g_second);
  zeptal::RunUntilIdle();
  DestroyWindow(w);
}

TEST_F(InputTest, ClipCursorKeepsTheMouseInside) {
  // The right and bottom edges lie outside the allowed area: with 200 and 150 the furthest point
  // the mouse can reach is (199, 149).
  RECT r{100, 100, 200, 150};
  ClipCursor(&r);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 100);  // brought inside at once
  EXPECT_EQ(p.y, 100);
  struct Case {
    POINT to, at;
  };
  // Each axis is limited on its own: (150, 400) keeps its x and becomes (150, 149).
  for (Case k : {Case{{150, 120}, {150, 120}}, Case{{5, 5}, {100, 100}},
                 Case{{500, 400}, {199, 149}}, Case{{150, 400}, {150, 149}}}) {
    zeptal::InjectMouseMove(k.to);
    // The position is already the new one, though no task has taken the move yet; it changes when
    // the input is injected.
    GetCursorPos(&p);
    EXPECT_EQ(p.x, k.at.x);
    EXPECT_EQ(p.y, k.at.y);
  }
  RECT got;
  GetClipCursor(&got);
  EXPECT_EQ(got.left, 100);
  EXPECT_EQ(got.bottom, 150);
  ClipCursor(nullptr);
  zeptal::InjectMouseMove(POINT{700, 5});  // beyond the screen: its last column
  GetCursorPos(&p);
  EXPECT_EQ(p.x, GetSystemMetrics(SM_CXSCREEN) - 1);
  // With no clipping set, the rectangle is the screen, so its right edge is the full width, one
  // more than the last column.
  GetClipCursor(&got);
  EXPECT_EQ(got.right, GetSystemMetrics(SM_CXSCREEN));
  // Takes the moves that are still queued, which no step above has retrieved.
  zeptal::RunUntilIdle();
}

// Takes WM_USER by returning 1 and lets everything else pass with 0. It records the message number
// in the vk field and does not call a next hook, so it suits a test with a single filter hook.
LRESULT TakesUserMessages(std::int16_t code, WPARAM, LPARAM lp) {
  auto* m = reinterpret_cast<MSG*>(lp);
  g_calls.push_back({code, m->message, 0, GetCurrentTask()});
  return m->message == WM_USER ? 1 : 0;
}

TEST_F(InputTest, MessageFilterHooksSeeWhatModalLoopsRetrieve) {
  g_calls.clear();
  HHOOK h = SetWindowsHookEx(WH_MSGFILTER, TakesUserMessages, 0, GetCurrentTask());
  ASSERT_TRUE(h);
  MSG m{};
  m.message = WM_USER;
  // The result is the hook's verdict: TRUE tells a modal loop that the message has been dealt
  // with, FALSE that it should go on with it. The code given here reaches the hook unchanged.
  EXPECT_TRUE(CallMsgFilter(&m, MSGF_MENU));
  m.message = WM_USER + 1;
  EXPECT_FALSE(CallMsgFilter(&m, MSGF_MENU));
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].code, MSGF_MENU);
  EXPECT_EQ(g_calls[1].vk, WM_USER + 1);
  EXPECT_FALSE(CallMsgFilter(nullptr, MSGF_MENU));
  // A hook for another task does not see this task's messages.
  EXPECT_TRUE(UnhookWindowsHookEx(h));
  HTASK other = system().CreateTask("OTHER");
  h = SetWindowsHookEx(WH_MSGFILTER, TakesUserMessages, 0, other);
  m.message = WM_USER;
  // The message and the code are those the hook took before; just the task it belongs to is
  // different, so this FALSE shows that it was not called.
  EXPECT_FALSE(CallMsgFilter(&m, MSGF_MENU));
  system().EndTask(other);
  EXPECT_FALSE(UnhookWindowsHookEx(h));  // gone with its task
}

TEST_F(InputTest, InputGoesToTheTaskOfItsWindowInOrder) {
  Lines log;
  // Builds one script for each window. The name is copied into it and the log is shared, so the
  // order of the lines shows the order across both tasks.
  auto recorder = [&](const char* who) -> Script {
    return [&log, who](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
      if (m == WM_LBUTTONDOWN) log.push_back(std::string(who) + " click");
      if (m == WM_CHAR) log.push_back(std::string(who) + " " + static_cast<char>(wp));
      return false;
    };
  };
  HWND one = 0, two = 0;
  HTASK t1 = zeptal::StartTask("ONE", [&] {
    one = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100}, recorder("one"));
    return MessageLoop();
  });
  HTASK t2 = zeptal::StartTask("TWO", [&] {
    two = Make(WS_POPUP | WS_VISIBLE, 0, {200, 0, 300, 100}, recorder("two"));
    return MessageLoop();
  });
  ASSERT_TRUE(t1 && t2);
  zeptal::RunUntilIdle();  // TWO gave way while its window was being activated
  ASSERT_EQ(GetActiveWindow(), two);
  // All of this is queued before either task runs. Each key has to wait until the click before it
  // has been handled, perhaps by the other task, because that click decides which window has the
  // focus. Sending every input to its task at once would give B and C to the wrong window.
  zeptal::InjectKeyPress('A');                      // to two, which has the focus
  zeptal::InjectClick(POINT{50, 50}, VK_LBUTTON);   // activates one
  zeptal::InjectKeyPress('B');                      // so this goes to one
  zeptal::InjectClick(POINT{250, 50}, VK_LBUTTON);  // back to two
  zeptal::InjectKeyPress('C');
  zeptal::RunUntilIdle();
  EXPECT_EQ(log, (Lines{"two a", "one click", "one b", "two click", "two c"}));
  // Ends both message loops while the log and the handles, which the tasks use by reference, still
  // exist.
  PostMessage(one, WM_QUIT, 0, 0);
  PostMessage(two, WM_QUIT, 0, 0);
  zeptal::RunUntilIdle();
}

}  // namespace
