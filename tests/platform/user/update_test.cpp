// Update regions, WM_PAINT and painting through BeginPaint.
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>

#include <algorithm>
#include <string>

#include "message_trace.h"
#include "update_box.h"

namespace {

using zeptal::testing::Lines;
using zeptal::testing::MessageTrace;
using zeptal::testing::ScreenRow;
using zeptal::testing::Script;
using zeptal::testing::Text;
using zeptal::testing::UpdateBox;
using zeptal::testing::UserTest;

// One row of the screen as letters: R, G, B, W (white), K (black), '.' for anything else.
std::string Row(std::int16_t y, std::int16_t from, std::int16_t to) {
  // The range is half open, so Row(5, 0, 14) gives 14 letters. A colour must match exactly, and
  // the desktop's own colour comes out as '.' unless it equals one of the five named here.
  return ScreenRow(y, from, to, [](COLORREF c) {
    return c == RGB(255, 0, 0)       ? 'R'
           : c == RGB(0, 255, 0)     ? 'G'
           : c == RGB(0, 0, 255)     ? 'B'
           : c == RGB(255, 255, 255) ? 'W'
           : c == RGB(0, 0, 0)       ? 'K'
                                     : '.';
  });
}

// Draws through the screen's context, not through a window's, so no window becomes due for
// painting. Tests use it to lay down a known colour, against which anything painted later stands
// out.
void FillScreen(COLORREF colour) {
  HDC screen = GetDC(0);
  HBRUSH brush = CreateSolidBrush(colour);
  RECT all{0, 0, 640, 480};
  FillRect(screen, &all, brush);
  DeleteObject(brush);
  ReleaseDC(0, screen);
}

class UpdateTest : public UserTest {};

TEST_F(UpdateTest, InvalidatingAndValidatingShapeTheUpdateRegion) {
  HWND w = Make(WS_POPUP | WS_VISIBLE | WS_BORDER, 0, {10, 10, 52, 42});  // client 40 x 30
  // A window created visible may already have something to paint, so the region is emptied before
  // the counting starts.
  ValidateRect(w, nullptr);
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
  EXPECT_EQ(UpdateBox(w), "0,0,0,0");

  RECT a{2, 2, 6, 6}, b{20, 10, 30, 20};
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, FALSE);
  EXPECT_TRUE(GetUpdateRect(w, nullptr, FALSE));
  // The box spans both rectangles, from the left and top of a to the right and bottom of b. It
  // can't show the gap between them, which is why the region itself is asked for next.
  EXPECT_EQ(UpdateBox(w), "2,2,30,20");
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(w, rgn, FALSE), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(rgn, 3, 3));
  EXPECT_FALSE(PtInRegion(rgn, 10, 10));  // between the two
  // Right and bottom edges are exclusive, so (29, 19) is the last pixel inside b.
  EXPECT_TRUE(PtInRegion(rgn, 29, 19));

  ValidateRect(w, &a);
  EXPECT_EQ(UpdateBox(w), "20,10,30,20");
  // Only the client area counts: what lies outside is cut off.
  RECT beyond{35, 25, 100, 100};
  // The rectangle is cut to 35,25,40,30 by the 40 x 30 client area. Joined with b, still invalid
  // at 20,10,30,20, that makes the box 20,10,40,30.
  InvalidateRect(w, &beyond, FALSE);
  EXPECT_EQ(UpdateBox(w), "20,10,40,30");
  // A region, in client coordinates.
  HRGN corner = CreateRectRgn(0, 0, 1, 1);
  // A single pixel at the origin is enough to stretch the box to the whole client area. Validating
  // the same region takes it out again and the box falls back to what it was.
  InvalidateRgn(w, corner, FALSE);
  EXPECT_EQ(UpdateBox(w), "0,0,40,30");
  ValidateRgn(w, corner);
  EXPECT_EQ(UpdateBox(w), "20,10,40,30");
  InvalidateRect(w, nullptr, FALSE);
  EXPECT_EQ(UpdateBox(w), "0,0,40,30");
  ValidateRect(w, nullptr);
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));

  // Bad handles give the failure value and change nothing.
  EXPECT_EQ(GetUpdateRgn(HWND(0x1234), rgn, FALSE), ERROR);
  EXPECT_EQ(GetUpdateRgn(w, HRGN(0x1234), FALSE), ERROR);
  EXPECT_FALSE(RedrawWindow(HWND(0x1234), nullptr, 0, RDW_INVALIDATE));
  EXPECT_FALSE(RedrawWindow(w, nullptr, HRGN(0x1234), RDW_INVALIDATE));
  // The region was empty before the failing calls, so finding it still empty shows that
  // RDW_INVALIDATE took no effect in either RedrawWindow call, even where the window was good and
  // only the region handle was bad.
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
  EXPECT_EQ(BeginPaint(w, nullptr), nullptr);
  DeleteObject(rgn);
  DeleteObject(corner);
  DestroyWindow(w);
  // Both regions made here are deleted and the window is gone, so a count other than zero would
  // mean that keeping an update region had left a region object behind.
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_REGION), 0u);
}

