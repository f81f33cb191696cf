// The dialog manager: tab and group order, the keys of IsDialogMessage (Tab, arrows,
// mnemonics, Enter, Escape), the default push button, and the helpers that reach controls by
// id.
#include "dialog_fixture.h"

namespace {

using namespace zeptal;
using namespace zeptal::testing;

// A control built from kChild alone is not a tab stop. It is reached by the arrows within its
// group, by its mnemonic, or by being given the focus directly.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kStop = kChild | WS_TABSTOP;

// A dialog of mixed controls: a label and its edit field, a group of radio buttons with a
// disabled one, a check box, a hidden and a disabled edit field, and the two buttons.
const DialogItem kMixed[] = {
    {kStatic, 10, "&First:", kChild, 4, 4, 30, 8},
    {kEdit, 11, "", kStop | WS_GROUP, 40, 4, 60, 12},
    {kButton, 12, "Radio &A", kStop | WS_GROUP | kAutoRadio, 4, 20, 50, 10},
    {kButton, 13, "Radio &B", kChild | kAutoRadio, 4, 30, 50, 10},
    {kButton, 14, "Radio &E", kChild | WS_DISABLED | kAutoRadio, 4, 40, 50, 10},
    {kButton, 15, "Radio &D", kChild | kAutoRadio, 4, 50, 50, 10},
    {kButton, 16, "&Check", kStop | WS_GROUP | kCheckBox, 4, 60, 50, 10},
    {kEdit, 17, "", WS_CHILD | WS_TABSTOP, 40, 70, 60, 12},
    {kEdit, 18, "", kStop | WS_DISABLED, 40, 84, 60, 12},
    {kButton, IDOK, "&OK", kStop | WS_GROUP | kDefPush, 110, 4, 40, 14},
    {kButton, IDCANCEL, "Cancel", kStop | kPush, 110, 22, 40, 14},
};
// The item count is taken from the array, so a control added to kMixed is created without a change
// here. The ids expected in the tests below depend on the order and flags of the items, though,
// and have to be checked by hand.
const DialogTemplate kMixedTemplate = {WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                       10,
                                       10,
                                       160,
                                       100,
                                       "Mixed",
                                       nullptr,
                                       nullptr,
                                       0,
                                       kMixed,
                                       static_cast<WORD>(sizeof kMixed / sizeof kMixed[0])};

// Gives the tests a fresh modeless dialog and the list of WM_COMMAND messages it received. Input
// goes in through Key, which pumps the queue before it returns, so a test can check the focus and
// commands_ right after it.
class DialogManagerTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The script is installed before the dialog exists, so commands during creation would be
    // recorded too. It answers FALSE to everything, WM_INITDIALOG included, which leaves the
    // default handling of the dialog in force.
    Script() = [this](HWND, UINT msg, WPARAM wp, LPARAM lp) -> BOOL {
      // The low word of lParam is the handle of the control. The notification code in the high
      // word is not kept, so commands that differ only in that code compare equal.
      if (msg == WM_COMMAND) commands_.push_back({static_cast<int>(wp), LOWORD(lp)});
      return FALSE;
    };
    dlg_ = CreateDialogIndirect(0, &kMixedTemplate, 0, ScriptedDlgProc);
    ASSERT_NE(dlg_, HWND(0));
  }
  void TearDown() override {
    DestroyWindow(dlg_);
    DialogTest::TearDown();
  }
  HWND Item(std::int16_t id) { return GetDlgItem(dlg_, id); }
  // Gives 0 when the dialog itself has the focus, since a popup has no control id.
  int FocusId() { return GetDlgCtrlID(GetFocus()); }
  // Runs the task's queue through the dialog manager, as a modeless dialog's loop does.
  void Pump() {
    MSG m;
    // PM_NOYIELD keeps the task from giving way to others while it drains its queue. The loop ends
    // as soon as the queue is empty.
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
      // TRUE means that the message has already been dealt with. Dispatching it as well would
      // deliver it twice.
      if (!IsDialogMessage(dlg_, &m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
    }
  }
  // The modifiers go down before the key and come up after it in reverse order, and only then is
  // the queue pumped. Their release has thus been injected before the key is handled, so Shift and
  // Alt have to be judged by the state that went with the key, not by the latest one.
  void Key(UINT vk, bool shift = false, bool alt = false) {
    if (shift) InjectKey(VK_SHIFT, TRUE);
    if (alt) InjectKey(VK_MENU, TRUE);
    InjectKeyPress(vk);
    if (alt) InjectKey(VK_MENU, FALSE);
    if (shift) InjectKey(VK_SHIFT, FALSE);
    Pump();
  }
  // The defaulted comparison lets a test compare the whole of commands_ with an expected list,
  // order and number included.
  struct Command {
    int id;
    WORD control;
    bool operator==(const Command&) const = default;
  };
  HWND dlg_ = 0;
  std::vector<Command> commands_;
};

