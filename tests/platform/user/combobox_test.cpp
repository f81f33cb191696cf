// The COMBOBOX class: the drop-down list opened with the button or the keys and closed by a
// choice, Enter, Escape or a click outside, with its notifications in order; the edit field
// of a drop-down and of a simple combo box; owner drawing in the combo box's name.
#include <algorithm>
#include <cctype>

#include "listbox_fixture.h"

namespace zeptal::testing {
namespace {

class ComboTest : public ListBoxTest {
 protected:
  HWND Combo(DWORD style, WORD id = 20) {
    HWND h = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | style, 10, 10, 150, 120, owner_,
                          HANDLE(id), 0, nullptr);
    EXPECT_TRUE(h);
    RunUntilIdle();
    return h;
  }
  static void Fill(HWND h) {
    for (const char* s : {"red", "green", "blue", "black"})
      SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    RunUntilIdle();
    TakeLists();
  }
  static std::string Text(HWND h) {
    char buffer[64] = {};
    GetWindowText(h, buffer, sizeof buffer);
    return buffer;
  }
  static POINT Button(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return POINT{static_cast<std::int16_t>(r.right - 8), static_cast<std::int16_t>(r.top + 8)};
  }
  static bool Dropped(HWND h) { return SendMessage(h, CB_GETDROPPEDSTATE, 0, 0) != 0; }
  // Item i of the dropped list on the screen.
  static POINT DroppedItem(HWND h, int i) {
    RECT r{};
    SendMessage(h, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
    auto height = static_cast<std::int16_t>(SendMessage(h, CB_GETITEMHEIGHT, 0, 0));
    return POINT{static_cast<std::int16_t>(r.left + 20),
                 static_cast<std::int16_t>(r.top + 1 + height * i + height / 2)};
  }
};

// Pressed on its button, the list drops below the field; a click on an item chooses it and
// closes the list; a click outside closes it and keeps the choice as it was.
TEST_P(ComboTest, TheDropDownListOpensChoosesAndCloses) {
  HWND h = Combo(CBS_DROPDOWNLIST);
  Fill(h);
  RECT w{};
  GetWindowRect(h, &w);
  EXPECT_EQ(w.bottom - w.top, SendMessage(h, CB_GETITEMHEIGHT, 0xFFFF, 0) + 6) << "the field alone";
  Click(Button(h));
  RunUntilIdle();
  EXPECT_TRUE(Dropped(h));
  EXPECT_EQ(TakeLists(), (Lines{"SETFOCUS", "DROPDOWN"}));
  Click(DroppedItem(h, 2));
  RunUntilIdle();
  EXPECT_FALSE(Dropped(h));
  EXPECT_EQ(TakeLists(), (Lines{"SELCHANGE", "SELENDOK", "CLOSEUP"}));
  EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Text(h), "blue");
  AdvanceClock(1000);
  Click(Button(h));
  Click(POINT{500, 250});  // outside: nothing chosen, and the click goes no further
  RunUntilIdle();
  EXPECT_FALSE(Dropped(h));
  EXPECT_EQ(TakeLists(), (Lines{"DROPDOWN", "SELENDCANCEL", "CLOSEUP"}));
  EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 2);
  // The closed field shows the choice in the highlight colours while it has the focus.
  EXPECT_NE(Row(h, 11).find('h'), std::string::npos);
  DumpOnFailure("dropdown");
}

// A combo box asked for scroll bars, as templates often ask, has none of its own: its list
// has the bar it scrolls with.
TEST_P(ComboTest, AScrollBarAskedForIsTheListsNotTheFields) {
  for (DWORD kind : {DWORD{CBS_DROPDOWNLIST}, DWORD{CBS_DROPDOWN}, DWORD{CBS_SIMPLE}}) {
    SCOPED_TRACE(kind);
    HWND h = Combo(kind | WS_VSCROLL | WS_HSCROLL);
    RECT w{}, c{};
    GetWindowRect(h, &w);
    GetClientRect(h, &c);
    EXPECT_EQ(c.right, w.right - w.left) << "no bar beside the field";
    EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
    DestroyWindow(h);
  }
  TakeLists();
}

// The keys: arrows choose in the closed field, F4 and Alt+Down drop the list, the arrows move
// in it, Enter keeps the choice and Escape closes.
TEST_P(ComboTest, KeysOfTheDropDownList) {
  HWND h = Combo(CBS_DROPDOWNLIST);
  Fill(h);
  SetFocus(h);
  TakeLists();
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(TakeLists(), (Lines{"SELCHANGE", "SELCHANGE"}));
  Key(VK_F1 + 3);
  EXPECT_TRUE(Dropped(h));
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_FALSE(Dropped(h));
  EXPECT_EQ(TakeLists(), (Lines{"DROPDOWN", "SELCHANGE", "SELENDOK", "CLOSEUP"}));
  EXPECT_EQ(Text(h), "blue");
  InjectKey(VK_MENU, TRUE);
  InjectKeyPress(VK_DOWN);
  InjectKey(VK_MENU, FALSE);
  RunUntilIdle();
  EXPECT_TRUE(Dropped(h));
  Key(VK_ESCAPE);
  EXPECT_FALSE(Dropped(h));
  EXPECT_EQ(TakeLists(), (Lines{"DROPDOWN", "SELENDCANCEL", "CLOSEUP"}));
  Key('G');  // the first letter
  EXPECT_EQ(Text(h), "green");
  SetFocus(owner_);
}

