// The standard controls' dialog: its template and procedure.
#include "standard_controls_dialog.h"

#include <string>

#include "dialog_template.h"
#include "play.h"

namespace gallery::standard_controls {

namespace {

// Builds the dialog from a static table of items and answers its messages. A click on Show reads
// the present state of the controls, runs a modal message box from it and writes the answer back
// into the dialog, so the choices are kept nowhere but in the controls. The order of the table is
// the Tab order, and its WS_GROUP marks split the controls into groups for the arrow keys.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The radio group runs from kHand up to the next WS_GROUP, at kWithCancel, so a control put in
// between joins it. The message label stands right before the edit field so that Alt+M leads
// there.
const zeptal::DialogItem kItems[] = {
    {"STATIC", 0xFFFF, "&Message:", kChild | SS_LEFT, 7, 9, 38, 8},
    {"EDIT", kMessageEdit, "", kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 47, 7, 146, 12},
    {"BUTTON", 0xFFFF, "Icon", kChild | BS_GROUPBOX, 7, 24, 90, 66},
    {"BUTTON", kHand, "&Hand", kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 36, 76, 10},
    {"BUTTON", kQuestion, "&Question", kChild | BS_AUTORADIOBUTTON, 14, 48, 76, 10},
    {"BUTTON", kExclamation, "E&xclamation", kChild | BS_AUTORADIOBUTTON, 14, 60, 76, 10},
    {"BUTTON", kAsterisk, "&Asterisk", kChild | BS_AUTORADIOBUTTON, 14, 72, 76, 10},
    {"BUTTON", kWithCancel, "With &Cancel", kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 106,
     36, 87, 10},
    {"BUTTON", kSecondDefault, "Cancel is &default", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 106, 50,
     87, 10},
    {"STATIC", kLastAnswer, "Last answer: none", kChild | SS_LEFT | WS_GROUP, 7, 96, 186, 8},
    {"BUTTON", kShow, "&Show", kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 87, 110, 50, 14},
    {"BUTTON", IDCANCEL, "Close", kChild | BS_PUSHBUTTON | WS_TABSTOP, 143, 110, 50, 14},
};

UINT ChosenIcon(HWND dlg) {
  if (IsDlgButtonChecked(dlg, kHand)) return MB_ICONHAND;
  if (IsDlgButtonChecked(dlg, kQuestion)) return MB_ICONQUESTION;
  if (IsDlgButtonChecked(dlg, kExclamation)) return MB_ICONEXCLAMATION;
  return MB_ICONASTERISK;
}

void ShowBox(HWND dlg) {
  // Room for 127 characters and the terminator; longer text is cut.
  char text[128] = "";
  GetDlgItemText(dlg, kMessageEdit, text, sizeof text);
  UINT type = ChosenIcon(dlg);
  if (IsDlgButtonChecked(dlg, kWithCancel)) {
    type |= MB_OKCANCEL;
    // The second button becomes the default just when there is a Cancel to be it.
    if (IsDlgButtonChecked(dlg, kSecondDefault)) type |= MB_DEFBUTTON2;
  }
  std::int16_t answer = MessageBox(dlg, *text ? text : "(no message)", kBoxCaption, type);
  std::string line = std::string("Last answer: ") + AnswerName(answer);
  SetDlgItemText(dlg, kLastAnswer, line.c_str());
}

}  // namespace

const zeptal::DialogTemplate& StandardControlsTemplate() {
  static const zeptal::DialogTemplate t = gallery::FramedDialog(24, 16, 200, 131, kCaption, kItems);
  return t;
}

BOOL StandardControlsProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      // Clears the buttons with ids from kHand to kAsterisk and checks Question, so these ids have
      // to stay consecutive.
      CheckRadioButton(dlg, kHand, kAsterisk, kQuestion);
      return TRUE;  // the focus goes to the first control that takes it
    case WM_COMMAND:
      // The notification code comes from the high word of lParam, the control's id from wParam.
      // Other notifications, such as the edit field's changes, are left unhandled.
      if (HIWORD(static_cast<DWORD>(lParam)) != BN_CLICKED) return FALSE;
      switch (static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(wParam)))) {
        case kShow:
          ShowBox(dlg);
          return TRUE;
        case IDCANCEL:
          EndDialog(dlg, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace gallery::standard_controls