TEST_F(UpdateTest, HiddenWindowsCollectNothing) {
  HWND w = Make(WS_POPUP, 0, {0, 0, 20, 20});
  // The window lacks WS_VISIBLE, so the request leaves no region behind, although it names the
  // whole client area.
  InvalidateRect(w, nullptr, TRUE);
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
  DestroyWindow(w);
}

TEST_F(UpdateTest, WMPaintComesAfterPostedMessagesAndInputAndStaysUntilPainted) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 20, 20});
  HWND other = Make(WS_POPUP | WS_VISIBLE, 0, {30, 0, 40, 10});
  // Lets both windows finish their first paints. Otherwise the other window could bring a WM_PAINT
  // of its own and upset the order checked below.
  zeptal::RunUntilIdle();

  // Keyboard input goes to the window with the focus, so this makes w the one that gets the key.
  // The three sources are then filled in the reverse of the order in which they must come out:
  // paint, key, posted message.
  SetFocus(w);
  InvalidateRect(w, nullptr, FALSE);
  zeptal::InjectKey('A', TRUE);
  PostMessage(w, WM_USER, 0, 0);
  MSG msg;
  // Takes one message from the queue and leaves it in the shared msg, so msg.hwnd after a call
  // belongs to the message just returned. PM_NOYIELD keeps other tasks from running in between.
  auto next = [&] {
    EXPECT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
    return msg.message;
  };
  // Posted messages, then input, then WM_PAINT.
  EXPECT_EQ(next(), WM_USER);
  EXPECT_EQ(next(), WM_KEYDOWN);
  EXPECT_EQ(next(), WM_PAINT);
  EXPECT_EQ(msg.hwnd, w);
  EXPECT_EQ(next(), WM_PAINT);  // PM_REMOVE does not take it away
  // The filters: a range without WM_PAINT, another window.
  EXPECT_TRUE(PeekMessage(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE | PM_NOYIELD));
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER, WM_USER, PM_NOREMOVE | PM_NOYIELD));
  EXPECT_FALSE(PeekMessage(&msg, other, 0, 0, PM_NOREMOVE | PM_NOYIELD));
  // WM_PAINT is made from the update region and is not stored in the queue, so emptying the region
  // is what ends it. The posted message and the key are already taken, which leaves nothing to
  // find.
  ValidateRect(w, nullptr);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
  DestroyWindow(other);
  DestroyWindow(w);
}

