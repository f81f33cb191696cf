// What moving, sizing, showing, hiding, raising and destroying windows repaints: which
// windows get WM_PAINT, what their update regions hold, and what the screen shows, on both
// kinds of display.
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "message_trace.h"
#include "update_box.h"

namespace {

using zeptal::DisplayKind;
using zeptal::testing::Lines;
using zeptal::testing::MessageTrace;
using zeptal::testing::ScreenRow;
using zeptal::testing::Script;
using zeptal::testing::Text;
using zeptal::testing::UpdateBox;
using zeptal::testing::UserTest;

// A row of the screen as letters: R, G, B, Y (yellow), '-' for the desktop, '?' else.
std::string Row(std::int16_t y, std::int16_t from, std::int16_t to) {
  return ScreenRow(y, from, to, [](COLORREF c) {
    return c == RGB(255, 0, 0)                  ? 'R'
           : c == RGB(0, 255, 0)                ? 'G'
           : c == RGB(0, 0, 255)                ? 'B'
           : c == RGB(255, 255, 0)              ? 'Y'
           : c == GetSysColor(COLOR_BACKGROUND) ? '-'
                                                : '?';
  });
}

// A script that paints the window's client area in one colour and counts its paints.
Script Painter(COLORREF colour, int* paints) {
  return [colour, paints](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_PAINT) return false;
    if (paints) ++*paints;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{-1000, -1000, 1000, 1000};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    EndPaint(h, &ps);
    *r = 0;
    return true;
  };
}

class UncoverTest : public UserTest, public ::testing::WithParamInterface<DisplayKind> {
 protected:
  DisplayKind ScreenKind() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Displays, UncoverTest,
                         ::testing::Values(DisplayKind::kPalette8, DisplayKind::kTrueColor),
                         [](const ::testing::TestParamInfo<DisplayKind>& info) {
                           return info.param == DisplayKind::kPalette8 ? "Palette8" : "TrueColor";
                         });

