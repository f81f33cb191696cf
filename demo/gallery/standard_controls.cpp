// The gallery's entry of the system's standard controls: a dialog with a message field, radio
// buttons in a group box, check boxes and push buttons, and from it a message box of each
// icon, played with Tab and Shift+Tab, arrows, mnemonics with Alt, typing, Enter and Escape.
#include "play.h"
#include "standard_controls_dialog.h"

namespace gallery {

namespace {

using namespace standard_controls;

// Drives a modal dialog and the message boxes it opens with keys and clicks, and after a step's
// action asks its Check what went wrong: an empty string means success, any other text is the
// problem. Windows are looked up by caption at the time an action or check runs, since the message
// box comes and goes between steps. Focus, checked buttons and an open box carry over from one
// step to the next, so moving or dropping a step changes what the later ones find.
constexpr char kTyped[] = "Hello from ZEPTAL";
constexpr char kClosed[] = "Standard controls: closed";

HWND Dlg() {
  return Dialog(kCaption);
}
HWND Box() {
  return Dialog(kBoxCaption);
}
HWND Item(std::int16_t id) {
  return GetDlgItem(Dlg(), id);
}

// The box must be gone before the text is compared, because the dialog writes its answer line once
// MessageBox has returned. The lambda keeps just the pointer, so the argument has to outlive the
// steps, as a string literal does.
Check AnswerIs(const char* answer) {
  return [answer] {
    if (Box()) return std::string("the message box is still there");
    std::string want = std::string("Last answer: ") + answer;
    std::string got = Text(Item(kLastAnswer));
    return got == want ? std::string() : "the dialog says \"" + got + "\", not \"" + want + "\"";
  };
}

Check Checked(std::int16_t id, bool checked) {
  return [id, checked] {
    bool is = IsDlgButtonChecked(Dlg(), id) == BST_CHECKED;
    return is == checked ? std::string() : std::string(checked ? "not checked" : "still checked");
  };
}

// Cancel has to be there exactly when with_cancel is true, so an unwanted Cancel is reported as
// well as a missing one.
Check BoxShown(bool with_cancel) {
  return [with_cancel] {
    HWND box = Box();
    if (!box) return std::string("no message box shows");
    if (!GetDlgItem(box, IDOK)) return std::string("the box has no OK button");
    if ((GetDlgItem(box, IDCANCEL) != nullptr) != with_cancel)
      return std::string(with_cancel ? "the box has no Cancel button" : "the box has Cancel");
    return std::string();
  };
}

// The dialog is modal: the call returns after EndDialog, so kClosed is shown at the end, where the
// last step looks for it.
void Open(CWnd* main) {
  DialogBoxIndirectParam(0, &StandardControlsTemplate(), main->m_hWnd, StandardControlsProc, 0);
  ShowResult(kClosed);
}

// Declared ahead because kEntry takes its address while its body uses kEntry.
std::vector<Step> Tour();

const Entry kEntry = {"controls", "&Standard controls...", Open, Tour};

std::vector<Step> Tour() {
  // Static, as lambdas without captures share it and run after Tour has returned.
  static HWND focus_before = 0;
  return {
      OpenStep(kEntry, "dialog",
               "the dialog opens from its template; the focus is in the message field",
               Expect([] { return Dlg() && GetFocus() == Item(kMessageEdit); },
                      "the dialog did not open with the focus in the message field")),
      {"typed", "typing \"Hello from ZEPTAL\" fills the message field", [] { Type(kTyped); },
       [] {
         std::string got = Text(Item(kMessageEdit));
         return got == kTyped ? std::string() : "the field holds \"" + got + "\"";
       }},
      {"tab", "Tab moves the focus on to the radio buttons",
       [] {
         focus_before = GetFocus();
         Press(VK_TAB);
       },
       Expect(
           [] {
             // Hand carries the tab stop in the template, but Question is the one checked at the
             // start, so either is accepted as the way into the group.
             HWND f = GetFocus();
             return f == Item(kHand) || f == Item(kQuestion);
           },
           "the focus is not on a radio button")},
      {"shift-tab", "Shift+Tab goes back to the message field", [] { Chord(VK_SHIFT, VK_TAB); },
       Expect([] { return GetFocus() == Item(kMessageEdit); },
              "the focus is not in the message field")},
      {"arrow", "Tab, then Down moves to the next radio button of the group",
       [] {
         // The step before left the focus in the message field, so Tab enters the group again. The
         // focus is noted after Tab, so that the check compares two radio buttons: from Hand, Down
         // leads to Question, and from Question to Exclamation.
         Press(VK_TAB);
         focus_before = GetFocus();
         Press(VK_DOWN);
       },
       Expect(
           [] {
             HWND f = GetFocus();
             return f != focus_before && (f == Item(kQuestion) || f == Item(kExclamation));
           },
           "the focus did not move within the group")},
      {"mnemonic", "Alt+C checks \"With Cancel\"", [] { Chord(VK_MENU, 'C'); },
       Checked(kWithCancel, true)},
      {"exclamation-box",
       "Exclamation, then Enter presses the default button: a box with OK and Cancel",
       [] {
         // The click leaves the focus on a radio button, so Enter goes to the dialog's default
         // push button, Show.
         Click(Item(kExclamation));
         Press(VK_RETURN);
       },
       BoxShown(true)},
      {"escape", "Escape answers Cancel", [] { Press(VK_ESCAPE); }, AnswerIs("Cancel")},
      {"hand", "a click checks Hand", [] { Click(Item(kHand)); }, Checked(kHand, true)},
      {"hand-box", "a click on Show: the hand box", [] { Click(Item(kShow)); }, BoxShown(true)},
      {"enter", "Enter answers OK, the box's default", [] { Press(VK_RETURN); }, AnswerIs("OK")},
      {"asterisk", "Alt+A checks Asterisk", [] { Chord(VK_MENU, 'A'); }, Checked(kAsterisk, true)},
      {"no-cancel", "a click clears \"With Cancel\"", [] { Click(Item(kWithCancel)); },
       Checked(kWithCancel, false)},
      {"asterisk-box", "Alt+S shows the asterisk box with OK only", [] { Chord(VK_MENU, 'S'); },
       BoxShown(false)},
      {"escape-ok", "Escape in a box with only OK answers OK", [] { Press(VK_ESCAPE); },
       AnswerIs("OK")},
      {"question", "clicks check Question, \"With Cancel\" and \"Cancel is default\"",
       [] {
         // Check boxes toggle: "With Cancel" was cleared by an earlier step and "Cancel is
         // default" has not been touched yet, so one click sets each of them.
         Click(Item(kQuestion));
         Click(Item(kWithCancel));
         Click(Item(kSecondDefault));
       },
       Expect(
           [] {
             HWND d = Dlg();
             return IsDlgButtonChecked(d, kQuestion) && IsDlgButtonChecked(d, kWithCancel) &&
                    IsDlgButtonChecked(d, kSecondDefault);
           },
           "the three are not all checked")},
      {"question-box", "Enter: the question box, Cancel its default", [] { Press(VK_RETURN); },
       [] {
         std::string problem = BoxShown(true)();
         if (!problem.empty()) return problem;
         // The low word of the answer holds the default button's id; the high word is a flag and
         // is cut off before comparing.
         LRESULT def = SendMessage(Box(), DM_GETDEFID, 0, 0);
         return LOWORD(static_cast<DWORD>(def)) == IDCANCEL
                    ? std::string()
                    : std::string("Cancel is not the default");
       }},
      {"click-ok", "a click on the box's OK answers OK", [] { Click(GetDlgItem(Box(), IDOK)); },
       AnswerIs("OK")},
      {"closed", "a click on Close ends the dialog", [] { Click(Item(IDCANCEL)); },
       [] {
         if (Dlg()) return std::string("the dialog is still there");
         return ResultIs(kClosed)();
       }},
  };
}

}  // namespace

const Entry& StandardControlsEntry() {
  return kEntry;
}

}  // namespace gallery
