// The single-line EDIT class: typing, deleting, selection by keys and mouse, limits, case and
// password styles, scrolling, the selection and text messages, and the notifications.
#include <cstring>

#include "control_fixture.h"

namespace zeptal::testing {
namespace {

class EditTest : public ControlTest {
 protected:
  HWND Edit(const char* text, DWORD style = WS_BORDER | ES_AUTOHSCROLL, RECT r = {10, 10, 150, 32},
            WORD id = 5) {
    HWND h = Control("EDIT", text, style, r, id);
    Repaint(h);
    TakeEvents();
    return h;
  }
  static std::string Text(HWND h) {
    char buffer[512] = {};
    GetWindowText(h, buffer, sizeof buffer);
    return buffer;
  }
  static void Type(HWND h, const char* s) {
    for (; *s; ++s) SendMessage(h, WM_CHAR, static_cast<BYTE>(*s), 1);
  }
  // A key with Shift or Ctrl held as the key state shows them.
  static void Key(HWND h, BYTE vk, bool shift = false, bool ctrl = false) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessage(h, WM_KEYDOWN, vk, 1);
    SendMessage(h, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    keys[VK_SHIFT] = keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }
  static std::pair<int, int> Sel(HWND h) {
    auto r = static_cast<DWORD>(SendMessage(h, EM_GETSEL, 0, 0));
    return {LOWORD(r), HIWORD(r)};
  }
  static void Select(HWND h, WORD from, WORD to) {
    SendMessage(h, EM_SETSEL, 0, MAKELPARAM(from, to));
  }
};

// Each character typed goes in at the caret: EN_UPDATE before it shows, EN_CHANGE after.
TEST_P(EditTest, TypingInsertsAtTheCaretAndNotifies) {
  HWND e = Edit("");
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), FALSE);
  Type(e, "ac");
  Select(e, 1, 1);
  Type(e, "b");
  EXPECT_EQ(Text(e), "abc");
  EXPECT_EQ(Sel(e), std::make_pair(2, 2));
  EXPECT_EQ(TakeEvents(), (Lines{"5 EN_UPDATE", "5 EN_CHANGE", "5 EN_UPDATE", "5 EN_CHANGE",
                                 "5 EN_UPDATE", "5 EN_CHANGE"}));
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), TRUE);
  EXPECT_GT(Count(e, RGB(0, 0, 0)), 0);  // the text shows
  // Control characters other than Backspace are not text.
  Type(e, "\t\r\x1b\x03");
  EXPECT_EQ(Text(e), "ab\tc");
  EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
  DumpOnFailure("typing");
}

// Backspace takes the character before the caret, Delete the one after, either the selection
// when there is one; at the ends there is nothing to take and nothing is reported.
TEST_P(EditTest, BackspaceAndDelete) {
  HWND e = Edit("abcdef");
  Select(e, 3, 3);
  Type(e, "\b");
  EXPECT_EQ(Text(e), "abdef");
  Key(e, VK_DELETE);
  EXPECT_EQ(Text(e), "abef");
  EXPECT_EQ(Sel(e), std::make_pair(2, 2));
  Select(e, 1, 3);
  Key(e, VK_DELETE);
  EXPECT_EQ(Text(e), "af");
  TakeEvents();
  Select(e, 0, 0);
  Type(e, "\b");
  Select(e, 2, 2);
  Key(e, VK_DELETE);
  EXPECT_EQ(Text(e), "af");
  EXPECT_TRUE(TakeEvents().empty());
}

// The arrows, Home and End move the caret, extending the selection with Shift (the anchor
// stays); without Shift a selection collapses to the side moved to. Ctrl moves by words.
TEST_P(EditTest, KeyboardSelection) {
  HWND e = Edit("hello big world");
  struct Step {
    BYTE vk;
    bool shift, ctrl;
    std::pair<int, int> sel;
  } steps[] = {
      {VK_END, false, false, {15, 15}}, {VK_LEFT, true, false, {14, 15}},
      {VK_LEFT, true, false, {13, 15}}, {VK_HOME, true, false, {0, 15}},
      {VK_LEFT, false, false, {0, 0}},  {VK_RIGHT, false, true, {6, 6}},
      {VK_RIGHT, true, true, {6, 10}},  {VK_RIGHT, false, false, {10, 10}},
      {VK_LEFT, false, true, {6, 6}},   {VK_END, true, false, {6, 15}},
      {VK_LEFT, false, false, {6, 6}},  {VK_RIGHT, false, false, {7, 7}},
      {VK_HOME, false, false, {0, 0}},  {VK_LEFT, false, false, {0, 0}},
  };
  int n = 0;
  for (const Step& s : steps) {
    Key(e, s.vk, s.shift, s.ctrl);
    EXPECT_EQ(Sel(e), s.sel) << "step " << n;
    ++n;
  }
  // Typing replaces the selection.
  Select(e, 6, 9);
  Type(e, "small");
  EXPECT_EQ(Text(e), "hello small world");
  EXPECT_EQ(TakeEvents().size(), 10u);  // an update and a change per letter
}

