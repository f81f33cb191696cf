// The tour: a client task runs the tour's dialog modally while the host plays the user,
// injecting mouse and keys as the hardware would, and lets the system run until it has
// nothing left to do after each step before it looks at the screen.
#include "tour.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <zeptal/platform/display.h>
#include <zeptal/zeptal.h>

#include "tour_dialog.h"

namespace tour {

namespace {

constexpr char kTyped[] = "Hello from ZEPTAL";

HWND Dialog() {
  return FindWindow(WC_DIALOG, kCaption);
}
HWND Box() {
  return FindWindow(WC_DIALOG, kBoxCaption);
}
HWND Item(std::int16_t id) {
  return GetDlgItem(Dialog(), id);
}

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
// A key pressed while another is held (Shift+Tab, Alt+C).
void Chord(UINT held, UINT vk) {
  zeptal::InjectKey(held, TRUE);
  zeptal::InjectKeyPress(vk);
  zeptal::InjectKey(held, FALSE);
}
// Letters and spaces, capitals with Shift.
void Type(const char* text) {
  for (const char* c = text; *c; ++c) {
    if (*c >= 'A' && *c <= 'Z') {
      Chord(VK_SHIFT, static_cast<UINT>(*c));
    } else if (*c >= 'a' && *c <= 'z') {
      Press(static_cast<UINT>(*c - 'a' + 'A'));
    } else if (*c == ' ') {
      Press(VK_SPACE);
    }
  }
}

std::string Text(HWND hwnd) {
  char buffer[256] = "";
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

std::string Answer() {
  return Text(Item(kLastAnswer));
}

// What a step should have done: empty when it did, else what is wrong.
using Check = std::function<std::string()>;

Check Expect(bool (*holds)(), const char* otherwise) {
  return [holds, otherwise] { return holds() ? std::string() : std::string(otherwise); };
}

Check AnswerIs(const char* answer) {
  return [answer] {
    if (Box()) return std::string("the message box is still there");
    std::string want = std::string("Last answer: ") + answer;
    std::string got = Answer();
    return got == want ? std::string() : "the dialog says \"" + got + "\", not \"" + want + "\"";
  };
}

Check Checked(std::int16_t id, bool checked) {
  return [id, checked] {
    bool is = IsDlgButtonChecked(Dialog(), id) == BST_CHECKED;
    return is == checked ? std::string() : std::string(checked ? "not checked" : "still checked");
  };
}

Check BoxShown(bool with_cancel) {
  return [with_cancel] {
    HWND box = Box();
    if (!box || !IsWindowVisible(box)) return std::string("no message box shows");
    if (!GetDlgItem(box, IDOK)) return std::string("the box has no OK button");
    if ((GetDlgItem(box, IDCANCEL) != nullptr) != with_cancel)
      return std::string(with_cancel ? "the box has no Cancel button" : "the box has Cancel");
    return std::string();
  };
}

struct Step {
  const char* name;
  const char* what;
  std::function<void()> act;
  Check check;
};

std::vector<Step> Steps() {
  static HWND focus_before = 0;
  return {
      {"dialog", "the dialog opens from its template; the focus is in the message field", [] {},
       Expect([] { return Dialog() && GetFocus() == Item(kMessageEdit); },
              "the dialog did not open with the focus in the message field")},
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
             HWND f = GetFocus();
             return f == Item(kHand) || f == Item(kQuestion);
           },
           "the focus is not on a radio button")},
      {"shift-tab", "Shift+Tab goes back to the message field", [] { Chord(VK_SHIFT, VK_TAB); },
       Expect([] { return GetFocus() == Item(kMessageEdit); },
              "the focus is not in the message field")},
      {"arrow", "Tab, then Down moves to the next radio button of the group",
       [] {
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
         Click(Item(kQuestion));
         Click(Item(kWithCancel));
         Click(Item(kSecondDefault));
       },
       Expect(
           [] {
             HWND d = Dialog();
             return IsDlgButtonChecked(d, kQuestion) && IsDlgButtonChecked(d, kWithCancel) &&
                    IsDlgButtonChecked(d, kSecondDefault);
           },
           "the three are not all checked")},
      {"question-box", "Enter: the question box, Cancel its default", [] { Press(VK_RETURN); },
       [] {
         std::string problem = BoxShown(true)();
         if (!problem.empty()) return problem;
         LRESULT def = SendMessage(Box(), DM_GETDEFID, 0, 0);
         return LOWORD(static_cast<DWORD>(def)) == IDCANCEL
                    ? std::string()
                    : std::string("Cancel is not the default");
       }},
      {"click-ok", "a click on the box's OK answers OK", [] { Click(GetDlgItem(Box(), IDOK)); },
       AnswerIs("OK")},
      {"closed", "a click on Close ends the dialog", [] { Click(Item(IDCANCEL)); },
       Expect([] { return Dialog() == nullptr; }, "the dialog is still there")},
  };
}