TEST_F(DialogManagerTest, TabAndGroupOrderSkipHiddenAndDisabledControlsAndWrap) {
  // Both functions are asked from the same start. From 12 forward, Tab passes the radio buttons
  // without WS_TABSTOP and reaches 16, while the group goes to 13. From 15 forward the group wraps
  // to 12, because 16 has WS_GROUP and begins the next one. From 16, Tab skips the hidden 17 and
  // the disabled 18 and lands on IDOK.
  struct Case {
    std::int16_t from;  // 0: from the dialog itself
    BOOL previous;
    // An expected group value equal to the start, as for 11 and 16, means the control is alone in
    // its group.
    std::int16_t tab, group;
  } cases[] = {
      {0, FALSE, 11, 10},
      {0, TRUE, IDCANCEL, IDCANCEL},
      {10, FALSE, 11, 10},
      {11, FALSE, 12, 11},
      {11, TRUE, IDCANCEL, 11},
      {12, FALSE, 16, 13},
      {12, TRUE, 11, 15},
      {13, FALSE, 16, 15},
      {15, FALSE, 16, 12},
      {15, TRUE, 12, 13},
      {16, FALSE, IDOK, 16},
      {16, TRUE, 12, 16},
      {IDOK, FALSE, IDCANCEL, IDCANCEL},
      {IDCANCEL, FALSE, 11, IDOK},
      {IDCANCEL, TRUE, IDOK, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << (c.previous ? " back" : ""));
    HWND from = c.from ? Item(c.from) : dlg_;
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(dlg_, from, c.previous)), c.tab);
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgGroupItem(dlg_, from, c.previous)), c.group);
  }
  EXPECT_EQ(GetNextDlgTabItem(dlg_, 0, FALSE), Item(11)) << "a null control starts at the top";
  HWND other = MakeOwner();
  EXPECT_EQ(GetNextDlgTabItem(dlg_, other, FALSE), HWND(0)) << "not a control of the dialog";
  // Here the dialog is passed as the control and a foreign window as its dialog, so there is no
  // group to search.
  EXPECT_EQ(GetNextDlgGroupItem(other, dlg_, FALSE), HWND(0));
  DestroyWindow(other);
}

TEST_F(DialogManagerTest, TabMovesTheFocusAndSelectsTheTextOfEditFields) {
  EXPECT_EQ(FocusId(), 11) << "WM_INITDIALOG left it to the system";
  // The checks below read the start of the selection from word 0 of the edit field and its end
  // from word 2. A start of 0x55 cannot be mistaken for the 0 that selecting the whole text must
  // write.
  SetWindowWord(Item(11), 0, 0x55);
  // Starting from 11, five Tabs go once round the tab stops and back to 11. The two steps with
  // Shift then wrap backwards to IDCANCEL and on to IDOK.
  struct Step {
    bool shift;
    int focus;
  } steps[] = {{false, 12}, {false, 16},      {false, IDOK}, {false, IDCANCEL},
               {false, 11}, {true, IDCANCEL}, {true, IDOK}};
  for (const Step& s : steps) {
    Key(VK_TAB, s.shift);
    EXPECT_EQ(FocusId(), s.focus);
  }
  // The last step left the focus on IDOK, so two Tabs lead over IDCANCEL to the edit field.
  Key(VK_TAB);
  Key(VK_TAB);
  EXPECT_EQ(FocusId(), 11);
  EXPECT_EQ(GetWindowWord(Item(11), 0), 0) << "tabbing in selected the whole text";
  EXPECT_EQ(GetWindowWord(Item(11), 2), 0xFFFF);
  // Tab passed over the radio button 12 and both push buttons without clicking them. The arrows
  // differ in this, as the next test shows.
  EXPECT_TRUE(commands_.empty());
}

