// The dialog tests' fixture: a client application in a task of its own, joined to the
// library, that runs a scenario from its initialisation while the test plays the user.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "support/library_test.h"

namespace zeptal::testing {

// An application whose initialisation joins the library, optionally makes a main window,
// and runs the scenario; its result is the task's exit code.
class ScenarioApp : public CWinApp {
 public:
  ScenarioApp(std::function<int(ScenarioApp&)> body, bool join)
      : CWinApp("Client App"), body_(std::move(body)), join_(join) {}
  BOOL InitInstance() override {
    if (join_) INITZEPTAL();
    result_ = body_(*this);
    return FALSE;
  }
  int ExitInstance() override { return result_; }

 private:
  std::function<int(ScenarioApp&)> body_;
  bool join_;
  int result_ = 0;
};

class DialogClientTest : public LibraryTest {
 protected:
  void TearDown() override {
    AfxDeleteTempMaps();
    LibraryTest::TearDown();
  }

  // Starts the client; it runs until its scenario first waits for the user.
  static HTASK StartClient(std::function<int(ScenarioApp&)> body, bool join = true) {
    HTASK t = StartTask("CLIENT", [body = std::move(body), join] {
      ScenarioApp app(body, join);
      return AfxRunApplication(app);
    });
    RunUntilIdle();
    return t;
  }
  // The client's result once the system has run; -1 while it still waits.
  static int Result(HTASK t) {
    RunUntilIdle();
    return TaskExitCode(t);
  }

  static void Key(UINT vk) {
    InjectKeyPress(vk);
    RunUntilIdle();
  }
  // Letters, digits and spaces typed one key at a time.
  static void Type(const std::string& text) {
    for (char c : text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      Key(static_cast<UINT>(static_cast<unsigned char>(c)));
    }
  }
  static std::string Text(HWND h) {
    char buffer[256] = "";
    GetWindowText(h, buffer, sizeof buffer);
    return buffer;
  }
  static RECT ScreenRect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
  }
  static POINT Centre(HWND h) {
    RECT r = ScreenRect(h);
    return POINT{static_cast<std::int16_t>((r.left + r.right) / 2),
                 static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }
  static void Click(HWND h) {
    InjectClick(Centre(h), VK_LBUTTON);
    RunUntilIdle();
  }
};

}  // namespace zeptal::testing
