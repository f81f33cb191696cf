// USER's contexts: the screen's context from GetDC(NULL).
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>

#include <string>

#include "message_trace.h"
#include "support/fresh_system.h"

namespace {

using PaintTest = zeptal::testing::FreshSystem;

TEST_F(PaintTest, GetDCOfNoWindowDrawsOnTheScreen) {
  HDC dc = GetDC(0);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 640);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), zeptal::GetScreenBitmap());
  SetPixel(dc, 3, 4, RGB(0, 0, 255));
  HDC other = GetDC(0);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, dc);
  EXPECT_EQ(GetPixel(other, 3, 4), RGB(0, 0, 255));
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), 2u);

  EXPECT_EQ(ReleaseDC(0, dc), 1);
  EXPECT_EQ(ReleaseDC(0, dc), 0);  // once only
  EXPECT_EQ(ReleaseDC(HWND(0x1234), other), 0);
  EXPECT_EQ(ReleaseDC(0, other), 1);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), 0u);
}

TEST_F(PaintTest, ContextsNotFromGetDCAreNotReleased) {
  HDC mem = CreateCompatibleDC(0);
  EXPECT_EQ(ReleaseDC(0, mem), 0);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), 1u);
  DeleteDC(mem);
  EXPECT_EQ(GetDC(HWND(0x1234)), nullptr);  // no such window
}

// What one row of the screen shows, as one letter per pixel: '.' untouched, else the letter
// of the colour drawn there.
std::string Row(std::int16_t y, std::int16_t from, std::int16_t to) {
  HDC screen = GetDC(0);
  std::string row;
  for (std::int16_t x = from; x < to; ++x) {
    COLORREF c = GetPixel(screen, x, y);
    row += c == RGB(255, 0, 0) ? 'R' : c == RGB(0, 0, 255) ? 'B' : c == RGB(0, 255, 0) ? 'G' : '.';
  }
  ReleaseDC(0, screen);
  return row;
}

void Fill(HDC dc, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT all{-100, -100, 1000, 1000};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
}

class WindowDCTest : public zeptal::testing::UserTest {};

TEST_F(WindowDCTest, AWindowsContextDrawsOnlyWhereTheWindowShows) {
  HDC screen = GetDC(0);
  Fill(screen, RGB(0, 0, 0));
  ReleaseDC(0, screen);
  // A frame window at x 2..14 (client 3..13 inside its border), a child at client 2..4
  // clipped out by WS_CLIPCHILDREN, and a window above it over x 10..16.
  HWND back = Make(WS_POPUP | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN, 0, {2, 0, 14, 10});
  HWND kid = Make(WS_CHILD | WS_VISIBLE, back, {2, 0, 4, 8});
  HWND front = Make(WS_POPUP | WS_VISIBLE, 0, {10, 0, 16, 10});
  HDC dc = GetDC(back);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDCOrg(dc), MAKELONG(3, 1));
  Fill(dc, RGB(255, 0, 0));
  EXPECT_EQ(Row(5, 0, 18), "...RR..RRR........");
  HDC whole = GetWindowDC(back);
  EXPECT_EQ(GetDCOrg(whole), MAKELONG(2, 0));
  Fill(whole, RGB(0, 0, 255));  // frame and client, over the kid too, not under front
  EXPECT_EQ(Row(5, 0, 18), "..BBBBBBBB........");
  // Contexts still out follow the window: front moves away and back shows whole.
  MoveWindow(front, 20, 0, 6, 10, TRUE);
  Fill(dc, RGB(0, 255, 0));
  EXPECT_EQ(Row(5, 0, 18), "..BGGBBGGGGGG.....");
  ShowWindow(back, SW_HIDE);
  Fill(dc, RGB(255, 0, 0));  // hidden: draws nothing; the desktop shows where it was
  EXPECT_EQ(Row(5, 0, 18), "..................");
  EXPECT_EQ(ReleaseDC(kid, dc), 0);  // not that window's
  EXPECT_EQ(ReleaseDC(back, dc), 1);
  EXPECT_EQ(ReleaseDC(back, whole), 1);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), 0u);
  DestroyWindow(back);
  DestroyWindow(front);
}

TEST_F(WindowDCTest, SiblingsClipOnlyWithWS_CLIPSIBLINGS) {
  HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, {0, 20, 20, 30});
  HWND under = Make(WS_CHILD | WS_VISIBLE, parent, {0, 0, 10, 10});
  HWND over = Make(WS_CHILD | WS_VISIBLE, parent, {5, 0, 15, 10});
  SetWindowPos(over, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  HDC dc = GetDC(under);
  Fill(dc, RGB(255, 0, 0));
  EXPECT_EQ(Row(25, 0, 16), "RRRRRRRRRR......");  // draws over its sibling
  ReleaseDC(under, dc);
  SetWindowLong(under, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS));
  dc = GetDC(under);
  Fill(dc, RGB(0, 0, 255));
  EXPECT_EQ(Row(25, 0, 16), "BBBBBRRRRR......");
  ReleaseDC(under, dc);
  DestroyWindow(parent);
}

}  // namespace