TEST_F(DialogManagerTest, ArrowsMoveThroughTheGroupAndCheckAutomaticRadioButtons) {
  // With a nonzero lParam, WM_NEXTDLGCTL takes wParam as the handle of the control that gets the
  // focus.
  SendMessage(dlg_, WM_NEXTDLGCTL, static_cast<WPARAM>(Item(12).Value()), TRUE);
  ASSERT_EQ(FocusId(), 12);
  // Right from 13 skips the disabled 14 and reaches 15, Down from 15 wraps to 12, and Up from 12
  // wraps back to 15. Down and Right both go forward, Up and Left both go back.
  struct Step {
    UINT vk;
    int focus;
  } steps[] = {{VK_DOWN, 13}, {VK_RIGHT, 15}, {VK_DOWN, 12}, {VK_UP, 15}, {VK_LEFT, 13}};
  for (const Step& s : steps) {
    Key(s.vk);
    EXPECT_EQ(FocusId(), s.focus);
    // Moving on must also clear the button that was checked before, so the whole group is looked
    // at after each step.
    for (std::int16_t id : {12, 13, 14, 15})
      EXPECT_EQ(IsDlgButtonChecked(dlg_, id), id == s.focus ? 1u : 0u) << id;
  }
  EXPECT_EQ(commands_.size(), std::size(steps)) << "each radio button reached says it was clicked";
  // An edit field that wants arrows keeps them.
  SendMessage(dlg_, WM_NEXTDLGCTL, static_cast<WPARAM>(Item(11).Value()), TRUE);
  Key(VK_DOWN);
  EXPECT_EQ(FocusId(), 11);
}

TEST_F(DialogManagerTest, MnemonicsWithAndWithoutAlt) {
  // The check box has the focus first because it takes no characters, which lets a plain letter
  // act as a mnemonic.
  SendMessage(dlg_, WM_NEXTDLGCTL, static_cast<WPARAM>(Item(16).Value()), TRUE);
  // A letter alone where the focus takes no characters; a label leads to what follows it.
  Key('F');
  EXPECT_EQ(FocusId(), 11);
  // In an edit field the letter is typed; with Alt it is a mnemonic.
  Recorder rec;
  // Recording WM_CHAR on the edit field tells a typed letter from one used up as a mnemonic. The
  // focus alone would not show that the letter arrived.
  rec.Watch({WM_CHAR});
  rec.Name(Item(11), "edit");
  Key('B');
  EXPECT_EQ(rec.Lines(), (Lines{"edit WM_CHAR"}));
  EXPECT_EQ(FocusId(), 11);
  Key('B', false, true);
  EXPECT_EQ(FocusId(), 13) << "a radio button gets the focus and a Space press";
  EXPECT_EQ(IsDlgButtonChecked(dlg_, 13), 1u);
  // A disabled control's mnemonic does nothing; a push button's clicks it where the focus is.
  commands_.clear();
  // Radio button 14 is disabled, so neither the focus nor the checked button may change.
  Key('E', false, true);
  EXPECT_EQ(FocusId(), 13);
  Key('O', false, true);
  EXPECT_EQ(FocusId(), 13);
  // back() on an empty vector is undefined, so the test has to stop here if no command came.
  ASSERT_FALSE(commands_.empty());
  EXPECT_EQ(commands_.back(), (Command{IDOK, Item(IDOK).Value()}));
  // A check box toggles.
  Key('C', false, true);
  EXPECT_EQ(FocusId(), 16);
  EXPECT_EQ(IsDlgButtonChecked(dlg_, 16), 1u);
}

