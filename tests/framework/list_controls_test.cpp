// CListBox and CScrollBar over the system's controls: the owner-draw operations of a derived
// list reached from the real list box's requests, the members, the scroll bar's notices to
// its owner's map, and DDX_LBString and DDX_LBIndex both ways.
#include <string>
#include <vector>

#include "window_support.h"

namespace {

using zeptal::testing::WindowTest;

// Filled by the list's overrides in the order they are called. The tests clear it between steps,
// so each comparison covers one step.
std::vector<std::string> g_calls;

// An owner-drawn list of numbers, sorted by the owner's comparison.
class CNumberList : public CListBox {
 public:
  // This is called while Create is still running, so the object must already be tied to its window
  // by then. The height set here is what GetItemHeight returns later.
  void MEASUREITEM(LPMEASUREITEMSTRUCT m) override {
    g_calls.push_back("measure");
    m->itemHeight = 10;
  }
  // The item data is the number itself, handed to AddString in place of a string pointer; the list
  // has no texts to draw.
  void DRAWITEM(LPDRAWITEMSTRUCT d) override {
    g_calls.push_back("draw " + std::to_string(d->itemData) +
                      ((d->itemState & ODS_SELECTED) ? " sel" : ""));
  }
  // The sign of the result orders the items. LBS_SORT makes the list ask this for each new item to
  // find its place.
  int COMPAREITEM(LPCOMPAREITEMSTRUCT c) override {
    return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
  }
  void DELETEITEM(LPDELETEITEMSTRUCT d) override {
    g_calls.push_back("delete " + std::to_string(d->itemData));
  }
};

// A window that notes what its scroll bars tell it.
class CScrollOwner : public CWnd {
 public:
  std::vector<std::string> log;

 protected:
  // The bar is compared by address with the test's own object, so " bar" shows that the handler
  // was given that object and not another wrapper for the same window.
  void ONVSCROLL(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
    log.push_back("v " + std::to_string(nSBCode) + " " + std::to_string(nPos) +
                  (pScrollBar == bar ? " bar" : " other"));
  }
  DECLARE_MESSAGE_MAP()

 public:
  // A test must set this before the bar sends a notice, or the notice is logged as " other".
  CWnd* bar = nullptr;
};

BEGIN_MESSAGE_MAP(CScrollOwner, CWnd)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

class ListControlsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_calls.clear();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0));
  }
  // The owner's window goes first, while the system it belongs to is still running.
  void TearDown() override {
    owner.DestroyWindow();
    WindowTest::TearDown();
  }
  CScrollOwner owner;
};

TEST_F(ListControlsTest, AnOwnerDrawnListReachesItsObject) {
  CNumberList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT,
                          RECT{10, 10, 110, 60}, &owner, 5));
  EXPECT_EQ(g_calls, std::vector<std::string>{"measure"}) << "asked while being made";
  EXPECT_EQ(list.GetItemHeight(0), 10);
  // The numbers travel in the string pointer and are not addresses to read. Added as 30, 10, 20,
  // they end up as 10, 20, 30 at indexes 0 to 2.
  for (std::uintptr_t n : {30u, 10u, 20u}) list.AddString(reinterpret_cast<LPCSTR>(n));
  EXPECT_EQ(list.GetItemData(0), 10u);
  EXPECT_EQ(list.GetItemData(2), 30u);
  g_calls.clear();
  zeptal::RunUntilIdle();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"draw 10", "draw 20", "draw 30"}));
  g_calls.clear();
  // The item is redrawn within the call, with no RunUntilIdle between. Nothing was selected
  // before, so there is no other item to redraw.
  EXPECT_EQ(list.SetCurSel(1), 1);
  EXPECT_EQ(g_calls, std::vector<std::string>{"draw 20 sel"});
  g_calls.clear();
  // Destroying the window reports every item still in the list, from the first to the last, which
  // gives the owner its chance to release item data.
  list.DestroyWindow();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"delete 10", "delete 20", "delete 30"}));
}

TEST_F(ListControlsTest, TheListsMembers) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL | LBS_SORT, RECT{10, 10, 110, 90},
                          &owner, 6));
  for (LPCSTR s : {"pear", "apple", "fig"}) list.AddString(s);
  EXPECT_EQ(list.GetCount(), 3);
  // InsertString puts the text at the given index whatever the sort style says, so the order is
  // now apple, kiwi, fig, pear. The indexes below rest on it.
  EXPECT_EQ(list.InsertString(1, "kiwi"), 1);
  CString text;
  list.GetText(1, text);
  EXPECT_EQ(std::string(static_cast<LPCSTR>(text)), "kiwi");
  // An index past the end empties the text, so the "kiwi" of the last call does not remain.
  list.GetText(9, text);
  EXPECT_TRUE(text.IsEmpty());
  // FindString matches the beginning of an item and FindStringExact the whole of it, both ignoring
  // case. A start of -1 searches from the first item.
  EXPECT_EQ(list.FindString(-1, "f"), 2);
  EXPECT_EQ(list.FindStringExact(-1, "PEAR"), 3);
  EXPECT_EQ(list.SelItemRange(TRUE, 1, 2), LB_OKAY);
  // This adds item 3 to the range 1 to 2, so three items are selected: 1, 2 and 3.
  EXPECT_EQ(list.SetSel(3), LB_OKAY);
  int items[4] = {};
  EXPECT_EQ(list.GetSelCount(), 3);
  // The first argument is the room in the array; the result is the number of indexes stored, here
  // 3 of a possible 4.
  EXPECT_EQ(list.GetSelItems(4, items), 3);
  EXPECT_EQ(items[0], 1);
  EXPECT_EQ(items[2], 3);
  int value = 5;
  EXPECT_EQ(list.SetItemDataPtr(0, &value), LB_OKAY);
  EXPECT_EQ(list.GetItemDataPtr(0), &value);
  RECT r{};
  EXPECT_EQ(list.GetItemRect(1, &r), LB_OKAY);
  // The list is not scrolled, so item 1 begins exactly one item height below the top.
  EXPECT_EQ(r.top, list.GetItemHeight(0));
  EXPECT_EQ(list.SetCaretIndex(2), LB_OKAY);
  EXPECT_EQ(list.GetCaretIndex(), 2);
  // DeleteString returns the number of items left, 3 of the 4.
  EXPECT_EQ(list.DeleteString(0), 3);
  list.ResetContent();
  EXPECT_EQ(list.GetCount(), 0);
  list.DestroyWindow();
}

