// The tree of windows, placing them (SetWindowPos and the calls made of it), geometry and
// finding the window under a point.
#include <vector>

#include "message_trace.h"

namespace {

using zeptal::testing::Lines;
using zeptal::testing::MessageTrace;
using zeptal::testing::UserTest;

using TreeTest = UserTest;

// Lists the direct children of a window from the top of the order to the bottom, or nothing if it
// has none. Given the desktop, it lists the top-level windows. The order checks in this file rest
// on it.
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
  return out;
}

// A new child goes below its siblings, so a, b, c stay in the order they were made, while a new
// top-level window goes above the others. The later steps work on the same tree, and SetParent
// changes its shape near the end.
TEST_F(TreeTest, ChildrenKeepCreationOrderTopLevelWindowsComeOnTop) {
  HWND parent = Make(WS_POPUP, 0, {0, 0, 200, 200});
  HWND a = Make(WS_CHILD, parent, {0, 0, 10, 10});
  HWND a1 = Make(WS_CHILD, a, {0, 0, 5, 5});
  HWND b = Make(WS_CHILD, parent, {0, 0, 10, 10});
  HWND c = Make(WS_CHILD, parent, {0, 0, 10, 10});
  EXPECT_EQ(Children(parent), (std::vector<HWND>{a, b, c}));
  EXPECT_EQ(GetTopWindow(parent), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
  EXPECT_EQ(GetNextWindow(b, GW_HWNDPREV), a);
  // The first sibling has nothing before it, so the walk ends in null.
  EXPECT_EQ(GetNextWindow(a, GW_HWNDPREV), nullptr);
  EXPECT_EQ(GetNextWindow(b, GW_CHILD), nullptr);  // only next and previous
  EXPECT_EQ(GetParent(a1), a);
  // IsChild looks through the levels: a1 is a grandchild of parent.
  EXPECT_TRUE(IsChild(parent, a1));
  EXPECT_FALSE(IsChild(a1, parent));
  EXPECT_FALSE(IsChild(a, b));

  // For a popup the window given as parent becomes its owner. It therefore counts as a top-level
  // neighbour just above parent: GetParent names the owner, yet IsChild says no.
  HWND later = Make(WS_POPUP, parent, {0, 0, 10, 10});  // owned by parent
  EXPECT_EQ(GetTopWindow(0), later);
  EXPECT_EQ(GetWindow(later, GW_OWNER), parent);
  EXPECT_EQ(GetParent(later), parent);
  EXPECT_FALSE(IsChild(parent, later));
  EXPECT_EQ(GetWindow(later, GW_HWNDNEXT), parent);

  // Every descendant, depth first, until the callback says stop.
  static std::vector<HWND> seen;
  // The callback has to turn into a plain function pointer and so cannot capture, hence the static
  // list. Being static it keeps its contents, and it is emptied before each enumeration.
  seen.clear();
  // Records the window before comparing it, so the one that stops the walk is in the list too.
  // With 0 as the parameter no window matches and the walk runs to its end.
  auto record = [](HWND h, LPARAM stop) -> BOOL {
    seen.push_back(h);
    return HWND(static_cast<WORD>(stop)) != h;
  };
  EXPECT_TRUE(EnumChildWindows(parent, record, 0));
  EXPECT_EQ(seen, (std::vector<HWND>{a, a1, b, c}));
  seen.clear();
  // The result is FALSE when the callback stopped the walk, here at b, so c is not reached.
  EXPECT_FALSE(EnumChildWindows(parent, record, b.Value()));
  EXPECT_EQ(seen, (std::vector<HWND>{a, a1, b}));

  // SetParent moves a window (on top of its new siblings), never under itself.
  EXPECT_EQ(SetParent(c, a), parent);
  // c lands above a1, unlike a newly made child, which would go below it.
  EXPECT_EQ(Children(a), (std::vector<HWND>{c, a1}));
  EXPECT_TRUE(IsChild(a, c));
  // Placing a under its own child, or under itself, would close the tree into a ring. Both are
  // refused with null, and a keeps its parent.
  EXPECT_EQ(SetParent(a, a1), nullptr);
  EXPECT_EQ(SetParent(a, a), nullptr);
  EXPECT_EQ(GetParent(a), parent);
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(later));  // owned windows go with their owner
}

using PlaceTest = UserTest;

