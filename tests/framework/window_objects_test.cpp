// Window objects: permanent and temporary objects per handle and their release, attaching,
// subclassing and its failures, the end of a window (POSTNCDESTROY), and CenterWindow.
#include <vector>

#include "window_support.h"

namespace {

using zeptal::testing::g_plainMessages;
using zeptal::testing::kPlainQuery;
using zeptal::testing::WindowTest;

using WindowObjectsTest = WindowTest;

TEST_F(WindowObjectsTest, TemporaryObjectsLiveUntilTheIdleRelease) {
  HWND h = Plain();
  ASSERT_NE(h, nullptr);
  const DWORD blocks = TaskBlocks();
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  CWnd* t1 = CWnd::FromHandle(h);
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t1->m_hWnd, h);
  EXPECT_EQ(CWnd::FromHandle(h), t1);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);  // a temporary is no permanent object
  EXPECT_EQ(TaskBlocks(), blocks + 1);
  EXPECT_EQ(CWnd::FromHandle(0), nullptr);

  AfxDeleteTempMaps();
  EXPECT_EQ(TaskBlocks(), blocks);
  EXPECT_TRUE(IsWindow(h));  // the window stays; only the wrapper went
  CWnd* t2 = CWnd::FromHandle(h);
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t2->m_hWnd, h);
  DestroyWindow(h);
}

TEST_F(WindowObjectsTest, PermanentObjectWinsOverTemporaries) {
  HWND h = Plain();
  CWnd* temp = CWnd::FromHandle(h);
  CWnd wnd;
  ASSERT_TRUE(wnd.Attach(h));
  EXPECT_EQ(CWnd::FromHandle(h), &wnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), &wnd);
  EXPECT_EQ(temp->m_hWnd, h);  // the temporary still wraps it until the release
  EXPECT_EQ(wnd.Detach(), h);
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  EXPECT_EQ(CWnd::FromHandle(h), temp);
  // A temporary's release leaves a permanent object of the same window alone.
  ASSERT_TRUE(wnd.Attach(h));
  AfxDeleteTempMaps();
  EXPECT_EQ(CWnd::FromHandlePermanent(h), &wnd);
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST_F(WindowObjectsTest, ObjectsArePerTask) {
  HWND h = Plain();
  CWnd wnd;
  ASSERT_TRUE(wnd.Attach(h));
  HTASK host = GetCurrentTask();
  HTASK other = system().CreateTask("OTHER");
  ASSERT_TRUE(system().SwitchTask(other));
  // Another task has no permanent object for the window: it gets a temporary of its own.
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  CWnd* temp = CWnd::FromHandle(h);
  ASSERT_NE(temp, nullptr);
  EXPECT_NE(temp, &wnd);
  ASSERT_TRUE(system().SwitchTask(host));
  system().EndTask(other);  // its temporaries go with it
  EXPECT_EQ(CWnd::FromHandle(h), &wnd);
  wnd.DestroyWindow();
}

