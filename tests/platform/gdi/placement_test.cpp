// Contexts placed by the window manager: origin on the surface, visible region and window,
// the effective clip they give with the application's clip region, and the one mapping from
// logical points to the surface that every call shares.
#include <tuple>

#include "platform/gdi/gdi_fixture.h"

namespace zeptal::testing {
namespace {

class PlacementTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    screen_ = CreateDisplayDC();
    ASSERT_NE(screen_, nullptr);
    FillSolid(screen_, 0, 0, 640, 480, RGB(255, 255, 255));
  }
  void TearDown() override {
    DeleteDC(screen_);
    GdiTest::TearDown();
  }

  // A visible region of two rectangles in screen coordinates, the shape of a window whose
  // top right corner is covered by another: (100,50)-(140,70) and (100,70)-(160,80).
  static HRGN TwoRectangles() {
    HRGN a = CreateRectRgn(100, 50, 140, 70);
    HRGN b = CreateRectRgn(100, 70, 160, 80);
    CombineRgn(a, a, b, RGN_OR);
    DeleteObject(b);
    return a;
  }

  HDC screen_ = 0;  // unplaced: reads the screen in screen coordinates
};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(PlacementTest);

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_P(PlacementTest, APlacedContextDrawsOnlyWithinItsVisibleRegion) {
  HDC dc = CreateDisplayDC();
  HRGN visible = TwoRectangles();
  EXPECT_EQ(PlaceDC(dc, 100, 50, visible, 0), COMPLEXREGION);
  EXPECT_TRUE(DeleteObject(visible));  // the context keeps a copy
  EXPECT_EQ(GetDCOrg(dc), MAKELONG(100, 50));

  FillSolid(dc, -50, -50, 300, 300, RGB(0, 0, 0));
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  // Screen points and what they show.
  const std::tuple<int, int, COLORREF> probes[] = {
      {100, 50, black}, {139, 69, black}, {140, 69, white}, {159, 79, black},
      {160, 79, white}, {99, 60, white},  {120, 49, white}, {120, 80, white},
  };
  for (auto [x, y, want] : probes) EXPECT_EQ(Px(screen_, x, y), want) << x << "," << y;

  // Through the placed context the same points are logical, relative to its origin, and
  // what lies outside its visible region cannot be read.
  EXPECT_EQ(Px(dc, 0, 0), black);
  EXPECT_EQ(Px(dc, 40, 19), CLR_INVALID);
  EXPECT_EQ(SetPixel(dc, 40, 19, black), CLR_INVALID);
  EXPECT_EQ(Px(screen_, 140, 69), white);
  DeleteDC(dc);
  DumpOnFailure(screen_, "screen");
}

TEST_P(PlacementTest, ClipQueriesAnswerForTheVisibleRegionAndTheClipRegionTogether) {
  HDC dc = CreateDisplayDC();
  HRGN visible = TwoRectangles();
  ASSERT_EQ(PlaceDC(dc, 100, 50, visible, 0), COMPLEXREGION);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_TRUE(SameRect(box, RECT{0, 0, 60, 30}));
  EXPECT_TRUE(PtVisible(dc, 0, 0));
  EXPECT_FALSE(PtVisible(dc, -1, 0));
  EXPECT_FALSE(PtVisible(dc, 45, 10));  // the covered corner
  EXPECT_TRUE(PtVisible(dc, 45, 25));
  RECT corner{40, 0, 60, 20};
  EXPECT_FALSE(RectVisible(dc, &corner));

  // The clip region is in device coordinates, relative to the origin, and narrows the
  // visible region; removing it gives the visible region back.
  HRGN clip = CreateRectRgn(30, 10, 200, 200);
  EXPECT_EQ(SelectClipRgn(dc, clip), COMPLEXREGION);
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_TRUE(SameRect(box, RECT{30, 10, 60, 30}));
  EXPECT_FALSE(PtVisible(dc, 29, 25));
  EXPECT_EQ(IntersectClipRect(dc, 0, 20, 100, 30), SIMPLEREGION);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(SameRect(box, RECT{30, 20, 60, 30}));
  // Logical coordinates follow the window origin; the clip stays where it is on the device.
  SetWindowOrg(dc, 10, 10);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(SameRect(box, RECT{40, 30, 70, 40}));
  SetWindowOrg(dc, 0, 0);
  EXPECT_EQ(SelectClipRgn(dc, 0), COMPLEXREGION);
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_TRUE(SameRect(box, RECT{0, 0, 60, 30}));

  // A new visible region meets the clip region kept beside it.
  SelectClipRgn(dc, clip);
  HRGN moved = CreateRectRgn(0, 0, 640, 480);
  EXPECT_EQ(SelectVisRgn(dc, moved), SIMPLEREGION);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(SameRect(box, RECT{30, 10, 200, 200}));
  EXPECT_TRUE(SetDCOrg(dc, 500, 400));
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(SameRect(box, RECT{30, 10, 140, 80}));  // cut by the screen's edge

  // An empty visible region: nothing to draw on, and drawing there is no failure.
  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(SelectVisRgn(dc, empty), NULLREGION);
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  EXPECT_TRUE(PatBlt(dc, 0, 0, 640, 480, BLACKNESS));
  EXPECT_EQ(Px(screen_, 530, 410), RGB(255, 255, 255));
  // None: the whole surface.
  EXPECT_EQ(SelectVisRgn(dc, 0), SIMPLEREGION);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(SameRect(box, RECT{30, 10, 140, 80}));

  for (HRGN r : {visible, clip, moved, empty}) EXPECT_TRUE(DeleteObject(r));
  DeleteDC(dc);
}