// Each case acts on the same window and starts where the one before left it, so the order of the
// table matters. "Nothing changes" depends on the move just before it, and "show" on the window
// having been hidden.
TEST_F(PlaceTest, MessagesOfPlacing) {
  HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 300, 300});
  HWND w = Make(WS_CHILD | WS_VISIBLE, parent, {10, 10, 60, 60});
  HWND other = Make(WS_CHILD | WS_VISIBLE, parent, {0, 0, 5, 5});
  MessageTrace trace;
  trace.Name(w, "w");
  // An action and the exact messages it must send to w.
  struct Case {
    const char* what;
    std::function<void()> act;
    Lines expected;
  };
  const Lines changing = {"w WM_WINDOWPOSCHANGING sent"};
  // The window starts at 10,10 with size 50 by 50. The first case changes both place and size, so
  // WM_MOVE and WM_SIZE follow. The second changes x from 20 to 25 and nothing else, so WM_SIZE
  // stays away. Even a call that changes nothing sends the changing and changed pair. ShowWindow
  // returns whether the window was visible before.
  Case cases[] = {
      {"move and size",
       [&] { SetWindowPos(w, 0, 20, 20, 80, 40, SWP_NOZORDER); },
       {"w WM_WINDOWPOSCHANGING sent", "w WM_NCCALCSIZE sent", "w WM_WINDOWPOSCHANGED sent",
        "w WM_MOVE sent", "w WM_SIZE sent"}},
      {"move only",
       [&] { MoveWindow(w, 25, 20, 80, 40, TRUE); },
       {"w WM_WINDOWPOSCHANGING sent", "w WM_NCCALCSIZE sent", "w WM_WINDOWPOSCHANGED sent",
        "w WM_MOVE sent"}},
      {"nothing changes",
       [&] { MoveWindow(w, 25, 20, 80, 40, TRUE); },
       {"w WM_WINDOWPOSCHANGING sent", "w WM_WINDOWPOSCHANGED sent"}},
      {"order only",
       [&] { SetWindowPos(w, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
       {"w WM_WINDOWPOSCHANGING sent", "w WM_WINDOWPOSCHANGED sent"}},
      {"hide",
       [&] { ShowWindow(w, SW_HIDE); },
       {"w WM_SHOWWINDOW sent", "w WM_WINDOWPOSCHANGING sent", "w WM_WINDOWPOSCHANGED sent"}},
      {"hide again", [&] { EXPECT_FALSE(ShowWindow(w, SW_HIDE)); }, {}},
      {"show",
       [&] { EXPECT_FALSE(ShowWindow(w, SW_SHOW)); },
       {"w WM_SHOWWINDOW sent", "w WM_WINDOWPOSCHANGING sent", "w WM_WINDOWPOSCHANGED sent"}},
      {"show again",
       [&] { EXPECT_TRUE(ShowWindow(w, SW_SHOW)); },
       {"w WM_WINDOWPOSCHANGING sent", "w WM_WINDOWPOSCHANGED sent"}},
  };
  for (Case& c : cases) {
    // Drops what the case before left, so the comparison sees this action alone.
    trace.Clear();
    c.act();
    EXPECT_EQ(trace.Texts(), c.expected) << c.what;
  }
  RECT r;
  GetClientRect(w, &r);
  // The window has no frame, so its client area is the full 80 by 40 set by the first cases.
  EXPECT_EQ(r.right, 80);
  EXPECT_EQ(r.bottom, 40);
  // HWND_BOTTOM put w below other, and hiding and showing it left that order alone.
  EXPECT_EQ(Children(parent), (std::vector<HWND>{other, w}));
  DestroyWindow(parent);
}

TEST_F(PlaceTest, WhatTheWindowGetsAndMayChange) {
  HWND w = Make(WS_POPUP, 0, {0, 0, 10, 10}, [](HWND, UINT m, WPARAM, LPARAM l, LRESULT*) {
    if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(l)->cx = 50;  // no wider
    return false;
  });
  std::vector<WINDOWPOS> changed;
  std::vector<LPARAM> sizes, moves;
  // Caps the width while the change is still being proposed, and records what arrives once it is
  // made.
  zeptal::testing::Scripts()[w] = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT*) {
    if (m == WM_WINDOWPOSCHANGING) {
      // lParam points at the proposal itself, so writing to it alters what the window will get.
      auto* p = reinterpret_cast<WINDOWPOS*>(l);
      if (p->cx > 50) p->cx = 50;
    }
    // Stored by value, since the pointer is good only during the message.
    if (m == WM_WINDOWPOSCHANGED) changed.push_back(*reinterpret_cast<WINDOWPOS*>(l));
    if (m == WM_SIZE) sizes.push_back(l);
    if (m == WM_MOVE) moves.push_back(l);
    return false;
  };
  // Asks for a width of 90. The script cuts it to 50, and the later messages and the window
  // rectangle must agree on 50.
  SetWindowPos(w, 0, 7, 8, 90, 30, SWP_NOZORDER);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].hwnd, w);
  EXPECT_EQ(changed[0].x, 7);
  EXPECT_EQ(changed[0].cx, 50);
  // Both place and size really changed, so neither flag may be set in what the window is told.
  EXPECT_EQ(changed[0].flags & (SWP_NOMOVE | SWP_NOSIZE), 0);
  // WM_SIZE carries the client size, which equals the window size here because the popup has no
  // frame.
  EXPECT_EQ(sizes, (std::vector<LPARAM>{MAKELPARAM(50, 30)}));
  EXPECT_EQ(moves, (std::vector<LPARAM>{MAKELPARAM(7, 8)}));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 50);
  // A handle without a window is refused, and so is the desktop.
  EXPECT_FALSE(SetWindowPos(HWND(0x7777), 0, 0, 0, 1, 1, 0));
  EXPECT_FALSE(SetWindowPos(GetDesktopWindow(), 0, 0, 0, 1, 1, 0));
  DestroyWindow(w);
}

