// Dialogs of the system's own controls, driven by injected keys through a modal loop that runs
// in a task of its own.
#include "dialog_fixture.h"

namespace {

using namespace zeptal;
using namespace zeptal::testing;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Tab stops only at items with WS_TABSTOP; Large has none, so it is reached with the arrow keys.
constexpr DWORD kStop = kChild | WS_TABSTOP;

// A group runs from one WS_GROUP item up to the next: Small and Large, then Bold alone, then OK
// and Cancel. The order matters too, since Tab, the arrows and the label's mnemonic all follow it.
const DialogItem kOptions[] = {
    {"STATIC", 100, "&Size:", kChild | SS_LEFT, 4, 4, 30, 8},
    {"BUTTON", 101, "S&mall", kStop | WS_GROUP | BS_AUTORADIOBUTTON, 4, 14, 50, 10},
    {"BUTTON", 102, "&Large", kChild | BS_AUTORADIOBUTTON, 4, 24, 50, 10},
    {"BUTTON", 103, "&Bold", kStop | WS_GROUP | BS_AUTOCHECKBOX, 4, 38, 50, 10},
    {"BUTTON", IDOK, "OK", kStop | WS_GROUP | BS_DEFPUSHBUTTON, 70, 4, 40, 14},
    {"BUTTON", IDCANCEL, "Cancel", kStop | BS_PUSHBUTTON, 70, 22, 40, 14},
};
// The last field is the number of entries in kOptions and has to change with the array.
const DialogTemplate kOptionsTemplate = {WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
                                         20,
                                         20,
                                         120,
                                         54,
                                         "Options",
                                         nullptr,
                                         "MS Sans Serif",
                                         8,
                                         kOptions,
                                         6};

// DialogBoxIndirect returns only when the dialog ends, so it runs in a separate task while the
// test body injects keys and looks at the controls through dialog_.
class DialogControlsTest : public DialogTest {
 protected:
  // Starts task APP with an owner window and the modal dialog; its exit code is the
  // dialog's result.
  void Start() {
    // Set before the task starts, because WM_INITDIALOG arrives while the dialog is still being
    // made and is what fills in dialog_.
    Script() = [this](HWND hwnd, UINT msg, WPARAM wp, LPARAM) -> BOOL {
      if (msg == WM_INITDIALOG) {
        dialog_ = hwnd;
        CheckRadioButton(hwnd, 101, 102, 101);
        // TRUE leaves the initial focus to the dialog manager, which gives it to the first tab
        // stop, 101.
        return TRUE;
      }
      if (msg == WM_COMMAND && (wp == IDOK || wp == IDCANCEL)) {
        // OK reports the choices: 10 for Large, 1 for Bold, 100 for OK itself.
        std::int16_t r = wp == IDOK ? 100 : 0;
        // These additions are made for Cancel as well, so a cancelled dialog ends with 0 only
        // while Large and Bold are unchecked. OK with both checked gives 100 + 10 + 1 = 111.
        if (IsDlgButtonChecked(hwnd, 102)) r = static_cast<std::int16_t>(r + 10);
        if (IsDlgButtonChecked(hwnd, 103)) r = static_cast<std::int16_t>(r + 1);
        EndDialog(hwnd, r);
        return TRUE;
      }
      return FALSE;
    };
    task_ = StartTask("APP", [this] {
      HWND owner = MakeOwner("App");
      std::int16_t r = DialogBoxIndirect(0, &kOptionsTemplate, owner, ScriptedDlgProc);
      // Read before the owner is destroyed, while it can still be the active window.
      owner_active_after_ = GetActiveWindow() == owner;
      DestroyWindow(owner);
      return static_cast<int>(r);
    });
    // Lets the task run until its modal loop waits for input; before that dialog_ is not set.
    RunUntilIdle();
    ASSERT_TRUE(IsWindow(dialog_));
  }
  // The modifiers go down before the key and come up after it, so the key is seen with them held.
  // Running until idle lets the dialog's task handle everything before the test looks.
  void Press(UINT vk, bool alt = false, bool shift = false) {
    if (alt) InjectKey(VK_MENU, TRUE);
    if (shift) InjectKey(VK_SHIFT, TRUE);
    InjectKeyPress(vk);
    if (shift) InjectKey(VK_SHIFT, FALSE);
    if (alt) InjectKey(VK_MENU, FALSE);
    RunUntilIdle();
  }
  int FocusId() { return GetDlgCtrlID(GetFocus()); }
  bool LooksDefault(std::int16_t id) {
    // The low four bits of a button's style hold its type, and the dialog manager changes them as
    // the default button moves.
    return (GetWindowLong(GetDlgItem(dialog_, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
  }
  HTASK task_ = 0;
  // Each Start replaces this and task_, so a test can run a second dialog once the first has
  // ended.
  HWND dialog_ = 0;
  bool owner_active_after_ = false;
};

TEST_F(DialogControlsTest, KeysChooseOptionsAndEnterEndsWithThem) {
  Start();
  EXPECT_EQ(FocusId(), 101);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 101), BST_CHECKED);
  Press(VK_DOWN);
  EXPECT_EQ(FocusId(), 102);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 101), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 102), BST_CHECKED);
  Press('B', true);  // Alt+B: the check box gets the focus and a Space press
  EXPECT_EQ(FocusId(), 103);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 103), BST_CHECKED);
  Press(VK_SPACE);
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 103), BST_UNCHECKED);
  Press('B');  // a check box takes no characters: the letter alone is the mnemonic
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 103), BST_CHECKED);
  // Tab to Cancel and the heavy frame goes with the focus; back to the radio button, it
  // returns to OK.
  Press(VK_TAB);
  // The first Tab went from Bold to OK, this one goes on to Cancel.
  Press(VK_TAB);
  EXPECT_EQ(FocusId(), IDCANCEL);
  EXPECT_TRUE(LooksDefault(IDCANCEL));
  EXPECT_FALSE(LooksDefault(IDOK));
  // Cancel is the last tab stop, so Tab wraps to the first.
  Press(VK_TAB);
  EXPECT_EQ(FocusId(), 101) << "Tab enters the group at its tab stop";
  EXPECT_TRUE(LooksDefault(IDOK));
  EXPECT_FALSE(LooksDefault(IDCANCEL));
  // The label leads to the radio group.
  Press(VK_TAB, false, true);
  // Shift+Tab has just moved the focus away from Small, so finding it there again shows that the
  // mnemonic worked. A static takes no focus and passes it to the control after it.
  Press('S', true);
  EXPECT_EQ(FocusId(), 101);
  // From Small to Large, which makes Large the checked one for the result below.
  Press(VK_DOWN);
  // The focus is on a radio button, so Enter presses the default button, OK. With Large and Bold
  // checked the result is 111.
  Press(VK_RETURN);
  EXPECT_EQ(TaskExitCode(task_), 111);
  EXPECT_TRUE(owner_active_after_);
}

