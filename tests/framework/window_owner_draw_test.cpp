// Owner drawing: the parent's WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM
// reach the control object's operations; the window contexts get and give back their context.
#include <string>
#include <vector>

#include "window_support.h"

namespace {

using zeptal::testing::WindowTest;

// The tests send owner-draw messages to a parent window and read back g_calls, the one log that
// the control classes and the parent append to, so comparing the whole vector shows who answered
// and in what order. The fixture gives the parent two plain child windows with control objects,
// ids 1 and 2, and a third, id 3, that has none. The log is global and keeps growing, so a test
// that compares it again clears it first. The last test instead counts live device contexts around
// the window context classes.
std::vector<std::string> g_calls;

class CDrawnButton : public CButton {
 public:
  void DRAWITEM(LPDRAWITEMSTRUCT d) override {
    g_calls.push_back("button draw " + std::to_string(d->itemID));
  }
};

class CDrawnList : public CListBox {
 public:
  void DRAWITEM(LPDRAWITEMSTRUCT d) override {
    g_calls.push_back("list draw " + std::to_string(d->itemID));
  }
  void MEASUREITEM(LPMEASUREITEMSTRUCT m) override {
    g_calls.push_back("list measure");
    m->itemHeight = 18;
  }
  int COMPAREITEM(LPCOMPAREITEMSTRUCT c) override {
    g_calls.push_back("list compare");
    // Compares instead of subtracting, because item data is unsigned and a difference below zero
    // would wrap; 5 against 9 gives -1.
    return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
  }
  void DELETEITEM(LPDELETEITEMSTRUCT d) override {
    g_calls.push_back("list delete " + std::to_string(d->itemData));
  }
};

// The parent leaves WM_DRAWITEM to CWnd, which hands it on; what is not handed on ends in the
// parent's default processing, which it notes.
class CParentWnd : public CWnd {
 public:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Notes just these four messages, since creation and painting also come through here and would
    // fill the log with unrelated entries.
    if (message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_COMPAREITEM ||
        message == WM_DELETEITEM)
      g_calls.push_back("parent default");
    return CWnd::DefWindowProc(message, wParam, lParam);
  }
};

class OwnerDrawTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_calls.clear();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0));
    // The ids 1 and 2 matter as much as the handles: the messages below name their control by
    // them.
    ASSERT_TRUE(button.SubclassWindow(Plain(parent.m_hWnd, 1)));
    ASSERT_TRUE(list.SubclassWindow(Plain(parent.m_hWnd, 2)));
    bare = Plain(parent.m_hWnd, 3);  // no object of its own
  }
  void TearDown() override {
    // Must come before the base TearDown, which checks that no window is left; the child windows
    // go with their parent.
    parent.DestroyWindow();
    WindowTest::TearDown();
  }
  CParentWnd parent;
  CDrawnButton button;
  CDrawnList list;
  HWND bare = 0;
};

TEST_F(OwnerDrawTest, DrawItemReachesTheControlObject) {
  // The last two rows have no control object to reach: one item is a bare window, the other a menu
  // with no window handle at all.
  struct Case {
    UINT type;
    UINT id;
    HWND item;
    const char* expected;
  } cases[] = {
      {ODT_BUTTON, 1, button.m_hWnd, "button draw 0"},
      {ODT_LISTBOX, 2, list.m_hWnd, "list draw 0"},
      {ODT_BUTTON, 3, bare, "parent default"},
      {ODT_MENU, 0, 0, "parent default"},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    DRAWITEMSTRUCT d{c.type, c.id, 0, ODA_DRAWENTIRE, 0, c.item, 0, {0, 0, 10, 10}, 0};
    EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, c.id, reinterpret_cast<LPARAM>(&d)), TRUE);
    EXPECT_EQ(g_calls, std::vector<std::string>{c.expected}) << c.expected;
  }
}

