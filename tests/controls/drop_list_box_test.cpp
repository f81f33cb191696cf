// CDropListBox: the selection of a drag source, every state of a drag with injected mouse
// input and the record at each step, the answers of targets, the cursors, a list box that
// goes away during a drag, and the hit test.
#include <algorithm>

#include "controls/object_list_fixture.h"

namespace zeptal::testing {
namespace {

constexpr POINT kOrigin = {20, 20};  // the dialog's client area on the screen
constexpr int kSource = 5;           // list A's source id

// Screen points: list A's item i at client x 40, list B's item 0, the dialog between them.
POINT InA(int item, int x = 40) {
  return POINT{static_cast<std::int16_t>(kOrigin.x + kListARect.left + x),
               static_cast<std::int16_t>(kOrigin.y + kListARect.top + item * 18 + 9)};
}
POINT InB(int dx = 0) {
  return POINT{static_cast<std::int16_t>(kOrigin.x + kListBRect.left + 50 + dx),
               static_cast<std::int16_t>(kOrigin.y + kListBRect.top + 9 + dx)};
}
constexpr POINT kOnDialog = {kOrigin.x + 140, kOrigin.y + 110};
constexpr POINT kOnDesktop = {500, 400};

Lines WithoutDraws(Lines lines) {
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("draw ", 0) == 0; }),
              lines.end());
  return lines;
}

class DropListTest : public ObjectListTest {
 protected:
  void Open(DWORD styleA = LBS_EXTENDEDSEL, int statusA = DLS_DRAGSOURCE | DLS_ALLOWMOVE,
            int statusB = DLS_DROPTARGET) {
    dialog_ = MakeDialog(kOrigin, styleA, LBS_NOTIFY);
    ASSERT_TRUE(dialog_);
    a_ = std::make_unique<CTestDropList>();
    b_ = std::make_unique<CTestDropList>();
    ASSERT_TRUE(a_->SUBCLASSLISTBOX(kListA, dialog_.get()));
    ASSERT_TRUE(b_->SUBCLASSLISTBOX(kListB, dialog_.get()));
    a_->m_name = "A";
    b_->m_name = "B";
    a_->m_id = kSource;
    b_->m_accepts = {kSource};
    a_->SETSTATUS(statusA);
    b_->SETSTATUS(statusB);
    a_->SETPARAMS(strip_module_, kStripId, kCell);
    b_->SETPARAMS(strip_module_, kStripId, kCell);
    NameWindow(a_->m_hWnd, "A");
    NameWindow(b_->m_hWnd, "B");
    NameWindow(GetDesktopWindow(), "desktop");
    for (const char* name : {"one", "two", "three", "four"}) a_->ADDITEM(new CThing(name, 0));
    b_->ADDITEM(new CThing("other", 1));
    RunUntilIdle();
    TakeEvents();
  }
  void TearDown() override {
    a_.reset();
    b_.reset();
    dialog_.reset();
    ObjectListTest::TearDown();
  }
  static void Move(POINT p) {
    InjectMouseMove(p);
    RunUntilIdle();
  }
  static void Button(BOOL down) {
    InjectMouseButton(VK_LBUTTON, down);
    RunUntilIdle();
  }
  static void Key(UINT vk, BOOL down) {
    InjectKey(vk, down);
    RunUntilIdle();
  }
  HCURSOR Cursor(WORD id) const { return LoadCursor(library_, MAKEINTRESOURCE(id)); }
  std::vector<int> Selected(CDropListBox& list) {
    std::vector<int> out;
    const int n = static_cast<int>(list.SendMessage(LB_GETCOUNT));
    for (int i = 0; i < n; ++i)
      if (list.SendMessage(LB_GETSEL, static_cast<WPARAM>(i)) > 0) out.push_back(i);
    return out;
  }
  Lines Notices() { return WithoutDraws(TakeEvents()); }

  std::unique_ptr<CListDialog> dialog_;
  std::unique_ptr<CTestDropList> a_;
  std::unique_ptr<CTestDropList> b_;
};

