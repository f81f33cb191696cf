#include <zeptal/framework/dc.h>

#include "dib/paint_fixture.h"

namespace {

using namespace zeptal::testing;

using CdibPaintTest = DibPaintTest;

TEST_P(CdibPaintTest, EachFormPaintsItsRectangles) {
  CDIB dib;
  dib.ATTACH(dib_);  // the fixture's block, given back at the end
  CDC dc;
  ASSERT_TRUE(dc.Attach(surface_));
  struct Case {
    const char* name;
    std::function<void()> paint;
    RECT destination;
    SourceOf from;
  } cases[] = {
      {"source and destination rectangles",
       [&] { dib.PAINTDIB(dc, CRect(3, 2, 9, 6), CRect(20, 30, 26, 34), palette_); },
       {20, 30, 26, 34},
       [](int dx, int dy) { return At(3 + dx, 2 + dy); }},
      // A source and a point: the source stretched to the DIB's own size, its top passed on
      // unchanged (counted from the DIB's bottom edge: picture rows 3 to 7).
      {"source rectangle at a point",
       [&] { dib.PAINTDIB(dc, CRect(4, 2, 8, 7), CPoint(30, 20), palette_); },
       {30, 20, 30 + kDibWidth, 20 + kDibHeight},
       [](int dx, int dy) { return At(4 + dx / 4, 3 + dy / 2); }},
      {"whole DIB into a rectangle",
       [&] { dib.PAINTDIB(dc, CRect(1, 2, 33, 22), palette_); },
       {1, 2, 33, 22},
       [](int dx, int dy) { return At(dx / 2, dy / 2); }},
      {"whole DIB at a point",
       [&] { dib.PAINTDIB(dc, CPoint(5, 7), palette_); },
       {5, 7, 5 + kDibWidth, 7 + kDibHeight},
       [](int dx, int dy) { return At(dx, dy); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    c.paint();
    EXPECT_EQ(Mismatches(c.destination, c.from), "");
    ExpectNoLeaks(c.name);
  }

  // An empty object paints nothing.
  Clear();
  CDIB empty;
  empty.PAINTDIB(dc, CPoint(0, 0), palette_);
  empty.PAINTDIB(dc, CRect(0, 0, 10, 10), palette_);
  EXPECT_EQ(Mismatches(RECT{0, 0, 0, 0}, nullptr), "");
  dc.Detach();
  dib.DETACH();
}

TEST_P(CdibPaintTest, TheAssignedPaletteMemberPaintsTheDibsColours) {
  // What the bitmap controls do: realise the object's own palette member, then paint.
  CDIB source;
  source.ATTACH(DibBlock(bytes_));
  CDIB shown;
  shown = source;
  ASSERT_NE(shown.m_palette.GetSafeHandle(), nullptr);
  CDC dc;
  ASSERT_TRUE(dc.Attach(surface_));
  CPalette* former = dc.SelectPalette(&shown.m_palette, FALSE);
  dc.RealizePalette();
  shown.PAINTDIB(dc, CRect(0, 0, kDibWidth, kDibHeight), 0);
  dc.SelectPalette(former, FALSE);
  dc.Detach();
  EXPECT_EQ(
      Mismatches(RECT{0, 0, kDibWidth, kDibHeight}, [](int dx, int dy) { return At(dx, dy); }), "");
  AfxDeleteTempMaps();
}

ZEPTAL_GDI_ON_BOTH_DISPLAYS(CdibPaintTest);

}  // namespace
