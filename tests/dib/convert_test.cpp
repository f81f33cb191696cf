#include <algorithm>

#include "dib/dib_display_fixture.h"

namespace {

using namespace zeptal::testing;

using DibConvertTest = DibDisplayTest;

// Bands of colours that every device format shows exactly, and a black dot.
DWORD Band(int x, int y) {
  static const COLORREF kBands[] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255),
                                    RGB(0, 128, 0)};
  return x == 1 && y == 1 ? RGB(0, 0, 0) : kBands[x * 4 / 20];
}
DWORD BlackAndWhite(int x, int y) {
  return (x + y) % 3 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// The index of the first byte where the two differ, or -1.
std::ptrdiff_t FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  auto [i, j] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return i == a.end() && j == b.end() ? -1 : i - a.begin();
}

TEST_P(DibConvertTest, BitmapToDibKeepsTheBitmapsOwnDepth) {
  struct Case {
    const char* name;
    UINT planes, bits_per_pixel;
    DWORD (*picture)(int, int);
    WORD bit_count, colours;
  } cases[] = {
      {"monochrome", 1, 1, BlackAndWhite, 1, 2},
      {"4 planes of 1 bit", 4, 1, Band, 4, 16},
      {"4 bits", 1, 4, Band, 4, 16},
      {"8 bits", 1, 8, Band, 8, 256},
      {"24 bits", 1, 24, Band, 24, 0},
  };
  const std::int16_t width = 20, height = 10;
  HDC screen = zeptal::CreateDisplayDC();
  Baseline();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = PictureDib(width, height, 24, {}, c.picture);
    HBITMAP bitmap = CreateBitmap(width, height, c.planes, c.bits_per_pixel, nullptr);
    ASSERT_NE(bitmap, nullptr);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(source.data());
    ASSERT_EQ(SetDIBits(screen, bitmap, 0, height, source.data() + 40, info, DIB_RGB_COLORS),
              height);
    HDIB dib = BITMAPTODIB(bitmap, 0);
    ASSERT_NE(dib, nullptr);
    auto bytes = BlockBytes(dib);
    auto dword = [&](std::size_t at) {
      return static_cast<DWORD>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                (bytes[at + 3] << 24));
    };
    EXPECT_EQ(dword(0), 40u);
    EXPECT_EQ(static_cast<LONG>(dword(4)), width);
    EXPECT_EQ(static_cast<LONG>(dword(8)), height);
    EXPECT_EQ(bytes[12], 1);  // planes
    EXPECT_EQ(bytes[14], c.bit_count);
    EXPECT_EQ(dword(16), BI_RGB);
    DWORD row = ((static_cast<DWORD>(width) * c.bit_count + 31) / 32) * 4;
    EXPECT_EQ(dword(20), row * height);
    EXPECT_EQ(DIBNUMCOLORS(reinterpret_cast<const char*>(bytes.data())), c.colours);
    // Header, table and rows, nothing more.
    EXPECT_EQ(bytes.size(), 40u + c.colours * 4u + row * height);
    // Every pixel keeps its colour.
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (DibColour(bytes, x, y) != DibColour(source, x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(GlobalFlags(dib) & GMEM_LOCKCOUNT, 0) << "left locked";
    DESTROYDIB(dib);
    DeleteObject(bitmap);
    ExpectNoLeaks(c.name);
  }
  DeleteDC(screen);
}

TEST_P(DibConvertTest, BitmapToDibOfNoBitmapGivesNothing) {
  EXPECT_EQ(BITMAPTODIB(0, 0), nullptr);
  // Another kind of object is no bitmap.
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_EQ(BITMAPTODIB(HBITMAP(HGDIOBJ(brush)), 0), nullptr);
  DeleteObject(brush);
  ExpectNoLeaks("no bitmap");
}

TEST_P(DibConvertTest, BitmapToDibFreesItsBlockWhenMemoryRunsOut) {
  MemoryDC bitmap(16, 8, 1, 8);
  Baseline();
  for (unsigned nth : {1u, 2u}) {  // the block, then its growth
    SCOPED_TRACE(nth);
    system().FailGlobalAlloc(nth);
    EXPECT_EQ(BITMAPTODIB(bitmap.bitmap(), 0), nullptr);
    system().FailGlobalAlloc(0);
    ExpectNoLeaks("a failed allocation");
  }
}

// Colours off the static set: on the palette device they come through only by the DIB's
// own palette.
std::vector<COLORREF> OddColours() {
  std::vector<COLORREF> c;
  for (int i = 0; i < 24; ++i)
    c.push_back(RGB(static_cast<BYTE>(10 + i * 9), static_cast<BYTE>(200 - i * 7),
                    static_cast<BYTE>(33 + i * 5)));
  return c;
}

