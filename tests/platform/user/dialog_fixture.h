// Dialog tests: small control classes that answer the dialog manager as buttons, statics and
// edit fields do, a recorder of the messages that reach windows, and a fresh system.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>

#include "support/fresh_system.h"

namespace zeptal::testing {

// These numbers are private to a window class: kBmSetCheck and kEmSetSel are both WM_USER + 1, and
// the receiving window decides which is meant.
inline constexpr UINT kBmGetCheck = WM_USER + 0;
inline constexpr UINT kBmSetCheck = WM_USER + 1;
inline constexpr UINT kBmSetStyle = WM_USER + 4;
inline constexpr UINT kEmSetSel = WM_USER + 1;
// Button types, compared with the low four bits of the style.
inline constexpr DWORD kPush = 0, kDefPush = 1, kCheckBox = 2, kRadio = 4, kGroupBox = 7,
                       kAutoRadio = 9;

// A button: its dialog code by its style, its check state in window word 0, and a click on
// the release of Space (an automatic radio button checks itself then).
inline LRESULT TestButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Read afresh for each message, since kBmSetStyle can change the type in between.
  DWORD type = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F;
  switch (msg) {
    case WM_GETDLGCODE:
      // The dialog manager learns from this code which button is the default, which are radio
      // buttons, and that a group box is no button to press.
      switch (type) {
        case kPush:
          return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case kDefPush:
          return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case kRadio:
        case kAutoRadio:
          return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case kGroupBox:
          return DLGC_STATIC;
        default:
          return DLGC_BUTTON;
      }
    case kBmSetStyle: {
      DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
      // Only the type bits are replaced; WS_TABSTOP, WS_GROUP and the other style bits stay.
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0x0Fu) | (wp & 0x0F)));
      return 0;
    }
    case kBmSetCheck:
      SetWindowWord(hwnd, 0, static_cast<WORD>(wp));
      return 0;
    case kBmGetCheck:
      return GetWindowWord(hwnd, 0);
    case WM_KEYUP:
      if (wp == VK_SPACE) {
        // An automatic radio button only checks itself here; its neighbours are left as they are.
        // A plain kRadio changes nothing and just reports the click.
        if (type == kAutoRadio) SetWindowWord(hwnd, 0, 1);
        if (type == kCheckBox) SetWindowWord(hwnd, 0, GetWindowWord(hwnd, 0) ? 0 : 1);
        // Sent after the check state has changed, so the parent reads the new one. lParam carries
        // the button's handle in the low word and notification code 0, a click, in the high word.
        SendMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                    MAKELPARAM(hwnd.Value(), 0));
      }
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// An edit field: wants characters, selects on tab-in; the last selection in window words 0, 2.
inline LRESULT TestEditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE:
      // DLGC_WANTCHARS keeps typed letters from being taken as mnemonics, DLGC_WANTARROWS keeps
      // the arrow keys in the field, and DLGC_HASSETSEL has the dialog manager select the text on
      // tabbing in.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case kEmSetSel:
      // lParam packs start and end: MAKELONG(0, 2) stores 0 at offset 0 and 2 at offset 2. The
      // offsets count bytes.
      SetWindowWord(hwnd, 0, LOWORD(static_cast<DWORD>(lp)));
      SetWindowWord(hwnd, 2, HIWORD(static_cast<DWORD>(lp)));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

inline LRESULT TestStaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Marks the window as a label, so its mnemonic leads to the control after it.
  if (msg == WM_GETDLGCODE) return DLGC_STATIC;
  return DefWindowProc(hwnd, msg, wp, lp);
}

inline LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProc(hwnd, msg, wp, lp);
}

// The dialog procedure of the tests runs what the test gives it.
using DialogScript = std::function<BOOL(HWND, UINT, WPARAM, LPARAM)>;
// One script for the whole process, so a test that runs several dialogs has them share it.
inline DialogScript& Script() {
  static DialogScript script;
  return script;
}
inline BOOL ScriptedDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // FALSE means not handled, which leaves the message to the dialog manager's default processing.
  return Script() ? Script()(hwnd, msg, wp, lp) : FALSE;
}

// Different from the system's class names, so a template can use either kind.
inline const char* const kButton = "TBUTTON";
inline const char* const kEdit = "TEDIT";
inline const char* const kStatic = "TSTATIC";
inline const char* const kPlain = "TPLAIN";

