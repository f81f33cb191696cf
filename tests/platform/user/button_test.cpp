// The BUTTON class: how each kind looks in each state, clicks by mouse and Space, the
// automatic kinds, the state messages and owner drawing.
#include <functional>

#include "control_fixture.h"

namespace zeptal::testing {
namespace {

class ButtonTest : public ControlTest {
 protected:
  HWND Button(const char* text, DWORD style, RECT r, WORD id = 100) {
    HWND h = Control("BUTTON", text, style, r, id);
    Repaint(h);
    return h;
  }
  // A press and release of the left button at client points.
  static void Click(HWND h, LPARAM down, LPARAM up) {
    SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, down);
    SendMessage(h, WM_LBUTTONUP, 0, up);
  }
};

// A 12 x 10 push button without text: the black frame with its corners cut (the corners show
// the parent's background), the face, and the two-pixel edges, light on the top and left and
// shadow on the bottom and right; pressed, they change places.
TEST_P(ButtonTest, PushButtonFrameEdgesAndPressedLook) {
  HWND b = Button("", BS_PUSHBUTTON, {10, 10, 22, 20});
  EXPECT_EQ(Picture(b), (Lines{
                            "w##########w",
                            "#wwwwwwwwws#",
                            "#wwwwwwwwss#",
                            "#wwffffffss#",
                            "#wwffffffss#",
                            "#wwffffffss#",
                            "#wwffffffss#",
                            "#wsssssssss#",
                            "#ssssssssss#",
                            "w##########w",
                        }));
  SendMessage(b, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(Picture(b), (Lines{
                            "w##########w",
                            "#sssssssssw#",
                            "#ssssssssww#",
                            "#ssffffffww#",
                            "#ssffffffww#",
                            "#ssffffffww#",
                            "#ssffffffww#",
                            "#swwwwwwwww#",
                            "#wwwwwwwwww#",
                            "w##########w",
                        }));
  DumpOnFailure("push");
}

// The default push button's frame is two pixels thick; BM_SETSTYLE takes it away again.
TEST_P(ButtonTest, DefaultPushButtonHasTheHeavyFrameThatMovesWithTheStyle) {
  HWND b = Button("", BS_DEFPUSHBUTTON, {10, 10, 22, 20});
  EXPECT_EQ(Picture(b), (Lines{
                            "w##########w",
                            "############",
                            "##wwwwwwws##",
                            "##wwwwwwss##",
                            "##wwffffss##",
                            "##wwffffss##",
                            "##wsssssss##",
                            "##ssssssss##",
                            "############",
                            "w##########w",
                        }));
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & 0xFFFF, static_cast<LONG_PTR>(BS_PUSHBUTTON));
  EXPECT_EQ(Row(b, 1), "#wwwwwwwwws#");
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  // Without the repaint flag the style changes and the look waits for the next paint.
  SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
  EXPECT_EQ(Row(b, 1), "#wwwwwwwwws#");
  Repaint(b);
  EXPECT_EQ(Row(b, 1), "############");
}

// Text is centred in the button's text colour, shifted one pixel right and down while
// pressed, grey while disabled, and framed by the dotted focus rectangle while focused.
TEST_P(ButtonTest, PushButtonTextPressedDisabledAndFocused) {
  HWND b = Button("OK", BS_PUSHBUTTON, {10, 10, 70, 34});
  const int ink = Count(b, RGB(0, 0, 0));
  // The frame alone has 2 * (58 + 22) black pixels; the rest is the text.
  const int frame = 2 * (58 + 22);
  EXPECT_GT(ink, frame);
  auto first_text_column = [&](HWND h) {
    for (std::int16_t x = 4; x < 56; ++x)
      for (std::int16_t y = 4; y < 20; ++y)
        if (Letter(GetPixelOf(h, x, y)) == '#') return x;
    return std::int16_t{-1};
  };
  std::int16_t up = first_text_column(b);
  SendMessage(b, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(first_text_column(b), up + 1);
  SendMessage(b, BM_SETSTATE, FALSE, 0);

  // Grey text is the shadow's grey here: the disabled button shows more of it than the edges.
  const int edges = Count(b, GetSysColor(COLOR_BTNSHADOW));
  EnableWindow(b, FALSE);
  Settle();
  EXPECT_EQ(Count(b, RGB(0, 0, 0)), frame);  // no black text
  EXPECT_GT(Count(b, GetSysColor(COLOR_GRAYTEXT)), edges);
  EnableWindow(b, TRUE);
  Settle();
  EXPECT_EQ(Count(b, RGB(0, 0, 0)), ink);

  // The focus rectangle inverts every other pixel around the text; it goes with the focus.
  const Lines plain = Picture(b);
  auto dotted = [&] {
    Lines now = Picture(b);
    int changed = 0;
    for (std::size_t y = 0; y < now.size(); ++y)
      for (std::size_t x = 0; x < now[y].size(); ++x) changed += now[y][x] != plain[y][x];
    return changed;
  };
  EXPECT_EQ(dotted(), 0);
  SetFocus(b);
  EXPECT_GT(dotted(), 10);
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_FOCUS, static_cast<LRESULT>(BST_FOCUS));
  SetFocus(0);
  EXPECT_EQ(dotted(), 0);
  DumpOnFailure("text");
}

// A check box: the 13 x 13 box left of the text, white inside, a cross when checked, grey
// when indeterminate, a doubled frame while held down; BS_LEFTTEXT puts the box on the right.
TEST_P(ButtonTest, CheckBoxStates) {
  HWND c = Button("", BS_3STATE, {10, 10, 30, 25});
  // The box sits vertically centred: rows 1 to 13 of the 15.
  EXPECT_EQ(Row(c, 0), "wwwwwwwwwwwwwwwwwwww");
  EXPECT_EQ(Row(c, 1), "#############wwwwwww");
  EXPECT_EQ(Row(c, 7), "#wwwwwwwwwww#wwwwwww");
  SendMessage(c, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(Row(c, 2), "##wwwwwwwww##wwwwwww");
  EXPECT_EQ(Row(c, 7), "#wwwww#wwwww#wwwwwww");  // the cross's middle
  SendMessage(c, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(Row(c, 7), "#sssssssssss#wwwwwww");
  SendMessage(c, BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessage(c, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(Row(c, 7), "##wwwwwwwww##wwwwwww");
  EXPECT_EQ(SendMessage(c, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_PUSHED));

  HWND right = Button("", BS_CHECKBOX | BS_LEFTTEXT, {10, 40, 30, 55});
  EXPECT_EQ(Row(right, 7), "wwwwwww#wwwwwwwwwww#");
}

// A check box's label: grey while disabled, and the focus rectangle around it (not around the
// box) while focused.
TEST_P(ButtonTest, CheckBoxLabelFocusAndDisabled) {
  HWND c = Button("Label", BS_CHECKBOX, {10, 10, 110, 30});
  const Lines plain = Picture(c);
  SetFocus(c);
  const Lines focused = Picture(c);
  int changed_in_box = 0, changed_by_text = 0;
  for (std::size_t y = 0; y < plain.size(); ++y)
    for (std::size_t x = 0; x < plain[y].size(); ++x)
      if (plain[y][x] != focused[y][x]) (x < 13 ? changed_in_box : changed_by_text)++;
  EXPECT_EQ(changed_in_box, 0);
  EXPECT_GT(changed_by_text, 10);
  SetFocus(0);
  EXPECT_EQ(Picture(c), plain);
  EnableWindow(c, FALSE);
  Settle();
  int black_text = 0;
  for (const std::string& row : Picture(c))
    for (std::size_t x = 13; x < row.size(); ++x) black_text += row[x] == '#';
  EXPECT_EQ(black_text, 0);
  EXPECT_GT(Count(c, GetSysColor(COLOR_GRAYTEXT)), 0);
}

// A radio button: the round 12 x 12 circle, its dot when checked, its ring doubled while held.
TEST_P(ButtonTest, RadioButtonStates) {
  HWND r = Button("", BS_RADIOBUTTON, {10, 10, 24, 24});
  Lines off = Picture(r, 13, 12);
  EXPECT_EQ(off, (Lines{
                     "wwwwwwwwwwww",
                     "wwww####wwww",
                     "ww##wwww##ww",
                     "w#wwwwwwww#w",
                     "w#wwwwwwww#w",
                     "#wwwwwwwwww#",
                     "#wwwwwwwwww#",
                     "#wwwwwwwwww#",
                     "#wwwwwwwwww#",
                     "w#wwwwwwww#w",
                     "w#wwwwwwww#w",
                     "ww##wwww##ww",
                     "wwww####wwww",
                 }));
  SendMessage(r, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(Row(r, 6, 0, 12), "#www####www#");
  EXPECT_EQ(Row(r, 5, 0, 12), "#wwww##wwww#");
  SendMessage(r, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(Row(r, 2, 0, 12), "ww########ww");
  DumpOnFailure("radio");
}

// The parent chooses the colours of check boxes, radio buttons and group boxes through
// WM_CTLCOLOR (CTLCOLOR_BTN); the box itself stays white.
TEST_P(ButtonTest, ParentColoursTheBackground) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  Log().ctlcolor = red;
  HWND c = Button("", BS_CHECKBOX, {10, 10, 30, 25});
  HWND g = Button("", BS_GROUPBOX, {10, 40, 60, 80});
  EXPECT_EQ(GetPixelOf(c, 18, 7), RGB(255, 0, 0));
  EXPECT_EQ(GetPixelOf(c, 5, 7), RGB(255, 255, 255));
  EXPECT_FALSE(Log().ctlcolor_types.empty());
  for (WORD type : Log().ctlcolor_types) EXPECT_EQ(type, CTLCOLOR_BTN);
  (void)g;
  DestroyWindow(c);
  DestroyWindow(g);
  Log().ctlcolor = 0;
  DeleteObject(red);
}

// A group box draws its frame through the middle of the text and leaves the inside alone;
// clicks go through it, and the dialog manager passes over it.
TEST_P(ButtonTest, GroupBoxFrameTextAndHitTest) {
  FillScreen({10, 10, 110, 70}, RGB(0, 0, 255));
  HWND g = Button("Group", BS_GROUPBOX, {10, 10, 110, 70});
  TEXTMETRIC tm{};
  HDC dc = GetDC(g);
  GetTextMetrics(dc, &tm);
  ReleaseDC(g, dc);
  const std::int16_t mid = static_cast<std::int16_t>(tm.tmHeight / 2);
  EXPECT_EQ(Row(g, mid, 0, 4), "####");                       // the frame's top left of the text
  EXPECT_EQ(Row(g, 69 - 10, 0, 100), std::string(100, '#'));  // the bottom line
  EXPECT_EQ(GetPixelOf(g, 50, 40), RGB(0, 0, 255));           // the inside is not painted
  EXPECT_EQ(GetPixelOf(g, 6, tm.tmHeight + 4), RGB(0, 0, 255));
  // The text's background is filled: no frame line runs under the label.
  EXPECT_NE(Row(g, mid, 6, 40), std::string(34, '#'));
  POINT p{60, 50};
  EXPECT_EQ(SendMessage(g, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT);
  EXPECT_EQ(SendMessage(g, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  // Clicking a group box does nothing.
  Click(g, At(50, 40), At(50, 40));
  EXPECT_TRUE(TakeEvents().empty());
  DumpOnFailure("group");
}

// A click is a press and a release inside: BN_CLICKED once, at the release. Leaving the button
// while held shows it up again; coming back shows it pressed; releasing outside does nothing.
TEST_P(ButtonTest, MouseClickNotifiesOnceOnlyWhenReleasedInside) {
  HWND b = Button("Go", BS_PUSHBUTTON, {10, 10, 70, 34}, 7);
  SendMessage(b, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_EQ(GetCapture(), b);
  EXPECT_EQ(GetFocus(), b);  // a click gives the button the focus
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, static_cast<LRESULT>(BST_PUSHED));
  EXPECT_TRUE(TakeEvents().empty());
  SendMessage(b, WM_MOUSEMOVE, MK_LBUTTON, At(-3, 5));
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  SendMessage(b, WM_MOUSEMOVE, MK_LBUTTON, At(20, 10));
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, static_cast<LRESULT>(BST_PUSHED));
  SendMessage(b, WM_LBUTTONUP, 0, At(20, 10));
  EXPECT_EQ(TakeEvents(), (Lines{"7 BN_CLICKED"}));
  EXPECT_EQ(GetCapture(), HWND{});
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);

  Click(b, At(5, 5), At(100, 5));  // released outside
  Click(b, At(5, 5), At(5, 24));   // the bottom edge is outside the client area
  EXPECT_TRUE(TakeEvents().empty());
  SendMessage(b, WM_LBUTTONUP, 0, At(5, 5));  // a release without a press
  EXPECT_TRUE(TakeEvents().empty());
}

// Space pushes the focused button while held and clicks it when released; losing the focus
// in between lets it go without a click.
TEST_P(ButtonTest, SpaceClicksOnRelease) {
  HWND b = Button("Go", BS_PUSHBUTTON, {10, 10, 70, 34}, 9);
  SetFocus(b);
  SendMessage(b, WM_KEYDOWN, VK_SPACE, 0);
  SendMessage(b, WM_KEYDOWN, VK_SPACE, 0x40000000);  // repeats change nothing
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_PUSHED | BST_FOCUS));
  EXPECT_TRUE(TakeEvents().empty());
  SendMessage(b, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(TakeEvents(), (Lines{"9 BN_CLICKED"}));

  SendMessage(b, WM_KEYDOWN, VK_SPACE, 0);
  SetFocus(0);
  SendMessage(b, WM_KEYUP, VK_SPACE, 0);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), 0);
  // Other keys do not click.
  SendMessage(b, WM_KEYDOWN, VK_RETURN, 0);
  SendMessage(b, WM_KEYUP, VK_RETURN, 0);
  EXPECT_TRUE(TakeEvents().empty());
}

// The automatic kinds change their own check before the parent hears of the click; the plain
// kinds leave it to the parent.
TEST_P(ButtonTest, AutomaticKindsChangeTheirCheck) {
  struct Case {
    DWORD style;
    UINT after[3];  // the check after one, two and three clicks
  } cases[] = {
      {BS_CHECKBOX, {0, 0, 0}},   {BS_AUTOCHECKBOX, {1, 0, 1}}, {BS_3STATE, {0, 0, 0}},
      {BS_AUTO3STATE, {1, 2, 0}}, {BS_RADIOBUTTON, {0, 0, 0}},  {BS_AUTORADIOBUTTON, {1, 1, 1}},
  };
  WORD id = 20;
  for (const Case& c : cases) {
    HWND h = Button("x", c.style | WS_GROUP, {10, 10, 80, 30}, id);
    for (UINT n = 0; n < 3; ++n) {
      Click(h, At(2, 2), At(2, 2));
      EXPECT_EQ(SendMessage(h, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.after[n]))
          << "style " << c.style << " click " << n + 1;
    }
    EXPECT_EQ(TakeEvents(), Lines(3, std::to_string(id) + " BN_CLICKED"));
    DestroyWindow(h);
    ++id;
  }
}

// BM_SETCHECK keeps what the kind can show; push buttons and group boxes have no check.
TEST_P(ButtonTest, SetCheckKeepsWhatTheKindCanShow) {
  struct Case {
    DWORD style;
    WPARAM set;
    LRESULT got;
  } cases[] = {
      {BS_CHECKBOX, 1, 1},      {BS_CHECKBOX, 2, 1},    {BS_3STATE, 2, 2},
      {BS_AUTO3STATE, 7, 2},    {BS_RADIOBUTTON, 1, 1}, {BS_PUSHBUTTON, 1, 0},
      {BS_DEFPUSHBUTTON, 1, 0}, {BS_GROUPBOX, 1, 0},    {BS_OWNERDRAW, 1, 0},
  };
  for (const Case& c : cases) {
    HWND h = Button("", c.style, {10, 10, 40, 30});
    SendMessage(h, BM_SETCHECK, c.set, 0);
    EXPECT_EQ(SendMessage(h, BM_GETCHECK, 0, 0), c.got) << c.style << " " << c.set;
    EXPECT_EQ(SendMessage(h, BM_GETSTATE, 0, 0) & 3, c.got);
    DestroyWindow(h);
  }
}

TEST_P(ButtonTest, DialogCodesByKind) {
  struct Case {
    DWORD style;
    LRESULT code;
  } cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_CHECKBOX, DLGC_BUTTON},
      {BS_AUTO3STATE, DLGC_BUTTON},
      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
      {BS_OWNERDRAW, DLGC_BUTTON},
  };
  for (const Case& c : cases) {
    HWND h = Button("", c.style, {10, 10, 40, 30});
    EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, 0), c.code) << c.style;
    DestroyWindow(h);
  }
}

