// Block transfers: raster operations, colour and monochrome conversion, stretching, and the
// transparent copy our list boxes make of their image cells.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/gdi_fixture.h"

namespace zeptal::testing {
namespace {

class BlitTest : public GdiTest {};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(BlitTest);

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kGray = RGB(128, 128, 128);

// Pictures in letters, for colours every display shows exactly.
const std::map<char, COLORREF> kLetters = {
    {'k', kBlack}, {'w', kWhite},   {'R', kRed},  {'G', kGreen},
    {'B', kBlue},  {'M', kMagenta}, {'n', kNavy}, {'g', kGray},
};

void Paint(HDC dc, int x0, int y0, const std::vector<std::string>& rows) {
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      SetPixel(dc, static_cast<std::int16_t>(x0 + x), static_cast<std::int16_t>(y0 + y),
               kLetters.at(rows[y][x]));
}

std::vector<std::string> Read(HDC dc, int x0, int y0, int width, int height) {
  std::vector<std::string> rows;
  for (int y = y0; y < y0 + height; ++y) {
    std::string row;
    for (int x = x0; x < x0 + width; ++x) {
      COLORREF c = Px(dc, x, y);
      char letter = '?';
      for (const auto& [l, colour] : kLetters)
        if (colour == c) letter = l;
      row += letter;
    }
    rows.push_back(row);
  }
  return rows;
}

// One-row monochrome bitmaps for the raster operation tables: pixel i of the row.
HBITMAP MonoRow(BYTE bits) {
  const std::array<BYTE, 2> data = {bits, 0};
  return CreateBitmap(8, 1, 1, 1, data.data());
}

BYTE MonoRowBits(HBITMAP b) {
  std::array<BYTE, 2> data{};
  GetBitmapBits(b, 2, data.data());
  return data[0];
}

// Pixel i (bit 7 - i of a row byte) has pattern bit (i >> 2) & 1, source (i >> 1) & 1 and
// destination i & 1, so pixel i of the result is bit i of the operation's index.
constexpr BYTE kPatternBits = 0x0F;
constexpr BYTE kSourceBits = 0x33;
constexpr BYTE kDestBits = 0x55;

BYTE ExpectedRow(unsigned index) {
  BYTE e = 0;
  for (int i = 0; i < 8; ++i)
    if ((index >> i) & 1) e |= static_cast<BYTE>(0x80 >> i);
  return e;
}

BYTE Reversed(BYTE b) {
  BYTE r = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1 << i)) r |= static_cast<BYTE>(0x80 >> i);
  return r;
}

TEST_P(BlitTest, EveryRop3CodeOnMonochromeFollowsItsMinterms) {
  std::array<BYTE, 16> pattern_bits{};
  for (int y = 0; y < 8; ++y) pattern_bits[static_cast<std::size_t>(y) * 2] = kPatternBits;
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, pattern_bits.data());
  HBRUSH brush = CreatePatternBrush(pattern);
  HBITMAP src = MonoRow(kSourceBits);
  HBITMAP mirrored = MonoRow(Reversed(kSourceBits));
  HBITMAP dst = MonoRow(kDestBits);
  HDC src_dc = CreateCompatibleDC(0);
  HDC dst_dc = CreateCompatibleDC(0);
  HGDIOBJ old_src = SelectObject(src_dc, src);
  HGDIOBJ old_dst = SelectObject(dst_dc, dst);
  HGDIOBJ old_brush = SelectObject(dst_dc, brush);
  ASSERT_TRUE(brush && old_src && old_dst && old_brush);

  for (unsigned index = 0; index < 256; ++index) {
    const DWORD rop = index << 16;
    const std::array<BYTE, 2> reset = {kDestBits, 0};
    SetBitmapBits(dst, 2, reset.data());
    SelectObject(src_dc, src);
    ASSERT_TRUE(BitBlt(dst_dc, 0, 0, 8, 1, src_dc, 0, 0, rop));
    EXPECT_EQ(MonoRowBits(dst), ExpectedRow(index)) << "rop index " << index;

    // The same through the scaling path: a mirrored copy of a mirrored source.
    SetBitmapBits(dst, 2, reset.data());
    SelectObject(src_dc, mirrored);
    ASSERT_TRUE(StretchBlt(dst_dc, 8, 0, -8, 1, src_dc, 0, 0, 8, 1, rop));
    EXPECT_EQ(MonoRowBits(dst), ExpectedRow(index)) << "mirrored, rop index " << index;
  }

  SelectObject(src_dc, old_src);
  SelectObject(dst_dc, old_dst);
  SelectObject(dst_dc, old_brush);
  DeleteDC(src_dc);
  DeleteDC(dst_dc);
  for (HGDIOBJ o :
       {HGDIOBJ(src), HGDIOBJ(mirrored), HGDIOBJ(dst), HGDIOBJ(pattern), HGDIOBJ(brush)})
    EXPECT_TRUE(DeleteObject(o));
  EXPECT_EQ(LiveCounts::Now(), (LiveCounts{0, 0, 0, 0, 0, 0, 0}));
}