TEST_F(OwnerDrawTest, MeasureCompareAndDeleteReachTheListObject) {
  // This structure has no window handle, so the control can be found only by its id, 2.
  MEASUREITEMSTRUCT m{ODT_LISTBOX, 2, 0, 0, 0, 0};
  parent.SendMessage(WM_MEASUREITEM, 2, reinterpret_cast<LPARAM>(&m));
  EXPECT_EQ(m.itemHeight, 18);
  COMPAREITEMSTRUCT c{ODT_LISTBOX, 2, list.m_hWnd, 0, 5, 1, 9};
  EXPECT_EQ(parent.SendMessage(WM_COMPAREITEM, 2, reinterpret_cast<LPARAM>(&c)), -1);
  DELETEITEMSTRUCT d{ODT_LISTBOX, 2, 0, list.m_hWnd, 42};
  parent.SendMessage(WM_DELETEITEM, 2, reinterpret_cast<LPARAM>(&d));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"list measure", "list compare", "list delete 42"}));

  // A control with no object, or none with the id: the parent's default processing.
  g_calls.clear();
  MEASUREITEMSTRUCT m3{ODT_LISTBOX, 3, 0, 0, 0, 0};
  parent.SendMessage(WM_MEASUREITEM, 3, reinterpret_cast<LPARAM>(&m3));
  MEASUREITEMSTRUCT m9{ODT_LISTBOX, 9, 0, 0, 0, 0};
  parent.SendMessage(WM_MEASUREITEM, 9, reinterpret_cast<LPARAM>(&m9));
  DELETEITEMSTRUCT d3{ODT_LISTBOX, 3, 0, bare, 1};
  parent.SendMessage(WM_DELETEITEM, 3, reinterpret_cast<LPARAM>(&d3));
  // One entry for each of the three messages above: measure for id 3, measure for the unused id 9,
  // and delete for id 3.
  EXPECT_EQ(g_calls, std::vector<std::string>(3, "parent default"));
  EXPECT_EQ(m3.itemHeight, 0);
}

// A list box whose creation asks its parent for the item height: the object being created
// answers, before CreateEx has returned.
constexpr char kMeasuringClass[] = "TestMeasuring";
UINT g_heightAtCreation = 0;

LRESULT MeasuringProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    // The id, 7 in the test below, is already set when WM_CREATE arrives, so the parent can look
    // up the control by it.
    MEASUREITEMSTRUCT m{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hWnd)), 0, 0, 0, 0};
    SendMessage(GetParent(hWnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    // Stays 0 if nobody answers, which the test can tell from the 18 that CDrawnList writes.
    g_heightAtCreation = m.itemHeight;
  }
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

TEST_F(OwnerDrawTest, ControlBeingCreatedAnswersItsMeasureItem) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &MeasuringProc;
  wc.lpszClassName = kMeasuringClass;
  ASSERT_NE(RegisterClass(&wc), 0);
  CDrawnList created;
  g_heightAtCreation = 0;
  // Names the CWnd version explicitly because it takes a window class name, which the list box's
  // own Create does not.
  ASSERT_TRUE(
      created.CWnd::Create(kMeasuringClass, "", WS_VISIBLE, RECT{0, 0, 50, 50}, &parent, 7));
  EXPECT_EQ(g_heightAtCreation, 18);
  EXPECT_EQ(CWnd::FromHandlePermanent(created.m_hWnd), &created);
  created.DestroyWindow();
}

TEST_F(OwnerDrawTest, WindowContextsAreGivenBack) {
  // A baseline to compare with, as contexts may already be live; each block below ends its
  // context's scope before the count is taken again.
  const DWORD contexts = zeptal::LiveGdiObjects(OBJ_DC);
  {
    CClientDC dc(&parent);
    ASSERT_NE(dc.m_hDC, nullptr);
    dc.SetPixel(3, 4, RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(3, 4), RGB(255, 0, 0));
  }
  {
    CWindowDC dc(&parent);
    ASSERT_NE(dc.m_hDC, nullptr);
    EXPECT_EQ(dc.GetPixel(3, 4), RGB(255, 0, 0));  // no frame: the same corner
  }
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), contexts);

  parent.Invalidate();
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(parent.m_hWnd, &update, FALSE));
  {
    CPaintDC dc(&parent);
    EXPECT_NE(dc.m_hDC, nullptr);
    // The whole window was invalidated, so the paint rectangle reaches the full width of 200 given
    // in SetUp.
    EXPECT_EQ(dc.m_ps.rcPaint.right, 200);
  }
  EXPECT_FALSE(GetUpdateRect(parent.m_hWnd, &update, FALSE));  // painted
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), contexts);
}

}  // namespace
