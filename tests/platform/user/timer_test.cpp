// Timers on the clock that tests move by hand, and the live clock.
#include <chrono>
#include <string>
#include <thread>

#include "message_trace.h"

namespace {

using zeptal::testing::Lines;
using zeptal::testing::UserTest;

using TimerTest = UserTest;

// Checks when timers fire, in what order and to whom, on a clock that stands still until
// AdvanceClock moves it. Moving it also delivers what comes due on the way, so a test sets timers,
// advances and compares a log of ids and times. Window timers report through a script and callback
// timers through Callback, a plain function that can reach no local log and so writes to this one;
// tests using it clear it first. The last test lets the clock follow real time instead.
Lines g_log;

// The two flags say whether a window was given and whether the message was WM_TIMER: "callback 0
// 1" is a timer without a window.
void Callback(HWND hwnd, UINT msg, UINT id, DWORD time) {
  g_log.push_back("callback " + std::to_string(hwnd != 0) + " " + std::to_string(msg == WM_TIMER) +
                  " id " + std::to_string(id) + " at " + std::to_string(time));
}

// The script keeps the pointer, so the log must outlive the window's timers.
zeptal::testing::Script LogTimers(Lines* log) {
  return [log](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m == WM_TIMER)
      log->push_back("id " + std::to_string(wp) + " at " + std::to_string(GetTickCount()));
    return m == WM_TIMER;
  };
}

TEST_F(TimerTest, TimersComeDueOnTheClockMovedByHand) {
  Lines log;
  HWND w = Make(WS_POPUP, 0, {0, 0, 10, 10}, LogTimers(&log));
  EXPECT_EQ(GetTickCount(), 0u);
  EXPECT_EQ(SetTimer(w, 1, 100, nullptr), 1);
  EXPECT_EQ(SetTimer(w, 2, 250, nullptr), 2);
  zeptal::RunUntilIdle();
  EXPECT_TRUE(log.empty());  // nothing is due before the clock moves
  zeptal::AdvanceClock(500);
  // The clock stops at each due time on the way instead of jumping to 500, so a handler sees its
  // own time in GetTickCount.
  EXPECT_EQ(log, (Lines{"id 1 at 100", "id 1 at 200", "id 2 at 250", "id 1 at 300", "id 1 at 400",
                        "id 1 at 500", "id 2 at 500"}));
  EXPECT_EQ(GetTickCount(), 500u);
  EXPECT_EQ(GetCurrentTime(), 500u);
  log.clear();
  // Restarting a timer starts its period afresh; killing it stops it.
  zeptal::AdvanceClock(50);
  EXPECT_EQ(SetTimer(w, 1, 100, nullptr), 1);
  EXPECT_TRUE(KillTimer(w, 2));
  EXPECT_FALSE(KillTimer(w, 2));
  zeptal::AdvanceClock(120);
  // The restart at 550 makes timer 1 due at 650. Its old period would have fired at 600, and the
  // next one, 750, lies past the clock's 670.
  EXPECT_EQ(log, (Lines{"id 1 at 650"}));
  DestroyWindow(w);  // its timers go with it
  EXPECT_FALSE(KillTimer(w, 1));
  EXPECT_EQ(SetTimer(w, 1, 10, nullptr), 0);
}

TEST_F(TimerTest, PostedMessagesGoBeforeDueTimersAndTheOldestDueTimerFirst) {
  Lines log;
  HWND w = Make(WS_POPUP, 0, {0, 0, 10, 10}, [&](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m == WM_TIMER) {
      log.push_back("timer " + std::to_string(wp));
      // Posted while timer 9 is already due, and still delivered before it.
      if (wp == 8) PostMessage(h, WM_USER, 0, 0);
      // One firing for each timer keeps the log short.
      KillTimer(h, wp);
    }
    if (m == WM_USER) log.push_back("posted");
    return false;
  });
  SetTimer(w, 7, 20, nullptr);
  SetTimer(w, 8, 10, nullptr);
  SetTimer(w, 9, 10, nullptr);
  // At 20 all three are due; 8 and 9 since 10, but 8 was made first.
  zeptal::AdvanceClock(5);
  SetTimer(w, 8, 15, nullptr);  // restarted: due at 20 now
  SetTimer(w, 9, 15, nullptr);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, 0, WM_TIMER, WM_TIMER, PM_NOREMOVE | PM_NOYIELD));
  zeptal::AdvanceClock(15);
  EXPECT_EQ(log, (Lines{"timer 7", "timer 8", "posted", "timer 9"}));
  DestroyWindow(w);
}