TEST_F(DialogManagerTest, EnterPressesTheFocusedOrDefaultButtonAndEscapeCancels) {
  // The focus is still on the edit field, so Enter goes to the default button, IDOK. With the
  // focus on Cancel further down, the same key presses Cancel, although IDOK is still the default.
  Key(VK_RETURN);
  Key(VK_ESCAPE);
  SendMessage(dlg_, WM_NEXTDLGCTL, static_cast<WPARAM>(Item(IDCANCEL).Value()), TRUE);
  Key(VK_RETURN);
  EXPECT_EQ(commands_, (std::vector<Command>{{IDOK, Item(IDOK).Value()},
                                             {IDCANCEL, Item(IDCANCEL).Value()},
                                             {IDCANCEL, Item(IDCANCEL).Value()}}));
  // A disabled default button and a disabled Cancel button do nothing, with a beep.
  commands_.clear();
  // The focus leaves the Cancel button before it is disabled, so that Enter is again a matter for
  // the default button.
  SendMessage(dlg_, WM_NEXTDLGCTL, static_cast<WPARAM>(Item(11).Value()), TRUE);
  EnableWindow(Item(IDOK), FALSE);
  EnableWindow(Item(IDCANCEL), FALSE);
  // The beeps are counted from here, and one is expected for each of the two keys.
  DWORD beeps = MessageBeepCount();
  Key(VK_RETURN);
  Key(VK_ESCAPE);
  EXPECT_TRUE(commands_.empty());
  EXPECT_EQ(MessageBeepCount(), beeps + 2);
  // Without a default button Enter is IDOK.
  EnableWindow(Item(IDOK), TRUE);
  // With a default id of 0, DM_GETDEFID answers 0 as a whole, without the DC_HASDEFID flag in its
  // high word. Enter then falls back to IDOK, which works because that button has just been
  // enabled again.
  SendMessage(dlg_, DM_SETDEFID, 0, 0);
  EXPECT_EQ(SendMessage(dlg_, DM_GETDEFID, 0, 0), 0);
  Key(VK_RETURN);
  EXPECT_EQ(commands_, (std::vector<Command>{{IDOK, Item(IDOK).Value()}}));
}