TEST_F(DropListTest, ADragToAnAcceptingTargetStepByStep) {
  Open();
  // Button-down on item 1: the capture, the record reset and started at the client point.
  Move(InA(1));
  Button(TRUE);
  EXPECT_EQ(GetCapture(), a_->m_hWnd);
  EXPECT_EQ(Notices(), (Lines{"dialog got 201 SELCHANGE"}));
  EXPECT_EQ(RecordText(),
            "server A id 5 start (40,27) old 0 client A prev (-1,-1) cur (40,27) flags 0");
  EXPECT_EQ(Selected(*a_), (std::vector<int>{1}));
  // Anywhere inside the pressed item: no drag.
  Move(InA(1, 110));
  Move(InA(1, 2));
  EXPECT_FALSE(a_->m_bDragging);
  EXPECT_EQ(Notices(), Lines{});
  EXPECT_EQ(RecordText(),
            "server A id 5 start (40,27) old 0 client A prev (-1,-1) cur (40,27) flags 0");
  // Out of it onto B: the drag starts; B is asked, and told OVER with the record moved on.
  Move(InB());
  EXPECT_TRUE(a_->m_bDragging);
  EXPECT_EQ(Notices(), (Lines{"B OVER: server A id 5 start (40,27) old A client B prev (40,27) "
                              "cur (220,39) flags 0"}));
  EXPECT_EQ(GetCursor(), Cursor(IDC_DRAG_COPYITEM));
  // Within B: LEAVE then OVER at every step.
  Move(InB(3));
  EXPECT_EQ(Notices(), (Lines{"B LEAVE: server A id 5 start (40,27) old B client B prev "
                              "(220,39) cur (223,42) flags 0",
                              "B OVER: server A id 5 start (40,27) old B client B prev (220,39) "
                              "cur (223,42) flags 0"}));
  // The drop: LEAVE unasked, DROP at the end point, then the source's parent hears of it.
  Button(FALSE);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(a_->m_bDragging);
  EXPECT_EQ(Notices(), (Lines{"B LEAVE: server A id 5 start (40,27) old B client B prev "
                              "(223,42) cur (223,42) flags 0",
                              "B DROP: server A id 5 start (40,27) old B client B prev (223,42) "
                              "cur (223,42) flags 0",
                              "dialog got 201 DROPPED"}));
  EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
  EXPECT_EQ(Selected(*a_), (std::vector<int>{1}));
}

TEST_F(DropListTest, RefusingWindowsAndTheDesktopShowTheNoDropCursorAndGetNoDrop) {
  Open(LBS_EXTENDEDSEL, DLS_DRAGSOURCE, DLS_DROPTARGET);
  b_->m_accepts = {kSource + 1};
  Move(InA(0));
  Button(TRUE);
  TakeEvents();
  struct Step {
    POINT at;
    WORD cursor;
    const char* client;
  };
  const Step steps[] = {
      {InB(), IDC_DRAG_NODROP, "B"},             // a target that refuses this source
      {kOnDialog, IDC_DRAG_NODROP, "dialog"},    // a window that does not know the message
      {kOnDesktop, IDC_DRAG_NODROP, "desktop"},  // no window of any application
      {InA(3), IDC_DRAG_COPYITEM, "A"},          // the source itself, though it refuses
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.client);
    Move(s.at);
    EXPECT_EQ(GetCursor(), Cursor(s.cursor));
    EXPECT_EQ(WindowName(GETDDCLIENTHWND()), s.client);
    EXPECT_EQ(Notices(), Lines{});
  }
  Move(InB());
  Button(FALSE);
  // The target the drag left is told so unasked; nothing drops.
  EXPECT_EQ(Notices(), (Lines{"B LEAVE: server A id 5 start (40,9) old B client B prev "
                              "(220,39) cur (220,39) flags 0"}));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(WindowName(GETDDCLIENTOLDHWND()), "B");
}

