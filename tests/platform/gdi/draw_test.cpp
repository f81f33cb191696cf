// Drawing: fills, frames, inversion, the focus rectangle, pixels, lines and rectangles.
#include "platform/gdi/gdi_fixture.h"

namespace zeptal::testing {
namespace {

// Exercises drawing calls on small memory surfaces, once for each display kind. Most tests paint a
// known background, draw, then read pixels back as text through Picture or as colours through Px.
// Shapes are mostly checked on monochrome bitmaps, where black and white are the only results and
// both displays must agree; tests of colour mapping use screen-format bitmaps and branch on
// palette_device(). Raster operations that undo themselves reveal pixels drawn twice.
class DrawTest : public GdiTest {};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(DrawTest);

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST_P(DrawTest, FillRectCoversAllButTheRightAndBottomEdges) {
  MemoryDC dc(6, 4, false);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 6, 4, kWhite);
  // Right 4 and bottom 3 are excluded, so columns 1 to 3 of rows 1 and 2 turn black.
  FillSolid(dc, 1, 1, 4, 3, kBlack);
  FillSolid(dc, 5, 3, 2, 2, kBlack);  // inverted: nothing
  EXPECT_EQ(Picture(dc, 6, 4), "......\n.###..\n.###..\n......\n");
  RECT rc{0, 0, 1, 1};
  EXPECT_EQ(FillRect(dc, &rc, HBRUSH(0x7777)), 0);
  EXPECT_EQ(FillRect(dc, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
}

TEST_P(DrawTest, SolidBrushesTakeTheNearestColourOfTheSurface) {
  MemoryDC dc(1, 1);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 1, 1, RGB(250, 10, 10));
  // The palette device shows the nearest static colour, true colour the colour itself.
  EXPECT_EQ(Px(dc, 0, 0), palette_device() ? RGB(255, 0, 0) : RGB(250, 10, 10));
  // A monochrome surface has only black and white to choose from, so this light yellow must come
  // out white on both displays.
  MemoryDC mono(1, 1, false);
  FillSolid(mono, 0, 0, 1, 1, RGB(250, 250, 200));
  EXPECT_EQ(Px(mono, 0, 0), kWhite);
}

TEST_P(DrawTest, FrameRectAndInvertRect) {
  MemoryDC dc(6, 5, false);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 6, 5, kWhite);
  RECT rc{1, 1, 5, 5};
  EXPECT_EQ(FrameRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
  EXPECT_EQ(Picture(dc, 6, 5), "......\n.####.\n.#..#.\n.#..#.\n.####.\n");
  // Covers columns 0 to 2 of rows 0 and 1: row 1 starts as .## there and becomes #.., while the
  // rest of the frame stays. Inverting the same area again must restore the picture.
  RECT inv{0, 0, 3, 2};
  InvertRect(dc, &inv);
  EXPECT_EQ(Picture(dc, 6, 5), "###...\n#..##.\n.#..#.\n.#..#.\n.####.\n");
  InvertRect(dc, &inv);
  EXPECT_EQ(Picture(dc, 6, 5), "......\n.####.\n.#..#.\n.#..#.\n.####.\n");
}

TEST_P(DrawTest, FocusRectangleIsDottedAndASecondOneRemovesIt) {
  MemoryDC dc(8, 6);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 8, 6, kWhite);
  FillSolid(dc, 0, 3, 8, 6, RGB(0, 0, 128));
  // The frame runs over columns 1 to 6 and rows 1 to 5, across the white and navy halves. The
  // pixels expected to change have an even x + y: (5, 1) and (6, 2) do, (1, 4) does not, so the
  // dots carry on round the corner.
  RECT rc{1, 1, 7, 6};
  DrawFocusRect(dc, &rc);
  // Every other pixel of the frame is inverted: white turns black, navy the colour whose
  // bits are its complement.
  const COLORREF navy_inverted = palette_device() ? RGB(255, 255, 0) : RGB(255, 255, 127);
  EXPECT_EQ(Picture(dc, 8, 3), "........\n.#.#.#..\n......#.\n");
  EXPECT_EQ(Px(dc, 1, 3), navy_inverted);
  EXPECT_EQ(Px(dc, 1, 4), RGB(0, 0, 128));
  EXPECT_EQ(Px(dc, 6, 4), navy_inverted);
  DrawFocusRect(dc, &rc);
  EXPECT_EQ(Picture(dc, 8, 3), "........\n........\n........\n");
  for (int x = 0; x < 8; ++x)
    for (int y = 3; y < 6; ++y) EXPECT_EQ(Px(dc, x, y), RGB(0, 0, 128)) << x << "," << y;
  DumpOnFailure(dc, "focus");
}

TEST_P(DrawTest, PixelsReportWhatWasSet) {
  MemoryDC dc(2, 2);
  ASSERT_TRUE(dc.ok());
  EXPECT_EQ(SetPixel(dc, 1, 1, RGB(0, 0, 255)), RGB(0, 0, 255));
  EXPECT_EQ(Px(dc, 1, 1), RGB(0, 0, 255));
  // SetPixel returns the colour the surface really shows, not the one asked for, so the palette
  // display answers with its nearest entry, pure blue.
  EXPECT_EQ(SetPixel(dc, 0, 0, RGB(1, 2, 250)), palette_device() ? RGB(0, 0, 255) : RGB(1, 2, 250));
  // Column 2 is one past the last of a surface two pixels wide.
  EXPECT_EQ(SetPixel(dc, 2, 0, kBlack), CLR_INVALID);
  EXPECT_EQ(Px(dc, -1, 0), CLR_INVALID);
  EXPECT_EQ(Px(HDC(0x7777), 0, 0), CLR_INVALID);
}

TEST_P(DrawTest, LinesLeaveOutTheirEndPointAndMoveThePosition) {
  MemoryDC dc(6, 4, false);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 6, 4, kWhite);
  MoveTo(dc, 0, 0);
  EXPECT_TRUE(LineTo(dc, 5, 0));
  EXPECT_EQ(Picture(dc, 6, 1), "#####.\n");
  EXPECT_EQ(GetCurrentPosition(dc), MAKELONG(5, 0));
  EXPECT_TRUE(LineTo(dc, 5, 3));  // starts on the point the first line left out
  MoveTo(dc, 0, 1);
  // Sets (0, 1), (1, 2) and (2, 3); the end point (3, 4) is left out and lies below the surface
  // anyway.
  LineTo(dc, 3, 4);  // diagonal
  EXPECT_EQ(Picture(dc, 6, 4), "######\n#....#\n.#...#\n..#...\n");

