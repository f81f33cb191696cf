// The gallery's entry of message boxes: a dialog with a button for each set of buttons a box
// can have, each box shown through EXTMESSAGEBOX and answered in a way of its own. Some ask
// for no icon and get the one that suits their buttons, some have no caption and show the
// application's name, and one has no owner and goes over the dialog all the same.
#include <string>

#include "dialog_template.h"
#include "play.h"

namespace gallery {

namespace {

// The table of kinds drives everything here: a row's index picks its button in the dialog, the box
// that Proc shows and the check that BoxOf makes. Open runs the dialog modally; Proc turns a
// button's id into a row, shows the box and writes the answer into the dialog's static line. The
// tour then plays the user, with steps that open a box alternating with steps that answer it.
// BoxOf looks at the open box, AnswerIs at the line left behind once it has gone.
constexpr char kCaption[] = "Message boxes";
constexpr char kBoxCaption[] = "ZEPTAL asks";
constexpr char kClosed[] = "Message boxes: closed";
constexpr std::int16_t kAnswer = 150;
constexpr std::int16_t kFirstKind = 160;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

struct Kind {
  const char* label;
  UINT type;
  const char* text;
  const char* caption;                // null: the application's name
  bool owned;                         // the dialog as the owner, or none given
  // Answer ids in no particular order; BoxOf looks for each one and also compares their number
  // with the buttons found.
  std::vector<std::int16_t> buttons;  // what the box must offer
};

// A row's index is also its button's offset from kFirstKind, so rows and buttons must keep the
// same order. The tour refers to rows by number too.
const Kind kKinds[] = {
    {"&OK", MB_OK, "The file was saved.", kBoxCaption, true, {IDOK}},
    {"OK, &Cancel", MB_OKCANCEL, "Replace the file?", nullptr, true, {IDOK, IDCANCEL}},
    {"&Abort, Retry, Ignore",
     MB_ABORTRETRYIGNORE | MB_ICONHAND,
     "The drive is not ready.",
     kBoxCaption,
     true,
     {IDABORT, IDRETRY, IDIGNORE}},
    {"&Yes, No, Cancel",
     MB_YESNOCANCEL,
     "Save the changes?",
     kBoxCaption,
     false,
     {IDYES, IDNO, IDCANCEL}},
    {"Yes, &No", MB_YESNO | MB_DEFBUTTON2, "Delete the file?", nullptr, true, {IDYES, IDNO}},
    {"&Retry, Cancel",
     MB_RETRYCANCEL | MB_ICONASTERISK,
     "The printer is busy.",
     kBoxCaption,
     true,
     {IDRETRY, IDCANCEL}},
};
// Bounds the ids that Proc accepts: six rows give 160 to 165. A new row also needs its own button
// in kItems.
constexpr int kKindCount = sizeof kKinds / sizeof kKinds[0];

// Takes its labels from kKinds, which must therefore be defined above it. The letters after &
// differ between the six labels, so each Alt chord in the tour reaches one button. WS_GROUP on the
// first button and again on the answer line keeps the six kinds in one group.
const zeptal::DialogItem kItems[] = {
    {"BUTTON", kFirstKind + 0, kKinds[0].label, kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 7,
     7, 90, 14},
    {"BUTTON", kFirstKind + 1, kKinds[1].label, kChild | BS_PUSHBUTTON | WS_TABSTOP, 7, 25, 90, 14},
    {"BUTTON", kFirstKind + 2, kKinds[2].label, kChild | BS_PUSHBUTTON | WS_TABSTOP, 7, 43, 90, 14},
    {"BUTTON", kFirstKind + 3, kKinds[3].label, kChild | BS_PUSHBUTTON | WS_TABSTOP, 103, 7, 90,
     14},
    {"BUTTON", kFirstKind + 4, kKinds[4].label, kChild | BS_PUSHBUTTON | WS_TABSTOP, 103, 25, 90,
     14},
    {"BUTTON", kFirstKind + 5, kKinds[5].label, kChild | BS_PUSHBUTTON | WS_TABSTOP, 103, 43, 90,
     14},
    {"STATIC", kAnswer, "Last answer: none", kChild | SS_LEFT | WS_GROUP, 7, 64, 186, 8},
    {"BUTTON", IDCANCEL, "Close", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 143, 78, 50,
     14},
};

const zeptal::DialogTemplate& Template() {
  // Built on the first call and kept, so the address Open passes on stays valid while the dialog
  // runs.
  static const zeptal::DialogTemplate t = gallery::FramedDialog(40, 40, 200, 99, kCaption, kItems);
  return t;
}

BOOL Proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg != WM_COMMAND) return FALSE;
  auto id = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(wParam)));
  // Close and Escape both arrive as this id. A Cancel inside a message box does not: it comes back
  // as the value of EXTMESSAGEBOX.
  if (id == IDCANCEL) {
    EndDialog(dlg, IDCANCEL);
    return TRUE;
  }
  // Keeps the index below within the table. Id 163, for example, gives row 3, the one without an
  // owner.
  if (id < kFirstKind || id >= kFirstKind + kKindCount) return FALSE;
  const Kind& kind = kKinds[id - kFirstKind];
  auto answer = static_cast<std::int16_t>(EXTMESSAGEBOX(
      kind.text, kind.type, kind.caption, kind.owned ? CWnd::FromHandle(dlg) : nullptr));
  // Reached only once the box has been answered, so the line keeps the previous answer while a box
  // is open.
  SetDlgItemText(dlg, kAnswer, (std::string("Last answer: ") + AnswerName(answer)).c_str());
  return TRUE;
}