TEST_F(DropListTest, AGroupDragsWithTheGroupCursorsAndAltAsksForAMove) {
  Open();
  // Items 0 to 2 selected: a click on 0, a shift-click on 2.
  Move(InA(0));
  Button(TRUE);
  Button(FALSE);
  Key(VK_SHIFT, TRUE);
  Move(InA(2));
  Button(TRUE);
  Button(FALSE);
  Key(VK_SHIFT, FALSE);
  EXPECT_EQ(Selected(*a_), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(a_->m_nAnchor, 0) << "shift does not move the anchor";
  // Pressing on a selected item keeps the group for the drag.
  Move(InA(1));
  Button(TRUE);
  EXPECT_EQ(Selected(*a_), (std::vector<int>{0, 1, 2}));
  Move(InB());
  EXPECT_EQ(GetCursor(), Cursor(IDC_DRAG_COPYGROUP));
  Key(VK_MENU, TRUE);
  EXPECT_EQ(GetCursor(), Cursor(IDC_DRAG_MOVEGROUP));
  EXPECT_EQ(GETDDFLAG(DDF_MOVE), DDF_MOVE);
  Key(VK_MENU, FALSE);
  EXPECT_EQ(GetCursor(), Cursor(IDC_DRAG_COPYGROUP));
  EXPECT_EQ(GETDDFLAG(DDF_MOVE), 0);
  Key(VK_MENU, TRUE);
  TakeEvents();
  Button(FALSE);
  Lines n = Notices();
  ASSERT_EQ(n.size(), 3u);
  EXPECT_EQ(n[1].substr(0, 7), "B DROP:");
  EXPECT_EQ(n[1].substr(n[1].size() - 7), "flags 1") << "a move";
  Key(VK_MENU, FALSE);
  EXPECT_EQ(Selected(*a_), (std::vector<int>{0, 1, 2})) << "the dragged group stays selected";
}

TEST_F(DropListTest, TheSelectionOfASelectedItemWaitsForTheButtonUp) {
  Open();
  auto select = [&](std::vector<int> items) {
    a_->SendMessage(LB_SETSEL, FALSE, -1);
    for (int i : items) a_->SendMessage(LB_SETSEL, TRUE, i);
  };
  // A press on a selected item without a drag: only that item, at the release.
  select({0, 2});
  Move(InA(2));
  Button(TRUE);
  EXPECT_EQ(Selected(*a_), (std::vector<int>{0, 2}));
  EXPECT_TRUE(a_->m_bDeferredSelect);
  TakeEvents();
  Button(FALSE);
  EXPECT_EQ(Selected(*a_), (std::vector<int>{2}));
  EXPECT_EQ(Notices(), (Lines{"dialog got 201 SELCHANGE"}));
  // With Ctrl the pressed selected item goes at the release, and only without a drag.
  select({0, 2});
  Key(VK_CONTROL, TRUE);
  Move(InA(0));
  Button(TRUE);
  EXPECT_EQ(Selected(*a_), (std::vector<int>{0, 2}));
  Button(FALSE);
  EXPECT_EQ(Selected(*a_), (std::vector<int>{2}));
  // Ctrl on an unselected item adds it at once.
  Move(InA(3));
  Button(TRUE);
  EXPECT_EQ(Selected(*a_), (std::vector<int>{2, 3}));
  Button(FALSE);
  // Ctrl on a selected item, then a drag: it stays selected.
  Move(InA(2));
  Button(TRUE);
  Move(InB());
  Button(FALSE);
  Key(VK_CONTROL, FALSE);
  EXPECT_EQ(Selected(*a_), (std::vector<int>{2, 3}));
}

TEST_F(DropListTest, AListBoxWithStatusZeroSelectsButNeitherDragsNorAnswers) {
  Open(0, 0, 0);
  Move(InA(2));
  Button(TRUE);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(a_->SendMessage(LB_GETCURSEL), 2);
  EXPECT_EQ(Notices(), (Lines{"dialog got 201 SELCHANGE"}));
  Move(InB());
  Button(FALSE);
  EXPECT_EQ(Notices(), Lines{});
  // Below the last item the last is hit; the notice goes all the same.
  a_->SendMessage(LB_DELETESTRING, 3);
  Move(InA(4));
  Button(TRUE);
  Button(FALSE);
  EXPECT_EQ(a_->SendMessage(LB_GETCURSEL), 2);
  EXPECT_EQ(Notices(), (Lines{"dialog got 201 SELCHANGE"}));
  const UINT ask = GetDropRequestMessage();
  for (WPARAM code : {DDM_QUERY, DDM_NOTIFYPARENT, DDM_EVENT, WPARAM{7}})
    EXPECT_EQ(a_->SendMessage(ask, code, kSource), 0);
  EXPECT_EQ(Notices(), Lines{});
}

TEST_F(DropListTest, ATargetAnswersItsRequests) {
  Open();
  const UINT ask = GetDropRequestMessage();
  ASSERT_NE(ask, 0u);
  EXPECT_EQ(b_->SendMessage(ask, DDM_QUERY, kSource), 1);
  EXPECT_EQ(b_->SendMessage(ask, DDM_QUERY, kSource + 0x10000), 1) << "the low word counts";
  EXPECT_EQ(b_->SendMessage(ask, DDM_QUERY, kSource + 1), 0);
  EXPECT_EQ(b_->SendMessage(ask, DDM_NOTIFYPARENT, 0), 0);
  EXPECT_EQ(b_->SendMessage(ask, DDM_EVENT, DDN_OVER), 0);
  EXPECT_EQ(b_->SendMessage(ask, 9, 0), 0);
  Lines n = Notices();
  ASSERT_EQ(n.size(), 2u);
  EXPECT_EQ(n[0], "dialog got 202 DROPNOTIFY");
  EXPECT_EQ(n[1].substr(0, 7), "B OVER:");
}

TEST_F(DropListTest, ATargetGoingAwayDuringTheDragEndsIt) {
  Open();
  b_->m_onEvent = [&](int e) {
    if (e == DDN_OVER) b_->DestroyWindow();
  };
  Move(InA(1));
  Button(TRUE);
  Move(InB());
  EXPECT_EQ(b_->m_hWnd, nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(RecordText(),
            "server 0 id 0 start (-1,-1) old 0 client 0 prev (-1,-1) cur (-1,-1) flags 0");
  TakeEvents();
  Move(InB(4));
  Button(FALSE);
  EXPECT_EQ(Notices(), Lines{});
  // The next press starts afresh.
  Move(InA(0));
  Button(TRUE);
  EXPECT_FALSE(a_->m_bDragging);
  EXPECT_EQ(GetCapture(), a_->m_hWnd);
  Button(FALSE);
}

TEST_F(DropListTest, ASourceGoingAwayDuringTheDragEndsIt) {
  Open();
  Move(InA(1));
  Button(TRUE);
  Move(InB());
  ASSERT_TRUE(a_->m_bDragging);
  TakeEvents();
  a_.reset();  // the object and its window, with its items
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GETDDSERVERHWND(), nullptr);
  EXPECT_EQ(GETDDCLIENTHWND(), nullptr);
  Move(InB(4));
  Button(FALSE);
  EXPECT_EQ(Notices(), Lines{});
}

TEST_F(DropListTest, ADragIntoAnotherApplicationIsAnsweredThereWhileTheSourceWaits) {
  Open();
  std::string seen_in;
  HWND other_list = 0;
  HTASK other = StartTask("OTHER", [&]() -> int {
    INITZEPTAL();
    auto dlg = std::make_unique<CListDialog>(POINT{300, 200}, LBS_NOTIFY, 0, "other dialog");
    if (!dlg->CreateIndirect(&dlg->m_template, nullptr)) return 1;
    {
      CTestDropList target;
      target.m_name = "C";
      target.m_accepts = {kSource};
      target.SETSTATUS(DLS_DROPTARGET);
      if (!target.SUBCLASSLISTBOX(kListA, dlg.get())) return 2;
      target.ADDITEM(new CThing("theirs", 2));
      target.m_onEvent = [&](int) {
        seen_in = std::string(GetTaskName(GetCurrentTask())) + (InSendMessage() ? " sent" : "");
      };
      other_list = target.m_hWnd;
      MSG m;
      while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
    }
    dlg->DestroyWindow();
    return 0;
  });
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other_list, nullptr);
  NameWindow(other_list, "C");
  Move(InA(1));
  Button(TRUE);
  TakeEvents();
  Move(POINT{360, 219});
  EXPECT_EQ(Notices(), (Lines{"C OVER: server A id 5 start (40,27) old A client C prev (40,27) "
                              "cur (360,219) flags 0"}));
  EXPECT_EQ(seen_in, "OTHER sent");
  EXPECT_EQ(GetCursor(), Cursor(IDC_DRAG_COPYITEM));
  Button(FALSE);
  EXPECT_EQ(Notices(), (Lines{"C LEAVE: server A id 5 start (40,27) old C client C prev "
                              "(360,219) cur (360,219) flags 0",
                              "C DROP: server A id 5 start (40,27) old C client C prev "
                              "(360,219) cur (360,219) flags 0",
                              "dialog got 201 DROPPED"}));
  PostAppMessage(other, WM_QUIT, 0, 0);
  RunUntilIdle();
  EXPECT_EQ(TaskExitCode(other), 0);
}