// Clicking an automatic radio button checks it and clears the other automatic radio buttons
// of its group (up to the next WS_GROUP), and only it tells the parent.
TEST_P(ButtonTest, AutoRadioClearsTheRestOfItsGroup) {
  HWND a = Button("a", BS_AUTORADIOBUTTON | WS_GROUP, {10, 10, 80, 25}, 1);
  HWND b = Button("b", BS_AUTORADIOBUTTON, {10, 30, 80, 45}, 2);
  HWND c = Button("c", BS_AUTORADIOBUTTON, {10, 50, 80, 65}, 3);
  HWND other = Button("d", BS_AUTORADIOBUTTON | WS_GROUP, {10, 70, 80, 85}, 4);
  SendMessage(a, BM_SETCHECK, 1, 0);
  SendMessage(other, BM_SETCHECK, 1, 0);
  TakeEvents();
  Click(c, At(2, 2), At(2, 2));
  EXPECT_EQ(TakeEvents(), (Lines{"3 BN_CLICKED"}));
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), 1);  // another group
  // Focus alone changes no check: the dialog manager's arrows do that.
  SetFocus(b);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
  EXPECT_TRUE(TakeEvents().empty());
}

// An owner-drawn button asks its parent to draw: all of it when painted, the selection when
// pressed or let go, the focus when it comes or goes, each with the states that hold.
TEST_P(ButtonTest, OwnerDrawAsksTheParent) {
  HWND o = Button("", BS_OWNERDRAW, {10, 10, 50, 30}, 55);
  ASSERT_FALSE(Log().draws.empty());
  DRAWITEMSTRUCT d = Log().draws.back();
  EXPECT_EQ(d.CtlType, ODT_BUTTON);
  EXPECT_EQ(d.CtlID, 55);
  EXPECT_EQ(d.itemAction, ODA_DRAWENTIRE);
  EXPECT_EQ(d.itemState, 0u);
  EXPECT_EQ(d.hwndItem, o);
  EXPECT_EQ(d.rcItem.left, 0);
  EXPECT_EQ(d.rcItem.top, 0);
  EXPECT_EQ(d.rcItem.right, 40);
  EXPECT_EQ(d.rcItem.bottom, 20);
  EXPECT_EQ(GetPixelOf(o, 20, 10), RGB(0, 0, 0));  // the parent drew on the button

  struct Step {
    std::function<void()> act;
    UINT action;
    UINT state;
  } steps[] = {
      {[&] { SetFocus(o); }, ODA_FOCUS, ODS_FOCUS},
      {[&] { SendMessage(o, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3)); }, ODA_SELECT,
       ODS_SELECTED | ODS_FOCUS},
      {[&] { SendMessage(o, WM_LBUTTONUP, 0, At(3, 3)); }, ODA_SELECT, ODS_FOCUS},
      {[&] { SetFocus(0); }, ODA_FOCUS, 0},
      {[&] {
         EnableWindow(o, FALSE);
         Settle();
       },
       ODA_DRAWENTIRE, ODS_DISABLED},
  };
  for (const Step& s : steps) {
    Log().draws.clear();
    s.act();
    ASSERT_FALSE(Log().draws.empty());
    EXPECT_EQ(Log().draws.back().itemAction, s.action);
    EXPECT_EQ(Log().draws.back().itemState, s.state);
  }
  EXPECT_EQ(TakeEvents(), (Lines{"55 BN_CLICKED"}));
}