TEST_F(TimerTest, CallbacksAndTimersWithoutAWindow) {
  g_log.clear();
  // Without a window the id asked for does not count; the one returned is needed to kill the
  // timer.
  UINT id = SetTimer(0, 0, 30, Callback);
  ASSERT_NE(id, 0);
  UINT other = SetTimer(0, 0, 1000, Callback);
  EXPECT_NE(other, id);  // each gets an id of its own
  Lines log;
  HWND w = Make(WS_POPUP, 0, {0, 0, 10, 10}, LogTimers(&log));
  SetTimer(w, 5, 40, Callback);  // with a callback the window procedure hears nothing
  zeptal::AdvanceClock(60);
  // By 60 the first timer has fired twice, timer 5 once (next at 80), and the one of 1000 not at
  // all.
  EXPECT_EQ(g_log,
            (Lines{"callback 0 1 id " + std::to_string(id) + " at 30", "callback 1 1 id 5 at 40",
                   "callback 0 1 id " + std::to_string(id) + " at 60"}));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(KillTimer(0, id));
  EXPECT_TRUE(KillTimer(0, other));
  EXPECT_TRUE(KillTimer(w, 5));
  // A posted WM_TIMER names no callback that can run: only a live timer's is called.
  g_log.clear();
  // Timer 5 was killed just above, so the callback's address in lParam is not enough to get it
  // called.
  MSG forged{w, WM_TIMER, 5, reinterpret_cast<LPARAM>(&Callback), 0, {0, 0}};
  EXPECT_EQ(DispatchMessage(&forged), 0);
  EXPECT_TRUE(g_log.empty());
  DestroyWindow(w);
}

TEST_F(TimerTest, ATaskTakesItsOwnTimersInItsOwnTurn) {
  Lines log;
  HWND w = 0;
  HTASK t = zeptal::StartTask("TICKER", [&] {
    w = Make(WS_POPUP, 0, {0, 0, 10, 10}, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
      if (m != WM_TIMER) return false;
      log.push_back(std::string(zeptal::GetTaskName(GetCurrentTask())) + " at " +
                    std::to_string(GetTickCount()));
      // The timer goes with the window, and the loop tests IsWindow before it waits again, so the
      // task ends here at 300 while the clock runs on to 1000.
      if (GetTickCount() >= 300) DestroyWindow(h);
      return true;
    });
    SetTimer(w, 1, 100, nullptr);
    MSG m;
    while (IsWindow(w) && GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    return 0;
  });
  zeptal::AdvanceClock(1000);
  EXPECT_EQ(log, (Lines{"TICKER at 100", "TICKER at 200", "TICKER at 300"}));
  EXPECT_FALSE(IsTask(t));
}

TEST_F(TimerTest, TheLiveClockFollowsRealTimeFromWhereItWas) {
  zeptal::AdvanceClock(1000);
  zeptal::UseLiveClock(TRUE);
  DWORD start = GetTickCount();
  // Real time may already have passed since the switch, so the exact value is not known.
  EXPECT_GE(start, 1000u);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // Less than the 30 slept, to leave room for coarse clocks.
  EXPECT_GE(GetTickCount() - start, 25u);
  zeptal::UseLiveClock(FALSE);
  DWORD held = GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Switched back, the clock holds the time it had reached.
  EXPECT_EQ(GetTickCount(), held);
}

}  // namespace