TEST_F(PlaceTest, ZOrderOfSiblingsBandsAndOwners) {
  HWND parent = Make(WS_POPUP, 0, {0, 0, 100, 100});
  HWND a = Make(WS_CHILD, parent, {0, 0, 1, 1});
  HWND b = Make(WS_CHILD, parent, {0, 0, 1, 1});
  HWND c = Make(WS_CHILD, parent, {0, 0, 1, 1});
  // With these flags the zeros passed for place and size are ignored and the calls change the
  // order alone.
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE;
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, keep);
  EXPECT_EQ(Children(parent), (std::vector<HWND>{c, a, b}));
  SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, keep);
  EXPECT_EQ(Children(parent), (std::vector<HWND>{a, b, c}));
  SetWindowPos(a, b, 0, 0, 0, 0, keep);  // just below b
  EXPECT_EQ(Children(parent), (std::vector<HWND>{b, a, c}));
  // SWP_NOZORDER wins over HWND_TOP: the call is made, but a stays where it was.
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, keep | SWP_NOZORDER);
  EXPECT_EQ(Children(parent), (std::vector<HWND>{b, a, c}));

  // Top-level windows: topmost ones stay above; an owner brings what it owns along.
  HWND owner = Make(WS_POPUP, 0, {0, 0, 1, 1});
  HWND owned = Make(WS_POPUP, owner, {0, 0, 1, 1});
  HWND pinned = Make(WS_POPUP, 0, {0, 0, 1, 1});
  SetWindowPos(pinned, HWND_TOPMOST, 0, 0, 0, 0, keep);
  HWND plain = Make(WS_POPUP, 0, {0, 0, 1, 1});
  // plain was made last, yet it comes second, because a new ordinary window goes on top of its own
  // band and stays below a topmost one.
  EXPECT_EQ(Children(GetDesktopWindow()), (std::vector<HWND>{pinned, plain, owned, owner, parent}));
  SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, keep);
  // Raising owner lifts owned with it and keeps it directly above its owner. Both pass plain but
  // stop below pinned.
  EXPECT_EQ(Children(GetDesktopWindow()), (std::vector<HWND>{pinned, owned, owner, plain, parent}));
  // Once it is no longer topmost, pinned is an ordinary window at the head of the others, so
  // raising parent next can put parent above it.
  SetWindowPos(pinned, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
  SetWindowPos(parent, HWND_TOP, 0, 0, 0, 0, keep);
  EXPECT_EQ(Children(GetDesktopWindow()), (std::vector<HWND>{parent, pinned, owned, owner, plain}));
  // owned is not in the list because its owner takes it along.
  for (HWND h : {parent, owner, pinned, plain}) DestroyWindow(h);
}

