// Message maps: the derived map over its bases, typed handler arguments, registered messages
// read through their variable, commands and notifications routed through ONCMDMSG, and what
// no entry handles reaching the default processing.
#include <string>
#include <vector>

#include "window_support.h"

namespace {

using zeptal::testing::WindowTest;

UINT g_registered = 0;

std::string Join(const std::vector<std::string>& log) {
  std::string s;
  for (const auto& line : log) s += line + "\n";
  return s;
}

// Three maps deep: the deepest base handles most, the middle one overrides one message.
class CBaseWnd : public CWnd {
 public:
  std::vector<std::string> log;

 protected:
  int ONCREATE(LPCREATESTRUCT cs) {
    log.push_back(std::string("create ") + cs->lpszName);
    return refuseCreate ? -1 : CWnd::ONCREATE(cs);
  }
  void ONLBUTTONDOWN(UINT nFlags, CPoint point) {
    log.push_back("base lbutton " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," +
                  std::to_string(point.y));
  }
  void ONTIMER(UINT nIDEvent) { log.push_back("base timer " + std::to_string(nIDEvent)); }
  void ONSIZE(UINT nType, int cx, int cy) {
    log.push_back("base size " + std::to_string(nType) + " " + std::to_string(cx) + "x" +
                  std::to_string(cy));
  }
  void ONKEYDOWN(UINT nChar, UINT nRepCnt, UINT nFlags) {
    log.push_back("base key " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " +
                  std::to_string(nFlags));
  }
  void ONSETFOCUS(CWnd* pOldWnd) {
    log.push_back(std::string("base setfocus ") + (pOldWnd ? "from a window" : "from none"));
  }
  LRESULT ONUSER1(WPARAM wParam, LPARAM lParam) { return wParam + lParam; }
  DECLARE_MESSAGE_MAP()

 public:
  bool refuseCreate = false;
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_USER + 1, ONUSER1)
END_MESSAGE_MAP()

class CMidWnd : public CBaseWnd {
 protected:
  void ONTIMER(UINT nIDEvent) { log.push_back("mid timer " + std::to_string(nIDEvent)); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMidWnd, CBaseWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

class CTopWnd : public CMidWnd {
 public:
  int commands = 0;
  int clicks = 0;
  int routed = 0;
  BOOL ONCMDMSG(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    ++routed;
    return CMidWnd::ONCMDMSG(nID, nCode, pExtra, pHandlerInfo);
  }

 protected:
  LRESULT ONREGISTERED(WPARAM wParam, LPARAM) { return 1000 + wParam; }
  void ONCOMMAND100() { ++commands; }
  void ONCLICKED101() { ++clicks; }
  LRESULT ONSETTEXTSEEN(WPARAM, LPARAM) {
    log.push_back("settext");
    return Default();  // the system still keeps the text
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTopWnd, CMidWnd)
ON_REGISTERED_MESSAGE(g_registered, ONREGISTERED)
ON_COMMAND(100, ONCOMMAND100)
ON_BN_CLICKED(101, ONCLICKED101)
ON_MESSAGE(WM_SETTEXT, ONSETTEXTSEEN)
END_MESSAGE_MAP()

// Classes that take messages before the map does: through their own WindowProc, or their own
// ONWNDMSG. What they leave goes on to the map.
class COwnProcWnd : public CBaseWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 5) return 500 + static_cast<LRESULT>(wParam);
    return CBaseWnd::WindowProc(message, wParam, lParam);
  }
};

class COwnLookupWnd : public CBaseWnd {
 public:
  BOOL ONWNDMSG(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == WM_USER + 5) {
      *pResult = 600 + static_cast<LRESULT>(wParam);
      return TRUE;
    }
    return CBaseWnd::ONWNDMSG(message, wParam, lParam, pResult);
  }
};