TEST_F(UpdateTest, WMPaintComesBeforeADueTimer) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 20, 20});
  zeptal::RunUntilIdle();
  MessageTrace trace;
  trace.WatchPainting();
  trace.Name(w, "w");
  zeptal::testing::Scripts()[w] = [&](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
    if (m != WM_TIMER) return false;
    // Each timer is killed at its first tick, so the trace holds one WM_TIMER for each of the two.
    // Only timer 1 starts another, which keeps the exchange finite.
    KillTimer(h, static_cast<UINT>(wp));
    // While the first timer is handled, a second comes due at once and the window needs
    // painting: the paint goes first.
    if (wp == 1) {
      SetTimer(h, 2, 0, nullptr);
      InvalidateRect(h, nullptr, FALSE);
    }
    *r = 0;
    return true;
  };
  SetTimer(w, 1, 10, nullptr);
  // Timer 1 is due at 10, within the 20 advanced. The trace is read straight afterwards, so the
  // timers and the paint between them must all have been handled during this call.
  zeptal::AdvanceClock(20);
  EXPECT_EQ(trace.Take(), (Lines{"w WM_TIMER posted", "w WM_PAINT posted", "w WM_TIMER posted"}));
  DestroyWindow(w);
}

TEST_F(UpdateTest, BeginPaintErasesAndClipsToTheUpdateRegion) {
  // A window with a frame, whose procedure erases only when told to.
  bool erase_ok = true;
  // The border takes one pixel on each side, which leaves a client area of 20 x 10 whose origin is
  // at screen (1, 1). The flag is captured by reference, so the test can change the procedure's
  // answer later on.
  HWND w = Make(WS_POPUP | WS_VISIBLE | WS_BORDER, 0, {0, 0, 22, 12},
                [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
                  if (m != WM_ERASEBKGND) return false;
                  // A result of 0 says the background was not erased. Returning true marks the
                  // message as handled, so default processing doesn't erase it instead.
                  if (!erase_ok) {
                    *r = 0;
                    return true;
                  }
                  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
                  // Far larger than the window, so that the context's clipping and not this
                  // rectangle decides which pixels change.
                  RECT all{-50, -50, 100, 100};
                  FillRect(HDC(wp), &all, green);
                  DeleteObject(green);
                  *r = 1;
                  return true;
                });
  zeptal::RunUntilIdle();
  // Done after the first paints have run, so that from here on any pixel that isn't black was
  // drawn by the steps below.
  FillScreen(RGB(0, 0, 0));
  MessageTrace trace;
  trace.WatchPainting();
  trace.Name(w, "w");
  RECT part{4, 0, 8, 10};  // client x 4..8 = screen x 5..9
  InvalidateRect(w, &part, TRUE);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(ps.hdc, dc);
  EXPECT_EQ(Text(ps.rcPaint), "4,0,8,10");
  EXPECT_FALSE(ps.fErase);                         // erased by the window
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));  // validated
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT all{-50, -50, 100, 100};
  // The fill asks for much more than the update region holds. In row 5 only screen x 5 to 8 may
  // turn red, which gives five K, four R and fifteen K; the green of the erase lies under the red.
  FillRect(dc, &all, red);
  EndPaint(w, &ps);
  EXPECT_EQ(trace.Take(), (Lines{"w WM_ERASEBKGND sent"}));
  EXPECT_EQ(Row(5, 0, 24), "KKKKKRRRRKKKKKKKKKKKKKKK");

  // Not erased: the window is told; no erase asked: none sent.
  erase_ok = false;
  InvalidateRect(w, &part, TRUE);
  // The procedure answers 0 this time, so fErase stays set and the painter has to erase. That
  // unfinished erase is not carried over: the next round, invalidated with FALSE, reports fErase
  // clear and sends no message, so one WM_ERASEBKGND covers both rounds.
  BeginPaint(w, &ps);
  EXPECT_TRUE(ps.fErase);
  EndPaint(w, &ps);
  InvalidateRect(w, &part, FALSE);
  BeginPaint(w, &ps);
  EXPECT_FALSE(ps.fErase);
  EndPaint(w, &ps);
  EXPECT_EQ(trace.Take(), (Lines{"w WM_ERASEBKGND sent"}));

  // The frame: WM_NCPAINT with 1 for the whole frame, before the erase.
  RedrawWindow(w, nullptr, 0, RDW_INVALIDATE | RDW_FRAME);
  BeginPaint(w, &ps);
  EXPECT_EQ(Text(ps.rcPaint), "0,0,20,10");
  EndPaint(w, &ps);
  // A single entry, because RDW_FRAME was given without RDW_ERASE: the frame is asked for, the
  // background is not.
  ASSERT_EQ(trace.Entries().size(), 1u);
  EXPECT_EQ(trace.Entries()[0].text, "w WM_NCPAINT sent");
  EXPECT_EQ(trace.Entries()[0].wParam, 1u);
  trace.Clear();
  // Internal paint: WM_PAINT with nothing to paint, the context draws nowhere.
  RedrawWindow(w, nullptr, 0, RDW_INTERNALPAINT);
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD));
  EXPECT_EQ(msg.message, WM_PAINT);
  // The update region is empty, so the context clips everything away and the red fill below
  // changes no pixel. BeginPaint also uses up the internal request, which is why no WM_PAINT is
  // found afterwards.
  dc = BeginPaint(w, &ps);
  FillRect(dc, &all, red);
  EndPaint(w, &ps);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD));
  EXPECT_EQ(Row(5, 0, 24), "KKKKKRRRRKKKKKKKKKKKKKKK");
  DeleteObject(red);
  // The contexts from BeginPaint are given back by EndPaint, so none may be left, not even the one
  // from the internal paint.
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), 0u);
  DestroyWindow(w);
}