// A drop-down's edit field: typing is told as edit changes; a choice from the list puts its
// text in the field; a simple combo box's list shows all the time.
TEST_P(ComboTest, EditFieldsOfDropDownAndSimple) {
  HWND h = Combo(CBS_DROPDOWN);
  Fill(h);
  SetFocus(h);
  EXPECT_EQ(TakeLists(), (Lines{"SETFOCUS"}));
  for (char ch : std::string("ye")) InjectKeyPress(static_cast<UINT>(std::toupper(ch)));
  RunUntilIdle();
  EXPECT_EQ(Text(h), "ye");
  EXPECT_EQ(TakeLists(), (Lines{"EDITUPDATE", "EDITCHANGE", "EDITUPDATE", "EDITCHANGE"}));
  Key(VK_DOWN);
  EXPECT_EQ(Text(h), "red");
  EXPECT_EQ(SendMessage(h, CB_GETEDITSEL, 0, 0), MAKELPARAM(0, 3)) << "the text selected";
  SendMessage(h, CB_SETCURSEL, 3, 0);
  EXPECT_EQ(Text(h), "black");
  SetFocus(owner_);
  EXPECT_NE(std::find(Lists().events.begin(), Lists().events.end(), "KILLFOCUS"),
            Lists().events.end());
  DestroyWindow(h);
  TakeLists();

  HWND s = Combo(CBS_SIMPLE, 21);
  Fill(s);
  HWND list = GetDlgItem(s, 1000);
  ASSERT_TRUE(list);
  EXPECT_TRUE(IsWindowVisible(list));
  RECT r{};
  SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  Click(OnScreen(list, 20, static_cast<std::int16_t>((r.top + r.bottom) / 2)));
  RunUntilIdle();
  EXPECT_EQ(Text(s), "green");
  Lines e = TakeLists();
  EXPECT_NE(std::find(e.begin(), e.end(), "SELCHANGE"), e.end());
}

// An owner-drawn drop-down list: the owner measures the field (-1) and the items, draws the
// closed field with ODS_COMBOBOXEDIT and the dropped items, and hears of deleted items, each
// in the combo box's name.
TEST_P(ComboTest, OwnerDrawnInTheComboBoxsName) {
  Lists().fixed_height = 14;
  HWND h = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
  Lines made = TakeLists();
  EXPECT_EQ(Lines(made.begin(), made.begin() + 2),
            (Lines{"combo measure -1 data 0", "combo measure 0 data 0"}));
  for (std::uintptr_t d : {5u, 6u}) SendMessage(h, CB_ADDSTRING, 0, static_cast<LPARAM>(d));
  SendMessage(h, CB_SETCURSEL, 1, 0);
  RunUntilIdle();
  ASSERT_FALSE(Lists().draws.empty());
  const RECT field = Lists().draws.back().rcItem;
  EXPECT_EQ(field.bottom - field.top, 14) << "the field's item is as high as the owner measured";
  Lines drawn = TakeLists();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), "combo draw 1 ENTIRE field");
  EXPECT_EQ(Lists().draws.empty(), true);
  SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
  RunUntilIdle();
  Lines dropped = TakeLists();
  EXPECT_NE(std::find(dropped.begin(), dropped.end(), "combo draw 0 ENTIRE"), dropped.end());
  EXPECT_NE(std::find(dropped.begin(), dropped.end(), "combo draw 1 ENTIRE sel"), dropped.end());
  SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
  DestroyWindow(h);
  Lines gone = TakeLists();
  EXPECT_NE(std::find(gone.begin(), gone.end(), "combo delete 0 data 5"), gone.end());
  EXPECT_NE(std::find(gone.begin(), gone.end(), "combo delete 1 data 6"), gone.end());
}

// An owner that paints past the field's rectangle paints the field alone: the button stays.
LRESULT OverdrawingParent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 14;
    return TRUE;
  }
  if (msg != WM_DRAWITEM) return DefWindowProc(hwnd, msg, wParam, lParam);
  const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  RECT all{-100, -100, 1000, 1000};
  FillRect(d->hDC, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  return TRUE;
}

TEST_P(ComboTest, TheOwnerDrawsTheClosedFieldWithinItsRectangle) {
  WNDCLASS wc{};
  wc.lpfnWndProc = OverdrawingParent;
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = "Overdrawing";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND parent =
      CreateWindow("Overdrawing", "", WS_POPUP | WS_VISIBLE, 200, 200, 200, 100, 0, 0, 0, nullptr);
  HWND h =
      CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                   10, 10, 150, 120, parent, HANDLE(20), 0, nullptr);
  ASSERT_TRUE(h);
  SendMessage(h, CB_ADDSTRING, 0, 1);
  SendMessage(h, CB_SETCURSEL, 0, 0);
  RunUntilIdle();
  RECT r{};
  GetClientRect(h, &r);
  const COLORREF black = RGB(0, 0, 0);
  EXPECT_EQ(GetPixelOf(h, 10, static_cast<std::int16_t>(r.bottom / 2)), black);  // the field
  // The button's face beside its arrow.
  EXPECT_NE(GetPixelOf(h, static_cast<std::int16_t>(r.right - 3),
                       static_cast<std::int16_t>(r.bottom / 2)),
            black);
  DestroyWindow(parent);
  UnregisterClass("Overdrawing", 0);
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(ComboTest);

}  // namespace
}  // namespace zeptal::testing
