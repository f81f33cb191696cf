// Owner-drawn lists: WM_MEASUREITEM for a fixed height once and for a variable one per item,
// WM_DRAWITEM for the items in view only with their ODA_ actions and ODS_ states in order,
// WM_COMPAREITEM for a sorted list without texts, WM_DELETEITEM on removal, reset and
// destruction.
#include <algorithm>

#include "listbox_fixture.h"

namespace zeptal::testing {
namespace {

class OwnerListTest : public ListBoxTest {};

TEST_P(OwnerListTest, DrawsOnlyWhatIsInViewAndRedrawsWhatChanges) {
  HWND h = List(LBS_OWNERDRAWFIXED);
  EXPECT_EQ(TakeLists(), (Lines{"measure 0 data 0"}));
  RECT c{};
  GetClientRect(h, &c);
  EXPECT_EQ(c.bottom, 72) << "six items of the owner's 12 pixels";
  for (std::uintptr_t d = 1; d <= 100; ++d) AddData(h, {d});
  RunUntilIdle();
  EXPECT_EQ(TakeLists(), (Lines{"draw 0 ENTIRE", "draw 1 ENTIRE", "draw 2 ENTIRE", "draw 3 ENTIRE",
                                "draw 4 ENTIRE", "draw 5 ENTIRE"}));
  SendMessage(h, LB_SETCURSEL, 2, 0);
  SendMessage(h, LB_SETCURSEL, 3, 0);
  EXPECT_EQ(TakeLists(), (Lines{"draw 2 SELECT sel", "draw 2 SELECT", "draw 3 SELECT sel"}));
  // The focus shows on the caret alone; a key moves selection and focus together, each item
  // drawn once: the one left first, the one reached with its focus.
  SetFocus(h);
  EXPECT_EQ(TakeLists(), (Lines{"draw 3 FOCUS sel focus"}));
  Key(VK_DOWN);
  EXPECT_EQ(TakeLists(), (Lines{"draw 3 SELECT", "draw 4 SELECT sel focus"}));
  SetFocus(owner_);
  EXPECT_EQ(TakeLists(), (Lines{"draw 4 FOCUS sel"}));
  // The record carries the item's data and its place.
  Lists().draws.clear();
  InvalidateRect(h, nullptr, TRUE);
  RunUntilIdle();
  ASSERT_EQ(Lists().draws.size(), 6u);
  const DRAWITEMSTRUCT& d = Lists().draws[4];
  EXPECT_EQ(d.CtlType, ODT_LISTBOX);
  EXPECT_EQ(d.CtlID, 9u);
  EXPECT_EQ(d.hwndItem, h);
  EXPECT_EQ(d.itemData, 5u);
  EXPECT_EQ(d.rcItem.top, 48);
  EXPECT_EQ(d.rcItem.bottom, 60);
  EXPECT_EQ(d.rcItem.right, 150);
  // Scrolled, the new items in view are drawn, again only those.
  TakeLists();
  SendMessage(h, LB_SETTOPINDEX, 50, 0);
  RunUntilIdle();
  Lines drawn = TakeLists();
  EXPECT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn.front(), "draw 50 ENTIRE");
  // White where the owner drew the selected item, black for the others.
  SendMessage(h, LB_SETCURSEL, 51, 0);
  EXPECT_EQ(Row(h, 14), std::string(150, 'w'));
  EXPECT_EQ(Row(h, 2), std::string(150, '#'));
  DumpOnFailure("owner");
}

// Every item that leaves the list is told to the owner with its data: removed, reset, or
// with the list's end.
TEST_P(OwnerListTest, DeleteItemOnRemovalResetAndDestruction) {
  HWND h = List(LBS_OWNERDRAWFIXED);
  AddData(h, {10, 20, 30});
  RunUntilIdle();
  TakeLists();
  EXPECT_EQ(SendMessage(h, LB_DELETESTRING, 1, 0), 2);
  EXPECT_EQ(TakeLists().front(), "delete 1 data 20");
  SendMessage(h, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(TakeLists(), (Lines{"delete 0 data 10", "delete 1 data 30"}));
  AddData(h, {7, 8});
  DestroyWindow(h);
  Lines left = TakeLists();
  Lines deletes;
  std::copy_if(left.begin(), left.end(), std::back_inserter(deletes),
               [](const std::string& e) { return e.rfind("delete", 0) == 0; });
  EXPECT_EQ(deletes, (Lines{"delete 0 data 7", "delete 1 data 8"}));
}

// A list whose items have heights of their own asks for each as it comes; the items lie by
// those heights. An empty list shows its focus where the first item would be.
TEST_P(OwnerListTest, VariableHeightsAndTheFocusOfAnEmptyList) {
  HWND h = List(LBS_OWNERDRAWVARIABLE);
  EXPECT_TRUE(TakeLists().empty()) << "no height is asked for before there are items";
  SetFocus(h);
  RunUntilIdle();
  ASSERT_FALSE(Lists().draws.empty());
  EXPECT_EQ(static_cast<std::int16_t>(Lists().draws.back().itemID), -1);
  EXPECT_EQ(Lists().draws.back().itemAction, ODA_FOCUS);
  EXPECT_EQ(Lists().draws.back().itemState, ODS_FOCUS);
  TakeLists();
  AddData(h, {10, 20, 30});
  Lines asked = TakeLists();
  EXPECT_EQ(Lines(asked.begin(), asked.begin() + 3),
            (Lines{"measure 0 data 10", "measure 1 data 20", "measure 2 data 30"}));
  RECT r{};
  SendMessage(h, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.bottom, 60);
  EXPECT_EQ(SendMessage(h, LB_GETITEMHEIGHT, 1, 0), 20);
  EXPECT_EQ(SendMessage(h, LB_GETITEMHEIGHT, 5, 0), LB_ERR);
  EXPECT_EQ(SendMessage(h, LB_SETITEMHEIGHT, 0, MAKELPARAM(5, 0)), LB_OKAY);
  SendMessage(h, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, 25);
  SetFocus(owner_);
}

// A sorted owner-drawn list without texts asks its owner where each new item goes; with
// texts it sorts them itself. The text of an item without one is its data.
TEST_P(OwnerListTest, SortingByTheOwnerAndItemTexts) {
  HWND h = List(LBS_OWNERDRAWFIXED | LBS_SORT);
  TakeLists();
  AddData(h, {5, 1, 3});
  Lines e = TakeLists();
  Lines compares;
  std::copy_if(e.begin(), e.end(), std::back_inserter(compares),
               [](const std::string& s) { return s.rfind("compare", 0) == 0; });
  EXPECT_EQ(compares, (Lines{"compare 1 5", "compare 3 5", "compare 3 1"}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(SendMessage(h, LB_GETITEMDATA, static_cast<WPARAM>(i), 0), 2 * i + 1);
  std::uintptr_t data = 0;
  EXPECT_EQ(SendMessage(h, LB_GETTEXTLEN, 1, 0), static_cast<LRESULT>(sizeof data));
  SendMessage(h, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&data));
  EXPECT_EQ(data, 3u);
  EXPECT_EQ(SendMessage(h, LB_FINDSTRING, static_cast<WPARAM>(-1), 5), 2);

  HWND texts = List(LBS_OWNERDRAWFIXED | LBS_SORT | LBS_HASSTRINGS, 80, 10);
  TakeLists();
  Add(texts, {"b", "a"});
  for (const std::string& s : TakeLists()) EXPECT_NE(s.rfind("compare", 0), 0u) << s;
  EXPECT_EQ(Texts(texts), (Lines{"a", "b"}));
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(OwnerListTest);

}  // namespace
}  // namespace zeptal::testing