// On colour surfaces operations work on the pixel values; with black and white (all bits
// clear, all bits set) the results are the monochrome truth table again, and no result
// strays outside the format's bits.
TEST_P(BlitTest, EveryRop3CodeOnScreenFormatKeepsToThePixelBits) {
  MemoryDC dst(8, 1), src(8, 1), pat(8, 8);
  ASSERT_TRUE(dst.ok() && src.ok() && pat.ok());
  auto paint = [](HDC dc, int y, BYTE bits) {
    for (int i = 0; i < 8; ++i)
      SetPixel(dc, static_cast<std::int16_t>(i), static_cast<std::int16_t>(y),
               (bits & (0x80 >> i)) ? kWhite : kBlack);
  };
  for (int y = 0; y < 8; ++y) paint(pat, y, kPatternBits);
  paint(src, 0, kSourceBits);
  HBRUSH brush = CreatePatternBrush(pat.bitmap());
  HGDIOBJ old_brush = SelectObject(dst, brush);
  for (unsigned index = 0; index < 256; ++index) {
    paint(dst, 0, kDestBits);
    ASSERT_TRUE(BitBlt(dst, 0, 0, 8, 1, src, 0, 0, index << 16));
    BYTE got = 0;
    for (int i = 0; i < 8; ++i) {
      COLORREF c = Px(dst, i, 0);
      ASSERT_TRUE(c == kWhite || c == kBlack) << "rop index " << index << " pixel " << i;
      if (c == kWhite) got |= static_cast<BYTE>(0x80 >> i);
    }
    EXPECT_EQ(got, ExpectedRow(index)) << "rop index " << index;
  }
  SelectObject(dst, old_brush);
  DeleteObject(brush);
}

TEST_P(BlitTest, ColourToMonochromeMakesTheSourceBackgroundWhite) {
  MemoryDC colour(4, 1), mono(4, 1, false);
  ASSERT_TRUE(colour.ok() && mono.ok());
  Paint(colour, 0, 0, {"BRBw"});
  SetBkColor(colour, kBlue);
  // The destination's colours play no part in this direction.
  SetTextColor(mono, kRed);
  SetBkColor(mono, kGreen);
  ASSERT_TRUE(BitBlt(mono, 0, 0, 4, 1, colour, 0, 0, SRCCOPY));
  EXPECT_EQ(Picture(mono, 4, 1), ".#.#\n");

  // The background colour is compared as the pixel it makes on the source: on the palette
  // device a near blue is the static blue, on true colour it is a colour of its own.
  SetBkColor(colour, RGB(0, 0, 250));
  ASSERT_TRUE(BitBlt(mono, 0, 0, 4, 1, colour, 0, 0, SRCCOPY));
  EXPECT_EQ(Picture(mono, 4, 1), palette_device() ? ".#.#\n" : "####\n");
  DumpOnFailure(colour, "colour");
}