TEST_F(ListControlsTest, AScrollBarTellsItsOwner) {
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, RECT{200, 10, 217, 110}, &owner, 7));
  owner.bar = &bar;
  bar.SetScrollRange(0, 50);
  int lo = -1, hi = -1;
  bar.GetScrollRange(&lo, &hi);
  EXPECT_EQ(hi, 50);
  // SetScrollPos returns the position before the change, here 0.
  EXPECT_EQ(bar.SetScrollPos(20), 0);
  EXPECT_EQ(bar.GetScrollPos(), 20);
  // This turns off the up arrow alone; the down arrow must stay live for the click below.
  EXPECT_TRUE(bar.EnableScrollBar(ESB_DISABLE_LTUP));
  // The down arrow pressed: a line, then the end of the scroll, both with the bar's object.
  POINT p{208, 105};
  zeptal::InjectClick(p, VK_LBUTTON);
  zeptal::RunUntilIdle();
  // 1 is SB_LINEDOWN and 8 is SB_ENDSCROLL. The position is 0 in both although the bar stands at
  // 20, because only the thumb notices carry one.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"v 1 0 bar", "v 8 0 bar"}));
  bar.DestroyWindow();
}

TEST_F(ListControlsTest, ListDataExchange) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 90}, &owner, 8));
  for (LPCSTR s : {"red", "green", "blue"}) list.AddString(s);
  CString colour = "gr";
  int index = 7;
  {
    // FALSE moves data from the variables to the controls and TRUE brings it back. The control is
    // found by its id, 8, among the owner's children. "gr" selects the first item that begins with
    // it, green at index 1.
    CDataExchange in(&owner, FALSE);
    DDX_LBString(&in, 8, colour);
  }
  EXPECT_EQ(list.GetCurSel(), 1);
  {
    CDataExchange out(&owner, TRUE);
    DDX_LBString(&out, 8, colour);
    DDX_LBIndex(&out, 8, index);
  }
  EXPECT_EQ(std::string(static_cast<LPCSTR>(colour)), "green");
  EXPECT_EQ(index, 1);
  // A text no item begins with selects none; none selected gives an empty text and -1.
  colour = "purple";
  {
    CDataExchange in(&owner, FALSE);
    DDX_LBString(&in, 8, colour);
  }
  EXPECT_EQ(list.GetCurSel(), LB_ERR);
  {
    // The variables still hold "purple" and 1, so the empty text and -1 below must come from the
    // control.
    CDataExchange out(&owner, TRUE);
    DDX_LBString(&out, 8, colour);
    DDX_LBIndex(&out, 8, index);
  }
  EXPECT_TRUE(colour.IsEmpty());
  EXPECT_EQ(index, -1);
  index = 2;
  {
    CDataExchange in(&owner, FALSE);
    DDX_LBIndex(&in, 8, index);
  }
  EXPECT_EQ(list.GetCurSel(), 2);
  list.DestroyWindow();
}

TEST_F(ListControlsTest, TheComboBoxsMembersAndDataExchange) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT,
                           RECT{10, 10, 160, 110}, &owner, 9));
  for (LPCSTR s : {"pear", "apple", "fig"}) combo.AddString(s);
  EXPECT_EQ(combo.GetCount(), 3);
  CString text;
  // The sort style gives apple, fig, pear, so index 2 is pear although it was added first.
  combo.GetLBText(2, text);
  EXPECT_EQ(std::string(static_cast<LPCSTR>(text)), "pear");
  EXPECT_EQ(combo.FindStringExact(-1, "FIG"), 1);
  EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(CB_ERR)) << "a drop-down list has no edit field";
  combo.ShowDropDown();
  EXPECT_TRUE(combo.GetDroppedState());
  combo.ShowDropDown(FALSE);
  EXPECT_FALSE(combo.GetDroppedState());
  CString fruit = "f";
  int index = -5;
  {
    // The beginning "f" selects fig at index 1, and the way back replaces it with the item's full
    // text. The index starts at -5, a value the control cannot give.
    CDataExchange in(&owner, FALSE);
    DDX_CBString(&in, 9, fruit);
  }
  EXPECT_EQ(combo.GetCurSel(), 1);
  {
    CDataExchange out(&owner, TRUE);
    DDX_CBString(&out, 9, fruit);
    DDX_CBIndex(&out, 9, index);
  }
  EXPECT_EQ(std::string(static_cast<LPCSTR>(fruit)), "fig");
  EXPECT_EQ(index, 1);
  index = 0;
  {
    CDataExchange in(&owner, FALSE);
    DDX_CBIndex(&in, 9, index);
  }
  EXPECT_EQ(combo.GetCurSel(), 0);
  combo.DestroyWindow();
}

}  // namespace