  // With R2_XORPEN a second line removes the first.
  SetROP2(dc, R2_XORPEN);
  HPEN white = CreatePen(PS_SOLID, 1, kWhite);
  HGDIOBJ old = SelectObject(dc, white);
  MoveTo(dc, 0, 3);
  // Ending at x = 6, one past the surface, is what lets the line reach column 5. XOR with white
  // inverts, so ..#... becomes ##.### and the second pass brings it back.
  LineTo(dc, 6, 3);
  EXPECT_EQ(Picture(dc, 6, 4), "######\n#....#\n.#...#\n##.###\n");
  MoveTo(dc, 0, 3);
  LineTo(dc, 6, 3);
  EXPECT_EQ(Picture(dc, 6, 4), "######\n#....#\n.#...#\n..#...\n");
  // The old pen goes back first because a pen must not be deleted while a context has it selected.
  SelectObject(dc, old);
  DeleteObject(white);
}

TEST_P(DrawTest, DottedPensAndTheBackgroundMode) {
  MemoryDC dc(12, 2, false);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 12, 2, kWhite);
  HPEN dot = CreatePen(PS_DOT, 1, kBlack);
  HGDIOBJ old = SelectObject(dc, dot);
  SetBkMode(dc, TRANSPARENT);
  MoveTo(dc, 0, 0);
  LineTo(dc, 12, 0);
  // Opaque gaps take the background colour.
  FillSolid(dc, 0, 1, 12, 2, RGB(0, 0, 0));
  SetBkMode(dc, OPAQUE);
  MoveTo(dc, 0, 1);
  LineTo(dc, 12, 1);
  EXPECT_EQ(Picture(dc, 12, 2), "###...###...\n###...###...\n");
  SelectObject(dc, old);
  DeleteObject(dot);
}