// EM_SETSEL takes MAKELONG(start, end): positions past the end stop at it, a start of -1 takes
// the selection away, and EM_GETSEL answers the lower end first.
TEST_P(EditTest, SetSelAndGetSel) {
  HWND e = Edit("abcdef");
  struct Case {
    WORD from, to;
    std::pair<int, int> sel;
  } cases[] = {
      {0, 0xFFFF, {0, 6}}, {2, 4, {2, 4}}, {5, 2, {2, 5}}, {40, 50, {6, 6}}, {0xFFFF, 0, {6, 6}},
  };
  for (const Case& c : cases) {
    Select(e, c.from, c.to);
    EXPECT_EQ(Sel(e), c.sel) << c.from << "," << c.to;
  }
  Select(e, 1, 3);
  SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XYZ"));
  EXPECT_EQ(Text(e), "aXYZdef");
  EXPECT_EQ(Sel(e), std::make_pair(4, 4));
  EXPECT_EQ(TakeEvents(), (Lines{"5 EN_UPDATE", "5 EN_CHANGE"}));
  // Line queries of a single line.
  Select(e, 1, 3);
  EXPECT_EQ(SendMessage(e, EM_LINELENGTH, 0, 0), 7);
  EXPECT_EQ(SendMessage(e, EM_LINELENGTH, 0xFFFF, 0), 5);  // outside the selection
  char line[16] = {};
  WORD size = 4;
  std::memcpy(line, &size, sizeof size);
  EXPECT_EQ(SendMessage(e, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line)), 4);
  EXPECT_EQ(std::string(line, 4), "aXYZ");
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
}

// The limit stops typing and pasting at that many characters, with EN_MAXTEXT for what stays
// out; WM_SETTEXT is not held to it. The limit starts at 30,000.
TEST_P(EditTest, LimitText) {
  HWND e = Edit("");
  SendMessage(e, EM_LIMITTEXT, 3, 0);
  Type(e, "abcd");
  EXPECT_EQ(Text(e), "abc");
  Lines events = TakeEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "5 EN_MAXTEXT");
  Select(e, 1, 2);
  SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XYZ"));
  EXPECT_EQ(Text(e), "aXc");
  EXPECT_EQ(TakeEvents(), (Lines{"5 EN_MAXTEXT", "5 EN_UPDATE", "5 EN_CHANGE"}));
  SetWindowText(e, "longer than three");
  EXPECT_EQ(Text(e), "longer than three");
  Select(e, 0xFFFF, 0);
  Type(e, "x");
  EXPECT_EQ(Text(e), "longer than three");

  HWND big = Edit("", ES_AUTOHSCROLL, {10, 40, 150, 60}, 6);
  std::string full(30000, 'a');
  SetWindowText(big, full.c_str());
  Select(big, 0xFFFF, 0xFFFF);
  SendMessage(big, EM_SETSEL, 0, MAKELPARAM(30000, 30000));
  TakeEvents();
  Type(big, "b");
  EXPECT_EQ(GetWindowTextLength(big), 30000);
  EXPECT_EQ(TakeEvents(), (Lines{"6 EN_MAXTEXT"}));
}

// ES_UPPERCASE and ES_LOWERCASE change letters as they come in, the accented ones too.
TEST_P(EditTest, CaseStyles) {
  HWND up = Edit("", ES_UPPERCASE | ES_AUTOHSCROLL);
  HWND low = Edit("", ES_LOWERCASE | ES_AUTOHSCROLL, {10, 40, 150, 60});
  Type(up, "Mix 1\xe4");
  Type(low, "Mix 1\xc4");
  EXPECT_EQ(Text(up), "MIX 1\xc4");
  EXPECT_EQ(Text(low), "mix 1\xe4");
  SendMessage(up, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("pasted"));
  EXPECT_EQ(Text(up), "MIX 1\xc4PASTED");
}