TEST_F(UpdateTest, NcPaintGetsTheFramePartOnTheScreen) {
  HWND w = Make(WS_POPUP | WS_VISIBLE | WS_BORDER, 0, {100, 50, 122, 62});
  zeptal::RunUntilIdle();
  RECT left_edge{-1, 2, 0, 4};  // client coordinates: the left border, rows 2..3
  // The rectangle lies wholly outside the client area, so it matters only because RDW_FRAME
  // extends the request to the border.
  RedrawWindow(w, &left_edge, 0, RDW_INVALIDATE | RDW_FRAME);
  bool seen = false;
  zeptal::testing::Scripts()[w] = [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m != WM_NCPAINT) return false;
    seen = true;
    // The value 1 stands for the whole frame. With only part of it due, wParam carries a region
    // handle, in screen coordinates: the client origin is at (101, 51), so -1,2,0,4 becomes
    // 100,53,101,55.
    EXPECT_NE(wp, 1u);
    RECT box;
    EXPECT_EQ(GetRgnBox(HRGN(wp), &box), SIMPLEREGION);
    EXPECT_EQ(Text(box), "100,53,101,55");
    return false;
  };
  UpdateWindow(w);
  // The checks inside the script run only if the message arrives, so without this the test would
  // pass when no WM_NCPAINT was sent.
  EXPECT_TRUE(seen);
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
  DestroyWindow(w);
}