TEST_P(DrawTest, WidePensCoverASquareAroundEachPointOnce) {
  MemoryDC dc(7, 5, false);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 7, 5, kBlack);
  HPEN wide = CreatePen(PS_DOT, 3, kWhite);  // styles wider than one pixel draw solid
  HGDIOBJ old = SelectObject(dc, wide);
  SetROP2(dc, R2_NOT);  // a pixel covered twice would show black again
  // The 3 by 3 square makes the first segment cover rows 1 to 3 across the full width, and the
  // second columns 4 to 6 down to row 4. They overlap around (5, 2), where drawing the segments
  // separately would invert pixels twice.
  const POINT points[] = {{1, 2}, {5, 2}, {5, 4}};
  ASSERT_TRUE(Polyline(dc, points, 3));
  EXPECT_EQ(Picture(dc, 7, 5), "#######\n.......\n.......\n.......\n####...\n");
  SelectObject(dc, old);
  DeleteObject(wide);
}

TEST_P(DrawTest, RectangleFramesWithThePenAndFillsWithTheBrush) {
  MemoryDC dc(6, 5);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 6, 5, RGB(255, 0, 0));
  HBRUSH navy = CreateSolidBrush(RGB(0, 0, 128));
  HGDIOBJ old = SelectObject(dc, navy);
  // Right and bottom are excluded: the shape takes columns 0 to 4 and rows 0 to 3, with the border
  // inside it, leaving column 5 and row 4 red.
  EXPECT_TRUE(Rectangle(dc, 0, 0, 5, 4));
  auto row = [&](int y) {
    std::string s;
    for (int x = 0; x < 6; ++x) {
      COLORREF c = Px(dc, x, y);
      s += c == kBlack ? '#' : c == RGB(0, 0, 128) ? 'n' : c == RGB(255, 0, 0) ? 'R' : '?';
    }
    return s;
  };
  EXPECT_EQ(row(0), "#####R");
  EXPECT_EQ(row(1), "#nnn#R");
  EXPECT_EQ(row(3), "#####R");
  EXPECT_EQ(row(4), "RRRRRR");
  // Without a pen the filled area is one pixel smaller each way.
  FillSolid(dc, 0, 0, 6, 5, RGB(255, 0, 0));
  SelectObject(dc, GetStockObject(NULL_PEN));
  EXPECT_TRUE(Rectangle(dc, 0, 0, 5, 4));
  EXPECT_EQ(row(0), "nnnnRR");
  EXPECT_EQ(row(2), "nnnnRR");
  EXPECT_EQ(row(3), "RRRRRR");
  // The pen replaced above was not kept; a new context starts with BLACK_PEN, so selecting it
  // restores the initial state.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, old);
  DeleteObject(navy);
}

TEST_P(DrawTest, PolylineDrawsEachVertexOnceAndKeepsThePosition) {
  MemoryDC dc(4, 4, false);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 4, 4, kBlack);
  SetROP2(dc, R2_NOT);  // drawn twice, a pixel would come back
  MoveTo(dc, 3, 3);
  // Each segment leaves out its end, which the next one draws as its start. Only (0, 3) has no
  // successor, so it stays black.
  const POINT points[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  EXPECT_TRUE(Polyline(dc, points, 4));
  EXPECT_EQ(Picture(dc, 4, 4), "....\n###.\n###.\n#...\n");  // the last point is left out
  EXPECT_EQ(GetCurrentPosition(dc), MAKELONG(3, 3));
  // A single point makes no segment, so the call must fail.
  EXPECT_FALSE(Polyline(dc, points, 1));
}

}  // namespace
}  // namespace zeptal::testing