// Three windows side by side on the desktop, a fourth over parts of the first two; each
// change of the fourth repaints the windows it uncovers, and only those.
TEST_P(UncoverTest, ChangesRepaintWhatTheyUncoverAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void(HWND top)> change;
    Lines painted;                             // in order
    std::map<std::string, std::string> boxes;  // update boxes before painting
  };
  // Top-level windows stand in z-order top, c, b, a; WM_PAINT goes top-down.
  const Case cases[] = {
      {"hide",
       [](HWND t) { ShowWindow(t, SW_HIDE); },
       {"b", "a"},
       {{"a", "30,0,40,20"}, {"b", "0,0,5,20"}, {"c", "0,0,0,0"}}},
      {"destroy", [](HWND t) { DestroyWindow(t); }, {"b", "a"}, {{"a", "30,0,40,20"}}},
      {"move away",
       [](HWND t) { MoveWindow(t, 200, 100, 15, 20, TRUE); },
       {"b", "a"},
       {{"a", "30,0,40,20"}, {"top", "0,0,0,0"}}},
      {"move without redraw",
       [](HWND t) { SetWindowPos(t, 0, 200, 100, 15, 20, SWP_NOZORDER | SWP_NOREDRAW); },
       {},
       {{"a", "0,0,0,0"}}},
      {"lower to the bottom",
       [](HWND t) { SetWindowPos(t, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
       {"b", "a"},
       {{"a", "30,0,40,20"}, {"top", "0,0,0,0"}}},
      {"raise a over it",
       [](HWND) {
         SetWindowPos(GetWindow(GetTopWindow(0), GW_HWNDLAST), HWND_TOP, 0, 0, 0, 0,
                      SWP_NOMOVE | SWP_NOSIZE);
       },
       {"a"},
       {{"a", "30,0,40,20"}, {"top", "0,0,0,0"}}},
      {"shrink",
       [](HWND t) { SetWindowPos(t, 0, 0, 0, 12, 20, SWP_NOZORDER | SWP_NOMOVE); },
       {"b"},
       {{"a", "0,0,0,0"}, {"b", "2,0,5,20"}, {"top", "0,0,0,0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<HWND, std::string> names;
    Lines order;
    auto make = [&](const char* name, RECT r) {
      HWND h = Make(WS_POPUP | WS_VISIBLE, 0, r, [&, name](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_PAINT) order.push_back(name);
        return false;
      });
      names[h] = name;
      return h;
    };
    HWND a = make("a", {0, 0, 40, 40});
    HWND b = make("b", {40, 0, 80, 40});
    HWND cc = make("c", {80, 0, 120, 40});
    HWND top = make("top", {30, 0, 45, 20});
    zeptal::RunUntilIdle();
    order.clear();
    c.change(top);
    for (const auto& [name, box] : c.boxes) {
      HWND h = name == "a" ? a : name == "b" ? b : name == "c" ? cc : top;
      EXPECT_EQ(UpdateBox(h), box) << name;
    }
    zeptal::RunUntilIdle();
    EXPECT_EQ(order, c.painted);
    for (HWND h : {a, b, cc, top})
      if (IsWindow(h)) DestroyWindow(h);
  }
}

TEST_P(UncoverTest, ShowingPaintsTheWindowFrameFirstAndHidingShowsTheDesktopAtOnce) {
  MessageTrace trace;
  trace.WatchPainting();
  trace.Ignore(WM_WINDOWPOSCHANGING);
  trace.Ignore(WM_WINDOWPOSCHANGED);
  trace.Ignore(WM_SHOWWINDOW);
  trace.Ignore(WM_GETTEXT);
  trace.Ignore(WM_NCACTIVATE);
  HWND w = Make(WS_POPUP | WS_BORDER, 0, {10, 10, 30, 20}, Painter(RGB(255, 0, 0), nullptr));
  trace.Name(w, "w");
  trace.Clear();
  ShowWindow(w, SW_SHOWNA);
  EXPECT_EQ(UpdateBox(w), "0,0,18,8");
  zeptal::RunUntilIdle();
  EXPECT_EQ(trace.Take(),
            (Lines{"w WM_PAINT posted", "w WM_NCPAINT sent", "w WM_ERASEBKGND sent"}));
  EXPECT_EQ(Row(15, 8, 32), "--?RRRRRRRRRRRRRRRRRR?--");
  ShowWindow(w, SW_HIDE);
  EXPECT_EQ(Row(15, 8, 32), "------------------------");  // no task had to run
  EXPECT_TRUE(trace.Take().empty());
  DestroyWindow(w);
}

TEST_P(UncoverTest, MovingCopiesWhatShowedAndInvalidatesOnlyWhatWasCovered) {
  int moving_paints = 0, cover_paints = 0;
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 20, 10}, Painter(RGB(0, 0, 255), &moving_paints));
  HWND cover =
      Make(WS_POPUP | WS_VISIBLE, 0, {15, 0, 30, 10}, Painter(RGB(255, 255, 0), &cover_paints));
  zeptal::RunUntilIdle();
  EXPECT_EQ(Row(5, 0, 32), "BBBBBBBBBBBBBBBYYYYYYYYYYYYYYY--");
  // The moving window draws a mark that no paint makes again: it must come along as copied.
  HDC dc = GetDC(w);
  SetPixel(dc, 1, 5, RGB(0, 255, 0));
  ReleaseDC(w, dc);
  moving_paints = cover_paints = 0;
  MoveWindow(w, 4, 0, 20, 10, TRUE);
  // Client x 11..16 lay under the cover before and still does from 11 on; only what was covered
  // and now shows (none here) or was never shown needs painting.
  EXPECT_EQ(UpdateBox(w), "0,0,0,0");
  EXPECT_EQ(Row(5, 0, 32), "----BGBBBBBBBBBYYYYYYYYYYYYYYY--");
  // Out from under the cover: the part it hid is invalidated, the rest is copied.
  SetWindowPos(cover, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(UpdateBox(w), "11,0,20,10");
  zeptal::RunUntilIdle();
  EXPECT_EQ(moving_paints, 1);
  EXPECT_EQ(cover_paints, 0);
  EXPECT_EQ(Row(5, 0, 32), "----BGBBBBBBBBBBBBBBBBBBYYYYYY--");
  // SWP_NOCOPYBITS: all of it is painted again, the mark goes.
  SetWindowPos(w, 0, 2, 0, 20, 10, SWP_NOZORDER | SWP_NOCOPYBITS);
  EXPECT_EQ(UpdateBox(w), "0,0,20,10");
  zeptal::RunUntilIdle();
  // What it left shows the cover under it, which paints that.
  EXPECT_EQ(Row(5, 0, 32), "--BBBBBBBBBBBBBBBBBBBBYYYYYYYY--");
  DestroyWindow(w);
  DestroyWindow(cover);
}

TEST_P(UncoverTest, SizingRepaintsTheNewPartOrAllWithTheRedrawStyles) {
  WNDCLASS wc{};
  wc.lpfnWndProc = zeptal::testing::ScriptedProc;
  wc.lpszClassName = "HRedraw";
  wc.style = CS_HREDRAW;
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND plain = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 20, 10});
  HWND redraw = CreateWindow("HRedraw", "", WS_POPUP | WS_VISIBLE, 0, 20, 20, 10, 0, 0, 0, nullptr);
  zeptal::RunUntilIdle();
  for (HWND h : {plain, redraw}) SetWindowPos(h, 0, 0, 0, 30, 15, SWP_NOZORDER | SWP_NOMOVE);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(plain, rgn, FALSE), COMPLEXREGION);  // the new strips only
  EXPECT_FALSE(PtInRegion(rgn, 5, 5));
  EXPECT_TRUE(PtInRegion(rgn, 25, 5));
  EXPECT_TRUE(PtInRegion(rgn, 5, 12));
  EXPECT_EQ(UpdateBox(redraw), "0,0,30,15");
  // Only the height changes: CS_HREDRAW keeps what it had.
  zeptal::RunUntilIdle();
  SetWindowPos(redraw, 0, 0, 0, 30, 20, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_EQ(UpdateBox(redraw), "0,15,30,20");
  DeleteObject(rgn);
  DestroyWindow(plain);
  DestroyWindow(redraw);
}

