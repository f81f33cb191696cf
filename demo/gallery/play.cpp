// Injected input and the checks the steps share.
#include "play.h"

namespace gallery {

// Turns a user's actions into injected mouse and key events, and reads windows back for the
// checks. Clicks go to the middle of a window in screen coordinates, while chords and typing are
// built from single key presses. A check returns an empty string when it holds and otherwise says
// what is wrong.
POINT Middle(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return POINT{static_cast<std::int16_t>((r.left + r.right) / 2),
               static_cast<std::int16_t>((r.top + r.bottom) / 2)};
}

void Click(HWND hwnd) {
  zeptal::InjectClick(Middle(hwnd), VK_LBUTTON);
}

void Press(UINT vk) {
  zeptal::InjectKeyPress(vk);
}

// The held key must be released last, or it would modify the input that follows.
void Chord(UINT held, UINT vk) {
  zeptal::InjectKey(held, TRUE);
  zeptal::InjectKeyPress(vk);
  zeptal::InjectKey(held, FALSE);
}

// Letter and digit keys have the codes of their capital letters and digits, so 'b' is pressed as
// 'B' without Shift. Other characters are skipped.
void Type(const char* text) {
  for (const char* c = text; *c; ++c) {
    if (*c >= 'A' && *c <= 'Z') {
      Chord(VK_SHIFT, static_cast<UINT>(*c));
    } else if (*c >= 'a' && *c <= 'z') {
      Press(static_cast<UINT>(*c - 'a' + 'A'));
    } else if (*c >= '0' && *c <= '9') {
      Press(static_cast<UINT>(*c));
    } else if (*c == ' ') {
      Press(VK_SPACE);
    } else if (*c == '.') {
      Press(VK_OEM_PERIOD);
    } else if (*c == '/') {
      Press(VK_OEM_2);
    } else if (*c == '-') {
      Press(VK_OEM_MINUS);
    }
  }
}

// Empty for a null window; text beyond 255 characters is cut.
std::string Text(HWND hwnd) {
  char buffer[256] = "";
  if (hwnd) GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

const char* AnswerName(std::int16_t id) {
  switch (id) {
    case IDOK:
      return "OK";
    case IDCANCEL:
      return "Cancel";
    case IDABORT:
      return "Abort";
    case IDRETRY:
      return "Retry";
    case IDIGNORE:
      return "Ignore";
    case IDYES:
      return "Yes";
    case IDNO:
      return "No";
    case 0:
      return "none (the box could not be shown)";
    default:
      return "?";
  }
}

HWND Dialog(const char* caption) {
  HWND d = FindWindow(WC_DIALOG, caption);
  return d && IsWindowVisible(d) ? d : HWND(0);
}

HWND ActiveBox() {
  HWND a = GetActiveWindow();
  if (!a || a == MainWindow()) return 0;
  char cls[32] = "";
  GetClassName(a, cls, sizeof cls);
  return std::string(cls) == WC_DIALOG ? a : HWND(0);
}

// Keeps the entry's address, so the entry must outlive the step. Its button is looked up only when
// the step acts.
Step OpenStep(const Entry& entry, std::string name, std::string what, Check check) {
  const Entry* e = &entry;
  return {std::move(name), std::move(what), [e] { Click(EntryButton(*e)); }, std::move(check)};
}

Check Expect(bool (*holds)(), const char* otherwise) {
  return [holds, otherwise] { return holds() ? std::string() : std::string(otherwise); };
}

// An open dialog or box fails the check even when the result already matches.
Check ResultIs(std::string text) {
  return [text] {
    if (HWND box = ActiveBox()) return "\"" + Text(box) + "\" is still open";
    std::string got = LastResult();
    return got == text ? std::string() : "the gallery says \"" + got + "\", not \"" + text + "\"";
  };
}

}  // namespace gallery