TEST_F(WindowObjectsTest, SubclassingFailsWithoutHarm) {
  HWND h = Plain();
  HWND parent = Plain(0, 0, WS_POPUP);
  HWND child = Plain(parent, 5);
  CWnd owner;
  ASSERT_TRUE(owner.SubclassWindow(h));
  CWnd busy;
  ASSERT_TRUE(busy.Attach(parent));
  struct Case {
    const char* what;
    CWnd* subject;  // null: a fresh object
    HWND target;
  } cases[] = {
      {"no window", nullptr, 0},
      {"a handle that is no window", nullptr, HWND(0x7777)},
      {"a window subclassed already", nullptr, h},
      {"a window with a permanent object", nullptr, parent},
      {"an object that holds a window already", &owner, child},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CWnd fresh;
    CWnd& subject = c.subject ? *c.subject : fresh;
    const HWND held = subject.m_hWnd;
    const bool exists = c.target && IsWindow(c.target);
    const LONG_PTR procBefore = exists ? GetWindowLong(c.target, GWL_WNDPROC) : 0;
    EXPECT_FALSE(subject.SubclassWindow(c.target));
    if (exists) {
      EXPECT_EQ(GetWindowLong(c.target, GWL_WNDPROC), procBefore);
    }
    EXPECT_EQ(subject.m_hWnd, held);
  }
  EXPECT_EQ(CWnd::FromHandlePermanent(h), &owner);
  EXPECT_EQ(CWnd::FromHandlePermanent(parent), &busy);
  EXPECT_EQ(CWnd::FromHandlePermanent(child), nullptr);

  // By id: no such child, a parent object without a window, no parent; then the child.
  CWnd item;
  CWnd empty;
  EXPECT_FALSE(item.SubclassDlgItem(6, &busy));
  EXPECT_FALSE(item.SubclassDlgItem(5, &empty));
  EXPECT_FALSE(item.SubclassDlgItem(5, nullptr));
  EXPECT_EQ(item.m_hWnd, nullptr);
  EXPECT_TRUE(item.SubclassDlgItem(5, &busy));
  EXPECT_EQ(item.m_hWnd, child);

  item.UnsubclassWindow();
  busy.Detach();
  owner.DestroyWindow();
  DestroyWindow(parent);
}

