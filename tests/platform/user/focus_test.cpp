// The focus and the active window: the messages of activating and focusing, the rule that
// the focus stays within the active window's family, activation across tasks, and what
// happens when the active or focused window hides, is disabled or goes.
#include "message_trace.h"

namespace {

using zeptal::testing::Lines;
using zeptal::testing::MessageTrace;
using zeptal::testing::UserTest;

using FocusTest = UserTest;

WORD Low(LPARAM lp) {
  return LOWORD(static_cast<DWORD>(lp));
}
WORD High(LPARAM lp) {
  return HIWORD(static_cast<DWORD>(lp));
}

TEST_F(FocusTest, ActivatingAnotherWindowOfTheTask) {
  HWND a = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  HWND b = Make(WS_POPUP | WS_VISIBLE | WS_DISABLED, 0, {50, 50, 150, 150});
  ASSERT_EQ(GetActiveWindow(), a);  // shown first; b could not be activated
  EXPECT_EQ(GetFocus(), a);         // DefWindowProc's WM_ACTIVATE gave it the focus
  EnableWindow(b, TRUE);
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  MessageTrace trace;
  trace.Name(a, "a");
  trace.Name(b, "b");
  EXPECT_EQ(SetActiveWindow(b), a);
  Lines expected = {
      "a WM_NCACTIVATE sent",       "a WM_ACTIVATE sent",
      "b WM_QUERYNEWPALETTE sent",  "b WM_WINDOWPOSCHANGING sent",
      "b WM_WINDOWPOSCHANGED sent",  // to the top
      "b WM_NCACTIVATE sent",       "b WM_ACTIVATE sent",
      "a WM_KILLFOCUS sent",        "b WM_SETFOCUS sent",
  };
  EXPECT_EQ(trace.Texts(), expected);
  const auto& e = trace.Entries();
  EXPECT_EQ(e[0].wParam, FALSE);
  EXPECT_EQ(e[1].wParam, WA_INACTIVE);
  EXPECT_EQ(Low(e[1].lParam), b.Value());  // the other window
  EXPECT_EQ(High(e[1].lParam), 0);         // not minimised
  EXPECT_EQ(e[5].wParam, TRUE);
  EXPECT_EQ(e[6].wParam, WA_ACTIVE);
  EXPECT_EQ(Low(e[6].lParam), a.Value());
  EXPECT_EQ(e[7].wParam, b.Value());  // the window that gets the focus
  EXPECT_EQ(e[8].wParam, a.Value());  // the window that had it
  EXPECT_EQ(GetTopWindow(0), b);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);

  trace.Clear();
  EXPECT_EQ(SetActiveWindow(b), b);  // already active: nothing happens
  EXPECT_TRUE(trace.Texts().empty());
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST_F(FocusTest, FocusMovesWithinTheActiveFamilyAndActivatesAnother) {
  HWND a = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  HWND a1 = Make(WS_CHILD | WS_VISIBLE, a, {0, 0, 10, 10});
  HWND a2 = Make(WS_CHILD | WS_VISIBLE | WS_DISABLED, a, {20, 0, 30, 10});
  HWND b = Make(WS_POPUP | WS_VISIBLE, 0, {200, 0, 300, 100});
  HWND b1 = Make(WS_CHILD | WS_VISIBLE, b, {0, 0, 10, 10});
  ASSERT_EQ(GetActiveWindow(), b);
  MessageTrace trace;
  for (auto [h, n] : {std::pair{a, "a"}, {a1, "a1"}, {b, "b"}, {b1, "b1"}}) trace.Name(h, n);

  EXPECT_EQ(SetFocus(b1), b);
  EXPECT_EQ(trace.Take(), (Lines{"b WM_KILLFOCUS sent", "b1 WM_SETFOCUS sent"}));
  EXPECT_EQ(SetFocus(a2), nullptr);  // disabled
  EXPECT_EQ(GetFocus(), b1);

  // A window of another family: its top-level window is activated first.
  trace.Ignore(WM_WINDOWPOSCHANGING);
  trace.Ignore(WM_WINDOWPOSCHANGED);
  trace.Ignore(WM_QUERYNEWPALETTE);
  EXPECT_EQ(SetFocus(a1), b1);
  Lines expected = {
      "b WM_NCACTIVATE sent", "b WM_ACTIVATE sent",   "a WM_NCACTIVATE sent",
      "a WM_ACTIVATE sent",   "b1 WM_KILLFOCUS sent",  // DefWindowProc: a takes it
      "a WM_SETFOCUS sent",   "a WM_KILLFOCUS sent",  "a1 WM_SETFOCUS sent",
  };
  EXPECT_EQ(trace.Take(), expected);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a1);