TEST_F(DropListTest, TheHitTestGivesTheItemUnderAPointOrMinusOne) {
  Open();
  struct Case {
    int x, y;
    int item;
  };
  const Case cases[] = {
      {40, 0, -1}, {40, 1, 0},  {40, 18, 0}, {40, 19, 1},
      {1, 40, 2},  {0, 40, -3}, {40, 72, 3}, {40, 89, 3},  // below the last item: the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(a_->GETITEMFROMPOINT(OnScreen(a_->m_hWnd, c.x, c.y), 1), c.item);
  }
  // No items; no width.
  a_->SendMessage(LB_RESETCONTENT);
  EXPECT_EQ(a_->GETITEMFROMPOINT(OnScreen(a_->m_hWnd, 40, 10), 1), -1);
  a_->ADDITEM(new CThing("one", 0));
  ::MoveWindow(a_->m_hWnd, 10, 10, 0, 90, FALSE);
  EXPECT_EQ(a_->GETITEMFROMPOINT(OnScreen(a_->m_hWnd, 0, 10), 1), -1);
}

TEST_F(DropListTest, TheDragCursorsAreTheLibrarysWithTheirHotSpots) {
  struct Case {
    WORD id;
    int hot_x, hot_y;
  };
  for (Case c : {Case{10001, 9, 9}, Case{10002, 5, 9}, Case{10003, 9, 9}, Case{10004, 5, 9},
                 Case{10005, 15, 15}}) {
    SCOPED_TRACE(c.id);
    HCURSOR cursor = LoadCursor(library_, MAKEINTRESOURCE(c.id));
    ASSERT_NE(cursor, nullptr);
    SetCursor(cursor);
    InjectMouseMove(POINT{100, 100});
    RunUntilIdle();
    SetCursor(cursor);
    CursorPicture picture;
    ASSERT_TRUE(CurrentCursorPicture(&picture));
    EXPECT_EQ(picture.place.left, 100 - c.hot_x);
    EXPECT_EQ(picture.place.top, 100 - c.hot_y);
    EXPECT_EQ(picture.place.right - picture.place.left, 32);
    // The hot spot is on the picture (black), the corner clear.
    const std::size_t hot = static_cast<std::size_t>(c.hot_y * 32 + c.hot_x);
    EXPECT_EQ(picture.and_mask[hot], 0);
    EXPECT_EQ(picture.xor_mask[hot], 0);
    EXPECT_EQ(picture.and_mask[31 * 32], 1);
  }
  // The copy cursors differ from the move ones by the plus.
  EXPECT_NE(LoadCursor(library_, MAKEINTRESOURCE(10001)),
            LoadCursor(library_, MAKEINTRESOURCE(10003)));
}