TEST_F(WindowObjectsTest, SubclassedWindowKeepsItsProcedureForDefault) {
  HWND h = Plain();
  const LONG_PTR proc = GetWindowLong(h, GWL_WNDPROC);
  CWnd wnd;
  ASSERT_TRUE(wnd.SubclassWindow(h));
  EXPECT_EQ(GetWindowLong(h, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(wnd.m_pfnSuper), proc);
  // Nothing in the map: the message reaches the window's own procedure.
  g_plainMessages = 0;
  EXPECT_EQ(wnd.SendMessage(kPlainQuery), 77);
  EXPECT_EQ(g_plainMessages, 1);
  EXPECT_EQ(wnd.UnsubclassWindow(), h);
  EXPECT_EQ(GetWindowLong(h, GWL_WNDPROC), proc);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  EXPECT_EQ(wnd.UnsubclassWindow(), nullptr);
  DestroyWindow(h);
}

// The end of a window: POSTNCDESTROY after the last message, the object untied first.
std::vector<const char*> g_events;

class CEndingWnd : public CWnd {
 public:
  HWND seenInPost = HWND(0xFFFF);

 protected:
  void ONDESTROY() {
    g_events.push_back("destroy");
    CWnd::ONDESTROY();
  }
  void POSTNCDESTROY() override {
    g_events.push_back("post");
    seenInPost = m_hWnd;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEndingWnd, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

// Deletes itself, as modeless pages and dialogs do.
class CSelfDeletingWnd : public CWnd {
 public:
  static inline int deleted = 0;
  ~CSelfDeletingWnd() override { ++deleted; }

 protected:
  void POSTNCDESTROY() override { delete this; }
};

// Handles WM_NCDESTROY itself and never calls the base: the object is untied all the same.
class CForgetfulWnd : public CEndingWnd {
 protected:
  void ONNCDESTROY() { g_events.push_back("ncdestroy"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CForgetfulWnd, CEndingWnd)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

TEST_F(WindowObjectsTest, PostNcDestroyComesLastWithTheObjectUntied) {
  g_events.clear();
  CEndingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "ending", WS_POPUP, 0, 0, 10, 10, 0, 0));
  HWND h = wnd.m_hWnd;
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(g_events, (std::vector<const char*>{"destroy", "post"}));
  EXPECT_EQ(wnd.seenInPost, nullptr);
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  EXPECT_FALSE(wnd.DestroyWindow());  // nothing left to destroy

  g_events.clear();
  CForgetfulWnd forgetful;
  ASSERT_TRUE(forgetful.CreateEx(0, nullptr, "forgetful", WS_POPUP, 0, 0, 10, 10, 0, 0));
  h = forgetful.m_hWnd;
  DestroyWindow(h);
  EXPECT_EQ(g_events, (std::vector<const char*>{"destroy", "ncdestroy", "post"}));
  EXPECT_EQ(forgetful.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST_F(WindowObjectsTest, ObjectMayDeleteItselfAfterItsWindow) {
  CSelfDeletingWnd::deleted = 0;
  auto* wnd = new CSelfDeletingWnd;
  ASSERT_TRUE(wnd->CreateEx(0, nullptr, "self", WS_POPUP, 0, 0, 10, 10, 0, 0));
  HWND h = wnd->m_hWnd;
  EXPECT_TRUE(wnd->DestroyWindow());
  EXPECT_EQ(CSelfDeletingWnd::deleted, 1);
  EXPECT_FALSE(IsWindow(h));

  // Its window may also go with its parent.
  HWND parent = Plain();
  wnd = new CSelfDeletingWnd;
  ASSERT_TRUE(
      wnd->Create(nullptr, "child", WS_VISIBLE, RECT{0, 0, 5, 5}, CWnd::FromHandle(parent), 3));
  DestroyWindow(parent);
  EXPECT_EQ(CSelfDeletingWnd::deleted, 2);
}

TEST_F(WindowObjectsTest, ObjectTakesItsWindowAlongWhenItGoes) {
  HWND h;
  {
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "scoped", WS_POPUP, 0, 0, 10, 10, 0, 0));
    h = wnd.m_hWnd;
  }
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST_F(WindowObjectsTest, WindowsOfOtherClassesAreSubclassedAsTheyAreMade) {
  HWND parent = Plain();
  CWnd child;
  g_plainMessages = 0;
  ASSERT_TRUE(child.Create(zeptal::testing::kPlainClass, "kid", WS_VISIBLE, RECT{1, 2, 61, 22},
                           CWnd::FromHandle(parent), 12));
  EXPECT_GT(g_plainMessages, 0);  // its own procedure ran its creation
  EXPECT_EQ(CWnd::FromHandlePermanent(child.m_hWnd), &child);
  EXPECT_EQ(GetWindowLong(child.m_hWnd, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));
  EXPECT_EQ(child.SendMessage(kPlainQuery), 77);
  EXPECT_EQ(child.GetDlgCtrlID(), 12);
  EXPECT_EQ(child.GetParent()->m_hWnd, parent);
  CString text;
  child.GetWindowText(text);
  EXPECT_STREQ(text, "kid");
  // An unknown class: nothing is made, and the object stays empty.
  CWnd none;
  EXPECT_FALSE(none.Create("NoSuchClass", "", 0, RECT{0, 0, 1, 1}, CWnd::FromHandle(parent), 1));
  EXPECT_EQ(none.m_hWnd, nullptr);
  DestroyWindow(parent);
  EXPECT_EQ(child.m_hWnd, nullptr);
}

TEST_F(WindowObjectsTest, CenterWindowOverOwnerOrScreen) {
  HWND owner = CreateWindow(zeptal::testing::kPlainClass, "owner", WS_POPUP | WS_VISIBLE, 100, 100,
                            300, 200, 0, 0, 0, nullptr);
  struct Case {
    const char* what;
    HWND ownerOf;
    RECT start;
    RECT expected;
  } cases[] = {
      {"over its owner", owner, {0, 0, 100, 50}, {200, 175, 300, 225}},
      {"over the screen", 0, {0, 0, 100, 50}, {270, 215, 370, 265}},
      {"larger than the screen: its corner on the screen", 0, {5, 5, 705, 505}, {0, 0, 700, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, c.start.left, c.start.top,
                             c.start.right - c.start.left, c.start.bottom - c.start.top, c.ownerOf,
                             0));
    wnd.CenterWindow();
    RECT r{};
    wnd.GetWindowRect(&r);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
    wnd.DestroyWindow();
  }
  // A child centres in its parent's client area.
  CWnd child;
  ASSERT_TRUE(
      child.Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 100, 50}, CWnd::FromHandle(owner), 1));
  child.CenterWindow();
  RECT r{};
  child.GetWindowRect(&r);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 175);
  DestroyWindow(owner);
}

}  // namespace