TEST_F(UpdateTest, UpdateWindowPaintsParentsBeforeChildrenAsTheChildRulesSay) {
  HWND clip = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, {0, 0, 100, 100});
  HWND a = Make(WS_CHILD | WS_VISIBLE, clip, {0, 0, 50, 50});
  HWND plain = Make(WS_POPUP | WS_VISIBLE, 0, {200, 0, 300, 100});
  HWND b = Make(WS_CHILD | WS_VISIBLE, plain, {0, 0, 50, 50});
  HWND b1 = Make(WS_CHILD | WS_VISIBLE, b, {60, 0, 70, 10});  // outside b: never reached
  zeptal::RunUntilIdle();
  MessageTrace trace;
  trace.WatchPainting();
  trace.Name(clip, "clip");
  trace.Name(a, "a");
  trace.Name(plain, "plain");
  trace.Name(b, "b");
  // WS_CLIPCHILDREN keeps children out unless RDW_ALLCHILDREN brings them in.
  InvalidateRect(clip, nullptr, TRUE);
  EXPECT_FALSE(GetUpdateRect(a, nullptr, FALSE));
  RedrawWindow(clip, nullptr, 0, RDW_INVALIDATE | RDW_ALLCHILDREN);
  EXPECT_TRUE(GetUpdateRect(a, nullptr, FALSE));
  // Without it, children are part of the parent's painting, frames too.
  InvalidateRect(plain, nullptr, FALSE);
  EXPECT_EQ(UpdateBox(b), "0,0,50,50");
  EXPECT_FALSE(GetUpdateRect(b1, nullptr, FALSE));
  // Lies in plain but clear of b, which covers 0 to 50 both ways. Validating a parent reaches a
  // child only where the rectangle meets it.
  RECT far_corner{90, 90, 100, 100};
  RedrawWindow(plain, &far_corner, 0, RDW_VALIDATE);  // takes nothing from b
  EXPECT_EQ(UpdateBox(b), "0,0,50,50");
  // RDW_NOCHILDREN limits the validation to plain itself, so b keeps its region although the whole
  // of its parent is validated.
  RedrawWindow(plain, nullptr, 0, RDW_VALIDATE | RDW_NOCHILDREN);
  EXPECT_FALSE(GetUpdateRect(plain, nullptr, FALSE));
  EXPECT_TRUE(GetUpdateRect(b, nullptr, FALSE));
  InvalidateRect(plain, nullptr, FALSE);
  trace.Clear();
  // Of the four windows only clip was invalidated with the erase flag, so only clip gets
  // WM_ERASEBKGND. The later RedrawWindow without RDW_ERASE brought in a and did not take that
  // flag back. The paints are sent and not posted because UpdateWindow doesn't wait for the queue.
  UpdateWindow(clip);
  UpdateWindow(plain);
  // Children reached through their parent draw their frames again too.
  EXPECT_EQ(trace.Take(), (Lines{"clip WM_ERASEBKGND sent", "clip WM_PAINT sent",
                                 "a WM_NCPAINT sent", "a WM_PAINT sent", "plain WM_PAINT sent",
                                 "b WM_NCPAINT sent", "b WM_PAINT sent"}));
  UpdateWindow(plain);  // nothing left
  EXPECT_TRUE(trace.Take().empty());
  DestroyWindow(clip);
  DestroyWindow(plain);
}

TEST_F(UpdateTest, AProcedureThatIgnoresWMPaintDoesNotGetItForEver) {
  int paints = 0;
  HWND w =
      Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 10, 10}, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_PAINT) return false;
        // Claims the message without calling BeginPaint, so the procedure itself validates
        // nothing. Unless the region is dropped once the message has been handled, RunUntilIdle
        // would find the window due for painting again and again.
        ++paints;
        *r = 0;
        return true;
      });
  InvalidateRect(w, nullptr, TRUE);
  zeptal::RunUntilIdle();
  EXPECT_EQ(paints, 1);
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
  DestroyWindow(w);
}