TEST_P(UncoverTest, ChildrenAndSiblingsClipTheirParentsPaintingAsTheirStylesAsk) {
  int parent_paints = 0, child_paints = 0;
  HWND parent = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, {0, 0, 30, 10},
                     Painter(RGB(255, 0, 0), &parent_paints));
  HWND child =
      Make(WS_CHILD | WS_VISIBLE, parent, {10, 0, 20, 10}, Painter(RGB(0, 0, 255), &child_paints));
  zeptal::RunUntilIdle();
  EXPECT_EQ(Row(5, 0, 32), "RRRRRRRRRRBBBBBBBBBBRRRRRRRRRR--");
  parent_paints = child_paints = 0;
  // The parent paints around its child, which keeps its pixels and its peace.
  InvalidateRect(parent, nullptr, TRUE);
  zeptal::RunUntilIdle();
  EXPECT_EQ(parent_paints, 1);
  EXPECT_EQ(child_paints, 0);
  EXPECT_EQ(Row(5, 0, 32), "RRRRRRRRRRBBBBBBBBBBRRRRRRRRRR--");
  // Without WS_CLIPCHILDREN the parent paints over it, and the child paints after it.
  SetWindowLong(parent, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE));
  InvalidateRect(parent, nullptr, TRUE);
  zeptal::RunUntilIdle();
  EXPECT_EQ(parent_paints, 2);
  EXPECT_EQ(child_paints, 1);
  EXPECT_EQ(Row(5, 0, 32), "RRRRRRRRRRBBBBBBBBBBRRRRRRRRRR--");
  // A sibling with WS_CLIPSIBLINGS stays out of the way of the one above it.
  int over_paints = 0;
  HWND over =
      Make(WS_CHILD | WS_VISIBLE, parent, {15, 0, 25, 10}, Painter(RGB(0, 255, 0), &over_paints));
  SetWindowPos(over, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  zeptal::RunUntilIdle();
  EXPECT_EQ(Row(5, 0, 32), "RRRRRRRRRRBBBBBGGGGGGGGGGRRRRR--");
  SetWindowLong(child, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS));
  over_paints = 0;
  RedrawWindow(child, nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(over_paints, 0);
  EXPECT_EQ(Row(5, 0, 32), "RRRRRRRRRRBBBBBGGGGGGGGGGRRRRR--");
  // Hiding the one above uncovers the one below, which paints only that part.
  ShowWindow(over, SW_HIDE);
  EXPECT_EQ(UpdateBox(child), "5,0,10,10");
  zeptal::RunUntilIdle();
  EXPECT_EQ(Row(5, 0, 32), "RRRRRRRRRRBBBBBBBBBBRRRRRRRRRR--");
  DestroyWindow(parent);
}