// A handler that sends a message to its own window, handled with Default() as well, before it
// calls Default() for its own message.
class CNestingWnd : public CWnd {
 protected:
  LRESULT ONSETTEXTNESTED(WPARAM, LPARAM lParam) {
    if (std::string(reinterpret_cast<LPCSTR>(lParam)) == "outer")
      ::SendMessage(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("inner"));
    return Default();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNestingWnd, CWnd)
ON_MESSAGE(WM_SETTEXT, ONSETTEXTNESTED)
END_MESSAGE_MAP()

class MessageMapTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_registered = RegisterWindowMessage("ZeptalTestMessage");
    ASSERT_NE(g_registered, 0);
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "top", WS_POPUP, 0, 0, 200, 100, 0, 0));
  }
  void TearDown() override {
    wnd.DestroyWindow();
    WindowTest::TearDown();
  }
  CTopWnd wnd;
};

TEST_F(MessageMapTest, CreationMessagesReachTheObject) {
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  ASSERT_FALSE(wnd.log.empty());
  EXPECT_EQ(wnd.log.front(), "create top");
}

TEST_F(MessageMapTest, EachMessageFindsTheNearestHandlerWithItsArguments) {
  wnd.log.clear();
  HWND h = wnd.m_hWnd;
  SendMessage(h, WM_LBUTTONDOWN, 1, MAKELPARAM(static_cast<WORD>(-3), 40));
  SendMessage(h, WM_TIMER, 9, 0);
  SendMessage(h, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(320, 200));
  SendMessage(h, WM_KEYDOWN, 'A', MAKELPARAM(2, 0x401E));
  SendMessage(h, WM_SETFOCUS, 0, 0);
  SendMessage(h, WM_SETFOCUS, h.Value(), 0);
  EXPECT_EQ(Join(wnd.log),
            "base lbutton 1 -3,40\n"
            "mid timer 9\n"  // the middle map's entry hides the base's
            "base size 2 320x200\n"
            "base key 65 2 16414\n"
            "base setfocus from none\n"
            "base setfocus from a window\n");
  EXPECT_EQ(SendMessage(h, WM_USER + 1, 5, 6), 11);
}

TEST_F(MessageMapTest, UnmappedMessagesAndDefaultReachTheSystem) {
  wnd.log.clear();
  wnd.SetWindowText("changed");
  EXPECT_EQ(Join(wnd.log), "settext\n");
  CString text;
  wnd.GetWindowText(text);
  EXPECT_STREQ(text, "changed");
  // No entry: the system's default answer.
  EXPECT_EQ(SendMessage(wnd.m_hWnd, WM_GETTEXTLENGTH, 0, 0), 7);
  EXPECT_EQ(SendMessage(wnd.m_hWnd, WM_USER + 2, 5, 6), 0);
}

TEST_F(MessageMapTest, RegisteredMessageIsReadThroughItsVariable) {
  const UINT first = g_registered;
  EXPECT_EQ(SendMessage(wnd.m_hWnd, first, 4, 0), 1004);
  // The entry follows the variable: a new number is handled, the old one no longer.
  const UINT other = RegisterWindowMessage("ZeptalOtherMessage");
  ASSERT_NE(other, first);
  g_registered = other;
  EXPECT_EQ(SendMessage(wnd.m_hWnd, other, 5, 0), 1005);
  EXPECT_EQ(SendMessage(wnd.m_hWnd, first, 5, 0), 0);
}