TEST_F(UpdateTest, DefWindowProcErasesWithTheClassBrush) {
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  // Gives the window colour a value that can't be mistaken for the blue class brush or the black
  // screen.
  const COLORREF red = RGB(255, 0, 0);
  const std::int16_t index = COLOR_WINDOW;
  SetSysColors(1, &index, &red);
  FillScreen(RGB(0, 0, 0));
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Blue";
  wc.hbrBackground = blue;
  ASSERT_NE(RegisterClass(&wc), 0);
  wc.lpszClassName = "SysWindow";
  // A class may name a system colour plus one in place of a brush; the one added keeps colour
  // number 0 apart from a null brush.
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  ASSERT_NE(RegisterClass(&wc), 0);
  wc.lpszClassName = "None";
  wc.hbrBackground = 0;
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND b = CreateWindow("Blue", "", WS_POPUP | WS_VISIBLE, 0, 0, 4, 10, 0, 0, 0, nullptr);
  HWND s = CreateWindow("SysWindow", "", WS_POPUP | WS_VISIBLE, 4, 0, 4, 10, 0, 0, 0, nullptr);
  HWND n = CreateWindow("None", "", WS_POPUP | WS_VISIBLE, 8, 0, 4, 10, 0, 0, 0, nullptr);
  // Counted once blue and the windows exist, so the comparison after painting shows whether
  // erasing itself leaves a brush behind.
  DWORD brushes = zeptal::LiveGdiObjects(OBJ_BRUSH);
  for (HWND h : {b, s, n}) InvalidateRect(h, nullptr, TRUE);
  zeptal::RunUntilIdle();
  // The windows are 4 wide and stand side by side from x 0. The third has no class brush, so it
  // keeps the black laid down earlier, as do the two desktop pixels after it.
  EXPECT_EQ(Row(5, 0, 14), "BBBBRRRRKKKKKK");
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_BRUSH), brushes);  // the system's brushes are its own
  // The system colour changes: every window hears of it and is painted again in it.
  MessageTrace trace;
  trace.Name(s, "s");
  const COLORREF green = RGB(0, 255, 0);
  SetSysColors(1, &index, &green);
  // The list may hold other messages about s as well, so it is searched for the one that matters
  // and not compared as a whole.
  Lines heard = trace.Take();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "s WM_SYSCOLORCHANGE sent"), heard.end());
  zeptal::RunUntilIdle();
  EXPECT_EQ(Row(5, 0, 14), "BBBBGGGGKKKK..");  // the desktop is painted again too
  for (HWND h : {b, s, n}) DestroyWindow(h);
  DeleteObject(blue);
}

TEST_F(UpdateTest, TheDesktopShowsItsColourFromTheStart) {
  HDC screen = GetDC(0);
  EXPECT_EQ(GetPixel(screen, 0, 0), GetSysColor(COLOR_BACKGROUND));
  EXPECT_EQ(GetPixel(screen, 639, 479), GetSysColor(COLOR_BACKGROUND));
  // Invalidating it paints it again at once, except under the windows on it.
  FillScreen(RGB(0, 0, 0));
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, {2, 0, 4, 10});
  InvalidateRect(GetDesktopWindow(), nullptr, TRUE);
  // The queue has not run since the window was made, so the window still shows the black from the
  // fill, while the desktop around it is already repainted.
  EXPECT_EQ(Row(5, 0, 6), "..KK..");
  EXPECT_EQ(GetPixel(screen, 0, 5), GetSysColor(COLOR_BACKGROUND));
  ReleaseDC(0, screen);
  DestroyWindow(w);
}

TEST_F(UpdateTest, CtlColorDefaultsToTheWindowColours) {
  HWND w = Make(WS_POPUP, 0, {0, 0, 10, 10});
  HDC dc = GetDC(w);
  struct Case {
    WORD kind;
    std::int16_t brush_color;
    COLORREF text;
    COLORREF back;
  };
  // The three window-like kinds share one set of colours. The scroll bar has its own brush colour,
  // with fixed black text on white.
  const Case cases[] = {
      {CTLCOLOR_EDIT, COLOR_WINDOW, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)},
      {CTLCOLOR_BTN, COLOR_WINDOW, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)},
      {CTLCOLOR_DLG, COLOR_WINDOW, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)},
      {CTLCOLOR_SCROLLBAR, COLOR_SCROLLBAR, RGB(0, 0, 0), RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    // Starts each case from a colour that none of them expects, so the checks below can pass only
    // if DefWindowProc set both colours itself.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(1, 2, 3));
    // The message carries the context in wParam, and the window and the kind in the low and high
    // words of lParam. The brush comes back in the low word of the result.
    auto brush = HBRUSH(static_cast<WORD>(
        DefWindowProc(w, WM_CTLCOLOR, dc.Value(), MAKELPARAM(w.Value(), c.kind))));
    LOGBRUSH log{};
    ASSERT_EQ(GetObject(brush, sizeof log, &log), static_cast<std::int16_t>(sizeof log)) << c.kind;
    const COLORREF colour = log.lbColor;  // a packed field, read out first
    EXPECT_EQ(colour, GetSysColor(c.brush_color)) << c.kind;
    EXPECT_EQ(GetTextColor(dc), c.text) << c.kind;
    EXPECT_EQ(GetBkColor(dc), c.back) << c.kind;
  }
  ReleaseDC(w, dc);
  DestroyWindow(w);
}

}  // namespace

