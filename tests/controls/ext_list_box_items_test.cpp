// CExtListBox on a real list: the objects it owns and gives back, the selection calls that
// post their notice, DDX_LBOBJECT, and its items on the screen in both bands of the strip as
// the list asks for them by mouse and keys.
#include <algorithm>

#include "controls/object_list_fixture.h"

namespace zeptal::testing {
namespace {

constexpr UINT kListC = 203;
constexpr POINT kOrigin = {20, 20};
constexpr RECT kListCRect = {10, 10, 130, 100};

class ExtListItemsTest : public ObjectListTest {
 protected:
  // SETPARAMS comes before Create, so the strip is in place for the first item drawn. Running the
  // queue and then emptying the log leaves later checks only what the test itself causes. A failed
  // ASSERT here returns from Open, not from the calling test.
  void Open(DWORD style = 0) {
    dialog_ = MakeDialog(kOrigin, 0);
    ASSERT_TRUE(dialog_);
    ::DestroyWindow(dialog_->List(kListA));  // this test's list is made by the object
    list_ = std::make_unique<CTestList>(kCell);
    list_->SETPARAMS(strip_module_, kStripId, kCell);
    ASSERT_TRUE(list_->Create(
        WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | style,
        kListCRect, dialog_.get(), kListC));
    RunUntilIdle();
    TakeEvents();
  }
  // The list goes before its parent dialog, and both before the base tear-down, which expects no
  // live object.
  void TearDown() override {
    list_.reset();
    dialog_.reset();
    ObjectListTest::TearDown();
  }
  int Count() { return static_cast<int>(list_->SendMessage(LB_GETCOUNT)); }
  // The item's data is the object pointer itself, so it shows which object stands at place i.
  CObject* Data(int i) {
    return reinterpret_cast<CObject*>(list_->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i)));
  }
  std::unique_ptr<CListDialog> dialog_;
  std::unique_ptr<CTestList> list_;
};

TEST_F(ExtListItemsTest, TheListOwnsItsObjectsUntilTheyAreRemovedOrTakenBack) {
  Open();
  auto* a = new CThing("a", 0);
  auto* b = new CThing("b", 1);
  auto* c = new CThing("c", 2);
  auto* d = new CThing("d", 0);
  EXPECT_EQ(list_->ADDITEM(a), 0);
  EXPECT_EQ(list_->ADDITEM(b), 1);
  list_->INSERTITEM(1, c);
  // Place 1 pushed b down to 2, and -1 appends, which gives a, c, b, d.
  list_->INSERTITEM(-1, d);
  ASSERT_EQ(Count(), 4);
  EXPECT_EQ(Data(0), a);
  EXPECT_EQ(Data(1), c);
  EXPECT_EQ(Data(2), b);
  EXPECT_EQ(Data(3), d);
  EXPECT_EQ(list_->SendMessage(LB_GETITEMHEIGHT), 18);

  list_->REMOVEITEM(0);
  EXPECT_EQ(CThing::Live(), 3) << "removing deletes the object";
  CObject* taken = nullptr;
  EXPECT_NE(list_->POPITEM(1, &taken), -1);
  EXPECT_EQ(taken, b);
  EXPECT_EQ(CThing::Live(), 3) << "taking back does not";
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(list_->POPITEM(7, &taken), -1);
  list_->REMOVEITEM(7);
  EXPECT_EQ(Count(), 2);
  // b has been the test's since the pop, so the test deletes it; c and d stay with the list.
  delete b;
  // The window's end deletes the rest.
  list_->DestroyWindow();
  EXPECT_EQ(CThing::Live(), 0);
}