HTASK StartDialog() {
  return zeptal::StartTask("TOUR", [] {
    return static_cast<int>(DialogBoxIndirectParam(0, &TourTemplate(), 0, TourDialogProc, 0));
  });
}

// Plays the steps; `after` runs after each one with the step's number and problem, and says
// whether to go on. True when every step did what it should.
bool Play(const std::function<bool(int, const Step&, const std::string&)>& after) {
  bool all_well = true;
  int n = 0;
  for (const Step& step : Steps()) {
    step.act();
    zeptal::RunUntilIdle();
    std::string problem = step.check();
    if (!problem.empty()) all_well = false;
    if (!after(++n, step, problem)) return false;
  }
  return all_well;
}

void Report(int n, const Step& step, const std::string& problem, const std::string& picture) {
  std::printf("%02d %-16s %s", n, step.name, step.what);
  if (!picture.empty()) std::printf(" [%s]", picture.c_str());
  if (!problem.empty()) std::printf(" -- NOT AS EXPECTED: %s", problem.c_str());
  std::printf("\n");
  std::fflush(stdout);
}

// Feeds what the X window's user does into the system's input.
class InjectingSink : public zeptal::InputSink {
 public:
  void MouseMoved(POINT screen) override { zeptal::InjectMouseMove(screen); }
  void MouseButton(zeptal::MouseButton button, bool down, POINT screen) override {
    zeptal::InjectMouseMove(screen);
    UINT vk = button == zeptal::MouseButton::kLeft    ? VK_LBUTTON
              : button == zeptal::MouseButton::kRight ? VK_RBUTTON
                                                      : VK_MBUTTON;
    zeptal::InjectMouseButton(vk, down ? TRUE : FALSE);
  }
  void Key(UINT vk, UINT scan, bool extended, bool down) override {
    zeptal::InjectKey(vk, scan, extended ? TRUE : FALSE, down ? TRUE : FALSE);
  }
};

}  // namespace

int RunTour(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "zeptal-demo: cannot make the folder %s: %s\n", dir.c_str(),
                 error.message().c_str());
    return 1;
  }
  zeptal::HeadlessPresenter pictures(dir);
  HTASK task = StartDialog();
  if (!task) {
    std::fprintf(stderr, "zeptal-demo: the tour's task could not start\n");
    return 1;
  }
  zeptal::RunUntilIdle();
  bool pictures_written = true;
  bool well = Play([&](int n, const Step& step, const std::string& problem) {
    std::string path = pictures.Save(step.name);
    if (path.empty()) {
      std::fprintf(stderr, "zeptal-demo: cannot write a picture into %s\n", dir.c_str());
      pictures_written = false;
    }
    Report(n, step, problem, path);
    return true;
  });
  if (Dialog()) zeptal::System::Current()->EndTask(task);
  return well && pictures_written ? 0 : 1;
}

int RunLive() {
  InjectingSink sink;
  std::string error;
  auto screen = zeptal::X11Presenter::Open("", &sink, &error);
  if (!screen) {
    std::fprintf(stderr, "zeptal-demo: cannot show the screen live: %s\n", error.c_str());
    return 1;
  }
  zeptal::UseLiveClock(TRUE);
  auto run_for = [&](int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
      screen->PumpEvents();
      zeptal::RunUntilIdle();
      screen->Present();
      if (screen->closed()) return false;
      screen->WaitForEvents(15);
    } while (std::chrono::steady_clock::now() < until);
    return true;
  };
  HTASK task = StartDialog();
  bool open = run_for(800);
  if (!task || !Dialog()) {
    std::fprintf(stderr, "zeptal-demo: the tour's dialog could not be opened\n");
    return 1;
  }
  if (open) {
    Play([&](int n, const Step& step, const std::string& problem) {
      Report(n, step, problem, "");
      return open = run_for(900);
    });
  }
  if (open) {
    std::printf("the tour is over: the dialog is yours until the window is closed\n");
    std::fflush(stdout);
  }
  while (open) {
    // Closed by its user: the dialog comes back, for as long as the window stays.
    if (!Dialog() && !(task = StartDialog())) break;
    open = run_for(250);
  }
  if (Dialog()) zeptal::System::Current()->EndTask(task);
  return 0;
}

}  // namespace tour
