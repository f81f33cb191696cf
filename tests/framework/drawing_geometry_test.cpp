// CPoint, CSize and CRect arithmetic.
#include <functional>
#include <string>

#include <zeptal/framework/afx.h>

#include "support/fresh_system.h"

namespace {

using GeometryTest = zeptal::testing::FreshSystem;

// Rectangles are compared as text so that a failure prints all four coordinates, and so that the
// expectations don't lean on CRect's own == operator, which RectQueries tests separately. The RECT
// parameter lets the same helper take a raw RECT and a CRect.
std::string Str(const RECT& rc) {
  return "{" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " +
         std::to_string(rc.right) + ", " + std::to_string(rc.bottom) + "}";
}

struct RectCase {
  // Streamed into the failure message, because every row runs through the same two checks in the
  // loop.
  const char* name;
  std::function<BOOL(CRect&)> op;  // acts on {10, 20, 30, 60}; result of the member, or TRUE
  CRect want;
  // Tells something only in rows whose op returns the member's own result; where the lambda ends
  // in a fixed TRUE, this is TRUE as well.
  BOOL want_result;
};

TEST_F(GeometryTest, RectOperations) {
  // Partly overlaps the starting rectangle: x from 20 to 30 and y from 40 to 60 are shared.
  // Several lambdas capture it by reference, so it has to live as long as the table.
  const CRect other(20, 40, 50, 80);
  const RectCase cases[] = {
      {"InflateRect",
       [](CRect& r) {
         // A positive amount moves both edges outward and a negative one moves them inward: x goes
         // from 10..30 to 8..32, y from 20..60 to 23..57.
         r.InflateRect(2, -3);
         return TRUE;
       },
       {8, 23, 32, 57},
       TRUE},
      {"InflateRect size",
       [](CRect& r) {
         r.InflateRect(CSize(1, 1));
         return TRUE;
       },
       {9, 19, 31, 61},
       TRUE},
      {"OffsetRect",
       [](CRect& r) {
         r.OffsetRect(-10, 5);
         return TRUE;
       },
       {0, 25, 20, 65},
       TRUE},
      {"OffsetRect point",
       [](CRect& r) {
         r.OffsetRect(CPoint(1, 2));
         return TRUE;
       },
       {11, 22, 31, 62},
       TRUE},
      {"+= point",
       [](CRect& r) {
         r += CPoint(5, 5);
         return TRUE;
       },
       {15, 25, 35, 65},
       TRUE},
      {"-= point",
       [](CRect& r) {
         r -= CPoint(5, 5);
         return TRUE;
       },
       {5, 15, 25, 55},
       TRUE},
      {"+= size",
       [](CRect& r) {
         r += CSize(1, 0);
         return TRUE;
       },
       {11, 20, 31, 60},
       TRUE},
      {"-= size",
       [](CRect& r) {
         r -= CSize(0, 1);
         return TRUE;
       },
       {10, 19, 30, 59},
       TRUE},
      {"&=",
       [&](CRect& r) {
         // The intersection takes the larger left and top and the smaller right and bottom:
         // max(10, 20), max(20, 40), min(30, 50), min(60, 80).
         r &= other;
         return TRUE;
       },
       {20, 40, 30, 60},
       TRUE},
      {"|=",
       [&](CRect& r) {
         r |= other;
         return TRUE;
       },
       {10, 20, 50, 80},
       TRUE},
      {"&= disjoint gives null",
       [](CRect& r) {
         // Taking the larger and smaller edges alone would give {100, 100, 30, 60}; a result
         // without area must come back as all zeros instead.
         r &= CRect(100, 100, 120, 120);
         return TRUE;
       },
       {0, 0, 0, 0},
       TRUE},
      {"|= with empty keeps",
       [](CRect& r) {
         // Zero width makes the operand empty despite its height of 5. If it were merged by its
         // coordinates, the result would be {0, 0, 30, 60}.
         r |= CRect(0, 0, 0, 5);
         return TRUE;
       },
       {10, 20, 30, 60},
       TRUE},
      {"IntersectRect",
       [&](CRect& r) { return r.IntersectRect(CRect(r), other); },
       {20, 40, 30, 60},
       TRUE},
      {"IntersectRect touching edges is empty",
       [](CRect& r) { return r.IntersectRect(CRect(r), CRect(30, 20, 40, 60)); },
       {0, 0, 0, 0},
       FALSE},
      {"UnionRect", [&](CRect& r) { return r.UnionRect(CRect(r), other); }, {10, 20, 50, 80}, TRUE},
      {"UnionRect of empties",
       [](CRect& r) { return r.UnionRect(CRect(5, 5, 5, 9), CRect(1, 1, 0, 0)); },
       {0, 0, 0, 0},
       FALSE},
      {"SubtractRect cuts the bottom",
       [](CRect& r) { return r.SubtractRect(CRect(r), CRect(0, 50, 40, 70)); },
       {10, 20, 30, 50},
       TRUE},
      {"SubtractRect cuts the left",
       [](CRect& r) { return r.SubtractRect(CRect(r), CRect(0, 0, 15, 100)); },
       {15, 20, 30, 60},
       TRUE},
      {"SubtractRect of a hole leaves the rectangle",
       [](CRect& r) { return r.SubtractRect(CRect(r), CRect(12, 22, 18, 28)); },
       {10, 20, 30, 60},
       TRUE},
      {"SubtractRect of a cover is empty",
       [](CRect& r) { return r.SubtractRect(CRect(r), CRect(0, 0, 100, 100)); },
       {0, 0, 0, 0},
       FALSE},
      {"SetRect",
       [](CRect& r) {
         r.SetRect(1, 2, 3, 4);
         return TRUE;
       },
       {1, 2, 3, 4},
       TRUE},
      {"SetRectEmpty",
       [](CRect& r) {
         r.SetRectEmpty();
         return TRUE;
       },
       {0, 0, 0, 0},
       TRUE},
      {"CopyRect",
       [&](CRect& r) {
         r.CopyRect(other);
         return TRUE;
       },
       other, TRUE},
      {"TopLeft assigns",
       [](CRect& r) {
         // TopLeft gives access to the rectangle's own corner, so the assignment moves left and
         // top only. Right and bottom stay, and the rectangle grows from 20 by 40 to 30 by 60.
         r.TopLeft() = CPoint(0, 0);
         return TRUE;
       },
       {0, 0, 30, 60},
       TRUE},
      {"BottomRight assigns",
       [](CRect& r) {
         r.BottomRight() += CSize(1, 2);
         return TRUE;
       },
       {10, 20, 31, 62},
       TRUE},
      {"coordinates wrap at 16 bits",
       [](CRect& r) {
         // 10 + 32767 = 32777, which wraps to 32777 - 65536 = -32759; the right edge goes the same
         // way, 30 + 32767 = 32797 to -32739.
         r.OffsetRect(32767, 0);
         return TRUE;
       },
       {-32759, 20, -32739, 60},
       TRUE},
  };
  for (const RectCase& c : cases) {
    // Built anew for each row, so no case depends on the order or outcome of another.
    CRect r(10, 20, 30, 60);
    BOOL result = c.op(r);
    EXPECT_EQ(Str(r), Str(c.want)) << c.name;
    EXPECT_EQ(result, c.want_result) << c.name;
  }
}

TEST_F(GeometryTest, RectOperatorsMakeNewRects) {
  const CRect a(10, 20, 30, 60);
  EXPECT_EQ(Str(a + CPoint(1, 2)), Str(CRect(11, 22, 31, 62)));
  EXPECT_EQ(Str(a - CPoint(1, 2)), Str(CRect(9, 18, 29, 58)));
  EXPECT_EQ(Str(a + CSize(1, 2)), Str(CRect(11, 22, 31, 62)));
  EXPECT_EQ(Str(a - CSize(1, 2)), Str(CRect(9, 18, 29, 58)));
  EXPECT_EQ(Str(a & CRect(0, 0, 15, 25)), Str(CRect(10, 20, 15, 25)));
  EXPECT_EQ(Str(a | CRect(0, 0, 15, 25)), Str(CRect(0, 0, 30, 60)));
  EXPECT_EQ(Str(a), Str(CRect(10, 20, 30, 60)));  // the operands stay
}

TEST_F(GeometryTest, RectQueries) {
  CRect a(10, 20, 30, 60);
  EXPECT_EQ(a.Width(), 20);
  EXPECT_EQ(a.Height(), 40);
  EXPECT_TRUE(a.Size() == CSize(20, 40));
  EXPECT_TRUE(a.TopLeft() == CPoint(10, 20));
  EXPECT_TRUE(a.BottomRight() == CPoint(30, 60));
  // The const reference selects the const forms of TopLeft and BottomRight, and further down the
  // conversion to LPCRECT.
  const CRect& ca = a;
  EXPECT_TRUE(ca.TopLeft() == CPoint(10, 20));
  EXPECT_TRUE(ca.BottomRight() == CPoint(30, 60));

  EXPECT_TRUE(a == CRect(10, 20, 30, 60));
  EXPECT_FALSE(a != CRect(10, 20, 30, 60));
  EXPECT_TRUE(a != CRect(10, 20, 30, 61));
  EXPECT_TRUE(a.EqualRect(CRect(10, 20, 30, 60)));
  // A null pointer compares as unequal.
  EXPECT_FALSE(a.EqualRect(nullptr));

  // Inside includes the top and left edges, not the right and bottom ones.
  EXPECT_TRUE(a.PtInRect(CPoint(10, 20)));
  // The last point inside is one less than right and bottom.
  EXPECT_TRUE(a.PtInRect(CPoint(29, 59)));
  // Only x is out of range here, and only y in the next check, so each edge is tested by itself.
  EXPECT_FALSE(a.PtInRect(CPoint(30, 40)));
  EXPECT_FALSE(a.PtInRect(CPoint(15, 60)));

  EXPECT_FALSE(a.IsRectEmpty());
  EXPECT_FALSE(a.IsRectNull());
  // One zero extent is enough to be empty, while null needs all four coordinates to be zero.
  EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
  EXPECT_FALSE(CRect(5, 5, 5, 10).IsRectNull());
  EXPECT_TRUE(CRect(5, 10, 6, 2).IsRectEmpty());  // upside down
  EXPECT_TRUE(CRect().IsRectNull());
  EXPECT_TRUE(CRect().IsRectEmpty());

  // The rectangle passes as a RECT pointer to the plain calls, reading and writing itself.
  LPRECT p = a;
  LPCRECT cp = ca;
  // The conversion must yield the address of the object itself; with a pointer to a copy, the
  // OffsetRect call below would leave the rectangle unchanged.
  EXPECT_EQ(p, static_cast<RECT*>(&a));
  EXPECT_EQ(cp, static_cast<const RECT*>(&a));
  ::OffsetRect(a, 1, 1);
  EXPECT_EQ(Str(a), Str(CRect(11, 21, 31, 61)));
}

TEST_F(GeometryTest, RectConstruction) {
  RECT raw{1, 2, 3, 4};
  EXPECT_EQ(Str(CRect(raw)), Str(raw));
  EXPECT_EQ(Str(CRect(&raw)), Str(raw));
  // The cast makes the argument a rectangle pointer, and a null one gives the zero rectangle.
  EXPECT_EQ(Str(CRect(static_cast<LPCRECT>(nullptr))), Str(CRect(0, 0, 0, 0)));
  // With a size, the far corner is computed, 5 + 10 and 6 + 20; with a second point, as in the
  // next check, it is taken as given.
  EXPECT_EQ(Str(CRect(CPoint(5, 6), CSize(10, 20))), Str(CRect(5, 6, 15, 26)));
  EXPECT_EQ(Str(CRect(CPoint(5, 6), CPoint(7, 8))), Str(CRect(5, 6, 7, 8)));
  CRect r;
  r = raw;
  EXPECT_EQ(Str(r), Str(raw));
}

TEST_F(GeometryTest, PointsAndSizes) {
  // The checks share this point and build on each other: (3, 4), (4, 5), (0, 0), (7, 8), then (5,
  // 6), which the non-assigning operators below leave as it is.
  CPoint p(3, 4);
  p.Offset(1, 1);
  EXPECT_TRUE(p == CPoint(4, 5));
  p.Offset(CPoint(-4, -5));
  EXPECT_TRUE(p == CPoint(0, 0));
  p += CSize(7, 8);
  EXPECT_TRUE(p == CPoint(7, 8));
  p -= CSize(2, 2);
  EXPECT_TRUE(p == CPoint(5, 6));
  EXPECT_TRUE(p + CSize(1, 1) == CPoint(6, 7));
  EXPECT_TRUE(p - CSize(1, 1) == CPoint(4, 5));
  // The difference of two points is a size, here 5 - 1 and 6 - 2.
  EXPECT_TRUE(p - CPoint(1, 2) == CSize(4, 4));
  EXPECT_TRUE(-p == CPoint(-5, -6));
  EXPECT_TRUE(p != CPoint(5, 7));

  // The packed forms the GDI returns: x or width low, y or height high, both signed.
  EXPECT_TRUE(CPoint(MAKELONG(static_cast<WORD>(-3), 7)) == CPoint(-3, 7));
  EXPECT_TRUE(CSize(MAKELONG(40, 12)) == CSize(40, 12));
  EXPECT_TRUE(CPoint(CSize(1, 2)) == CPoint(1, 2));
  EXPECT_TRUE(CSize(CPoint(1, 2)) == CSize(1, 2));

  CSize s(10, 20);
  s += CSize(1, 2);
  EXPECT_TRUE(s == CSize(11, 22));
  s -= CSize(11, 22);
  EXPECT_TRUE(s == CSize(0, 0));
  EXPECT_TRUE(CSize(1, 2) + CSize(3, 4) == CSize(4, 6));
  // Sizes may go negative, 1 - 3 and 2 - 4; nothing is clamped at zero.
  EXPECT_TRUE(CSize(1, 2) - CSize(3, 4) == CSize(-2, -2));
  EXPECT_TRUE(-CSize(1, 2) == CSize(-1, -2));
  EXPECT_TRUE(CSize(1, 2) != CSize(1, 3));
}

}  // namespace