TEST_P(PlacementTest, SavedStatesKeepTheClipRegionAndLeaveThePlacementAsItIs) {
  HDC dc = CreateDisplayDC();
  HRGN visible = TwoRectangles();
  ASSERT_EQ(PlaceDC(dc, 100, 50, visible, 0), COMPLEXREGION);
  HRGN clip = CreateRectRgn(0, 0, 20, 20);
  SelectClipRgn(dc, clip);
  const std::int16_t level = SaveDC(dc);
  ASSERT_EQ(level, 1);
  SelectClipRgn(dc, 0);

  // The window moves while the state is saved.
  HRGN after = CreateRectRgn(300, 200, 310, 210);
  ASSERT_EQ(PlaceDC(dc, 295, 195, after, 0), SIMPLEREGION);
  EXPECT_TRUE(RestoreDC(dc, level));
  EXPECT_EQ(GetDCOrg(dc), MAKELONG(295, 195));
  RECT box{};
  // The saved clip (0,0)-(20,20) of the device meets the new visible region.
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(SameRect(box, RECT{5, 5, 15, 15}));
  FillSolid(dc, 0, 0, 100, 100, RGB(0, 0, 0));
  EXPECT_EQ(Px(screen_, 300, 200), RGB(0, 0, 0));
  EXPECT_EQ(Px(screen_, 299, 200), RGB(255, 255, 255));
  EXPECT_EQ(Px(screen_, 100, 50), RGB(255, 255, 255));
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetVisRgn(dc, copy), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(copy, after));

  for (HRGN r : {visible, clip, after, copy}) EXPECT_TRUE(DeleteObject(r));
  DeleteDC(dc);
}

TEST_P(PlacementTest, TheOwningWindowAndAResetKeepThePlacement) {
  HDC dc = CreateDisplayDC();
  const HWND window = static_cast<HWND>(0x1234);
  HRGN visible = TwoRectangles();
  ASSERT_EQ(PlaceDC(dc, 100, 50, visible, window), COMPLEXREGION);
  EXPECT_EQ(GetDCWindow(dc), window);
  EXPECT_TRUE(SetDCWindow(dc, 0));
  EXPECT_EQ(GetDCWindow(dc), nullptr);
  EXPECT_TRUE(SetDCWindow(dc, window));

  // What the application left in the context goes with a reset; the placement stays.
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HGDIOBJ stock_brush = SelectObject(dc, brush);
  SetTextColor(dc, RGB(9, 9, 9));
  SetWindowOrg(dc, 7, 7);
  IntersectClipRect(dc, 0, 0, 1, 1);
  SaveDC(dc);
  EXPECT_TRUE(ResetDCState(dc));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), stock_brush);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetWindowOrg(dc), 0u);
  EXPECT_FALSE(RestoreDC(dc, -1));
  EXPECT_EQ(GetDCWindow(dc), window);
  EXPECT_EQ(GetDCOrg(dc), MAKELONG(100, 50));
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_TRUE(SameRect(box, RECT{0, 0, 60, 30}));
  EXPECT_TRUE(DeleteObject(brush));  // no longer held by the context or its saved state

  EXPECT_TRUE(DeleteObject(visible));
  DeleteDC(dc);
  EXPECT_EQ(LiveCounts::Now(), (LiveCounts{0, 0, 0, 0, 0, 0, 1}));  // the fixture's context
}