// Text and enabling changes show; a font given with WM_SETFONT is answered by WM_GETFONT.
TEST_P(ButtonTest, TextEnableAndFont) {
  HWND b = Button("", BS_PUSHBUTTON, {10, 10, 70, 34});
  const int bare = Count(b, RGB(0, 0, 0));
  SetWindowText(b, "Changed");
  Settle();
  EXPECT_GT(Count(b, RGB(0, 0, 0)), bare);
  HFONT font = CreateFont(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
  SendMessage(b, WM_SETFONT, font.Value(), TRUE);
  EXPECT_EQ(SendMessage(b, WM_GETFONT, 0, 0), font.Value());
  DestroyWindow(b);
  DeleteObject(font);
}

// Mnemonics through the dialog manager: a check box's letter checks it by Space and tells the
// parent once; an arrow onto an automatic radio button of the group chooses it, once.
TEST_P(ButtonTest, MnemonicsAndArrowsThroughTheDialogManager) {
  HWND check = Button("&Check", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, {10, 10, 90, 25}, 1);
  HWND a = Button("&A", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, {10, 30, 90, 45}, 2);
  HWND b = Button("&B", BS_AUTORADIOBUTTON, {10, 50, 90, 65}, 3);
  SendMessage(a, BM_SETCHECK, 1, 0);
  SetFocus(a);
  TakeEvents();
  MSG msg{a, WM_CHAR, 'c', 1, 0, {0, 0}};
  EXPECT_TRUE(IsDialogMessage(parent_, &msg));
  EXPECT_EQ(GetFocus(), check);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(TakeEvents(), (Lines{"1 BN_CLICKED"}));

  SetFocus(a);
  MSG down{a, WM_KEYDOWN, VK_DOWN, 1, 0, {0, 0}};
  EXPECT_TRUE(IsDialogMessage(parent_, &down));
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(TakeEvents(), (Lines{"3 BN_CLICKED"}));
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(ButtonTest);

}  // namespace
}  // namespace zeptal::testing
