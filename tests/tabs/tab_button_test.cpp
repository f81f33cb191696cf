// The focus button's procedure: the codes it posts to its parent, the arrows it asks for, the
// key presses it keeps, and everything else handed to the button's saved procedure.
#include <vector>

#include "tabs/tab_fixture.h"

namespace zeptal::testing {
namespace {

using TabButtonTest = TabTest;

struct Seen {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool posted_already;  // a "TABDIALOG" code was in the parent's queue when it came
};
std::vector<Seen> g_seen;
HWND g_parent = 0;

// Stands for the system button procedure that the tab dialog saves.
LRESULT SavedProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MSG queued;
  const UINT code = GetSharedData().tab_dialog_message;
  g_seen.push_back(
      {msg, wParam, lParam, PeekMessage(&queued, g_parent, code, code, PM_NOREMOVE) != FALSE});
  if (msg == WM_GETDLGCODE) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (msg == WM_USER + 5) return 1234;
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

class FocusButton {
 public:
  FocusButton(HWND parent, WNDPROC saved) {
    g_parent = parent;
    g_seen.clear();
    // The tab dialog keeps the button's own procedure for all its focus buttons.
    const_cast<SharedData&>(GetSharedData()).tab_button_proc = saved;
    hwnd_ = CreateWindow("BUTTON", "", WS_CHILD | BS_OWNERDRAW, 0, 0, 0, 0, parent,
                         HANDLE(WORD(6666)), 0, nullptr);
    SetWindowLong(hwnd_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&TABBUTTONPROC));
  }
  ~FocusButton() {
    DestroyWindow(hwnd_);
    const_cast<SharedData&>(GetSharedData()).tab_button_proc = nullptr;
  }
  operator HWND() const { return hwnd_; }

  // The "TABDIALOG" codes waiting in the parent's queue, taken out.
  std::vector<WPARAM> Posted() const {
    std::vector<WPARAM> codes;
    MSG m;
    const UINT code = GetSharedData().tab_dialog_message;
    while (PeekMessage(&m, g_parent, code, code, PM_REMOVE)) {
      EXPECT_EQ(m.lParam, 0);
      codes.push_back(m.wParam);
    }
    return codes;
  }

 private:
  HWND hwnd_;
};

TEST_P(TabButtonTest, FocusChangesAndArrowsArePostedToTheParentAsCodes) {
  MakeHost(RECT{10, 40, 210, 140});
  FocusButton button(host_.GetSafeHwnd(), &SavedProc);
  const struct {
    UINT msg;
    WPARAM key;
    std::vector<WPARAM> codes;
    bool passed_on;
  } cases[] = {
      {WM_SETFOCUS, 0, {TD_SETFOCUS}, true},
      {WM_KILLFOCUS, 0, {TD_KILLFOCUS}, true},
      {WM_KEYDOWN, VK_LEFT, {TD_PREVTAB}, false},
      {WM_KEYDOWN, VK_UP, {TD_PREVTAB}, false},
      {WM_KEYDOWN, VK_RIGHT, {TD_NEXTTAB}, false},
      {WM_KEYDOWN, VK_DOWN, {TD_NEXTTAB}, false},
      {WM_KEYDOWN, VK_SPACE, {}, false},
      {WM_KEYDOWN, VK_TAB, {}, false},
      {WM_KEYUP, VK_LEFT, {}, true},
      {WM_CHAR, 'a', {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "message " << c.msg << ", key " << c.key);
    g_seen.clear();
    SendMessage(button, c.msg, c.key, 0x00150001);
    EXPECT_EQ(button.Posted(), c.codes);
    ASSERT_EQ(g_seen.size(), c.passed_on ? 1u : 0u);
    if (c.passed_on) {
      EXPECT_EQ(g_seen[0].msg, c.msg);
      EXPECT_EQ(g_seen[0].wParam, c.key);
      EXPECT_EQ(g_seen[0].lParam, 0x00150001);
      EXPECT_FALSE(g_seen[0].posted_already) << "passed on first, then posted";
    }
  }
}

TEST_P(TabButtonTest, AnswersAreTheSavedProceduresWithTheArrowsWanted) {
  MakeHost(RECT{10, 40, 210, 140});
  FocusButton button(host_.GetSafeHwnd(), &SavedProc);
  EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0),
            DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_WANTARROWS);
  EXPECT_EQ(SendMessage(button, WM_USER + 5, 7, 8), 1234);
  EXPECT_EQ(SendMessage(button, WM_KEYDOWN, VK_RETURN, 0), 0);
}

TEST_P(TabButtonTest, WithoutASavedProcedureTheAnswersAreZeroAndTheCodesStillGo) {
  MakeHost(RECT{10, 40, 210, 140});
  FocusButton button(host_.GetSafeHwnd(), nullptr);
  EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
  EXPECT_EQ(SendMessage(button, WM_USER + 5, 0, 0), 0);
  SendMessage(button, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(button.Posted(), std::vector<WPARAM>{TD_SETFOCUS});
}

ZEPTAL_TABS_ON_BOTH_DISPLAYS(TabButtonTest);

}  // namespace
}  // namespace zeptal::testing