TEST_F(ExtListItemsTest, TheSelectionCallsPostTheirNoticeWhateverTheAnswer) {
  Open();
  for (const char* n : {"a", "b", "c"}) list_->ADDITEM(new CThing(n, 0));
  RunUntilIdle();
  TakeEvents();
  struct Case {
    int index;
    int answer;
    int selection;
  };
  // -1 clears the selection, and LB_SETCURSEL answers that with -1 too, the same as for an index
  // out of range. The cases share one list, so 9 is tried with nothing selected.
  for (Case c : {Case{1, 1, 1}, Case{-1, -1, -1}, Case{9, -1, -1}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(list_->SETCURSELITEM(c.index), c.answer);
    EXPECT_EQ(list_->SendMessage(LB_GETCURSEL), c.selection);
    // Selecting may draw items as well, so lines that begin with "draw" are left out. This look
    // comes before the queue is run: a notice sent directly would already be in the log.
    Lines before;
    for (const std::string& l : TakeEvents())
      if (l.rfind("draw", 0) != 0) before.push_back(l);
    EXPECT_EQ(before, Lines{}) << "posted, not sent";
    RunUntilIdle();
    Lines after;
    for (const std::string& l : TakeEvents())
      if (l.rfind("draw", 0) != 0) after.push_back(l);
    EXPECT_EQ(after, (Lines{"dialog got 203 SELCHANGE"}));
  }
}

TEST_F(ExtListItemsTest, SetSelItemsSelectsOneOrAllOfAMultipleSelectionList) {
  Open(LBS_MULTIPLESEL);
  for (const char* n : {"a", "b", "c"}) list_->ADDITEM(new CThing(n, 0));
  // Index -1 stands for all items: three are selected, then two once item 1 is cleared.
  EXPECT_EQ(list_->SETSELITEMS(-1, 1), 0);
  EXPECT_EQ(list_->SendMessage(LB_GETSELCOUNT), 3);
  EXPECT_EQ(list_->SETSELITEMS(1, 0), 0);
  EXPECT_EQ(list_->SendMessage(LB_GETSELCOUNT), 2);
  EXPECT_EQ(list_->SETSELITEMS(5, 1), -1);
  RunUntilIdle();
  Lines notices;
  for (const std::string& l : TakeEvents())
    if (l.rfind("draw", 0) != 0) notices.push_back(l);
  // Three calls leave three notices, the refused one for item 5 included, since the log is read
  // only here.
  EXPECT_EQ(notices, Lines(3, "dialog got 203 SELCHANGE"));
}

TEST_F(ExtListItemsTest, DdxLbObjectSavesTheSelectedObjectAndLoadsNothing) {
  Open();
  auto* a = new CThing("a", 0);
  auto* b = new CThing("b", 0);
  list_->ADDITEM(a);
  list_->ADDITEM(b);
  // Starts non-null, so the null found afterwards must have been written by the exchange.
  CObject* value = a;
  CDataExchange save(dialog_.get(), TRUE);
  DDX_LBOBJECT(&save, kListC, &value);
  EXPECT_EQ(value, nullptr) << "nothing selected";
  list_->SendMessage(LB_SETCURSEL, 1);
  DDX_LBOBJECT(&save, kListC, &value);
  EXPECT_EQ(value, b);
  // a is item 0 while item 1 is selected: a load that selected would move the selection to 0, and
  // one that saved would put b in value.
  value = a;
  CDataExchange load(dialog_.get(), FALSE);
  DDX_LBOBJECT(&load, kListC, &value);
  EXPECT_EQ(list_->SendMessage(LB_GETCURSEL), 1) << "loading does not select";
  EXPECT_EQ(value, a);
}

TEST_F(ExtListItemsTest, ItemsShowTheirBandAsTheMouseAndKeysSelectThem) {
  Open();
  list_->ADDITEM(new CThing("zero", 0));
  list_->ADDITEM(new CThing("one", 1, 6));
  list_->ADDITEM(new CThing("two", 2));
  RunUntilIdle();
  Lines drawn = TakeEvents();
  EXPECT_EQ(drawn, (Lines{"draw 0 ENTIRE", "draw 1 ENTIRE", "draw 2 ENTIRE"}));
  HWND h = list_->m_hWnd;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_EQ(Pixel(h, kSquare.left, kSquare.top), kUnselectedSquare[0]);
  // A corner outside the square, where the strip holds its key colour; the window colour must
  // stand there instead.
  EXPECT_EQ(Pixel(h, 0, 0), window);
  // A click on item 1: the selected band, indented, on the highlight across the whole item.
  InjectClick(OnScreen(h, 60, 18 + 9), VK_LBUTTON);
  RunUntilIdle();
  Lines events = TakeEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "draw 1 SELECT sel focus"), events.end());
  // Item 1 begins at row 18 and its image at column 6, its indent, so the square's offsets are
  // added to those.
  EXPECT_EQ(Pixel(h, 6 + kSquare.left, 18 + kSquare.top), kSelectedSquare[1]);
  EXPECT_EQ(Pixel(h, 7, 20), highlight) << "the key pixels take the highlight";
  EXPECT_EQ(Pixel(h, 2, 18 + 2), highlight) << "under the indent too";
  // Down: item 2 selected, item 1 back in the unselected band.
  InjectKeyPress(VK_DOWN);
  RunUntilIdle();
  events = TakeEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "draw 2 SELECT sel focus"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "draw 1 SELECT"), events.end());
  EXPECT_EQ(list_->SendMessage(LB_GETCURSEL), 2);
  EXPECT_EQ(Pixel(h, 6 + kSquare.left, 18 + kSquare.top), kUnselectedSquare[1]);
  EXPECT_EQ(Pixel(h, 7, 20), window);
  EXPECT_EQ(Pixel(h, kSquare.left, 36 + kSquare.top), kSelectedSquare[2]);
}

}  // namespace
}  // namespace zeptal::testing