// A password field shows one '*' (or the character EM_SETPASSWORDCHAR gives) for each
// character and keeps the text itself.
TEST_P(EditTest, PasswordShowsStars) {
  HWND secret = Edit("", WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL);
  HWND stars = Edit("", WS_BORDER | ES_AUTOHSCROLL, {10, 40, 150, 62});
  Type(secret, "pw1");
  Type(stars, "***");
  EXPECT_EQ(Text(secret), "pw1");
  EXPECT_EQ(Picture(secret), Picture(stars));
  EXPECT_EQ(SendMessage(secret, EM_GETPASSWORDCHAR, 0, 0), '*');
  SendMessage(secret, EM_SETPASSWORDCHAR, '#', 0);
  Settle();
  SetWindowText(stars, "###");
  Settle();
  EXPECT_EQ(Picture(secret), Picture(stars));
  SendMessage(secret, EM_SETPASSWORDCHAR, 0, 0);  // shows the text
  Settle();
  SetWindowText(stars, "pw1");
  Settle();
  EXPECT_EQ(Picture(secret), Picture(stars));
}

// With ES_AUTOHSCROLL the text scrolls to keep the caret in view; without it typing stops
// where the field ends.
TEST_P(EditTest, AutoScrollOrStopAtTheEdge) {
  HWND scrolls = Edit("", ES_AUTOHSCROLL, {10, 10, 50, 30});
  HWND stops = Edit("", 0, {10, 40, 50, 60}, 6);
  const char* text = "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm";
  Type(scrolls, text);
  Type(stops, text);
  EXPECT_EQ(Text(scrolls), text);
  const std::string kept = Text(stops);
  EXPECT_LT(kept.size(), std::strlen(text));
  EXPECT_EQ(kept, std::string(text).substr(0, kept.size()));
  Lines events = TakeEvents();
  EXPECT_EQ(events.back(), "6 EN_MAXTEXT");
  // The scrolled field shows its last letters, the first ones scrolled out: its picture is
  // not the unscrolled field's.
  HWND start = Edit(text, ES_AUTOHSCROLL, {10, 70, 50, 90}, 7);
  EXPECT_NE(Picture(scrolls), Picture(start));
  Key(scrolls, VK_HOME);
  Settle();
  EXPECT_EQ(Picture(scrolls), Picture(start));
}

// The mouse places the caret and drags a selection; Shift with a click extends it; a double
// click takes a word.
TEST_P(EditTest, MouseSelection) {
  HWND e = Edit("one two", ES_AUTOHSCROLL);
  HDC dc = GetDC(e);
  auto x_of = [&](int chars) {
    return static_cast<std::int16_t>(
        1 + LOWORD(GetTextExtent(dc, "one two", static_cast<std::int16_t>(chars))));
  };
  SendMessage(e, WM_LBUTTONDOWN, MK_LBUTTON, At(x_of(1), 5));
  EXPECT_EQ(GetFocus(), e);
  SendMessage(e, WM_MOUSEMOVE, MK_LBUTTON, At(x_of(5), 5));
  SendMessage(e, WM_LBUTTONUP, 0, At(x_of(5), 5));
  EXPECT_EQ(Sel(e), std::make_pair(1, 5));
  SendMessage(e, WM_MOUSEMOVE, 0, At(x_of(7), 5));  // the button is up: nothing changes
  EXPECT_EQ(Sel(e), std::make_pair(1, 5));
  SendMessage(e, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(x_of(7), 5));
  SendMessage(e, WM_LBUTTONUP, 0, At(x_of(7), 5));
  EXPECT_EQ(Sel(e), std::make_pair(1, 7));
  SendMessage(e, WM_LBUTTONDBLCLK, MK_LBUTTON, At(x_of(1), 5));
  SendMessage(e, WM_LBUTTONUP, 0, At(x_of(1), 5));
  EXPECT_EQ(Sel(e), std::make_pair(0, 3));
  ReleaseDC(e, dc);
}

