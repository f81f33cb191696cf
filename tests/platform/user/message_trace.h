// A recorder of the messages that reach window procedures, for checking them against tables
// of expected sequences, and a window class whose procedure a test can script.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zeptal/platform/user.h>

#include "support/fresh_system.h"

namespace zeptal::testing {

// A task's plain message loop; answers the quit message's code.
inline int MessageLoop() {
  MSG m;
  while (GetMessage(&m, 0, 0, 0)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  return static_cast<int>(m.wParam);
}

// One delivery: receiver, message, sent or posted ("child WM_CREATE sent").
struct Traced {
  std::string text;
  WPARAM wParam;
  LPARAM lParam;
};

inline const char* MessageName(UINT msg) {
  static const std::map<UINT, const char*> names = {
      {WM_CREATE, "WM_CREATE"},
      {WM_DESTROY, "WM_DESTROY"},
      {WM_MOVE, "WM_MOVE"},
      {WM_SIZE, "WM_SIZE"},
      {WM_ENABLE, "WM_ENABLE"},
      {WM_SETTEXT, "WM_SETTEXT"},
      {WM_GETTEXT, "WM_GETTEXT"},
      {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
      {WM_CLOSE, "WM_CLOSE"},
      {WM_QUERYOPEN, "WM_QUERYOPEN"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
      {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
      {WM_SETFONT, "WM_SETFONT"},
      {WM_GETFONT, "WM_GETFONT"},
      {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
      {WM_PAINT, "WM_PAINT"},
      {WM_ERASEBKGND, "WM_ERASEBKGND"},
      {WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE"},
      {WM_CTLCOLOR, "WM_CTLCOLOR"},
      {WM_NCPAINT, "WM_NCPAINT"},
      {WM_PALETTEISCHANGING, "WM_PALETTEISCHANGING"},
      {WM_PALETTECHANGED, "WM_PALETTECHANGED"},
      {WM_NCCREATE, "WM_NCCREATE"},
      {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
      {WM_NCHITTEST, "WM_NCHITTEST"},
      {WM_ACTIVATE, "WM_ACTIVATE"},
      {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"},
      {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
      {WM_CANCELMODE, "WM_CANCELMODE"},
      {WM_SETCURSOR, "WM_SETCURSOR"},
      {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
      {WM_NCACTIVATE, "WM_NCACTIVATE"},
      {WM_QUERYNEWPALETTE, "WM_QUERYNEWPALETTE"},
      {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
      {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
      {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
      {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
      {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
      {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
      {WM_RBUTTONUP, "WM_RBUTTONUP"},
      {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
      {WM_MBUTTONUP, "WM_MBUTTONUP"},
      {WM_SYSKEYUP, "WM_SYSKEYUP"},
      {WM_KEYDOWN, "WM_KEYDOWN"},
      {WM_KEYUP, "WM_KEYUP"},
      {WM_CHAR, "WM_CHAR"},
      {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
      {WM_SYSCHAR, "WM_SYSCHAR"},
      {WM_COMMAND, "WM_COMMAND"},
      {WM_TIMER, "WM_TIMER"},
      {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
      {WM_USER, "WM_USER"},
      {WM_USER + 1, "WM_USER+1"},
      {WM_USER + 2, "WM_USER+2"},
      {WM_USER + 3, "WM_USER+3"},
  };
  auto it = names.find(msg);
  return it == names.end() ? "?" : it->second;
}

class MessageTrace {
 public:
  MessageTrace() {
    for (UINT m : {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}) ignored_[m] = true;
    SetMessageSpy([this](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, Delivery how) {
      if (!recording_ || (ignored_.count(msg) && ignored_[msg])) return;
      auto it = names_.find(hwnd);
      std::string who = it == names_.end() ? "?" : it->second;
      log_.push_back(
          {who + " " + MessageName(msg) + (how == Delivery::kSent ? " sent" : " posted"), wp, lp});
    });
  }
  ~MessageTrace() { SetMessageSpy(nullptr); }

  void Name(HWND hwnd, const std::string& name) { names_[hwnd] = name; }
  void Ignore(UINT msg) { ignored_[msg] = true; }
  // Painting (WM_PAINT, WM_NCPAINT, WM_ERASEBKGND) follows every change on the screen; a trace
  // leaves it out unless the test watches it.
  void WatchPainting() {
    for (UINT m : {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}) ignored_[m] = false;
  }
  void Pause() { recording_ = false; }
  void Resume() { recording_ = true; }
  void Clear() { log_.clear(); }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Traced& t : log_) out.push_back(t.text);
    return out;
  }
  const std::vector<Traced>& Entries() const { return log_; }
  // The recorded texts, then a fresh start.
  std::vector<std::string> Take() {
    std::vector<std::string> out = Texts();
    log_.clear();
    return out;
  }

 private:
  std::map<HWND, std::string> names_;
  std::map<UINT, bool> ignored_;
  std::vector<Traced> log_;
  bool recording_ = true;
};

// A class whose procedure answers through a per-window script, falling back to
// DefWindowProc. The script returns true when it handled the message (setting *result).
using Script = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;

inline std::map<HWND, Script>& Scripts() {
  static std::map<HWND, Script> scripts;
  return scripts;
}
// The script for windows whose handle is not known yet (the one being created).
inline Script& NextScript() {
  static Script next;
  return next;
}

inline LRESULT ScriptedProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto it = Scripts().find(hwnd);
  if (it == Scripts().end() && NextScript()) {
    // The script given for the window being made goes to the first new window that hears.
    Scripts()[hwnd] = std::move(NextScript());
    NextScript() = nullptr;
    it = Scripts().find(hwnd);
  }
  LRESULT result = 0;
  if (it != Scripts().end() && it->second && it->second(hwnd, msg, wp, lp, &result)) return result;
  return DefWindowProc(hwnd, msg, wp, lp);
}

inline const char* const kScriptedClass = "Scripted";

class UserTest : public FreshSystem {
 protected:
  void SetUp() override {
    FreshSystem::SetUp();
    Scripts().clear();
    NextScript() = nullptr;
    WNDCLASS wc{};
    wc.lpfnWndProc = ScriptedProc;
    wc.cbWndExtra = 8;
    wc.lpszClassName = kScriptedClass;
    wc.style = CS_GLOBALCLASS;
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  void TearDown() override {
    Scripts().clear();
    NextScript() = nullptr;
    FreshSystem::TearDown();
  }
  // A scripted window; script may be null.
  HWND Make(DWORD style, HWND parent, RECT r, Script script = nullptr, WORD id = 0,
            const char* text = "") {
    NextScript() = std::move(script);
    HWND h = CreateWindow(
        kScriptedClass, text, style, r.left, r.top, static_cast<std::int16_t>(r.right - r.left),
        static_cast<std::int16_t>(r.bottom - r.top), parent, HANDLE(id), 0, nullptr);
    NextScript() = nullptr;
    return h;
  }
};

using Lines = std::vector<std::string>;

}  // namespace zeptal::testing