  EXPECT_EQ(SetFocus(0), a1);
  EXPECT_EQ(trace.Take(), (Lines{"a1 WM_KILLFOCUS sent"}));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetActiveWindow(), a);  // activation stays
  EXPECT_EQ(SetFocus(HWND(0x7777)), nullptr);
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST_F(FocusTest, AWindowProcedureThatKeepsWM_ACTIVATEStillGetsTheFocus) {
  HWND a = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  HWND a1 = Make(WS_CHILD | WS_VISIBLE, a, {0, 0, 10, 10});
  SetFocus(a1);
  HWND b = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100},
                [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
                  if (m != WM_ACTIVATE) return false;
                  *r = 0;
                  return true;
                });
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);  // never left in a window that is not active
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST_F(FocusTest, WhenTheActiveOrFocusedWindowHidesIsDisabledOrGoes) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  HWND other = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  HWND popup = Make(WS_POPUP | WS_VISIBLE, owner, {0, 0, 50, 50});
  HWND child = Make(WS_CHILD | WS_VISIBLE, popup, {0, 0, 10, 10});
  HWND inner = Make(WS_CHILD | WS_VISIBLE, child, {0, 0, 5, 5});
  ASSERT_EQ(GetActiveWindow(), popup);
  SetFocus(inner);

  // The focus in a hidden window goes to its parent.
  ShowWindow(child, SW_HIDE);
  EXPECT_EQ(GetFocus(), popup);
  ShowWindow(child, SW_SHOWNA);
  SetFocus(inner);
  // Disabling the focus window takes the focus away.
  EnableWindow(inner, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetActiveWindow(), popup);
  EnableWindow(inner, TRUE);
  SetFocus(inner);
  DestroyWindow(child);
  EXPECT_EQ(GetFocus(), popup);

  // A popup that hides gives the activation to its owner, though another window is above it.
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(popup, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(GetFocus(), owner);
  EXPECT_EQ(GetLastActivePopup(owner), owner);  // the hidden popup does not count
  // The active window disabled: the next one that can be active.
  EnableWindow(owner, FALSE);
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(GetFocus(), other);
  EXPECT_EQ(SetActiveWindow(owner), nullptr);  // a disabled window cannot be activated
  EnableWindow(owner, TRUE);
  ShowWindow(popup, SW_SHOW);
  EXPECT_EQ(GetLastActivePopup(owner), popup);
  // The active window destroyed: the owner again.
  DestroyWindow(popup);
  EXPECT_EQ(GetActiveWindow(), owner);
  DestroyWindow(owner);
  EXPECT_EQ(GetActiveWindow(), other);
  DestroyWindow(other);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

using zeptal::testing::MessageLoop;

TEST_F(FocusTest, ActivationAcrossTasksTellsBothApplications) {
  HWND host = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  HWND app = 0, app_hidden = 0;
  HTASK task = zeptal::StartTask("APP", [&] {
    app_hidden = Make(WS_POPUP, 0, {0, 0, 10, 10});
    app = Make(WS_POPUP, 0, {200, 0, 300, 100});
    return MessageLoop();
  });
  ASSERT_TRUE(app && app_hidden);
  HTASK host_task = system().HostTask();
  MessageTrace trace;
  trace.Name(host, "host");
  trace.Name(app, "app");
  trace.Name(app_hidden, "app_hidden");
  trace.Ignore(WM_WINDOWPOSCHANGING);
  trace.Ignore(WM_WINDOWPOSCHANGED);
  trace.Ignore(WM_SHOWWINDOW);
  ShowWindow(app, SW_SHOW);  // from the host: the window is the other task's
  Lines expected = {
      "host WM_NCACTIVATE sent",     "host WM_ACTIVATE sent",
      "app WM_QUERYNEWPALETTE sent", "host WM_ACTIVATEAPP sent",
      "app WM_ACTIVATEAPP sent",     "app_hidden WM_ACTIVATEAPP sent",  // in z-order
      "app WM_NCACTIVATE sent",      "app WM_ACTIVATE sent",
      "host WM_KILLFOCUS sent",      "app WM_SETFOCUS sent",
  };
  EXPECT_EQ(trace.Texts(), expected);
  const auto& e = trace.Entries();
  EXPECT_EQ(e[3].wParam, FALSE);
  EXPECT_EQ(Low(e[3].lParam), task.Value());  // the task that becomes active
  EXPECT_EQ(e[4].wParam, TRUE);
  EXPECT_EQ(Low(e[4].lParam), host_task.Value());
  EXPECT_EQ(GetActiveWindow(), app);
  EXPECT_EQ(GetFocus(), app);

  // The task ends: its windows go and the host's window is active again.
  trace.Clear();
  PostMessage(app, WM_QUIT, 0, 0);
  zeptal::RunUntilIdle();
  EXPECT_EQ(zeptal::TaskExitCode(task), 0);
  EXPECT_FALSE(IsWindow(app));
  EXPECT_EQ(GetActiveWindow(), host);
  EXPECT_EQ(GetFocus(), host);
  DestroyWindow(host);
}

}  // namespace