TEST_F(MessageMapTest, CommandsAndNotificationsAreRoutedThroughOnCmdMsg) {
  HWND h = wnd.m_hWnd;
  HWND button = Plain(h, 101);
  ASSERT_NE(button, nullptr);
  struct Case {
    const char* what;
    WPARAM id;
    LPARAM lParam;
    int commands, clicks;
    LRESULT result;
  } cases[] = {
      {"a menu command", 100, 0, 1, 0, 1},
      {"an accelerator (code 1, no control)", 100, MAKELPARAM(0, 1), 1, 0, 1},
      {"a click of control 101", 101, MAKELPARAM(button.Value(), BN_CLICKED), 0, 1, 1},
      {"another notification of 101", 101, MAKELPARAM(button.Value(), EN_CHANGE), 0, 0, 0},
      {"a command nobody handles", 102, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wnd.commands = wnd.clicks = wnd.routed = 0;
    EXPECT_EQ(SendMessage(h, WM_COMMAND, c.id, c.lParam), c.result);
    EXPECT_EQ(wnd.commands, c.commands);
    EXPECT_EQ(wnd.clicks, c.clicks);
    EXPECT_EQ(wnd.routed, 1);
  }
  // Asked with a handler record, the routing describes the handler without calling it.
  AFX_CMDHANDLERINFO info{};
  wnd.commands = 0;
  EXPECT_TRUE(wnd.ONCMDMSG(100, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &wnd);
  EXPECT_NE(info.pmf, nullptr);
  EXPECT_EQ(wnd.commands, 0);
  EXPECT_FALSE(wnd.ONCMDMSG(100, EN_CHANGE, nullptr, &info));
  DestroyWindow(button);
}

TEST_F(MessageMapTest, RefusedCreationLeavesNoWindow) {
  CTopWnd refused;
  refused.refuseCreate = true;
  const UINT windows = zeptal::LiveWindowCount();
  EXPECT_FALSE(refused.CreateEx(0, nullptr, "refused", WS_POPUP, 0, 0, 10, 10, 0, 0));
  EXPECT_EQ(refused.m_hWnd, nullptr);
  EXPECT_EQ(zeptal::LiveWindowCount(), windows);
  ASSERT_FALSE(refused.log.empty());
  EXPECT_EQ(refused.log.front(), "create refused");
}

TEST_F(MessageMapTest, LookupOfADerivedMapDoesNotDisturbItsBase) {
  // The lookup is remembered per class: a base object and a derived one of the same message
  // each keep their own handler, in either order.
  CBaseWnd base;
  ASSERT_TRUE(base.CreateEx(0, nullptr, "base", WS_POPUP, 0, 0, 10, 10, 0, 0));
  for (int round = 0; round < 2; ++round) {
    base.log.clear();
    wnd.log.clear();
    SendMessage(wnd.m_hWnd, WM_TIMER, 1, 0);
    SendMessage(base.m_hWnd, WM_TIMER, 2, 0);
    EXPECT_EQ(Join(wnd.log), "mid timer 1\n");
    EXPECT_EQ(Join(base.log), "base timer 2\n");
  }
  base.DestroyWindow();
}

TEST_F(MessageMapTest, OwnWindowProcOrLookupSeesTheMessageFirst) {
  COwnProcWnd proc;
  COwnLookupWnd lookup;
  struct Case {
    const char* what;
    CBaseWnd* wnd;
    LRESULT own;
  } cases[] = {{"WindowProc", &proc, 501}, {"ONWNDMSG", &lookup, 601}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.wnd->CreateEx(0, nullptr, "own", WS_POPUP, 0, 0, 10, 10, 0, 0));
    HWND h = c.wnd->m_hWnd;
    c.wnd->log.clear();
    EXPECT_EQ(SendMessage(h, WM_USER + 5, 1, 0), c.own);
    // The rest still reaches the map, and what the map leaves the system.
    SendMessage(h, WM_TIMER, 3, 0);
    EXPECT_EQ(Join(c.wnd->log), "base timer 3\n");
    EXPECT_EQ(SendMessage(h, WM_USER + 1, 5, 6), 11);
    EXPECT_EQ(SendMessage(h, WM_GETTEXTLENGTH, 0, 0), 3);
    c.wnd->DestroyWindow();
  }
}

TEST_F(MessageMapTest, DefaultAnswersTheMessageBeingHandledAfterANestedOne) {
  CNestingWnd nesting;
  ASSERT_TRUE(nesting.CreateEx(0, nullptr, "start", WS_POPUP, 0, 0, 10, 10, 0, 0));
  nesting.SetWindowText("outer");
  CString text;
  nesting.GetWindowText(text);
  EXPECT_STREQ(text, "outer");  // the inner message's Default came first, then the outer's
  nesting.DestroyWindow();
}

}  // namespace
