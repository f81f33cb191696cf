// Long lists and the edges of a list's messages: 100,000 items moved through with the keys and
// the bar, indexes past what a signed 16-bit number holds, LB_GETSELITEMS with more or less
// room than the selection, item heights at their limits.
#include <cstdio>

#include "listbox_fixture.h"

namespace zeptal::testing {
namespace {

class ListLongTest : public ListBoxTest {
 protected:
  HWND Filled(DWORD style, int n) {
    HWND h = List(style | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 80);
    SendMessage(h, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < n; ++i) {
      char text[16];
      std::snprintf(text, sizeof text, "n%06d", i);
      SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessage(h, WM_SETREDRAW, TRUE, 0);
    RunUntilIdle();
    TakeLists();
    return h;
  }
  static int Top(HWND h) { return static_cast<int>(SendMessage(h, LB_GETTOPINDEX, 0, 0)); }
  static int Caret(HWND h) { return static_cast<int>(SendMessage(h, LB_GETCARETINDEX, 0, 0)); }
};

// The end of a long list by the keys and by the bar, and back.
TEST_P(ListLongTest, AHundredThousandItemsByKeysAndBar) {
  HWND h = Filled(LBS_NOTIFY, 100000);
  ASSERT_EQ(SendMessage(h, LB_GETCOUNT, 0, 0), 100000);
  SetFocus(h);
  RunUntilIdle();
  Key(VK_END);
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 99999);
  int rows = 99999 - Top(h) + 1;
  EXPECT_GT(rows, 0);
  Key(VK_DOWN);
  Key(VK_NEXT);
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 99999);
  Key(VK_PRIOR);
  EXPECT_LT(SendMessage(h, LB_GETCURSEL, 0, 0), 99999);
  std::int16_t lo = 0, hi = 0;
  GetScrollRange(h, SB_VERT, &lo, &hi);
  EXPECT_EQ(hi, 0x7FFF);
  SendMessage(h, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(0x7FFF, 0));
  EXPECT_EQ(Top(h), 100000 - rows);
  SendMessage(h, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(0x4000, 0));
  EXPECT_NEAR(Top(h), 50000, 10);
  Key(VK_HOME);
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Top(h), 0);
  // A letter after the last item comes round to the first.
  SendMessage(h, LB_SETCURSEL, 0xFFFE, 0);
  SendMessage(h, WM_CHAR, 'n', 0);
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 0xFFFF);
  DumpOnFailure("long");
}

// An index above 32767 names that item, in wParam and in the low word of lParam alike; only
// 0xFFFF stands for "all" or "none".
TEST_P(ListLongTest, IndexesAboveThe16BitSignedRange) {
  HWND h = Filled(LBS_EXTENDEDSEL, 70000);
  EXPECT_EQ(SendMessage(h, LB_SETSEL, TRUE, MAKELPARAM(40000, 0)), LB_OKAY);
  EXPECT_EQ(SendMessage(h, LB_GETSELCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessage(h, LB_GETSEL, 40000, 0), 1);
  EXPECT_EQ(SendMessage(h, LB_SELITEMRANGE, TRUE, MAKELPARAM(50000, 50002)), LB_OKAY);
  EXPECT_EQ(SendMessage(h, LB_GETSELCOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessage(h, LB_GETSEL, 50001, 0), 1);
  EXPECT_EQ(SendMessage(h, LB_GETSEL, 0, 0), 0);
  EXPECT_EQ(SendMessage(h, LB_SETSEL, FALSE, MAKELPARAM(40000, 0)), LB_OKAY);
  EXPECT_EQ(SendMessage(h, LB_GETSELCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessage(h, LB_SETSEL, FALSE, -1), LB_OKAY);
  EXPECT_EQ(SendMessage(h, LB_GETSELCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(h, LB_SETSEL, TRUE, MAKELPARAM(0xFFFF, 0)), LB_OKAY);
  EXPECT_EQ(SendMessage(h, LB_GETSELCOUNT, 0, 0), 70000);
  EXPECT_EQ(SendMessage(h, LB_SETTOPINDEX, 65000, 0), LB_OKAY);
  EXPECT_EQ(SendMessage(h, LB_SETCARETINDEX, 65000, 0), LB_OKAY);
  EXPECT_EQ(Caret(h), 65000);
}

// LB_GETSELITEMS fills no more than the room it is given, and tells how many it wrote.
TEST_P(ListLongTest, SelItemsWithMoreOrLessRoomThanTheSelection) {
  HWND h = Filled(LBS_MULTIPLESEL, 10);
  for (int i : {1, 4, 7}) SendMessage(h, LB_SETSEL, TRUE, i);
  std::int16_t out[5] = {-9, -9, -9, -9, -9};
  EXPECT_EQ(SendMessage(h, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(out)), 2);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 4);
  EXPECT_EQ(out[2], -9);
  EXPECT_EQ(SendMessage(h, LB_GETSELITEMS, 5, reinterpret_cast<LPARAM>(out)), 3);
  EXPECT_EQ(out[2], 7);
  EXPECT_EQ(out[3], -9);
  EXPECT_EQ(SendMessage(h, LB_GETSELITEMS, 0, reinterpret_cast<LPARAM>(out)), 0);
}

// An item height outside 1 to 255 is refused and the height stays.
TEST_P(ListLongTest, ItemHeightLimits) {
  HWND h = Filled(0, 3);
  auto was = SendMessage(h, LB_GETITEMHEIGHT, 0, 0);
  for (LPARAM bad : {0, 256, 0x10000})
    EXPECT_EQ(SendMessage(h, LB_SETITEMHEIGHT, 0, bad), LB_ERR) << bad;
  EXPECT_EQ(SendMessage(h, LB_GETITEMHEIGHT, 0, 0), was);
  EXPECT_EQ(SendMessage(h, LB_SETITEMHEIGHT, 0, 255), LB_OKAY);
  EXPECT_EQ(SendMessage(h, LB_GETITEMHEIGHT, 0, 0), 255);
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(ListLongTest);

}  // namespace
}  // namespace zeptal::testing