// A second application ended from outside while a drag runs between it and this one: its
// list box goes with its objects and its state, and the drag ends as when a list box is
// destroyed: no capture, the record reset, and nothing for the windows that went.
TEST_F(DropListTest, AnApplicationEndedDuringTheDragEndsIt) {
  for (bool target : {true, false}) {
    SCOPED_TRACE(target ? "the target's application" : "the source's application");
    Open();
    HWND theirs = 0;
    HTASK other = StartTask("OTHER", [&]() -> int {
      INITZEPTAL();
      auto dlg = std::make_unique<CListDialog>(POINT{300, 200}, LBS_NOTIFY, 0, "other dialog");
      if (!dlg->CreateIndirect(&dlg->m_template, nullptr)) return 1;
      CTestDropList list;
      list.m_name = "C";
      list.m_id = kSource;
      list.m_accepts = {kSource};
      list.SETSTATUS(target ? DLS_DROPTARGET : DLS_DRAGSOURCE);
      if (!list.SUBCLASSLISTBOX(kListA, dlg.get())) return 2;
      list.SETPARAMS(strip_module_, kStripId, kCell);
      list.ADDITEM(new CThing("theirs", 2));
      theirs = list.m_hWnd;
      MSG m;
      while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
      return 0;
    });
    ASSERT_TRUE(theirs);
    NameWindow(theirs, "C");
    // From A onto C, or from C onto B.
    Move(target ? InA(1) : POINT{350, 219});
    Button(TRUE);
    Move(target ? POINT{360, 219} : InB());
    ASSERT_NE(GetCapture(), nullptr);
    TakeEvents();
    EXPECT_TRUE(system().EndTask(other));
    EXPECT_FALSE(IsWindow(theirs));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(RecordText(),
              "server 0 id 0 start (-1,-1) old 0 client 0 prev (-1,-1) cur (-1,-1) flags 0");
    EXPECT_EQ(CThing::Live(), 4 + 1) << "the ended application's object is deleted";
    TakeEvents();
    Move(InB());
    Move(InB(3));
    Button(FALSE);
    EXPECT_EQ(Notices(), Lines{});
    a_.reset();
    b_.reset();
    dialog_.reset();
  }
}

}  // namespace
}  // namespace zeptal::testing