TEST_P(BlitTest, MonochromeToColourTakesTheDestinationColours) {
  MemoryDC mono(4, 1, false), colour(4, 1);
  ASSERT_TRUE(mono.ok() && colour.ok());
  Paint(mono, 0, 0, {"wkkw"});
  SetTextColor(colour, kRed);  // for 0 (black)
  SetBkColor(colour, kNavy);   // for 1 (white)
  SetTextColor(mono, kGreen);  // the source's colours play no part
  SetBkColor(mono, kMagenta);
  ASSERT_TRUE(BitBlt(colour, 0, 0, 4, 1, mono, 0, 0, SRCCOPY));
  EXPECT_EQ(Read(colour, 0, 0, 4, 1), (std::vector<std::string>{"nRRn"}));

  // Monochrome onto monochrome copies the bits whatever the colours.
  MemoryDC other(4, 1, false);
  SetTextColor(other, kWhite);
  SetBkColor(other, kBlack);
  ASSERT_TRUE(BitBlt(other, 0, 0, 4, 1, mono, 0, 0, SRCCOPY));
  EXPECT_EQ(Picture(other, 4, 1), ".##.\n");
  DumpOnFailure(colour, "colour");
}

// The transparent copy of a list box image cell: a mask by the key colour, AND it in with
// the key pixels turned black, OR it in with the key pixels turned to the fill colour, then
// copy the cell to the target.
void DrawCell(HDC target, HBITMAP strip, int cell, int cell_width, RECT rc, bool selected) {
  const int w = cell_width, h = rc.bottom - rc.top;
  const int x = cell * w, y = selected ? h : 0;
  const COLORREF key = selected ? kMagenta : kBlue;
  const COLORREF fill = selected ? kNavy : kWhite;  // highlight and window colours
  HDC screen = CreateDisplayDC();
  HDC image = CreateCompatibleDC(screen);
  HGDIOBJ old_image = SelectObject(image, strip);
  HDC mask_dc = CreateCompatibleDC(screen);
  HBITMAP mask =
      CreateCompatibleBitmap(mask_dc, static_cast<std::int16_t>(w), static_cast<std::int16_t>(h));
  HGDIOBJ old_mask = SelectObject(mask_dc, mask);
  ASSERT_TRUE(old_image && old_mask);
  BITMAP bm{};
  GetObject(mask, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel * bm.bmPlanes, 1);  // a fresh context's compatible bitmap

  SetBkColor(image, key);
  BitBlt(mask_dc, 0, 0, w, h, image, x, y, SRCCOPY);
  SetTextColor(image, kWhite);
  SetBkColor(image, kBlack);
  BitBlt(image, x, y, w, h, mask_dc, 0, 0, SRCAND);
  SetTextColor(image, kBlack);
  SetBkColor(image, fill);
  BitBlt(image, x, y, w, h, mask_dc, 0, 0, SRCPAINT);
  BitBlt(target, rc.left, rc.top, w, h, image, x, y, SRCCOPY);

  SelectObject(image, old_image);
  SelectObject(mask_dc, old_mask);
  DeleteDC(image);
  DeleteDC(mask_dc);
  DeleteObject(mask);
  DeleteDC(screen);
}

