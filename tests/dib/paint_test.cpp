#include "dib/paint_fixture.h"

namespace {

using namespace zeptal::testing;

TEST_P(DibPaintTest, DrawsTheSourceRectangleOntoTheDestination) {
  struct Case {
    const char* name;
    RECT source, destination;
    std::int16_t lines;
    SourceOf from;
  } cases[] = {
      // Same sizes: unscaled, the source's rows counted up from the DIB's bottom edge, so that
      // the source rectangle shows as it is.
      {"whole DIB, unscaled",
       {0, 0, 16, 10},
       {5, 7, 21, 17},
       kDibHeight,
       [](int dx, int dy) { return At(dx, dy); }},
      {"part, unscaled",
       {3, 2, 9, 6},
       {20, 30, 26, 34},
       kDibHeight,
       [](int dx, int dy) { return At(3 + dx, 2 + dy); }},
      {"bottom rows, unscaled",
       {0, 8, 16, 10},
       {0, 0, 16, 2},
       kDibHeight,
       [](int dx, int dy) { return At(dx, 8 + dy); }},
      // Different sizes: stretched, rows and columns doubled.
      {"whole DIB, stretched",
       {0, 0, 16, 10},
       {1, 2, 33, 22},
       kDibHeight,
       [](int dx, int dy) { return At(dx / 2, dy / 2); }},
      // The source top goes to the stretching call unchanged, which counts it up from the
      // DIB's bottom edge: rows 1 to 3 from the bottom, that is picture rows 6 to 8.
      {"part, stretched",
       {2, 1, 6, 4},
       {40, 30, 48, 36},
       3,
       [](int dx, int dy) { return At(2 + dx / 2, 6 + dy / 2); }},
      // One row more than the source: stretched, not drawn unscaled.
      {"one row taller",
       {0, 0, 16, 10},
       {0, 0, 16, 11},
       kDibHeight,
       [](int dx, int dy) { return At(dx, dy * 10 / 11); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    EXPECT_EQ(PAINTDIB(surface_, &c.destination, dib_, &c.source, palette_), c.lines);
    EXPECT_EQ(Mismatches(c.destination, c.from), "");
    EXPECT_EQ(GlobalFlags(dib_) & GMEM_LOCKCOUNT, 0) << "left locked";
    ExpectNoLeaks(c.name);
  }
}

TEST_P(DibPaintTest, SelectsTheGivenPaletteOnlyForTheDrawing) {
  RECT whole{0, 0, kDibWidth, kDibHeight};
  HGDIOBJ former = GetCurrentObject(surface_, OBJ_PAL);
  SetStretchBltMode(surface_, BLACKONWHITE);
  EXPECT_EQ(PAINTDIB(surface_, &whole, dib_, &whole, palette_), kDibHeight);
  EXPECT_EQ(GetCurrentObject(surface_, OBJ_PAL), former);
  // Stretching deletes rows and columns from now on.
  EXPECT_EQ(GetStretchBltMode(surface_), COLORONCOLOR);

  // Without a palette, the one the context holds stays and the colours map through it.
  Clear();
  SelectPalette(surface_, palette_, FALSE);
  EXPECT_EQ(PAINTDIB(surface_, &whole, dib_, &whole, 0), kDibHeight);
  EXPECT_EQ(GetCurrentObject(surface_, OBJ_PAL), palette_);
  SelectPalette(surface_, static_cast<HPALETTE>(former), FALSE);
  EXPECT_EQ(Mismatches(whole, [](int dx, int dy) { return At(dx, dy); }), "");
}

TEST_P(DibPaintTest, NoDibDrawsNothing) {
  RECT whole{0, 0, kDibWidth, kDibHeight};
  HGLOBAL discarded = GlobalAlloc(GMEM_MOVEABLE, 0);
  for (HDIB none : {HDIB{0}, discarded}) {
    EXPECT_EQ(PAINTDIB(surface_, &whole, none, &whole, palette_), 0);
  }
  GlobalFree(discarded);
  EXPECT_EQ(PAINTDIB(surface_, nullptr, dib_, &whole, palette_), 0);
  EXPECT_EQ(PAINTDIB(surface_, &whole, dib_, nullptr, palette_), 0);
  EXPECT_EQ(Mismatches(RECT{0, 0, 0, 0}, nullptr), "");
}

ZEPTAL_GDI_ON_BOTH_DISPLAYS(DibPaintTest);

}  // namespace