TEST_P(PlacementTest, BadArgumentsGiveTheFailureValueAndChangeNothing) {
  HDC dc = CreateDisplayDC();
  HRGN visible = TwoRectangles();
  ASSERT_EQ(PlaceDC(dc, 100, 50, visible, 0), COMPLEXREGION);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const HDC unknown = static_cast<HDC>(0x7777);
  EXPECT_EQ(SelectVisRgn(dc, HRGN(HGDIOBJ(brush))), ERROR);
  EXPECT_EQ(PlaceDC(dc, 1, 1, HRGN(HGDIOBJ(brush)), 0), ERROR);
  EXPECT_EQ(GetVisRgn(dc, HRGN(HGDIOBJ(brush))), ERROR);
  EXPECT_EQ(GetDCOrg(dc), MAKELONG(100, 50));
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_TRUE(SameRect(box, RECT{0, 0, 60, 30}));

  EXPECT_EQ(GetDCOrg(unknown), 0u);
  EXPECT_FALSE(SetDCOrg(unknown, 1, 1));
  EXPECT_EQ(SelectVisRgn(unknown, visible), ERROR);
  EXPECT_EQ(GetVisRgn(unknown, visible), ERROR);
  EXPECT_EQ(PlaceDC(unknown, 0, 0, visible, 0), ERROR);
  EXPECT_FALSE(SetDCWindow(unknown, 0));
  EXPECT_EQ(GetDCWindow(unknown), nullptr);
  EXPECT_FALSE(ResetDCState(unknown));
  DeleteObject(brush);
  DeleteObject(visible);
  DeleteDC(dc);
}

TEST_P(PlacementTest, ANewBitmapGivesAMemoryContextANewClip) {
  MemoryDC dc(8, 8);
  ASSERT_TRUE(dc.ok());
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(SameRect(box, RECT{0, 0, 8, 8}));
  HDC screen = CreateDisplayDC();
  HBITMAP wide = CreateCompatibleBitmap(screen, 16, 4);
  DeleteDC(screen);
  HGDIOBJ old = SelectObject(dc, wide);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(SameRect(box, RECT{0, 0, 16, 4}));
  EXPECT_TRUE(PtVisible(dc, 15, 3));
  SelectObject(dc, old);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(SameRect(box, RECT{0, 0, 8, 8}));
  DeleteObject(wide);
}

// Every call maps a logical point to the surface the same way, in 32 bits: a point far off
// the surface never wraps round onto it.
TEST_P(PlacementTest, EveryCallMapsALogicalPointToTheSameSurfacePoint) {
  struct Case {
    std::int16_t origin, viewport, window, x;
    bool on;  // the surface point lies on the 16 x 16 bitmap
  };
  const Case cases[] = {
      {0, 301, -32768, 32767, false},     // 65836
      {0, -32768, 0, -32763, false},      // -65531
      {0, 16384, -16384, -32758, true},   // 10
      {0, 0, -32768, -32763, true},       // 5
      {-32768, 3, 0, 32767, true},        // 32770 on the device, 2 on the surface
      {100, 0, 0, -100, true},            // 0
      {100, 0, 0, -101, false},           // -1
      {0, 32767, -32768, -32768, false},  // 32767, past the right edge
  };
  MemoryDC dc(16, 16);
  ASSERT_TRUE(dc.ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "origin " << c.origin << " viewport " << c.viewport
                                      << " window " << c.window << " x " << c.x);
    SetDCOrg(dc, c.origin, 0);
    SetViewportOrg(dc, c.viewport, 0);
    SetWindowOrg(dc, c.window, 0);
    EXPECT_EQ(PtVisible(dc, c.x, 0) != FALSE, c.on);
    RECT one{c.x, 0, static_cast<std::int16_t>(c.x + 1), 1};
    if (c.x < 32767) {
      EXPECT_EQ(RectVisible(dc, &one) != FALSE, c.on);
    }
    EXPECT_EQ(SetPixel(dc, c.x, 0, RGB(0, 0, 0)) != CLR_INVALID, c.on);
    EXPECT_EQ(GetPixel(dc, c.x, 0) != CLR_INVALID, c.on);
  }
}

}  // namespace
}  // namespace zeptal::testing