void Open(CWnd* main) {
  // Returns only after EndDialog, so the closing result appears in the main window when the dialog
  // has gone.
  DialogBoxIndirectParam(0, &Template(), main->m_hWnd, Proc, 0);
  ShowResult(kClosed);
}

HWND Dlg() {
  return Dialog(kCaption);
}
// The box showing over the dialog, whatever its caption.
HWND Box() {
  // The gallery's dialog has the same window class as a message box, so ActiveBox can return it
  // too; it is ruled out here.
  HWND box = ActiveBox();
  return box && box != Dlg() ? box : HWND(0);
}

// The box of a kind shows, over the dialog, with its caption and exactly its buttons.
Check BoxOf(int k) {
  return [k] {
    HWND box = Box();
    if (!box) return std::string("no message box shows");
    // Holds for row 3 as well: although it passes no owner, its box must still belong to the
    // dialog.
    if (GetWindow(box, GW_OWNER) != Dlg()) return std::string("the box is not owned by the dialog");
    std::string caption = Text(box);
    std::string want = kKinds[k].caption ? kKinds[k].caption : kAppName;
    if (caption != want) return "the box's caption is \"" + caption + "\", not \"" + want + "\"";
    // Only children of the button class count, so the box's text and icon do not disturb the
    // number. The ids show that no button is missing, the count that there is none too many.
    int buttons = 0;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[16] = "";
      GetClassName(c, cls, sizeof cls);
      if (lstrcmpi(cls, "BUTTON") == 0) ++buttons;
    }
    for (std::int16_t id : kKinds[k].buttons)
      if (!GetDlgItem(box, id)) return std::string("the box has no ") + AnswerName(id) + " button";
    if (buttons != static_cast<int>(kKinds[k].buttons.size()))
      return "the box has " + std::to_string(buttons) + " buttons";
    return std::string();
  };
}

Check AnswerIs(const char* answer) {
  return [answer] {
    // Tested first, since an open box means the line below still shows an earlier answer.
    if (Box()) return std::string("the message box is still there");
    std::string want = std::string("Last answer: ") + answer;
    std::string got = Text(GetDlgItem(Dlg(), kAnswer));
    return got == want ? std::string() : "the dialog says \"" + got + "\", not \"" + want + "\"";
  };
}

// Declared ahead because kEntry points to Tour and Tour's first step needs kEntry.
std::vector<Step> Tour();

const Entry kEntry = {"boxes", "&Message boxes...", Open, Tour};

// From here on the plain name Kind means this function and hides the struct.
HWND Kind(int k) {
  return GetDlgItem(Dlg(), static_cast<std::int16_t>(kFirstKind + k));
}

// The steps depend on their order: each starts from the windows and focus the one before left.
std::vector<Step> Tour() {
  return {
      OpenStep(kEntry, "dialog", "a button for each kind of message box",
               Expect([] { return Dlg() != 0; }, "the message boxes' dialog did not open")),
      {"ok", "a click on OK: a box with OK and the exclamation mark", [] { Click(Kind(0)); },
       BoxOf(0)},
      {"ok-enter", "Enter answers OK", [] { Press(VK_RETURN); }, AnswerIs("OK")},
      {"okcancel", "Alt+C: OK and Cancel, the application's name as the caption",
       [] { Chord(VK_MENU, 'C'); }, BoxOf(1)},
      {"okcancel-escape", "Escape answers Cancel", [] { Press(VK_ESCAPE); }, AnswerIs("Cancel")},
      {"abort", "Alt+A: a stop box with Abort, Retry and Ignore", [] { Chord(VK_MENU, 'A'); },
       BoxOf(2)},
      {"abort-ignore", "a click on Ignore answers Ignore",
       [] { Click(GetDlgItem(Box(), IDIGNORE)); }, AnswerIs("Ignore")},
      {"yesnocancel", "a click: a question with Yes, No and Cancel, no owner given",
       [] { Click(Kind(3)); }, BoxOf(3)},
      {"yesnocancel-n", "N answers No", [] { Press('N'); }, AnswerIs("No")},
      {"yesno", "Alt+N: Yes and No, No the default", [] { Chord(VK_MENU, 'N'); }, BoxOf(4)},
      {"yesno-tab", "Shift+Tab to Yes, then Space answers Yes",
       [] {
         // The focus starts on No, the second button, through MB_DEFBUTTON2; one step back reaches
         // Yes, and Space presses the focused button.
         Chord(VK_SHIFT, VK_TAB);
         Press(VK_SPACE);
       },
       AnswerIs("Yes")},
      {"retrycancel", "Alt+R: Retry and Cancel with the information icon",
       [] { Chord(VK_MENU, 'R'); }, BoxOf(5)},
      {"retrycancel-enter", "Enter answers Retry, the default", [] { Press(VK_RETURN); },
       AnswerIs("Retry")},
      {"closed", "Escape closes the dialog", [] { Press(VK_ESCAPE); },
       [] { return Dlg() ? std::string("the dialog is still there") : ResultIs(kClosed)(); }},
  };
}

}  // namespace

const Entry& MessageBoxesEntry() {
  return kEntry;
}

}  // namespace gallery