TEST_P(DibConvertTest, RoundTripThroughTheDibsPaletteKeepsEveryColour) {
  auto colours = OddColours();
  auto original = PictureDib(12, 6, 8, colours, [](int x, int y) { return (x + 5 * y) % 24; });
  HDIB dib = DibBlock(original);
  auto colours_wrong = [&](HDIB d) {
    auto bytes = BlockBytes(d);
    int wrong = 0;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 12; ++x)
        if (DibColour(bytes, x, y) != DibColour(original, x, y)) ++wrong;
    return wrong;
  };
  {
    // Without it the palette device shows its nearest static colours.
    HBITMAP plain = DIBTOBITMAP(dib, 0);
    ASSERT_NE(plain, nullptr);
    HDIB back = BITMAPTODIB(plain, 0);
    ASSERT_NE(back, nullptr);
    if (palette_device()) {
      EXPECT_GT(colours_wrong(back), 0);
    } else {
      EXPECT_EQ(colours_wrong(back), 0);
    }
    DESTROYDIB(back);
    DeleteObject(plain);
  }
  HPALETTE palette = CREATEDIBPALETTE(dib);
  ASSERT_NE(palette, nullptr);
  HBITMAP bitmap = DIBTOBITMAP(dib, palette);
  ASSERT_NE(bitmap, nullptr);
  BITMAP description{};
  ASSERT_EQ(GetObject(bitmap, sizeof description, &description), sizeof description);
  EXPECT_EQ(description.bmWidth, 12);
  EXPECT_EQ(description.bmHeight, 6);
  HDIB back = BITMAPTODIB(bitmap, palette);
  ASSERT_NE(back, nullptr);
  auto bytes = BlockBytes(back);
  // The screen's own depth: 8 bits through the system palette, or 24 bits.
  EXPECT_EQ(bytes[14], palette_device() ? 8 : 24);
  EXPECT_EQ(colours_wrong(back), 0);
  DESTROYDIB(back);
  DeleteObject(bitmap);
  DeleteObject(palette);
  DESTROYDIB(dib);
  ExpectNoLeaks("the round trip");
}

TEST_P(DibConvertTest, RoundTripAtTheScreensDepthGivesTheSameDib) {
  // A DIB of the screen's depth comes back byte for byte: on the palette device an 8-bit DIB
  // whose table is the system palette, otherwise 24 bits of any colours.
  std::vector<BYTE> original;
  if (palette_device()) {
    HDC screen = GetDC(0);
    std::vector<PALETTEENTRY> system_palette(256);
    GetSystemPaletteEntries(screen, 0, 256, system_palette.data());
    ReleaseDC(0, screen);
    std::vector<COLORREF> table;
    for (const PALETTEENTRY& e : system_palette) table.push_back(RGB(e.peRed, e.peGreen, e.peBlue));
    // Static colours only: entries 0-9 and 246-255.
    original = PictureDib(9, 5, 8, table, [](int x, int y) {
      int k = (x + 3 * y) % 20;
      return static_cast<DWORD>(k < 10 ? k : 236 + k);
    });
  } else {
    original = PictureDib(9, 5, 24, {}, [](int x, int y) {
      return RGB(static_cast<BYTE>(x * 27), static_cast<BYTE>(y * 50), static_cast<BYTE>(x * y));
    });
  }
  HDIB dib = DibBlock(original);
  HBITMAP bitmap = DIBTOBITMAP(dib, 0);
  ASSERT_NE(bitmap, nullptr);
  HDIB back = BITMAPTODIB(bitmap, 0);
  ASSERT_NE(back, nullptr);
  auto bytes = BlockBytes(back);
  // The header differs only in the image size that the GDI fills in and in the colour count
  // that it leaves to the bit count.
  ASSERT_EQ(bytes.size(), original.size());
  std::vector<BYTE> want = original;
  PutDword(want, 20, static_cast<DWORD>(original.size() - 40 - (palette_device() ? 1024 : 0)));
  PutDword(want, 32, 0);
  EXPECT_EQ(FirstDifference(bytes, want), -1);
  DESTROYDIB(back);
  DeleteObject(bitmap);
  DESTROYDIB(dib);
  ExpectNoLeaks("the round trip");
}

TEST_P(DibConvertTest, DibToBitmapOfNoDibGivesNothing) {
  EXPECT_EQ(DIBTOBITMAP(0, 0), nullptr);
  HGLOBAL discarded = GlobalAlloc(GMEM_MOVEABLE, 0);
  EXPECT_EQ(DIBTOBITMAP(discarded, 0), nullptr);
  GlobalFree(discarded);
  ExpectNoLeaks("no DIB");
}

ZEPTAL_GDI_ON_BOTH_DISPLAYS(DibConvertTest);

}  // namespace