namespace {

TEST_F(UpdateTest, RedrawWindowFlagsSendWhatTheyAsk) {
  HWND w = Make(WS_POPUP | WS_VISIBLE | WS_BORDER, 0, {0, 0, 20, 20});
  HWND other = Make(WS_POPUP | WS_VISIBLE, 0, {40, 0, 60, 20});
  zeptal::RunUntilIdle();
  MessageTrace trace;
  trace.WatchPainting();
  trace.Name(w, "w");
  trace.Name(other, "other");
  struct Case {
    const char* what;
    UINT flags;
    Lines now;    // sent by RedrawWindow itself
    Lines later;  // what the queue then brings
  };
  const Case cases[] = {
      {"invalidate", RDW_INVALIDATE, {}, {"w WM_PAINT posted"}},
      {"erase now",
       RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW,
       {"w WM_ERASEBKGND sent"},
       {"w WM_PAINT posted"}},
      {"frame and update now",
       RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW,
       {"w WM_NCPAINT sent", "w WM_PAINT sent"},
       {}},
      {"erase taken back", RDW_INVALIDATE | RDW_ERASE, {}, {}},  // then RDW_NOERASE below
      {"internal", RDW_INTERNALPAINT, {}, {"w WM_PAINT posted"}},
      {"internal taken back", RDW_INTERNALPAINT, {}, {}},
      {"validate", RDW_INVALIDATE | RDW_ERASE, {}, {}},
  };
  // All cases share one window. Running the queue dry at the end of each leaves no request pending
  // for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace.Clear();
    RedrawWindow(w, nullptr, 0, c.flags);
    std::string what = c.what;
    // The cases that take something back make their second call before the trace is first read, so
    // the `now` list covers both calls.
    if (what == "erase taken back") RedrawWindow(w, nullptr, 0, RDW_NOERASE);
    if (what == "internal taken back") RedrawWindow(w, nullptr, 0, RDW_NOINTERNALPAINT);
    if (what == "validate") RedrawWindow(w, nullptr, 0, RDW_VALIDATE);
    EXPECT_EQ(trace.Take(), c.now);
    zeptal::RunUntilIdle();
    Lines later = trace.Take();
    // RDW_NOERASE withdraws the erase but leaves the region invalid, so a paint still comes. This
    // case is checked against its own list and not against `later` in the table.
    if (what == "erase taken back") {
      EXPECT_EQ(later, (Lines{"w WM_PAINT posted"}));  // painted, not erased
    } else {
      EXPECT_EQ(later, c.later);
    }
  }
  // A null window: every window's frame and background at once, then their paints.
  InvalidateRect(0, nullptr, TRUE);
  EXPECT_EQ(trace.Take(), (Lines{"other WM_NCPAINT sent", "other WM_ERASEBKGND sent",
                                 "w WM_NCPAINT sent", "w WM_ERASEBKGND sent"}));
  zeptal::RunUntilIdle();
  // The frames and backgrounds were dealt with at once, so the queue brings only the paints, and
  // again the window created last comes first.
  EXPECT_EQ(trace.Take(), (Lines{"other WM_PAINT posted", "w WM_PAINT posted"}));
  DestroyWindow(w);
  DestroyWindow(other);
}

}  // namespace
