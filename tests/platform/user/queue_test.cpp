// One task's queue: posting, retrieving with filters, peeking, WM_QUIT, the queue's size and
// key translation.
#include "message_trace.h"

namespace {

using zeptal::testing::Lines;
using zeptal::testing::MessageTrace;
using zeptal::testing::UserTest;

using QueueTest = UserTest;

// Five messages and a quit request go in, and every message must come out before WM_QUIT, even the
// one posted after PostQuitMessage. wParam tells the messages apart (1, 2, 3, 4, 6), and 5 is the
// exit code.
TEST_F(QueueTest, PostedMessagesComeInOrderThroughFiltersAndWM_QUITComesLast) {
  HWND a = Make(WS_POPUP, 0, {0, 0, 10, 10});
  HWND b = Make(WS_POPUP, 0, {0, 0, 10, 10});
  ASSERT_TRUE(PostMessage(a, WM_USER, 1, 10));
  ASSERT_TRUE(PostMessage(b, WM_USER + 1, 2, 20));
  ASSERT_TRUE(PostMessage(0, WM_USER + 2, 3, 30));  // to the task itself
  ASSERT_TRUE(PostAppMessage(GetCurrentTask(), WM_USER + 3, 4, 40));
  PostQuitMessage(5);
  ASSERT_TRUE(PostMessage(a, WM_USER + 1, 6, 60));  // after the quit request, still first

  MSG m{};
  EXPECT_TRUE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.wParam, 1);  // left in place
  struct Step {
    HWND hwnd;
    UINT min, max;
    WPARAM expect;
  };
  // The order of the steps matters, since each one removes what it finds. Taking b's message first
  // leaves 6 as the sole match for the WM_USER + 1 range; otherwise 2 would come out there. The
  // unfiltered steps then give the rest in posting order: 1, 3, 4.
  const Step steps[] = {
      {b, 0, 0, 2},                      // only b's
      {0, WM_USER + 1, WM_USER + 1, 6},  // first in the range, skipping earlier ones
      {0, 0, 0, 1},
      {0, 0, 0, 3},
      {0, 0, 0, 4},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(GetMessage(&m, s.hwnd, s.min, s.max));
    EXPECT_EQ(m.wParam, s.expect);
  }
  // The last message taken came from PostAppMessage, which names a task and no window.
  EXPECT_EQ(m.hwnd, nullptr);
  // GetMessage returns FALSE for WM_QUIT alone, which is what ends an ordinary message loop.
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 5);
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));  // the quit request was taken once

  EXPECT_FALSE(PostMessage(HWND(0x7777), WM_USER, 0, 0));
  EXPECT_FALSE(PostAppMessage(HTASK(0x7777), WM_USER, 0, 0));
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST_F(QueueTest, DispatchHandsPostedMessagesToTheProcedureAsPosted) {
  MessageTrace trace;
  // The procedure answers WM_USER with twice its wParam, so 21 gives 42 through DispatchMessage
  // and 4 gives 8 through SendMessage.
  HWND w = Make(WS_POPUP, 0, {0, 0, 10, 10}, [](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
    if (m != WM_USER) return false;
    *r = wp * 2;
    return true;
  });
  trace.Name(w, "w");
  // Drops anything traced so far, so that the comparison below sees just the two WM_USER lines.
  trace.Clear();
  PostMessage(w, WM_USER, 21, 0);
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(DispatchMessage(&m), 42);
  EXPECT_EQ(SendMessage(w, WM_USER, 4, 0), 8);
  EXPECT_EQ(trace.Texts(), (Lines{"w WM_USER posted", "w WM_USER sent"}));
  // The copy still carries w's handle after the window is destroyed. Dispatching it must give 0,
  // not the 42 the procedure would have answered.
  MSG stale = m;
  DestroyWindow(w);
  EXPECT_EQ(DispatchMessage(&stale), 0);  // the window is gone
  EXPECT_EQ(SendMessage(w, WM_USER, 4, 0), 0);
}

// The queue is enlarged while eight messages wait in it, which leaves room for exactly two more.
// The refused posts must leave no trace: the loop at the end expects 0 to 9 in order, with 8 once.
TEST_F(QueueTest, TheQueueHoldsEightUntilMadeLarger) {
  HWND w = Make(WS_POPUP, 0, {0, 0, 10, 10});
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(PostMessage(w, WM_USER, static_cast<WPARAM>(i), 0));
  EXPECT_FALSE(PostMessage(w, WM_USER, 8, 0));
  EXPECT_FALSE(SetMessageQueue(0));
  EXPECT_FALSE(SetMessageQueue(121));
  EXPECT_TRUE(SetMessageQueue(10));
  EXPECT_TRUE(PostMessage(w, WM_USER, 8, 0));
  EXPECT_TRUE(PostMessage(w, WM_USER, 9, 0));
  EXPECT_FALSE(PostMessage(w, WM_USER, 10, 0));
  MSG m;
  for (WPARAM i = 0; i < 10; ++i) {
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, i);  // nothing already posted was lost
  }
  DestroyWindow(w);
}