TEST_P(UncoverTest, AnotherTasksWindowRepaintsInItsOwnTask) {
  HWND theirs = 0;
  int paints = 0;
  HTASK task = zeptal::StartTask("OTHER", [&] {
    theirs = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 20, 10}, Painter(RGB(0, 255, 0), &paints));
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    return 0;
  });
  ASSERT_TRUE(task);
  zeptal::RunUntilIdle();
  EXPECT_EQ(paints, 1);
  HWND mine = Make(WS_POPUP | WS_VISIBLE, 0, {5, 0, 15, 10}, Painter(RGB(255, 0, 0), nullptr));
  zeptal::RunUntilIdle();
  EXPECT_EQ(Row(5, 0, 22), "GGGGGRRRRRRRRRRGGGGG--");
  DestroyWindow(mine);
  zeptal::RunUntilIdle();
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(Row(5, 0, 22), "GGGGGGGGGGGGGGGGGGGG--");
  PostMessage(theirs, WM_QUIT, 0, 0);
  zeptal::RunUntilIdle();
  EXPECT_FALSE(IsTask(task));
}

}  // namespace

namespace {

using PaletteMessagesTest = UncoverTest;

INSTANTIATE_TEST_SUITE_P(Displays, PaletteMessagesTest,
                         ::testing::Values(DisplayKind::kPalette8, DisplayKind::kTrueColor),
                         [](const ::testing::TestParamInfo<DisplayKind>& info) {
                           return info.param == DisplayKind::kPalette8 ? "Palette8" : "TrueColor";
                         });

TEST_P(PaletteMessagesTest, RealisingOnTheScreenTellsEveryTopLevelWindow) {
  HWND a = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 10, 10});
  HWND b = Make(WS_POPUP, 0, {20, 0, 30, 10});  // hidden ones hear it too
  HWND child = Make(WS_CHILD | WS_VISIBLE, a, {0, 0, 5, 5});
  zeptal::RunUntilIdle();
  MessageTrace trace;
  trace.Name(a, "a");
  trace.Name(b, "b");
  trace.Name(child, "child");
  std::vector<WPARAM> realisers;
  zeptal::testing::Scripts()[b] = [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m == WM_PALETTECHANGED) realisers.push_back(wp);
    return false;
  };
  LOGPALETTE log{0x300, 1, {{10, 200, 30, 0}}};
  HPALETTE palette = CreatePalette(&log);
  HDC dc = GetDC(child);
  SelectPalette(dc, palette, FALSE);
  UINT changed = RealizePalette(dc);
  bool palette_display = GetParam() == DisplayKind::kPalette8;
  EXPECT_EQ(changed, palette_display ? 1u : 0u);
  if (palette_display) {
    EXPECT_EQ(trace.Take(), (Lines{"b WM_PALETTEISCHANGING sent", "a WM_PALETTEISCHANGING sent",
                                   "b WM_PALETTECHANGED sent", "a WM_PALETTECHANGED sent"}));
    EXPECT_EQ(realisers, (std::vector<WPARAM>{child.Value()}));
  } else {
    EXPECT_TRUE(trace.Take().empty());
  }
  // Realised already: nothing changes and nobody is told. Nor for a memory context.
  EXPECT_EQ(RealizePalette(dc), 0u);
  HDC mem = CreateCompatibleDC(dc);
  HPALETTE other = CreatePalette(&log);
  SelectPalette(mem, other, FALSE);
  RealizePalette(mem);
  EXPECT_TRUE(trace.Take().empty());
  SelectPalette(dc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
  ReleaseDC(child, dc);
  DeleteDC(mem);
  DeleteObject(palette);
  DeleteObject(other);
  DestroyWindow(a);
  DestroyWindow(b);
}

}  // namespace