TEST_F(DialogManagerTest, TheDefaultButtonsLookFollowsTheDefaultIdAndTheFocus) {
  // The low four bits of a button's style hold its type, so the look is read from the style and
  // not from what is drawn.
  auto looks_default = [&](std::int16_t id) {
    return (GetWindowLong(Item(id), GWL_STYLE) & 0x0F) == kDefPush;
  };
  EXPECT_EQ(SendMessage(dlg_, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  EXPECT_TRUE(looks_default(IDOK));
  // Changing the default id restyles both buttons at once, the old one to plain and the new one to
  // default, as the focus is on neither of them.
  SendMessage(dlg_, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(SendMessage(dlg_, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
  EXPECT_FALSE(looks_default(IDOK));
  EXPECT_TRUE(looks_default(IDCANCEL));
  // The focus on a push button makes it look the default; leaving it gives the look back.
  SendMessage(dlg_, WM_NEXTDLGCTL, static_cast<WPARAM>(Item(IDOK).Value()), TRUE);
  EXPECT_TRUE(looks_default(IDOK));
  EXPECT_FALSE(looks_default(IDCANCEL));
  // From IDOK the first Tab reaches IDCANCEL and the second the edit field. With no push button
  // focused, the look must return to IDCANCEL, the default id, and not to the button that had it
  // last.
  Key(VK_TAB);
  Key(VK_TAB);
  EXPECT_EQ(FocusId(), 11);
  EXPECT_FALSE(looks_default(IDOK));
  EXPECT_TRUE(looks_default(IDCANCEL));
  // WM_NEXTDLGCTL without a handle moves on in tab order.
  SendMessage(dlg_, WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(FocusId(), 12);
  // With lParam 0, a nonzero wParam means the previous tab stop, so the focus goes from 12 back to
  // 11.
  SendMessage(dlg_, WM_NEXTDLGCTL, 1, 0);
  EXPECT_EQ(FocusId(), 11);
}

TEST_F(DialogManagerTest, ControlsByIdTextNumbersAndChecks) {
  EXPECT_EQ(GetDlgCtrlID(Item(16)), 16);
  EXPECT_EQ(GetDlgItem(dlg_, 99), HWND(0));
  EXPECT_EQ(GetDlgCtrlID(dlg_), 0) << "a popup has no control id";
  SetDlgItemText(dlg_, 11, "hello");
  // The filler shows what is written. A size of 4 leaves room for three characters and the
  // terminator, so "hello" gives "hel" and the count 3.
  char text[8] = "xxxxxxx";
  EXPECT_EQ(GetDlgItemText(dlg_, 11, text, 4), 3);
  EXPECT_STREQ(text, "hel");
  // A missing control must still empty the buffer, or the caller would read the text left from the
  // last call.
  EXPECT_EQ(GetDlgItemText(dlg_, 99, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(SendDlgItemMessage(dlg_, 11, WM_GETTEXTLENGTH, 0, 0), 5);
  EXPECT_EQ(SendDlgItemMessage(dlg_, 99, WM_GETTEXTLENGTH, 0, 0), 0);

  SetDlgItemInt(dlg_, 11, static_cast<UINT>(-123), TRUE);
  GetDlgItemText(dlg_, 11, text, sizeof text);
  EXPECT_STREQ(text, "-123");
  SetDlgItemInt(dlg_, 11, 65535, FALSE);
  GetDlgItemText(dlg_, 11, text, sizeof text);
  EXPECT_STREQ(text, "65535");
  // Values are limited to 16 bits, and a negative one comes back as its 16-bit pattern: -42 is
  // 65536 - 42 = 65494, or 0xFFD6. Spaces around the number are accepted, but not between sign and
  // digits. Text that is refused gives 0, so only the flag tells it from a real zero.
  struct Case {
    const char* text;
    BOOL is_signed;
    BOOL translated;
    UINT value;
  } cases[] = {
      {"42", FALSE, TRUE, 42},        {"  42  ", TRUE, TRUE, 42},
      {"-42", TRUE, TRUE, 0xFFD6},    {"-42", FALSE, FALSE, 0},
      {"65535", FALSE, TRUE, 65535},  {"65536", FALSE, FALSE, 0},
      {"32767", TRUE, TRUE, 32767},   {"32768", TRUE, FALSE, 0},
      {"-32768", TRUE, TRUE, 0x8000}, {"-32769", TRUE, FALSE, 0},
      {"", FALSE, FALSE, 0},          {"12a", FALSE, FALSE, 0},
      {"- 1", TRUE, FALSE, 0},        {"99999999999", FALSE, FALSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetDlgItemText(dlg_, 11, c.text);
    // The value 2 is neither TRUE nor FALSE, so a flag that was never written fails the
    // comparison.
    BOOL translated = 2;
    EXPECT_EQ(GetDlgItemInt(dlg_, 11, &translated, c.is_signed), c.value);
    EXPECT_EQ(translated, c.translated);
  }
  BOOL translated = 2;
  EXPECT_EQ(GetDlgItemInt(dlg_, 99, &translated, FALSE), 0u);
  EXPECT_EQ(translated, FALSE);
  SetDlgItemText(dlg_, 11, "7");
  EXPECT_EQ(GetDlgItemInt(dlg_, 11, nullptr, FALSE), 7u);

  CheckDlgButton(dlg_, 16, 1);
  EXPECT_EQ(IsDlgButtonChecked(dlg_, 16), 1u);
  // Button 14 is disabled for the user but can still be checked by id. The others from 12 to 15
  // must be clear.
  CheckRadioButton(dlg_, 12, 15, 14);
  for (std::int16_t id : {12, 13, 14, 15})
    EXPECT_EQ(IsDlgButtonChecked(dlg_, id), id == 14 ? 1u : 0u);
}

TEST_F(DialogManagerTest, MessagesForOtherWindowsAreLeftAlone) {
  HWND other = MakeOwner();
  // The message is a Tab key, which the dialog would use if it were its own. FALSE tells the
  // caller's loop to dispatch it as usual.
  MSG m{other, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_FALSE(IsDialogMessage(dlg_, &m));
  EXPECT_FALSE(IsDialogMessage(dlg_, nullptr));
  DestroyWindow(other);
}

TEST_F(DialogManagerTest, TheFocusComesBackWithTheDialogsActivation) {
  EXPECT_EQ(GetActiveWindow(), dlg_);
  SendMessage(dlg_, WM_NEXTDLGCTL, static_cast<WPARAM>(Item(16).Value()), TRUE);
  // Creating this window takes both activation and focus from the dialog, which has to remember
  // that control 16 had the focus.
  HWND other = MakeOwner();
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(GetFocus(), other);
  SetActiveWindow(dlg_);
  EXPECT_EQ(FocusId(), 16);
  // Focus given to the dialog itself goes on to its control.
  SetFocus(dlg_);
  EXPECT_EQ(FocusId(), 16);
  DestroyWindow(other);
}

TEST_F(DialogManagerTest, ClosingADialogIsItsCancelButton) {
  SendMessage(dlg_, WM_CLOSE, 0, 0);
  // The queue is drained before the checks, so a command that is posted and not sent is counted as
  // well.
  Pump();
  EXPECT_TRUE(IsWindow(dlg_)) << "the dialog procedure decides";
  EXPECT_EQ(commands_, (std::vector<Command>{{IDCANCEL, Item(IDCANCEL).Value()}}));
}

TEST_F(DialogManagerTest, DialogWordsHoldPointerWideValues) {
  EXPECT_EQ(GetWindowLong(dlg_, DWL_DLGPROC), reinterpret_cast<LONG_PTR>(&ScriptedDlgProc));
  // The address of the test object serves as a value that needs the full width of a pointer.
  // Storage cut to fewer bits would change it.
  LONG_PTR big = static_cast<LONG_PTR>(reinterpret_cast<std::uintptr_t>(this));
  // SetWindowLong returns the previous value, so 0 shows that DWL_USER starts out cleared.
  EXPECT_EQ(SetWindowLong(dlg_, DWL_USER, big), 0);
  EXPECT_EQ(GetWindowLong(dlg_, DWL_USER), big);
  // A dialog procedure's answer for a handled message comes from DWL_MSGRESULT.
  Script() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg != WM_USER + 7) return FALSE;
    // TRUE from the dialog procedure only says that the message was handled. The result the sender
    // gets has to be stored in DWL_MSGRESULT first.
    SetWindowLong(hwnd, DWL_MSGRESULT, big);
    return TRUE;
  };
  EXPECT_EQ(SendMessage(dlg_, WM_USER + 7, 0, 0), big);
  EXPECT_EQ(GetWindowLong(Item(11), DWL_USER), 0) << "controls have no dialog words";
}

}  // namespace

namespace {

using namespace zeptal;
using namespace zeptal::testing;

// Answers WM_GETDLGCODE according to the key in question. For Escape it asks only for characters,
// which leaves that key to the dialog manager; otherwise it claims all keys.
LRESULT WantsAllKeysProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_GETDLGCODE) {
    // It sees the key it is asked about, and wants all but Escape.
    const MSG* m = reinterpret_cast<const MSG*>(lp);
    // lParam may be null when the question is not about a particular message, so the pointer is
    // tested before it is read.
    if (m && m->message == WM_KEYDOWN && m->wParam == VK_ESCAPE) return DLGC_WANTCHARS;
    return DLGC_WANTALLKEYS;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

TEST_F(DialogManagerTest, AControlThatWantsAllKeysGetsTabAndEnter) {
  WNDCLASS wc{};
  wc.lpfnWndProc = WantsAllKeysProc;
  wc.lpszClassName = "TALLKEYS";
  ASSERT_NE(RegisterClass(&wc), 0);
  // The control is added to the finished dialog as a child with id 50, so the template and the
  // order tables above stay as they are.
  HWND all = CreateWindow("TALLKEYS", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, dlg_,
                          HANDLE(50), 0, nullptr);
  SetFocus(all);
  Recorder rec;
  rec.Watch({WM_KEYDOWN});
  rec.Name(all, "all");
  Key(VK_TAB);
  Key(VK_RETURN);
  EXPECT_EQ(GetFocus(), all);
  EXPECT_TRUE(commands_.empty());
  // Lines(true) adds wParam to the text: 9 is VK_TAB and 13 is VK_RETURN. Both keys reached the
  // control, and neither moved the focus or pressed a button.
  EXPECT_EQ(rec.Lines(true), (Lines{"all WM_KEYDOWN 9", "all WM_KEYDOWN 13"}));
  Key(VK_ESCAPE);
  EXPECT_EQ(commands_, (std::vector<Command>{{IDCANCEL, Item(IDCANCEL).Value()}}));
}

}  // namespace