TEST_F(DialogControlsTest, EscapeCancelsAndEnterOnAPushButtonPressesIt) {
  Start();
  Press(VK_ESCAPE);
  EXPECT_EQ(TaskExitCode(task_), 0);
  Start();
  Press(VK_TAB, false, true);  // Shift+Tab from the first stop wraps to Cancel
  EXPECT_EQ(FocusId(), IDCANCEL);
  // Cancel is the last of its group, so Down wraps round to OK, and Up from OK wraps back.
  Press(VK_DOWN);  // arrows move between the push buttons of a group
  EXPECT_EQ(FocusId(), IDOK);
  Press(VK_UP);
  EXPECT_EQ(FocusId(), IDCANCEL);
  Press(VK_RETURN);
  EXPECT_EQ(TaskExitCode(task_), 0) << "Enter on Cancel is Cancel";
}

}  // namespace

namespace {

using namespace zeptal;
using namespace zeptal::testing;

// The label stands right before the edit field so that Alt+C leads there. K is both Keep's
// mnemonic and a letter the test types, which tells the two uses apart.
const DialogItem kEntry[] = {
    {"STATIC", 200, "&Count:", WS_CHILD | WS_VISIBLE | SS_LEFT, 4, 4, 30, 8},
    {"EDIT", 201, "12", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 36, 4, 60,
     12},
    {"BUTTON", 202, "&Keep", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 4, 20, 50, 10},
    {"BUTTON", IDOK, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 4, 40, 14},
};
const DialogTemplate kEntryTemplate = {WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT,
                                       10,
                                       10,
                                       150,
                                       40,
                                       "Entry",
                                       nullptr,
                                       "MS Sans Serif",
                                       8,
                                       kEntry,
                                       4};

TEST_F(DialogTest, AnEditFieldTakesLettersAndItsTextIsSelectedOnTabbingIn) {
  // Modeless, so the call returns at once and the test pumps the messages itself. No script is set
  // here, and ScriptedDlgProc answers FALSE to everything.
  HWND dlg = CreateDialogIndirect(0, &kEntryTemplate, 0, ScriptedDlgProc);
  ASSERT_NE(dlg, HWND(0));
  HWND edit = GetDlgItem(dlg, 201);
  EXPECT_EQ(GetFocus(), edit);
  // The low word is the start of the selection and the high word its end: 0 to 2 covers both
  // characters of "12".
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 2)) << "the first stop's text selected";
  // Does the work of a modal loop: IsDialogMessage gets each message first, for Tab and mnemonics,
  // and only what it leaves is translated and dispatched.
  auto pump = [&] {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
      if (!IsDialogMessage(dlg, &m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
  };
  // The first character replaces the selected "12"; K comes out in lower case because Shift is up.
  for (UINT vk : {'3', '4', 'K'}) {
    InjectKeyPress(vk);
    pump();
  }
  BOOL ok = FALSE;
  char text[8];
  GetDlgItemText(dlg, 201, text, sizeof text);
  EXPECT_STREQ(text, "34k") << "letters typed into the edit field, not taken as mnemonics";
  // "34k" is not a number as a whole, so the value is 0 and ok is set to FALSE.
  EXPECT_EQ(GetDlgItemInt(dlg, 201, &ok, FALSE), 0u);
  EXPECT_FALSE(ok);
  // With Alt held the same K is a mnemonic: it moves the focus to Keep and checks it.
  InjectKey(VK_MENU, TRUE);
  InjectKeyPress('K');
  InjectKey(VK_MENU, FALSE);
  pump();
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 202));
  EXPECT_EQ(IsDlgButtonChecked(dlg, 202), BST_CHECKED);
  // Two digits again, so a full selection is once more 0 to 2.
  SetDlgItemInt(dlg, 201, 77, FALSE);
  // Back through the label's mnemonic: the whole text is selected again.
  InjectKey(VK_MENU, TRUE);
  InjectKeyPress('C');
  InjectKey(VK_MENU, FALSE);
  pump();
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 2));
  EXPECT_EQ(GetDlgItemInt(dlg, 201, &ok, FALSE), 77u);
  EXPECT_TRUE(ok);
  DestroyWindow(dlg);
}

}  // namespace