namespace {

// Two applications on a palette display whose windows each realise their palette when the
// window is activated and when another window changed the system palette, as applications
// do. Only the active one takes entries; the other is mapped into what the system shows, so
// the exchange ends instead of each taking the entries back from the other without end.
class ForegroundPaletteTest : public UserTest {
 protected:
  DisplayKind ScreenKind() const override { return DisplayKind::kPalette8; }

  struct App {
    HPALETTE palette = 0;
    HWND window = 0;
    int realisations = 0;
  };

  static HPALETTE MakePalette(BYTE green, BYTE blue) {
    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + 235 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
    log->palVersion = 0x300;
    log->palNumEntries = 236;
    for (int j = 0; j < 236; ++j)
      log->palPalEntry[j] = PALETTEENTRY{static_cast<BYTE>(j), green, blue, 0};
    return CreatePalette(log);
  }

  // Realises the application's palette in its window; more than a handful of realisations
  // means the two are taking the entries from each other.
  static Script Realiser(App* app) {
    return [app](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
      if (m != WM_QUERYNEWPALETTE && !(m == WM_PALETTECHANGED && HWND(wp) != h)) return false;
      if (++app->realisations > 20) return false;
      HDC dc = GetDC(h);
      HPALETTE old = SelectPalette(dc, app->palette, FALSE);
      const UINT changed = RealizePalette(dc);
      SelectPalette(dc, old, TRUE);
      ReleaseDC(h, dc);
      if (changed) InvalidateRect(h, nullptr, TRUE);
      *r = changed;
      return true;
    };
  }

  // The colour the window shows for entry j of its palette.
  static COLORREF Shown(const App& app, WORD j) {
    HDC dc = GetDC(app.window);
    HPALETTE old = SelectPalette(dc, app.palette, TRUE);
    SetPixel(dc, 0, 0, PALETTEINDEX(j));
    const COLORREF c = GetPixel(dc, 0, 0);
    SelectPalette(dc, old, TRUE);
    ReleaseDC(app.window, dc);
    return c;
  }

  // How many of the palette's colours the window shows exactly.
  static int Exact(const App& app, BYTE green, BYTE blue) {
    int n = 0;
    for (WORD j = 0; j < 236; ++j) n += Shown(app, j) == RGB(j, green, blue);
    return n;
  }
};

TEST_F(ForegroundPaletteTest, OnlyTheActiveApplicationTakesEntries) {
  App theirs, mine;
  theirs.palette = MakePalette(7, 11);
  mine.palette = MakePalette(200, 99);
  HTASK task = zeptal::StartTask("OTHER", [&] {
    theirs.window = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 20, 10}, Realiser(&theirs));
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    return 0;
  });
  ASSERT_TRUE(task);
  zeptal::RunUntilIdle();
  ASSERT_EQ(GetActiveWindow(), theirs.window);
  EXPECT_EQ(Exact(theirs, 7, 11), 236);

  // Mine comes up active: it takes the entries; theirs, told, maps into what is left.
  mine.window = Make(WS_POPUP | WS_VISIBLE, 0, {30, 0, 50, 10}, Realiser(&mine));
  zeptal::RunUntilIdle();
  ASSERT_EQ(GetActiveWindow(), mine.window);
  EXPECT_LE(theirs.realisations + mine.realisations, 4);
  EXPECT_EQ(Exact(mine, 200, 99), 236);
  EXPECT_EQ(Exact(theirs, 7, 11), 0);

  // Theirs activated again takes the entries back, and mine is mapped in turn.
  mine.realisations = theirs.realisations = 0;
  SetActiveWindow(theirs.window);
  zeptal::RunUntilIdle();
  ASSERT_EQ(GetActiveWindow(), theirs.window);
  EXPECT_LE(theirs.realisations + mine.realisations, 4);
  EXPECT_EQ(Exact(theirs, 7, 11), 236);
  EXPECT_EQ(Exact(mine, 200, 99), 0);

  DestroyWindow(mine.window);
  PostMessage(theirs.window, WM_QUIT, 0, 0);
  zeptal::RunUntilIdle();
  EXPECT_FALSE(IsTask(task));
  DeleteObject(theirs.palette);
  DeleteObject(mine.palette);
}

}  // namespace
