// Regions and the clipping of contexts.
#include <vector>

#include "platform/gdi/gdi_fixture.h"

namespace zeptal::testing {
namespace {

using RegionsTest = GdiTrueColorTest;

bool Equal(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Each row is checked three ways: the kind CombineRgn returns, the kind and box GetRgnBox reports,
// and points probed one by one. The box alone can't tell modes apart, as RGN_OR and RGN_XOR share
// (0,0)-(6,6).
TEST_F(RegionsTest, CombineModesGiveTheSetOperations) {
  // Two overlapping squares: a = [0,4) x [0,4), b = [2,6) x [2,6).
  struct Case {
    std::int16_t mode;
    std::int16_t kind;
    RECT box;
    // Points worth listing as outside lie within the box but not the region: (5,0) is in the
    // union's box, yet in neither square.
    std::vector<std::pair<int, int>> inside, outside;
  };
  // Right and bottom edges are exclusive, so RGN_AND leaves [2,4) x [2,4) and (4,4) is out.
  // RGN_XOR drops (2,2) and (3,3), which both squares hold.
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, {2, 2, 4, 4}, {{2, 2}, {3, 3}}, {{1, 1}, {4, 4}}},
      {RGN_OR, COMPLEXREGION, {0, 0, 6, 6}, {{0, 0}, {5, 5}, {3, 3}}, {{5, 0}, {0, 5}}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 6, 6}, {{0, 0}, {5, 5}}, {{2, 2}, {3, 3}, {5, 0}}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 4, 4}, {{0, 0}, {3, 1}, {1, 3}}, {{2, 2}, {3, 3}}},
      {RGN_COPY, SIMPLEREGION, {0, 0, 4, 4}, {{3, 3}}, {{4, 4}}},
  };
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(2, 2, 6, 6);
  // The destination must already be a region, so an empty one is made first. All cases reuse it,
  // so each combination has to replace the last result entirely.
  HRGN d = CreateRectRgn(0, 0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.kind);
    RECT box{};
    EXPECT_EQ(GetRgnBox(d, &box), c.kind);
    EXPECT_TRUE(Equal(box, c.box));
    for (auto [x, y] : c.inside)
      EXPECT_TRUE(PtInRegion(d, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)))
          << x << "," << y;
    for (auto [x, y] : c.outside)
      EXPECT_FALSE(PtInRegion(d, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)))
          << x << "," << y;
  }
  // An empty result is a success with its own kind, distinct from the ERROR given for an unknown
  // handle or mode.
  EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
  EXPECT_EQ(CombineRgn(d, a, HRGN(0x7777), RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(d, a, b, 9), ERROR);
  // The destination may be an operand.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  // Only b held (5,5), so a has become the union.
  EXPECT_TRUE(PtInRegion(a, 5, 5));
  for (HRGN r : {a, b, d}) EXPECT_TRUE(DeleteObject(r));
}

TEST_F(RegionsTest, EqualRegionsCompareEqualHoweverTheyWereBuilt) {
  // The same L shape, put together in two different ways.
  HRGN top = CreateRectRgn(0, 0, 6, 2);
  HRGN left = CreateRectRgn(0, 2, 2, 6);
  HRGN l1 = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(l1, top, left, RGN_OR);
  HRGN square = CreateRectRgn(0, 0, 6, 6);
  HRGN hole = CreateRectRgn(2, 2, 6, 6);
  HRGN l2 = CreateRectRgn(0, 0, 0, 0);
  // Taking [2,6) x [2,6) out of the square leaves the band [0,6) x [0,2) and the bar [0,2) x
  // [2,6), which are top and left.
  CombineRgn(l2, square, hole, RGN_DIFF);
  EXPECT_TRUE(EqualRgn(l1, l2));
  // Two halves make the whole rectangle again.
  HRGN a = CreateRectRgn(0, 0, 3, 6);
  HRGN b = CreateRectRgn(3, 0, 6, 6);
  HRGN whole = CreateRectRgn(0, 0, 0, 0);
  // The halves meet at x = 3 without gap or overlap, and must merge into one rectangle to count as
  // SIMPLEREGION.
  EXPECT_EQ(CombineRgn(whole, a, b, RGN_OR), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(whole, square));
  EXPECT_FALSE(EqualRgn(l1, square));

  // The region moves in place, so the comparisons with l1 come before this. The band is now
  // (10,20)-(16,22) and the bar (10,22)-(12,26).
  EXPECT_EQ(OffsetRgn(l1, 10, 20), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(l1, 10, 25));
  EXPECT_FALSE(PtInRegion(l1, 14, 25));
  RECT probe{13, 23, 16, 26};  // in the L's missing corner
  EXPECT_FALSE(RectInRegion(l1, &probe));
  // Column 11 now overlaps the bar, which ends at 12; a partial overlap is enough.
  probe.left = 11;
  EXPECT_TRUE(RectInRegion(l1, &probe));
  SetRectRgn(l1, 5, 5, 5, 9);  // empty
  // Filled with ones so that the zeros expected below must have been written by the call.
  RECT box{1, 1, 1, 1};
  EXPECT_EQ(GetRgnBox(l1, &box), NULLREGION);
  EXPECT_TRUE(Equal(box, RECT{0, 0, 0, 0}));
  for (HRGN r : {top, left, l1, square, hole, l2, a, b, whole}) EXPECT_TRUE(DeleteObject(r));
}