// Paints or reads a bitmap through a context of its own.
class OnBitmap {
 public:
  explicit OnBitmap(HBITMAP b) : dc_(CreateCompatibleDC(0)), old_(SelectObject(dc_, b)) {}
  ~OnBitmap() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  operator HDC() const { return dc_; }
  bool ok() const { return old_ != 0; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

TEST_P(BlitTest, TransparentCellCopyFillsTheKeyColourOfEachBand) {
  HDC screen = CreateDisplayDC();
  HBITMAP strip = CreateCompatibleBitmap(screen, 8, 6);
  DeleteDC(screen);
  {
    OnBitmap dc(strip);
    ASSERT_TRUE(dc.ok());
    // Two cells of 4 x 3: the unselected band (blue key) above the selected one (magenta).
    Paint(dc, 0, 0, {"kkkkBRBM", "kkkkGBwk", "kkkkBBRB", "kkkkMRMB", "kkkkGMwk", "kkkkMMRM"});
  }
  MemoryDC target(10, 8);
  ASSERT_TRUE(target.ok());
  FillSolid(target, 0, 0, 10, 8, kGray);

  DrawCell(target, strip, 1, 4, RECT{2, 1, 30, 4}, false);  // only w x h is drawn
  DrawCell(target, strip, 1, 4, RECT{2, 4, 6, 7}, true);
  const std::vector<std::string> drawn = {
      "gggggggggg",
      "ggwRwMgggg",  // unselected: blue became the window colour, magenta stays
      "ggGwwkgggg", "ggwwRwgggg",
      "ggnRnBgggg",  // selected: magenta became the highlight colour, blue stays
      "ggGnwkgggg", "ggnnRngggg", "gggggggggg",
  };
  EXPECT_EQ(Read(target, 0, 0, 10, 8), drawn);

  // The strip itself changed: its key pixels hold the fill colours for good, and a second
  // drawing finds no key colour left.
  {
    OnBitmap dc(strip);
    EXPECT_EQ(Read(dc, 0, 0, 8, 6), (std::vector<std::string>{"kkkkwRwM", "kkkkGwwk", "kkkkwwRw",
                                                              "kkkknRnB", "kkkkGnwk", "kkkknnRn"}));
  }
  FillSolid(target, 0, 0, 10, 8, kGray);
  DrawCell(target, strip, 1, 4, RECT{2, 1, 6, 4}, false);
  DrawCell(target, strip, 1, 4, RECT{2, 4, 6, 7}, true);
  EXPECT_EQ(Read(target, 0, 0, 10, 8), drawn);
  DumpOnFailure(target, "target");

  EXPECT_TRUE(DeleteObject(strip));
  EXPECT_EQ(LiveGdiObjects(OBJ_BITMAP), 1u);  // the target's own
  EXPECT_EQ(LiveGdiObjects(OBJ_DC), 1u);
}

struct StretchCase {
  const char* name;
  std::int16_t mode;
  const char* source;  // one row, '#' black, '.' white
  std::int16_t width;  // negative: mirrored
  const char* expected;
};

TEST_P(BlitTest, StretchModesDeleteOrCombineMonochromePixels) {
  const StretchCase cases[] = {
      {"colour on colour deletes", COLORONCOLOR, "#..#", 2, "#."},
      {"black on white ANDs", BLACKONWHITE, "#..#", 2, "##"},
      {"white on black ORs", WHITEONBLACK, "#..#", 2, ".."},
      {"enlarging repeats", COLORONCOLOR, "#...", 8, "##......"},
      {"enlarging in and mode repeats", BLACKONWHITE, "#.", 4, "##.."},
      {"mirrored", COLORONCOLOR, "#...", -4, "...#"},
      {"mirrored and shrunk", COLORONCOLOR, "##.#..", -3, ".##"},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int sw = static_cast<int>(std::string(c.source).size());
    const int dw = c.width < 0 ? -c.width : c.width;
    MemoryDC src(static_cast<std::int16_t>(sw), 1, false),
        dst(static_cast<std::int16_t>(dw), 1, false);
    ASSERT_TRUE(src.ok() && dst.ok());
    for (int i = 0; i < sw; ++i)
      SetPixel(src, static_cast<std::int16_t>(i), 0, c.source[i] == '#' ? kBlack : kWhite);
    SetStretchBltMode(dst, c.mode);
    std::int16_t x = c.width < 0 ? static_cast<std::int16_t>(dw) : 0;
    ASSERT_TRUE(
        StretchBlt(dst, x, 0, c.width, 1, src, 0, 0, static_cast<std::int16_t>(sw), 1, SRCCOPY));
    EXPECT_EQ(Picture(dst, dw, 1), std::string(c.expected) + "\n");
  }
}

TEST_P(BlitTest, StretchingColourOnColourDeletesRowsAndColumns) {
  MemoryDC src(4, 4), dst(2, 2), big(8, 2);
  ASSERT_TRUE(src.ok() && dst.ok() && big.ok());
  Paint(src, 0, 0, {"RGBw", "kkkk", "BMng", "wwww"});
  SetStretchBltMode(dst, COLORONCOLOR);
  ASSERT_TRUE(StretchBlt(dst, 0, 0, 2, 2, src, 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(Read(dst, 0, 0, 2, 2), (std::vector<std::string>{"RB", "Bn"}));
  SetStretchBltMode(big, COLORONCOLOR);
  ASSERT_TRUE(StretchBlt(big, 0, 0, 8, 2, src, 0, 0, 4, 1, SRCCOPY));
  EXPECT_EQ(Read(big, 0, 0, 8, 2), (std::vector<std::string>{"RRGGBBww", "RRGGBBww"}));
}

TEST_P(BlitTest, CopiesWithinOneSurfaceReadTheSourceBeforeWriting) {
  MemoryDC dc(6, 2);
  ASSERT_TRUE(dc.ok());
  Paint(dc, 0, 0, {"RGBMnk", "wwwwww"});
  ASSERT_TRUE(BitBlt(dc, 1, 0, 5, 2, dc, 0, 0, SRCCOPY));  // to the right, overlapping
  EXPECT_EQ(Read(dc, 0, 0, 6, 2), (std::vector<std::string>{"RRGBMn", "wwwwww"}));
  ASSERT_TRUE(BitBlt(dc, 0, 1, 6, 1, dc, 0, 0, SRCCOPY));  // down one row
  ASSERT_TRUE(BitBlt(dc, 0, 0, 5, 2, dc, 1, 0, SRCCOPY));  // back to the left
  EXPECT_EQ(Read(dc, 0, 0, 6, 2), (std::vector<std::string>{"RGBMnn", "RGBMnn"}));
}

TEST_P(BlitTest, SourcePixelsOutsideTheSourceBitmapDrawNothing) {
  MemoryDC src(2, 2), dst(4, 4);
  ASSERT_TRUE(src.ok() && dst.ok());
  FillSolid(src, 0, 0, 2, 2, kRed);
  FillSolid(dst, 0, 0, 4, 4, kWhite);
  ASSERT_TRUE(BitBlt(dst, 0, 0, 4, 4, src, -1, -1, SRCCOPY));
  EXPECT_EQ(Read(dst, 0, 0, 4, 4), (std::vector<std::string>{"wwww", "wRRw", "wRRw", "wwww"}));
}

TEST_P(BlitTest, PatternsAlignToTheSurfaceOrigin) {
  // A pattern with only its first column black: the black columns are those at multiples
  // of 8 on the surface, wherever the fill starts.
  std::array<BYTE, 16> bits{};
  for (int y = 0; y < 8; ++y) bits[static_cast<std::size_t>(y) * 2] = 0x7F;
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits.data());
  HBRUSH brush = CreatePatternBrush(pattern);
  MemoryDC dc(20, 1);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 20, 1, kRed);
  HGDIOBJ old = SelectObject(dc, brush);
  SetViewportOrg(dc, 1, 0);
  ASSERT_TRUE(PatBlt(dc, 2, 0, 16, 1, PATCOPY));  // surface columns 3 to 18
  SetViewportOrg(dc, 0, 0);
  EXPECT_EQ(Read(dc, 0, 0, 20, 1), (std::vector<std::string>{"RRRwwwwwkwwwwwwwkwwR"}));
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteObject(pattern);
}

TEST_P(BlitTest, OperationsNeedWhatTheyRead) {
  MemoryDC dc(2, 2);
  ASSERT_TRUE(dc.ok());
  EXPECT_FALSE(PatBlt(dc, 0, 0, 2, 2, SRCCOPY));  // no source in PatBlt
  EXPECT_FALSE(BitBlt(dc, 0, 0, 2, 2, 0, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dc, 0, 0, 2, 2, 0, 0, 0, WHITENESS));  // a source is not needed
  EXPECT_EQ(Px(dc, 1, 1), kWhite);
  EXPECT_TRUE(PatBlt(dc, 0, 0, 2, 2, BLACKNESS));
  EXPECT_EQ(Px(dc, 1, 1), kBlack);
  EXPECT_TRUE(PatBlt(dc, 2, 2, -2, -2, DSTINVERT));  // negative sizes reach back
  EXPECT_EQ(Px(dc, 0, 0), kWhite);
  EXPECT_FALSE(PatBlt(HDC(0x7777), 0, 0, 1, 1, PATCOPY));
  // A hollow brush fills nothing.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  EXPECT_TRUE(PatBlt(dc, 0, 0, 2, 2, PATCOPY));
  EXPECT_EQ(Px(dc, 0, 0), kWhite);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
}

}  // namespace
}  // namespace zeptal::testing
