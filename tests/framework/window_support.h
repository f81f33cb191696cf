// Shared pieces of the framework's window tests: a fixture that checks nothing is left, and
// a plain window class whose procedure counts what reaches it.
#pragma once

#include <string>

#include <zeptal/framework/afx.h>

#include "support/fresh_system.h"

namespace zeptal::testing {

// A plain class of the system's kind (not the framework's): its procedure counts messages,
// answers 77 to WM_USER + 7 and hands the rest to DefWindowProc.
inline constexpr char kPlainClass[] = "TestPlain";
inline constexpr UINT kPlainQuery = WM_USER + 7;
inline int g_plainMessages = 0;

inline LRESULT PlainProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ++g_plainMessages;
  if (msg == kPlainQuery) return 77;
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

class WindowTest : public FreshSystem {
 protected:
  void SetUp() override {
    FreshSystem::SetUp();
    g_plainMessages = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = &PlainProc;
    wc.lpszClassName = kPlainClass;
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  void TearDown() override {
    AfxDeleteTempMaps();
    FreshSystem::TearDown();  // which checks that no window or GDI object is left
  }

  static HWND Plain(HWND parent = 0, WORD id = 0, DWORD style = WS_POPUP) {
    if (parent) style = WS_CHILD;
    return CreateWindow(kPlainClass, "plain", style, 10, 10, 100, 50, parent, HANDLE(id), 0,
                        nullptr);
  }
  DWORD TaskBlocks() { return system().LiveTaskBlocks(GetCurrentTask()); }

  // A window's text.
  static std::string Text(HWND h) {
    char buffer[128] = "";
    GetWindowText(h, buffer, sizeof buffer);
    return buffer;
  }
  // A key pressed and let go, and what follows from it run.
  static void Key(UINT vk) {
    InjectKeyPress(vk);
    RunUntilIdle();
  }
};

}  // namespace zeptal::testing