// Takes one window through maximise, restore, minimise and restore. The script collects the wParam
// of each WM_SIZE and, while refuse_open is set, answers WM_QUERYOPEN with FALSE.
TEST_F(PlaceTest, MinimiseMaximiseAndRestore) {
  std::vector<WPARAM> kinds;
  bool refuse_open = false;
  HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {30, 40, 330, 240},
                [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
                  if (m == WM_SIZE) kinds.push_back(wp);
                  if (m == WM_QUERYOPEN && refuse_open) {
                    *r = FALSE;
                    return true;
                  }
                  return false;
                });
  // Forgets the sizes reported during creation, so the list compared at the end starts with the
  // maximise.
  kinds.clear();
  RECT r;
  ShowWindow(w, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(w));
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, -4);  // the frame just off the screen
  // The screen is 640 wide and the frame 4, so the window runs from -4 to 644 and its client area
  // fills the 640 exactly.
  EXPECT_EQ(r.right, 644);
  GetClientRect(w, &r);
  EXPECT_EQ(r.right, 640);
  ShowWindow(w, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(w));
  GetWindowRect(w, &r);
  // Restoring brings back the rectangle the window had before it was maximised.
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.bottom, 240);
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(w));
  GetClientRect(w, &r);
  // A minimised window has no client width.
  EXPECT_EQ(r.right, 0);
  refuse_open = true;
  ShowWindow(w, SW_RESTORE);
  EXPECT_TRUE(IsIconic(w));  // WM_QUERYOPEN said no
  refuse_open = false;
  ShowWindow(w, SW_RESTORE);
  EXPECT_FALSE(IsIconic(w));
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 30);
  // Four entries for five calls: the restore that was refused must not report a size.
  EXPECT_EQ(kinds,
            (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_RESTORED, SIZE_MINIMIZED, SIZE_RESTORED}));
  DestroyWindow(w);
}

using GeometryTest = UserTest;

TEST_F(GeometryTest, RectanglesAndPointsAcrossTheTree) {
  // An overlapped window: thick frame 4, caption 20 sharing one line with the frame.
  HWND top = Make(WS_OVERLAPPEDWINDOW, 0, {10, 20, 210, 120});
  // The client area of top begins at 14,43 on the screen: 10 plus the frame of 4, and 20 plus 4
  // plus 19 for the caption less its shared line. The child at 5,6 in it therefore stands at
  // 19,49. The client size comes out as 200 - 8 = 192 by 100 - 8 - 19 = 73.
  HWND child = Make(WS_CHILD | WS_BORDER, top, {5, 6, 55, 36});
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
            (std::vector<int>{10, 20, 210, 120}));
  GetClientRect(top, &r);
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
            (std::vector<int>{0, 0, 192, 73}));
  GetWindowRect(child, &r);
  EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
            (std::vector<int>{19, 49, 69, 79}));
  GetClientRect(child, &r);
  // The border takes one pixel from every side of the 50 by 30 window.
  EXPECT_EQ((std::vector<int>{r.right, r.bottom}), (std::vector<int>{48, 28}));
  POINT p{0, 0};
  ClientToScreen(child, &p);
  // The child's client area starts inside its border, at 20,50 rather than 19,49.
  EXPECT_EQ((std::vector<int>{p.x, p.y}), (std::vector<int>{20, 50}));
  ScreenToClient(top, &p);
  EXPECT_EQ((std::vector<int>{p.x, p.y}), (std::vector<int>{6, 7}));
  POINT pts[2] = {{0, 0}, {10, -5}};
  // The points are changed in place, each shifted by 6,7, so 10,-5 becomes 16,2.
  MapWindowPoints(child, top, pts, 2);
  EXPECT_EQ((std::vector<int>{pts[0].x, pts[0].y, pts[1].x, pts[1].y}),
            (std::vector<int>{6, 7, 16, 2}));
  // Null as the target means the screen, and a count of 1 converts the first point alone.
  MapWindowPoints(top, 0, pts, 1);
  EXPECT_EQ((std::vector<int>{pts[0].x, pts[0].y}), (std::vector<int>{20, 50}));
  // Moving the parent carries the child along.
  MoveWindow(top, 0, 0, 200, 100, TRUE);
  GetWindowRect(child, &r);
  // top moved by -10,-20, and so did the child: from 19,49 to 9,29.
  EXPECT_EQ((std::vector<int>{r.left, r.top}), (std::vector<int>{9, 29}));
  // Filled with ones first, so that a 0 afterwards shows the call cleared the rectangle for an
  // unknown handle.
  RECT none{1, 1, 1, 1};
  GetWindowRect(HWND(0x7777), &none);
  EXPECT_EQ(none.right, 0);
  DestroyWindow(top);
}

