// The gallery's entry of the string entry dialog: CEnterStringDialog asks for a name,
// preset and limited to 20 characters; what the user typed comes back without the blanks
// around it.
#include <string>

#include "play.h"

namespace gallery {

namespace {

// Runs a modal entry dialog, shows what it returned, and plays it from outside with typed keys.
// Open makes a new dialog object for each run, so the preset text is back the second time. The
// steps read the field while the dialog is open and the gallery's result once it has closed.
constexpr char kCaption[] = "Your name";
constexpr int kLimit = 21;  // the text and its terminator: 20 characters

void Open(CWnd* main) {
  CEnterStringDialog dlg(kCaption, "Enter your name:", "Ada Lovelace", kLimit, main);
  // The entered value is used on IDOK alone; Escape, like any other ending, leads to the other
  // text.
  if (dlg.DoModal() == IDOK) {
    ShowResult("Entered: \"" + std::string(static_cast<LPCSTR>(dlg.m_strValue)) + "\"");
  } else {
    ShowResult("No name entered");
  }
}

HWND Dlg() {
  return Dialog(kCaption);
}
HWND Field() {
  return GetDlgItem(Dlg(), IDC_ENTERSTRING_VALUE);
}

// The text is taken by value and copied into the lambda, which runs later than the call that made
// it.
Check FieldHolds(std::string text) {
  return [text] {
    if (!Dlg()) return std::string("the string entry dialog is not there");
    std::string got = Text(Field());
    return got == text ? std::string() : "the field holds \"" + got + "\"";
  };
}

std::vector<Step> Tour();

const Entry kEntry = {"string", "&Enter a string...", Open, Tour};

// The preset text is selected when the dialog opens, so typing replaces it. The name with its
// blanks has 17 characters and fits; of the 26 letters the field keeps a to t, which are 20.
std::vector<Step> Tour() {
  return {
      OpenStep(kEntry, "dialog", "the dialog asks for a name, preset, the focus in its field",
               [] {
                 if (!Dlg()) return std::string("the string entry dialog did not open");
                 if (GetFocus() != Field()) return std::string("the focus is not in the field");
                 std::string prompt = Text(GetDlgItem(Dlg(), IDC_ENTERSTRING_PROMPT));
                 if (prompt != "Enter your name:") return "the prompt says \"" + prompt + "\"";
                 return FieldHolds("Ada Lovelace")();
               }),
      {"typed", "typing over the selected text, with blanks around and between the words",
       [] { Type("  Grace  Hopper  "); }, FieldHolds("  Grace  Hopper  ")},
      {"entered", "Enter: the name comes back without the blanks around it",
       [] { Press(VK_RETURN); }, ResultIs("Entered: \"Grace  Hopper\"")},
      OpenStep(kEntry, "again", "opened again: the same preset text, not what was entered",
               FieldHolds("Ada Lovelace")),
      {"limit", "26 letters typed: the field takes 20", [] { Type("abcdefghijklmnopqrstuvwxyz"); },
       FieldHolds("abcdefghijklmnopqrst")},
      {"cancelled", "Escape: nothing entered", [] { Press(VK_ESCAPE); },
       ResultIs("No name entered")},
  };
}

}  // namespace

const Entry& StringEntryEntry() {
  return kEntry;
}

}  // namespace gallery
