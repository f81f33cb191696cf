// The mouse and keys in a list, through the system's input: selecting in each kind of list,
// the notifications, the first letter, WM_VKEYTOITEM, scrolling with the keys and with the
// list's own scroll bar.
#include <cstdio>

#include "listbox_fixture.h"

namespace zeptal::testing {
namespace {

class ListInputTest : public ListBoxTest {
 protected:
  // Twenty items "item00" to "item19" in a list five rows high.
  HWND Numbered(DWORD style) {
    HWND h = List(style | LBS_NOINTEGRALHEIGHT, static_cast<std::int16_t>(5 * RowHeight()));
    for (int i = 0; i < 20; ++i) {
      char text[16];
      std::snprintf(text, sizeof text, "item%02d", i);
      SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    RunUntilIdle();
    TakeLists();
    return h;
  }
  std::int16_t RowHeight() {
    HWND probe = CreateWindow("LISTBOX", "", WS_CHILD, 0, 0, 10, 10, owner_, 0, 0, nullptr);
    auto h = static_cast<std::int16_t>(SendMessage(probe, LB_GETITEMHEIGHT, 0, 0));
    DestroyWindow(probe);
    return h;
  }
  // The middle of item i's row on the screen (the item in view).
  static POINT ItemPoint(HWND h, int i) {
    RECT r{};
    SendMessage(h, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return OnScreen(h, 20, static_cast<std::int16_t>((r.top + r.bottom) / 2));
  }
  static int Cur(HWND h) { return static_cast<int>(SendMessage(h, LB_GETCURSEL, 0, 0)); }
  static int Top(HWND h) { return static_cast<int>(SendMessage(h, LB_GETTOPINDEX, 0, 0)); }
};

// The keys move the selection of a single-selection list and keep it in view; each change is
// told, a key that changes nothing is not.
TEST_P(ListInputTest, KeysMoveTheSelection) {
  HWND h = Numbered(LBS_NOTIFY);
  SetFocus(h);
  EXPECT_EQ(TakeLists(), (Lines{"SETFOCUS"}));
  struct Step {
    UINT vk;
    int sel, top;
  } steps[] = {
      {VK_DOWN, 1, 0}, {VK_NEXT, 5, 1}, {VK_NEXT, 9, 5},  {VK_END, 19, 15},
      {VK_UP, 18, 15}, {VK_HOME, 0, 0}, {VK_PRIOR, 0, 0},
  };
  for (const Step& s : steps) {
    Key(s.vk);
    EXPECT_EQ(Cur(h), s.sel) << s.vk;
    EXPECT_EQ(Top(h), s.top) << s.vk;
  }
  EXPECT_EQ(TakeLists(), Lines(6, "SELCHANGE"));
  // The first letter goes to the next item that begins with it, round from the caret.
  SendMessage(h, LB_RESETCONTENT, 0, 0);
  Add(h, {"apple", "banana", "blueberry", "cherry"});
  for (int want : {1, 2, 1}) {
    Key('B');
    EXPECT_EQ(Cur(h), want);
  }
  SetFocus(owner_);
  TakeLists();
}

// An extended list: the arrows select one item and move the anchor, Shift extends from the
// anchor, Ctrl moves only the caret and Ctrl+Space adds its item; a multiple-selection list's
// Space toggles the caret's item.
TEST_P(ListInputTest, KeysInListsOfSeveralItems) {
  HWND h = Numbered(LBS_EXTENDEDSEL | LBS_NOTIFY);
  SetFocus(h);
  Key(VK_DOWN);
  Key(VK_DOWN, true);
  Key(VK_DOWN, true);
  EXPECT_EQ(Selected(h), (std::vector<int>{1, 2, 3}));
  Key(VK_DOWN, false, true);
  Key(VK_DOWN, false, true);
  EXPECT_EQ(SendMessage(h, LB_GETCARETINDEX, 0, 0), 5);
  EXPECT_EQ(Selected(h), (std::vector<int>{1, 2, 3}));
  Key(VK_SPACE, false, true);
  EXPECT_EQ(Selected(h), (std::vector<int>{1, 2, 3, 5}));
  Key(VK_UP, true);  // from the new anchor, 5, to 4
  EXPECT_EQ(Selected(h), (std::vector<int>{4, 5}));
  Key(VK_HOME);
  EXPECT_EQ(Selected(h), (std::vector<int>{0}));

  DestroyWindow(h);
  HWND m = Numbered(LBS_MULTIPLESEL);
  SetFocus(m);
  Key(VK_DOWN);
  Key(VK_SPACE);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_SPACE);
  EXPECT_EQ(Selected(m), (std::vector<int>{1, 3}));
  Key(VK_SPACE);
  EXPECT_EQ(Selected(m), (std::vector<int>{1}));
  SetFocus(owner_);
}

// The mouse: a click selects and takes the focus; a double click tells the parent; in an
// extended list Shift takes the range from the anchor, Ctrl adds, a plain click starts again;
// dragging moves the selection and scrolls on past the last row.
TEST_P(ListInputTest, TheMouseSelects) {
  HWND h = Numbered(LBS_NOTIFY);
  Click(ItemPoint(h, 2));
  RunUntilIdle();
  EXPECT_EQ(Cur(h), 2);
  EXPECT_EQ(GetFocus(), h);
  EXPECT_EQ(TakeLists(), (Lines{"SETFOCUS", "SELCHANGE"}));
  Click(ItemPoint(h, 2));  // the second press comes at once: a double click
  RunUntilIdle();
  EXPECT_EQ(TakeLists(), (Lines{"DBLCLK"}));
  // Held down and dragged past the bottom, the selection follows and the list scrolls.
  AdvanceClock(1000);
  InjectMouseMove(ItemPoint(h, 1));
  InjectMouseButton(VK_LBUTTON, TRUE);
  RunUntilIdle();
  EXPECT_EQ(GetCapture(), h);
  InjectMouseMove(ItemPoint(h, 3));
  RunUntilIdle();
  EXPECT_EQ(Cur(h), 3);
  RECT w{};
  GetWindowRect(h, &w);
  InjectMouseMove(POINT{20, static_cast<std::int16_t>(w.bottom + 10)});
  RunUntilIdle();
  EXPECT_EQ(Cur(h), 5);
  EXPECT_EQ(Top(h), 1);
  AdvanceClock(100);  // still held past the edge: on it goes
  EXPECT_EQ(Cur(h), 6);
  InjectMouseButton(VK_LBUTTON, FALSE);
  RunUntilIdle();
  EXPECT_EQ(GetCapture(), HWND(0));
  EXPECT_EQ(TakeLists(), (Lines{"SELCHANGE"}));
  AdvanceClock(1000);
  EXPECT_EQ(Cur(h), 6) << "no more scrolling once the button is up";

  DestroyWindow(h);
  HWND x = Numbered(LBS_EXTENDEDSEL);
  AdvanceClock(1000);
  Click(ItemPoint(x, 1));
  InjectKey(VK_SHIFT, TRUE);
  Click(ItemPoint(x, 3));
  InjectKey(VK_SHIFT, FALSE);
  RunUntilIdle();
  EXPECT_EQ(Selected(x), (std::vector<int>{1, 2, 3}));
  AdvanceClock(1000);
  InjectKey(VK_CONTROL, TRUE);
  Click(ItemPoint(x, 0));
  InjectKey(VK_CONTROL, FALSE);
  RunUntilIdle();
  EXPECT_EQ(Selected(x), (std::vector<int>{0, 1, 2, 3}));
  AdvanceClock(1000);
  InjectMouseMove(ItemPoint(x, 4));
  InjectMouseButton(VK_LBUTTON, TRUE);
  InjectMouseMove(ItemPoint(x, 2));
  InjectMouseButton(VK_LBUTTON, FALSE);
  RunUntilIdle();
  EXPECT_EQ(Selected(x), (std::vector<int>{2, 3, 4}));
  SetFocus(owner_);
}

// A list that wants the keys asks its parent first: -2 keeps the key from the list, an item
// has the list act on it, -1 leaves it to the list.
TEST_P(ListInputTest, TheParentIsAskedForKeys) {
  HWND h = Numbered(LBS_WANTKEYBOARDINPUT);
  SetFocus(h);
  Lists().vkey_answer = -2;
  Key(VK_DOWN);
  EXPECT_EQ(Cur(h), -1);
  Lists().vkey_answer = 6;
  Key(VK_DOWN);
  EXPECT_EQ(Cur(h), 7);
  Lists().vkey_answer = -1;
  Key(VK_DOWN);
  EXPECT_EQ(Cur(h), 8);
  Key('I');
  EXPECT_EQ(TakeLists(), (Lines{"vkey 40 caret 0", "vkey 40 caret 0", "vkey 40 caret 7",
                                "vkey 73 caret 8", "char 105 caret 8"}));
  EXPECT_EQ(Cur(h), 9);
  SetFocus(owner_);
}

// The list's own bar: there while there is more than shows, gone when not (or greyed with
// LBS_DISABLENOSCROLL); pressing it scrolls the list.
TEST_P(ListInputTest, TheScrollBar) {
  HWND h = Numbered(WS_VSCROLL);
  EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
  std::int16_t lo = 0, hi = 0;
  GetScrollRange(h, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 15);
  RECT w{};
  GetWindowRect(h, &w);
  std::int16_t bar_x = static_cast<std::int16_t>(w.right - 8);
  Click(POINT{bar_x, static_cast<std::int16_t>(w.bottom - 5)});  // the down arrow
  RunUntilIdle();
  EXPECT_EQ(Top(h), 1);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 1);
  Click(POINT{bar_x, static_cast<std::int16_t>(w.bottom - 25)});  // the page below the thumb
  RunUntilIdle();
  EXPECT_EQ(Top(h), 5);
  SendMessage(h, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(Top(h), 15);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 15);
  SendMessage(h, LB_RESETCONTENT, 0, 0);
  EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
  DestroyWindow(h);
  HWND kept = Numbered(WS_VSCROLL | LBS_DISABLENOSCROLL);
  SendMessage(kept, LB_RESETCONTENT, 0, 0);
  EXPECT_TRUE(GetWindowLong(kept, GWL_STYLE) & WS_VSCROLL);
  DumpOnFailure("bar");
}

// Each bar takes room from the other's side: a horizontal bar that comes for a wide extent
// leaves fewer rows, so that the vertical bar comes too, and the vertical bar's width in turn
// widens the horizontal range; both go again with the extent.
TEST_P(ListInputTest, EachBarSettlesTheOther) {
  const std::int16_t row = RowHeight();
  HWND h = List(WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT, static_cast<std::int16_t>(5 * row));
  Add(h, {"a", "b", "c", "d", "e"});
  auto style = [&] { return GetWindowLong(h, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL); };
  EXPECT_EQ(style(), 0);
  SendMessage(h, LB_SETHORIZONTALEXTENT, 400, 0);
  EXPECT_EQ(style(), WS_VSCROLL | WS_HSCROLL);
  RECT c{};
  GetClientRect(h, &c);
  EXPECT_EQ(c.right, 150 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(c.bottom, 5 * row - GetSystemMetrics(SM_CYHSCROLL));
  std::int16_t lo = 0, hi = 0;
  GetScrollRange(h, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 5 - c.bottom / row);
  GetScrollRange(h, SB_HORZ, &lo, &hi);
  EXPECT_EQ(hi, 400 - c.right);
  SendMessage(h, LB_SETHORIZONTALEXTENT, 0, 0);
  EXPECT_EQ(style(), 0);
  GetClientRect(h, &c);
  EXPECT_EQ(c.bottom, 5 * row);
}

// A list longer than a bar's 16-bit range keeps the range at its top and scales the position;
// items added while the list stays scrolled move the thumb up as the list grows.
TEST_P(ListInputTest, TheBarOfAVeryLongList) {
  HWND h = List(WS_VSCROLL | LBS_NOINTEGRALHEIGHT, static_cast<std::int16_t>(5 * RowHeight()));
  auto add = [&](int n) {
    for (int i = 0; i < n; ++i) SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
  };
  SendMessage(h, WM_SETREDRAW, FALSE, 0);
  add(40005);
  SendMessage(h, WM_SETREDRAW, TRUE, 0);
  std::int16_t lo = 0, hi = 0;
  GetScrollRange(h, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 0x7FFF);
  SendMessage(h, LB_SETTOPINDEX, 20000, 0);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 20000 * 0x7FFF / 40000);
  add(40000);
  GetScrollRange(h, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 0x7FFF);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 20000 * 0x7FFF / 80000);
  SendMessage(h, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 0x7FFF);
  EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX, 0, 0), 80000);
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(ListInputTest);

}  // namespace
}  // namespace zeptal::testing