// Messages in order, by receiver names given afterwards.
class Recorder {
 public:
  // The spy holds this object's address, so the recorder has to stay where it was made; the
  // destructor removes the spy before the log goes away.
  Recorder() {
    SetMessageSpy([this](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, Delivery how) {
      // Messages sent before Watch names them are not kept.
      if (watched_.count(msg)) log_.push_back({hwnd, msg, wp, lp, how});
    });
  }
  ~Recorder() { SetMessageSpy(nullptr); }
  void Watch(std::initializer_list<UINT> msgs) {
    // Adds to the messages already watched.
    for (UINT m : msgs) watched_[m] = true;
  }
  void Name(HWND hwnd, const std::string& name) { names_[hwnd] = name; }
  // Drops the log only; names and watched messages stay.
  void Clear() { log_.clear(); }
  // Only windows with a name are listed.
  void OnlyNamed() { only_named_ = true; }
  // "who MESSAGE wParam", with the names known now.
  std::vector<std::string> Lines(bool with_wparam = false) const {
    std::vector<std::string> out;
    for (const Entry& e : log_) {
      auto it = names_.find(e.hwnd);
      if (only_named_ && it == names_.end()) continue;
      // A window named "ok" that got WM_COMMAND with wParam 1 gives "ok WM_COMMAND", or "ok
      // WM_COMMAND 1" with the parameter. A window without a name shows as "?" unless OnlyNamed
      // leaves it out.
      std::string line = (it == names_.end() ? std::string("?") : it->second) + " " + Name(e.msg);
      if (with_wparam) line += " " + std::to_string(e.wp);
      out.push_back(line);
    }
    return out;
  }
  static std::string Name(UINT msg) {
    // The log does not know a receiver's class, so WM_USER + 1 reads EM_SETSEL even when a button
    // got it as kBmSetCheck. Messages not in the table appear as decimal numbers.
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},         {WM_DESTROY, "WM_DESTROY"},
        {WM_NCDESTROY, "WM_NCDESTROY"},   {WM_ENABLE, "WM_ENABLE"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_SETFONT, "WM_SETFONT"},
        {WM_INITDIALOG, "WM_INITDIALOG"}, {WM_ENTERIDLE, "WM_ENTERIDLE"},
        {WM_COMMAND, "WM_COMMAND"},       {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},   {WM_USER + 1, "EM_SETSEL"},
        {WM_USER + 4, "BM_SETSTYLE"},     {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},           {WM_CHAR, "WM_CHAR"},
        {WM_ACTIVATE, "WM_ACTIVATE"},     {WM_NCACTIVATE, "WM_NCACTIVATE"},
    };
    auto it = names.find(msg);
    return it == names.end() ? std::to_string(msg) : it->second;
  }

 private:
  struct Entry {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    Delivery how;
  };
  std::map<UINT, bool> watched_;
  std::map<HWND, std::string> names_;
  std::vector<Entry> log_;
  bool only_named_ = false;
};

// Registers the test control classes anew for each test and keeps scripts from passing from one
// test to the next.
class DialogTest : public FreshSystem {
 protected:
  void SetUp() override {
    FreshSystem::SetUp();
    Script() = nullptr;
    struct {
      const char* name;
      WNDPROC proc;
    } classes[] = {{kButton, TestButtonProc},
                   {kEdit, TestEditProc},
                   {kStatic, TestStaticProc},
                   {kPlain, PlainProc}};
    for (auto& c : classes) {
      WNDCLASS wc{};
      // A global class can be used by other modules, so dialogs and tasks need not register their
      // own.
      wc.style = CS_GLOBALCLASS;
      wc.lpfnWndProc = c.proc;
      // Room for the two window words at offsets 0 and 2, used by the edit field; the button uses
      // the first.
      wc.cbWndExtra = 4;
      wc.lpszClassName = c.name;
      ASSERT_NE(RegisterClass(&wc), 0);
    }
  }
  void TearDown() override {
    // A script may capture the fixture, so it is dropped before the system is taken down; a dialog
    // message after this gets FALSE.
    Script() = nullptr;
    FreshSystem::TearDown();
  }
  HWND MakeOwner(const char* title = "Owner") {
    return CreateWindow(kPlain, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 10, 400, 300, 0, 0, 0,
                        nullptr);
  }
};

using Lines = std::vector<std::string>;

}  // namespace zeptal::testing