// a's message is ahead of b's, so getting 2 first shows that destroying a took its message out.
TEST_F(QueueTest, MessagesForADestroyedWindowLeaveTheQueue) {
  HWND a = Make(WS_POPUP, 0, {0, 0, 10, 10});
  HWND b = Make(WS_POPUP, 0, {0, 0, 10, 10});
  PostMessage(a, WM_USER, 1, 0);
  PostMessage(b, WM_USER, 2, 0);
  DestroyWindow(a);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 2);
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  DestroyWindow(b);
}

TEST_F(QueueTest, TranslateMessagePutsTheCharacterNext) {
  HWND w = Make(WS_POPUP, 0, {0, 0, 10, 10});
  // Only the four entries set in the loop ever change; all other keys stay up.
  BYTE keys[256] = {};
  struct Case {
    const char* what;
    UINT message;
    WPARAM vk;
    BYTE shift, ctrl, alt, caps;
    UINT expect_message;  // 0: no character
    WPARAM expect_char;
  };
  const Case cases[] = {
      {"letter", WM_KEYDOWN, 'A', 0, 0, 0, 0, WM_CHAR, 'a'},
      {"shifted letter", WM_KEYDOWN, 'A', 1, 0, 0, 0, WM_CHAR, 'A'},
      {"caps lock", WM_KEYDOWN, 'Q', 0, 0, 0, 1, WM_CHAR, 'Q'},
      {"caps lock and shift", WM_KEYDOWN, 'Q', 1, 0, 0, 1, WM_CHAR, 'q'},
      {"control letter", WM_KEYDOWN, 'C', 0, 1, 0, 0, WM_CHAR, 3},
      {"digit", WM_KEYDOWN, '7', 0, 0, 0, 0, WM_CHAR, '7'},
      {"shifted digit", WM_KEYDOWN, '2', 1, 0, 0, 0, WM_CHAR, '@'},
      {"punctuation", WM_KEYDOWN, VK_OEM_2, 1, 0, 0, 0, WM_CHAR, '?'},
      {"enter", WM_KEYDOWN, VK_RETURN, 0, 0, 0, 0, WM_CHAR, '\r'},
      {"backspace", WM_KEYDOWN, VK_BACK, 0, 0, 0, 0, WM_CHAR, 8},
      {"escape", WM_KEYDOWN, VK_ESCAPE, 0, 0, 0, 0, WM_CHAR, 27},
      {"alt letter", WM_SYSKEYDOWN, 'F', 0, 0, 1, 0, WM_SYSCHAR, 'f'},
      {"arrow", WM_KEYDOWN, VK_LEFT, 0, 0, 0, 0, 0, 0},
      {"function key", WM_KEYDOWN, VK_F1, 0, 0, 0, 0, 0, 0},
      {"control alt letter", WM_KEYDOWN, 'A', 0, 1, 1, 0, 0, 0},
      {"key up", WM_KEYUP, 'A', 0, 0, 0, 0, 0, 0},
  };
  // Each case sets all four keys again, so nothing carries over from the case before. In the table
  // 0x80 marks a key held down, while for caps lock the low bit 1 means switched on.
  for (const Case& c : cases) {
    keys[VK_SHIFT] = c.shift ? 0x80 : 0;
    keys[VK_CONTROL] = c.ctrl ? 0x80 : 0;
    keys[VK_MENU] = c.alt ? 0x80 : 0;
    keys[VK_CAPITAL] = c.caps;
    SetKeyboardState(keys);
    // This message is posted before the translation, so a character that comes out ahead of it was
    // put at the front of the queue. Where no character is due, it must be the first thing found.
    // Taking it also empties the queue for the next case.
    PostMessage(w, WM_USER, 0, 0);  // waiting behind the key's character
    // The key message is built by hand and never queued, so only its character can turn up in the
    // queue.
    MSG key{w, c.message, c.vk, 0x001E0001, 0, {0, 0}};
    EXPECT_EQ(TranslateMessage(&key), c.expect_message ? TRUE : FALSE) << c.what;
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE)) << c.what;
    if (c.expect_message) {
      EXPECT_EQ(m.message, c.expect_message) << c.what;
      EXPECT_EQ(m.wParam, c.expect_char) << c.what;
      EXPECT_EQ(m.lParam, 0x001E0001) << c.what;  // the key data travels with it
      EXPECT_EQ(m.hwnd, w) << c.what;
      ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE)) << c.what;
    }
    EXPECT_EQ(m.message, WM_USER) << c.what;
  }
  // The last case left caps lock off, so its toggle bit reads 0.
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  // A key held down sets the top bit of GetKeyState's signed result, which makes it negative.
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  DestroyWindow(w);
}

}  // namespace
