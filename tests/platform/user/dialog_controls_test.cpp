// Dialogs of the system's own controls, driven by injected keys through a modal loop that runs
// in a task of its own.
#include "dialog_fixture.h"

namespace {

using namespace zeptal;
using namespace zeptal::testing;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kStop = kChild | WS_TABSTOP;

const DialogItem kOptions[] = {
    {"STATIC", 100, "&Size:", kChild | SS_LEFT, 4, 4, 30, 8},
    {"BUTTON", 101, "S&mall", kStop | WS_GROUP | BS_AUTORADIOBUTTON, 4, 14, 50, 10},
    {"BUTTON", 102, "&Large", kChild | BS_AUTORADIOBUTTON, 4, 24, 50, 10},
    {"BUTTON", 103, "&Bold", kStop | WS_GROUP | BS_AUTOCHECKBOX, 4, 38, 50, 10},
    {"BUTTON", IDOK, "OK", kStop | WS_GROUP | BS_DEFPUSHBUTTON, 70, 4, 40, 14},
    {"BUTTON", IDCANCEL, "Cancel", kStop | BS_PUSHBUTTON, 70, 22, 40, 14},
};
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

class DialogControlsTest : public DialogTest {
 protected:
  // Starts task APP with an owner window and the modal dialog; its exit code is the
  // dialog's result.
  void Start() {
    Script() = [this](HWND hwnd, UINT msg, WPARAM wp, LPARAM) -> BOOL {
      if (msg == WM_INITDIALOG) {
        dialog_ = hwnd;
        CheckRadioButton(hwnd, 101, 102, 101);
        return TRUE;
      }
      if (msg == WM_COMMAND && (wp == IDOK || wp == IDCANCEL)) {
        // OK reports the choices: 10 for Large, 1 for Bold, 100 for OK itself.
        std::int16_t r = wp == IDOK ? 100 : 0;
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
      owner_active_after_ = GetActiveWindow() == owner;
      DestroyWindow(owner);
      return static_cast<int>(r);
    });
    RunUntilIdle();
    ASSERT_TRUE(IsWindow(dialog_));
  }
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
    return (GetWindowLong(GetDlgItem(dialog_, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
  }
  HTASK task_ = 0;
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
  Press(VK_TAB);
  EXPECT_EQ(FocusId(), IDCANCEL);
  EXPECT_TRUE(LooksDefault(IDCANCEL));
  EXPECT_FALSE(LooksDefault(IDOK));
  Press(VK_TAB);
  EXPECT_EQ(FocusId(), 101) << "Tab enters the group at its tab stop";
  EXPECT_TRUE(LooksDefault(IDOK));
  EXPECT_FALSE(LooksDefault(IDCANCEL));
  // The label leads to the radio group.
  Press(VK_TAB, false, true);
  Press('S', true);
  EXPECT_EQ(FocusId(), 101);
  Press(VK_DOWN);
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
  Press(VK_DOWN);  // arrows move between the push buttons of a group
  EXPECT_EQ(FocusId(), IDOK);
  Press(VK_UP);
  EXPECT_EQ(FocusId(), IDCANCEL);
  Press(VK_RETURN);
  EXPECT_EQ(TaskExitCode(task_), 0) << "Enter on Cancel is Cancel";
}

}  // namespace