// Sends WM_NCHITTEST directly with screen points, which works although neither window is shown.
TEST_F(GeometryTest, HitTestingTheFrame) {
  HWND w = Make(WS_OVERLAPPEDWINDOW, 0, {100, 100, 300, 200});
  HWND dlg = Make(WS_POPUP | WS_DLGFRAME, 0, {400, 100, 500, 200});
  struct Case {
    HWND hwnd;
    std::int16_t x, y, expect;
  };
  // w covers x 100 to 299 and y 100 to 199, since the right and bottom edges are outside: 299,199
  // is a corner, but x 300 is nowhere. Corners reach further along the edge than the frame is
  // thick, so 105,198 is still the bottom left. The frame of the dialog answers HTBORDER, as it
  // cannot be sized.
  const Case cases[] = {
      {w, 150, 150, HTCLIENT},    {w, 150, 110, HTCAPTION},     {w, 110, 110, HTSYSMENU},
      {w, 290, 110, HTMAXBUTTON}, {w, 272, 110, HTMINBUTTON},   {w, 101, 150, HTLEFT},
      {w, 298, 150, HTRIGHT},     {w, 150, 101, HTTOP},         {w, 150, 198, HTBOTTOM},
      {w, 101, 101, HTTOPLEFT},   {w, 299, 199, HTBOTTOMRIGHT}, {w, 105, 198, HTBOTTOMLEFT},
      {w, 99, 150, HTNOWHERE},    {w, 300, 150, HTNOWHERE},     {dlg, 401, 150, HTBORDER},
      {dlg, 450, 150, HTCLIENT},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(c.hwnd, WM_NCHITTEST, 0,
                          MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y))),
              c.expect)
        << c.x << "," << c.y;
  DestroyWindow(w);
  DestroyWindow(dlg);
}

// WindowFromPoint goes down to the deepest window that is visible and enabled, while
// ChildWindowFromPoint stops at the direct children.
TEST_F(GeometryTest, TheWindowUnderAPoint) {
  HWND back = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 200, 200});
  HWND front = Make(WS_POPUP | WS_VISIBLE, 0, {100, 100, 300, 300});
  // Made after back and front and as large as the screen, so it would win everywhere if hidden
  // windows were not passed over.
  HWND hidden = Make(WS_POPUP, 0, {0, 0, 640, 480});
  HWND kid = Make(WS_CHILD | WS_VISIBLE, back, {10, 10, 60, 60});
  HWND grandkid = Make(WS_CHILD | WS_VISIBLE, kid, {0, 0, 20, 20});
  HWND off = Make(WS_CHILD | WS_VISIBLE | WS_DISABLED, back, {70, 10, 90, 30});
  HWND unseen = Make(WS_CHILD, back, {10, 70, 40, 90});
  HWND spill = Make(WS_CHILD | WS_VISIBLE, kid, {40, 40, 90, 90});  // reaches past kid
  struct Case {
    std::int16_t x, y;
    HWND expect;
  };
  // front lies above back, so it wins at 150,150 where they overlap. spill covers 50 to 99 on the
  // screen but is cut off at 60, where kid ends: 55,55 finds it and 65,65 does not.
  const Case cases[] = {
      {150, 150, front},  {35, 35, kid},
      {15, 15, grandkid}, {5, 5, back},
      {80, 20, back},  // a disabled child
      {20, 80, back},  // hidden child
      {65, 65, back},  // the part of spill outside kid's client area
      {55, 55, spill},    {400, 400, GetDesktopWindow()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowFromPoint(POINT{c.x, c.y}), c.expect) << c.x << "," << c.y;
  // A point off the screen belongs to no window, not even the desktop.
  EXPECT_EQ(WindowFromPoint(POINT{-1, 5}), nullptr);

  // ChildWindowFromPoint: the immediate child, hidden or disabled alike.
  EXPECT_EQ(ChildWindowFromPoint(back, POINT{5, 5}), back);
  // The point is also over grandkid, but the search does not go below the direct children. back
  // sits at 0,0 without a frame, so its client points match those on the screen.
  EXPECT_EQ(ChildWindowFromPoint(back, POINT{15, 15}), kid);
  EXPECT_EQ(ChildWindowFromPoint(back, POINT{80, 20}), off);
  EXPECT_EQ(ChildWindowFromPoint(back, POINT{20, 80}), unseen);
  // Outside back the result is null, whereas a point inside it that meets no child gives back
  // itself.
  EXPECT_EQ(ChildWindowFromPoint(back, POINT{250, 20}), nullptr);
  DestroyWindow(back);
  DestroyWindow(front);
  DestroyWindow(hidden);
}

}  // namespace