// The selection shows in the highlight colours while the field has the focus; the focus comes
// and goes with EN_SETFOCUS and EN_KILLFOCUS.
TEST_P(EditTest, SelectionShowsWhileFocused) {
  HWND e = Edit("selected");
  Select(e, 0, 0xFFFF);
  EXPECT_EQ(Count(e, GetSysColor(COLOR_HIGHLIGHT)), 0);
  SetFocus(e);
  EXPECT_GT(Count(e, GetSysColor(COLOR_HIGHLIGHT)), 0);
  EXPECT_GT(Count(e, GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
  // The caret stands at the moving end of the selection and follows the typing.
  POINT at{};
  GetCaretPos(&at);
  HDC dc = GetDC(e);
  const int end = 1 + LOWORD(GetTextExtent(dc, "selected", 8));
  const int one = 1 + LOWORD(GetTextExtent(dc, "x", 1));
  ReleaseDC(e, dc);
  EXPECT_EQ(at.x, end);
  Type(e, "x");
  GetCaretPos(&at);
  EXPECT_EQ(at.x, one);
  Key(e, VK_HOME);
  GetCaretPos(&at);
  EXPECT_EQ(at.x, 1);
  TakeEvents();
  Select(e, 0, 0xFFFF);
  SetFocus(0);
  EXPECT_EQ(Count(e, GetSysColor(COLOR_HIGHLIGHT)), 0);
  EXPECT_EQ(TakeEvents(), (Lines{"5 EN_KILLFOCUS"}));
}

// WM_SETTEXT replaces the text, clears the modified flag, and is reported; the border shows
// for WS_BORDER; the parent's colours come through CTLCOLOR_EDIT.
TEST_P(EditTest, SetTextBorderAndColours) {
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  Log().ctlcolor = yellow;
  HWND e = Edit("first");
  Type(e, "x");
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), TRUE);
  TakeEvents();
  SetWindowText(e, "second");
  EXPECT_EQ(Text(e), "second");
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), FALSE);
  EXPECT_EQ(Sel(e), std::make_pair(0, 0));
  EXPECT_EQ(TakeEvents(), (Lines{"5 EN_UPDATE", "5 EN_CHANGE"}));
  SendMessage(e, EM_SETMODIFY, TRUE, 0);
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), TRUE);
  EXPECT_EQ(GetPixelOf(e, 130, 10), RGB(255, 255, 0));
  for (WORD type : Log().ctlcolor_types) EXPECT_EQ(type, CTLCOLOR_EDIT);
  HDC whole = GetWindowDC(e);
  EXPECT_EQ(GetPixel(whole, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(whole, 139, 21), RGB(0, 0, 0));
  ReleaseDC(e, whole);
  DestroyWindow(e);
  Log().ctlcolor = 0;
  DeleteObject(yellow);
}

// Undo gives back the text before the last change, and undoing again redoes it.
TEST_P(EditTest, UndoTheLastChange) {
  HWND e = Edit("keep");
  EXPECT_EQ(SendMessage(e, EM_CANUNDO, 0, 0), FALSE);
  Select(e, 0, 0xFFFF);
  Type(e, "x");
  EXPECT_EQ(SendMessage(e, EM_UNDO, 0, 0), TRUE);
  EXPECT_EQ(Text(e), "keep");
  SendMessage(e, WM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), "x");
  SendMessage(e, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_EQ(SendMessage(e, EM_UNDO, 0, 0), FALSE);
}

// Ctrl+Ins copies the selection, Shift+Del cuts it, Shift+Ins pastes the clipboard's text up
// to its first line end; a password field gives nothing to the clipboard.
TEST_P(EditTest, ClipboardKeys) {
  HWND e = Edit("copy me");
  Select(e, 0, 4);
  Key(e, VK_INSERT, false, true);
  EXPECT_EQ(Text(e), "copy me");
  Select(e, 7, 7);
  Key(e, VK_INSERT, true, false);
  EXPECT_EQ(Text(e), "copy mecopy");
  Select(e, 4, 7);
  Key(e, VK_DELETE, true, false);
  EXPECT_EQ(Text(e), "copycopy");
  Select(e, 0, 0);
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(e), " mecopycopy");

  // Text with a line end pastes only its first line into a single line.
  ASSERT_TRUE(OpenClipboard(e));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
  std::memcpy(GlobalLock(block), "one\r\ntwo", 9);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  SetWindowText(e, "");
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(e), "one");

  HWND secret = Edit("hidden", ES_PASSWORD | ES_AUTOHSCROLL, {10, 40, 150, 60}, 6);
  Select(secret, 0, 0xFFFF);
  SendMessage(secret, WM_COPY, 0, 0);
  SendMessage(secret, WM_CUT, 0, 0);
  EXPECT_EQ(Text(secret), "hidden");  // nothing was cut either
  ASSERT_TRUE(OpenClipboard(e));
  HGLOBAL still(GetClipboardData(CF_TEXT));
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(still)), "one\r\ntwo");
  GlobalUnlock(still);
  EmptyClipboard();
  CloseClipboard();
}

// Keys and clicks from the hardware reach the field as they would from a user.
TEST_P(EditTest, InjectedInput) {
  HWND e = Edit("");
  POINT p{20, 15};
  ClientToScreen(e, &p);
  InjectClick(p, VK_LBUTTON);
  RunUntilIdle();
  EXPECT_EQ(GetFocus(), e);
  InjectKeyPress('H');
  InjectKey(VK_SHIFT, TRUE);
  InjectKeyPress('I');
  InjectKeyPress(VK_LEFT);
  InjectKey(VK_SHIFT, FALSE);
  RunUntilIdle();
  EXPECT_EQ(Text(e), "hI");
  EXPECT_EQ(Sel(e), std::make_pair(1, 2));
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(EditTest);

}  // namespace
}  // namespace zeptal::testing