class ClipTest : public GdiTest {};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(ClipTest);

TEST_P(ClipTest, ClipCallsNarrowWhereDrawingLands) {
  MemoryDC dc(10, 6);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 10, 6, RGB(255, 255, 255));
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(Equal(box, RECT{0, 0, 10, 6}));

  EXPECT_EQ(IntersectClipRect(dc, 1, 1, 9, 5), SIMPLEREGION);
  // Cuts columns 4 and 5 out of (1,1)-(9,5), leaving (1,1)-(4,5) and (6,1)-(9,5). The outer box
  // stays the same.
  EXPECT_EQ(ExcludeClipRect(dc, 4, 0, 6, 10), COMPLEXREGION);
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_TRUE(Equal(box, RECT{1, 1, 9, 5}));
  FillSolid(dc, 0, 0, 10, 6, RGB(0, 0, 0));
  EXPECT_FALSE(PtVisible(dc, 4, 2));
  EXPECT_TRUE(PtVisible(dc, 3, 2));
  RECT gap{4, 0, 6, 6};
  EXPECT_FALSE(RectVisible(dc, &gap));
  EXPECT_EQ(Px(dc, 4, 2), CLR_INVALID);  // GetPixel outside the clip
  // The clip has to go before the picture is read, since pixels outside it read as CLR_INVALID.
  EXPECT_EQ(SelectClipRgn(dc, 0), SIMPLEREGION);
  EXPECT_EQ(Picture(dc, 10, 6),
            "..........\n"
            ".###..###.\n"
            ".###..###.\n"
            ".###..###.\n"
            ".###..###.\n"
            "..........\n");

  // A selected region replaces the clip; it is copied, so it may go at once.
  HRGN rgn = CreateRectRgn(8, 0, 20, 2);
  EXPECT_EQ(SelectClipRgn(dc, rgn), SIMPLEREGION);
  EXPECT_TRUE(DeleteObject(rgn));
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(Equal(box, RECT{8, 0, 10, 2}));  // within the bitmap
  EXPECT_EQ(SelectClipRgn(dc, 0), SIMPLEREGION);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(Equal(box, RECT{0, 0, 10, 6}));
  EXPECT_EQ(SelectClipRgn(dc, HRGN(0x7777)), ERROR);
  DumpOnFailure(dc, "clip");
}

TEST_P(ClipTest, ClipRectanglesAreLogicalAndBoxesComeBackLogical) {
  MemoryDC dc(10, 10);
  ASSERT_TRUE(dc.ok());
  SetWindowOrg(dc, 100, 100);
  // Less the window origin this is (2,3)-(5,100) on the device; the bitmap ends at 10, hence the
  // logical bottom of 110.
  EXPECT_EQ(IntersectClipRect(dc, 102, 103, 105, 200), SIMPLEREGION);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(Equal(box, RECT{102, 103, 105, 110}));
  SetWindowOrg(dc, 0, 0);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_TRUE(Equal(box, RECT{2, 3, 5, 10}));  // the clip stays where it was on the device
  // Columns 6 to 8 miss the existing clip's 2 to 4, so the intersection is empty.
  EXPECT_EQ(IntersectClipRect(dc, 6, 0, 9, 9), NULLREGION);
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  EXPECT_EQ(PatBlt(dc, 0, 0, 10, 10, BLACKNESS), TRUE);  // nothing to do is no failure
}

TEST_P(ClipTest, BlitsAreClippedOnTheDestination) {
  MemoryDC src(4, 4), dst(4, 4);
  ASSERT_TRUE(src.ok() && dst.ok());
  // Filled before its clip is set, which would otherwise confine the fill to one pixel.
  FillSolid(src, 0, 0, 4, 4, RGB(0, 0, 0));
  FillSolid(dst, 0, 0, 4, 4, RGB(255, 255, 255));
  IntersectClipRect(src, 0, 0, 1, 1);  // the source's clip plays no part
  HRGN diagonal = CreateRectRgn(0, 0, 2, 2);
  HRGN other = CreateRectRgn(2, 2, 4, 4);
  CombineRgn(diagonal, diagonal, other, RGN_OR);
  SelectClipRgn(dst, diagonal);
  ASSERT_TRUE(BitBlt(dst, 0, 0, 4, 4, src, 0, 0, SRCCOPY));
  EXPECT_EQ(Picture(dst, 4, 4), "##??\n##??\n??##\n??##\n");  // GetPixel obeys the clip
  SelectClipRgn(dst, 0);
  // With the clip gone, the two other corners show their white fill, so the blit never reached
  // them.
  EXPECT_EQ(Picture(dst, 4, 4), "##..\n##..\n..##\n..##\n");
  DeleteObject(diagonal);
  DeleteObject(other);
}

}  // namespace
}  // namespace zeptal::testing
