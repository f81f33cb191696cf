// DIBs through the GDI: device bitmaps made from them and read back, drawing them unscaled
// and stretched, header completion, on both kinds of display.
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/dib_maker.h"
#include "platform/gdi/gdi_fixture.h"
#include "platform/gdi/palette_builder.h"

namespace zeptal::testing {
namespace {

class DibTest : public GdiTest {};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(DibTest);

// A static colour outside the VGA set, for what the DIB must leave alone.
constexpr COLORREF kMoneyGreen = RGB(192, 220, 192);

std::vector<std::uint32_t> Indices(int width, int height, std::uint32_t count) {
  std::vector<std::uint32_t> v(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = static_cast<std::uint32_t>((i * 7 + i / 5) % count);
  return v;
}

// A 4 x 4 picture (top row first) whose 16 pixels show the 16 VGA colours.
TestDib VgaPicture(int bits = 24, bool top_down = false) {
  std::vector<std::uint32_t> pic(16);
  for (std::uint32_t i = 0; i < 16; ++i) pic[i] = bits == 24 ? kVga[(i * 5) % 16] : (i * 5) % 16;
  return MakeDib(4, 4, bits, bits == 24 ? std::vector<COLORREF>{} : kVga, pic, top_down);
}
COLORREF VgaAt(int x, int y) {
  return kVga[((y * 4 + x) * 5) % 16];
}

// Reads all rows back at the DIB's own depth into a copy of its header.
struct ReadBack {
  TestDib dib;
  std::int16_t lines = 0;
};
ReadBack Read(HDC dc, HBITMAP bitmap, const TestDib& like, int height, UINT usage = 0) {
  ReadBack r;
  r.dib = like;
  std::fill(r.dib.head.begin() + 40, r.dib.head.end(), BYTE{0xEE});
  std::fill(r.dib.bits.begin(), r.dib.bits.end(), BYTE{0xEE});
  r.lines =
      GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), r.dib.bits.data(), r.dib.info(), usage);
  return r;
}

// ---------------------------------------------------------------------------------------
// DIB -> device bitmap -> DIB at the bitmap's own depth gives the same bytes.

TEST_P(DibTest, MonochromeAndFourBitRoundTripThroughMatchingBitmaps) {
  // Odd widths leave pad bits in every row; they come back zero as they went in.
  TestDib mono = MakeDib(13, 5, 1, {RGB(0, 0, 0), RGB(255, 255, 255)}, Indices(13, 5, 2));
  HDC fresh = CreateCompatibleDC(0);  // holds the 1 x 1 monochrome bitmap
  HBITMAP bm =
      CreateDIBitmap(fresh, mono.header(), CBM_INIT, mono.bits.data(), mono.info(), DIB_RGB_COLORS);
  ASSERT_NE(bm, nullptr);
  BITMAP desc{};
  ASSERT_EQ(GetObject(bm, sizeof(desc), &desc), static_cast<std::int16_t>(sizeof(desc)));
  EXPECT_EQ(desc.bmBitsPixel * desc.bmPlanes, 1);
  ReadBack r = Read(fresh, bm, mono, 5);
  EXPECT_EQ(r.lines, 5);
  EXPECT_EQ(r.dib.bits, mono.bits);
  EXPECT_EQ(r.dib.head, mono.head);  // the table: black, white
  DeleteObject(bm);
  DeleteDC(fresh);

  // A 4-plane bitmap takes the 16 VGA colours as they are.
  TestDib vga = MakeDib(7, 3, 4, kVga, Indices(7, 3, 16));
  bm = CreateBitmap(7, 3, 4, 1, nullptr);
  ASSERT_NE(bm, nullptr);
  HDC screen = CreateDisplayDC();
  EXPECT_EQ(SetDIBits(screen, bm, 0, 3, vga.bits.data(), vga.info(), DIB_RGB_COLORS), 3);
  r = Read(screen, bm, vga, 3);
  EXPECT_EQ(r.lines, 3);
  EXPECT_EQ(r.dib.bits, vga.bits);
  EXPECT_EQ(r.dib.head, vga.head);
  DeleteObject(bm);
  DeleteDC(screen);
}

TEST_F(GdiTrueColorTest, TwentyFourBitsRoundTripOnTrueColour) {
  std::vector<std::uint32_t> pic(5 * 3);
  for (std::size_t i = 0; i < pic.size(); ++i)
    pic[i] = RGB(static_cast<BYTE>(i * 17), static_cast<BYTE>(255 - i * 9),
                 static_cast<BYTE>(i * 3 + 1));
  TestDib dib = MakeDib(5, 3, 24, {}, pic);
  HDC screen = CreateDisplayDC();
  HBITMAP bm =
      CreateDIBitmap(screen, dib.header(), CBM_INIT, dib.bits.data(), dib.info(), DIB_RGB_COLORS);
  ASSERT_NE(bm, nullptr);
  ReadBack r = Read(screen, bm, dib, 3);
  EXPECT_EQ(r.lines, 3);
  EXPECT_EQ(r.dib.bits, dib.bits);
  DeleteObject(bm);
  DeleteDC(screen);
}

TEST_F(GdiPaletteTest, EightBitsRoundTripThroughTheRealisedPalette) {
  // A palette of the static colours and 236 others fills the system palette; a DIB whose
  // table is the system palette in its order then comes back byte for byte.
  std::vector<PALETTEENTRY> entries = {
      Entry(0, 0, 0),       Entry(128, 0, 0),     Entry(0, 128, 0),     Entry(128, 128, 0),
      Entry(0, 0, 128),     Entry(128, 0, 128),   Entry(0, 128, 128),   Entry(192, 192, 192),
      Entry(192, 220, 192), Entry(166, 202, 240), Entry(255, 251, 240), Entry(160, 160, 164),
      Entry(128, 128, 128), Entry(255, 0, 0),     Entry(0, 255, 0),     Entry(255, 255, 0),
      Entry(0, 0, 255),     Entry(255, 0, 255),   Entry(0, 255, 255),   Entry(255, 255, 255)};
  for (const PALETTEENTRY& e : DistinctColors(236)) entries.push_back(e);
  HPALETTE palette = MakePalette(entries);
  ASSERT_NE(palette, nullptr);
  HDC screen = CreateDisplayDC();
  HPALETTE old = SelectPalette(screen, palette, FALSE);
  RealizePalette(screen);
  std::array<PALETTEENTRY, 256> sys{};
  ASSERT_EQ(GetSystemPaletteEntries(screen, 0, 256, sys.data()), 256);
  std::vector<COLORREF> table;
  for (const PALETTEENTRY& e : sys) table.push_back(ColorOf(e));

  std::vector<std::uint32_t> pic(33 * 9);
  for (std::size_t i = 0; i < pic.size(); ++i) pic[i] = static_cast<std::uint32_t>(i % 256);
  TestDib dib = MakeDib(33, 9, 8, table, pic);
  HBITMAP bm =
      CreateDIBitmap(screen, dib.header(), CBM_INIT, dib.bits.data(), dib.info(), DIB_RGB_COLORS);
  ASSERT_NE(bm, nullptr);
  ReadBack r = Read(screen, bm, dib, 9);
  EXPECT_EQ(r.lines, 9);
  EXPECT_EQ(r.dib.bits, dib.bits);
  EXPECT_EQ(r.dib.head, dib.head);

  DeleteObject(bm);
  SelectPalette(screen, old, FALSE);
  DeleteDC(screen);
  DeleteObject(palette);
}

// ---------------------------------------------------------------------------------------
// Colours, headers and formats as drawn.

TEST_P(DibTest, EightBitColoursMatchTheDeviceWithoutAPalette) {
  // On true colour the colours show as they are; on the palette device, with the default
  // palette selected, each takes the nearest static colour.
  TestDib dib = MakeDib(2, 1, 8, {RGB(250, 10, 10), RGB(120, 130, 140)}, {0, 1});
  MemoryDC dc(4, 1);
  ASSERT_TRUE(dc.ok());
  EXPECT_EQ(
      SetDIBitsToDevice(dc, 0, 0, 2, 1, 0, 0, 0, 1, dib.bits.data(), dib.info(), DIB_RGB_COLORS),
      1);
  if (palette_device()) {
    EXPECT_EQ(Px(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Px(dc, 1, 0), RGB(128, 128, 128));
  } else {
    EXPECT_EQ(Px(dc, 0, 0), RGB(250, 10, 10));
    EXPECT_EQ(Px(dc, 1, 0), RGB(120, 130, 140));
  }
  DumpOnFailure(dc, "dib");
}

TEST_P(DibTest, EveryHeaderKindAndBitCountShowsTheSamePicture) {
  struct Case {
    const char* name;
    TestDib dib;
  };
  std::vector<std::uint32_t> pic4(16), pic16(16);
  for (std::uint32_t i = 0; i < 16; ++i) {
    pic4[i] = (i * 5) % 16;
    COLORREF c = kVga[pic4[i]];
    pic16[i] = ((GetRValue(c) >> 3) << 10) | ((GetGValue(c) >> 3) << 5) | (GetBValue(c) >> 3);
  }
  std::vector<std::uint32_t> pic24(16);
  for (std::uint32_t i = 0; i < 16; ++i) pic24[i] = kVga[pic4[i]];
  std::vector<COLORREF> full = kVga;  // a core header's table has 2^bits entries
  full.resize(256, RGB(1, 2, 3));
  std::vector<Case> cases;
  cases.push_back({"info 4", MakeDib(4, 4, 4, kVga, pic4)});
  cases.push_back({"core 4", MakeDib(4, 4, 4, kVga, pic4, false, true)});
  cases.push_back({"info 8", MakeDib(4, 4, 8, kVga, pic4)});
  cases.push_back({"core 8", MakeDib(4, 4, 8, full, pic4, false, true)});
  cases.push_back({"top-down 8", MakeDib(4, 4, 8, kVga, pic4, true)});
  cases.push_back({"16", MakeDib(4, 4, 16, {}, pic16)});
  cases.push_back({"24", MakeDib(4, 4, 24, {}, pic24)});
  cases.push_back({"32", MakeDib(4, 4, 32, {}, pic24)});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryDC dc(4, 4);
    ASSERT_TRUE(dc.ok());
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, c.dib.bits.data(), c.dib.info(),
                                DIB_RGB_COLORS),
              4);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        COLORREF want = VgaAt(x, y);
        if (c.dib.header()->biBitCount == 16 && !palette_device()) {
          // Five bits widen by repeating their top bits: 128 comes back as 132.
          auto widen = [](BYTE v) { return static_cast<BYTE>((v >> 3 << 3) | (v >> 5)); };
          want = RGB(widen(GetRValue(want)), widen(GetGValue(want)), widen(GetBValue(want)));
        }
        EXPECT_EQ(Px(dc, x, y), want) << x << "," << y;
      }
    }
  }
}

TEST_P(DibTest, PaletteIndexColoursComeFromTheContextsPalette) {
  HPALETTE palette = MakePalette({Entry(0, 0, 255), Entry(255, 255, 0)});
  ASSERT_NE(palette, nullptr);
  MemoryDC dc(2, 1);
  ASSERT_TRUE(dc.ok());
  HPALETTE old = SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  TestDib dib = MakeDib(2, 1, 1, {0, 0}, {0, 1});
  // The table holds 16-bit indices: 1, 0.
  std::fill(dib.head.begin() + 40, dib.head.end(), BYTE{0});
  dib.head[40] = 1;
  EXPECT_EQ(
      SetDIBitsToDevice(dc, 0, 0, 2, 1, 0, 0, 0, 1, dib.bits.data(), dib.info(), DIB_PAL_COLORS),
      1);
  EXPECT_EQ(Px(dc, 0, 0), RGB(255, 255, 0));
  EXPECT_EQ(Px(dc, 1, 0), RGB(0, 0, 255));
  SelectPalette(dc, old, FALSE);
  DeleteObject(palette);
}

TEST_P(DibTest, UndecodableDibsAndBadArgumentsFail) {
  MemoryDC dc(4, 4);
  ASSERT_TRUE(dc.ok());
  auto draw = [&](TestDib& d, UINT usage = DIB_RGB_COLORS) {
    return SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, d.bits.data(), d.info(), usage);
  };
  TestDib good = VgaPicture(8);
  EXPECT_EQ(draw(good), 4);
  EXPECT_EQ(draw(good, 2), 0);
  EXPECT_EQ(SetDIBitsToDevice(0, 0, 0, 4, 4, 0, 0, 0, 4, good.bits.data(), good.info(), 0), 0);
  EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, nullptr, good.info(), 0), 0);
  EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 4, 1, good.bits.data(), good.info(), 0), 0);
  for (auto spoil : std::vector<void (*)(BITMAPINFOHEADER*)>{
           [](BITMAPINFOHEADER* h) { h->biBitCount = 3; },
           [](BITMAPINFOHEADER* h) { h->biCompression = 7; },
           [](BITMAPINFOHEADER* h) { h->biCompression = BI_RLE4; },  // 8 bits
           [](BITMAPINFOHEADER* h) { h->biWidth = 0; },
           [](BITMAPINFOHEADER* h) { h->biHeight = 0; },
           [](BITMAPINFOHEADER* h) { h->biWidth = 40000; },
       }) {
    TestDib bad = good;
    spoil(bad.header());
    EXPECT_EQ(draw(bad), 0);
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 4, 4, bad.bits.data(), bad.info(), DIB_RGB_COLORS,
                            SRCCOPY),
              0);
    EXPECT_EQ(CreateDIBitmap(dc, bad.header(), CBM_INIT, bad.bits.data(), bad.info(), 0), nullptr);
  }
  EXPECT_EQ(LiveGdiObjects(OBJ_BITMAP), 1u);  // only the context's own
}

// ---------------------------------------------------------------------------------------
// SetDIBitsToDevice: the source rectangle counts rows from the DIB's origin.

TEST_P(DibTest, SetDIBitsToDeviceTakesTheSourceFromTheDibsOrigin) {
  struct Case {
    const char* name;
    bool top_down;
    std::int16_t x, y, w, h, src_x, src_y;
    UINT start, lines;
    std::int16_t result;
  };
  const Case cases[] = {
      {"whole", false, 0, 0, 4, 4, 0, 0, 0, 4, 4},
      {"bottom-left quarter", false, 10, 10, 2, 2, 0, 0, 0, 4, 4},
      {"top-right quarter", false, 10, 10, 2, 2, 2, 2, 0, 4, 4},
      {"top-down top-left quarter", true, 10, 10, 2, 2, 0, 0, 0, 4, 4},
      {"larger than the DIB", false, 3, 5, 9, 9, -2, -1, 0, 4, 4},
      {"scans 1 and 2 handed over", false, 1, 1, 4, 4, 0, 0, 1, 2, 2},
      {"top-down scans 1 and 2", true, 1, 1, 4, 4, 0, 0, 1, 2, 2},
      {"more lines than the DIB", false, 0, 0, 4, 4, 0, 0, 2, 9, 2},
      {"source outside", false, 0, 0, 4, 4, 4, 0, 0, 4, 0},
      {"from an odd column", false, 5, 5, 3, 2, 1, 1, 0, 4, 4},
  };
  for (int bits : {24, 8, 4})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(bits);
      TestDib dib = VgaPicture(bits, c.top_down);
      MemoryDC dc(20, 20);
      ASSERT_TRUE(dc.ok());
      FillSolid(dc, 0, 0, 20, 20, kMoneyGreen);
      EXPECT_EQ(SetDIBitsToDevice(dc, c.x, c.y, c.w, c.h, c.src_x, c.src_y, c.start, c.lines,
                                  dib.rows(c.start), dib.info(), DIB_RGB_COLORS),
                c.result);
      // Destination (x + i, y + j) shows DIB column src_x + i and scan src_y + h - 1 - j
      // (bottom-up) or src_y + j (top-down); scan s of a bottom-up DIB is picture row 3 - s.
      for (int py = 0; py < 20; ++py) {
        for (int px = 0; px < 20; ++px) {
          int i = px - c.x, j = py - c.y;
          int col = c.src_x + i;
          int scan = c.top_down ? c.src_y + j : c.src_y + c.h - 1 - j;
          bool shown = i >= 0 && i < c.w && j >= 0 && j < c.h && col >= 0 && col < 4 && scan >= 0 &&
                       scan < 4 && scan >= static_cast<int>(c.start) &&
                       scan < static_cast<int>(c.start + c.lines);
          COLORREF want = shown ? VgaAt(col, c.top_down ? scan : 3 - scan) : kMoneyGreen;
          ASSERT_EQ(Px(dc, px, py), want) << px << "," << py;
        }
      }
    }
  // One worked case: the bottom-left quarter's top-left pixel is picture (0, 2).
  TestDib dib = VgaPicture();
  MemoryDC dc(4, 4);
  SetDIBitsToDevice(dc, 0, 0, 2, 2, 0, 0, 0, 4, dib.bits.data(), dib.info(), DIB_RGB_COLORS);
  EXPECT_EQ(Px(dc, 0, 0), VgaAt(0, 2));
  EXPECT_EQ(Px(dc, 1, 1), VgaAt(1, 3));
}

TEST_P(DibTest, SetDIBitsToDeviceHonoursOriginsAndClipping) {
  TestDib dib = MakeDib(64, 32, 8, kVga, Indices(64, 32, 16));
  MemoryDC want(64, 32), dc(64, 32);
  ASSERT_TRUE(want.ok() && dc.ok());
  SetDIBitsToDevice(want, 0, 0, 64, 32, 0, 0, 0, 32, dib.bits.data(), dib.info(), 0);
  FillSolid(dc, 0, 0, 64, 32, kMoneyGreen);
  SetWindowOrg(dc, 5, 3);
  IntersectClipRect(dc, 10, 6, 40, 20);
  ExcludeClipRect(dc, 20, 10, 30, 15);
  EXPECT_EQ(SetDIBitsToDevice(dc, 5, 3, 64, 32, 0, 0, 0, 32, dib.bits.data(), dib.info(), 0), 32);
  SetWindowOrg(dc, 0, 0);
  SelectClipRgn(dc, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Logical (10, 6) - (40, 20) lies at (5, 3) - (35, 17) on the surface.
      bool inside =
          x >= 5 && x < 35 && y >= 3 && y < 17 && !(x >= 15 && x < 25 && y >= 7 && y < 12);
      ASSERT_EQ(Px(dc, x, y), inside ? Px(want, x, y) : kMoneyGreen) << x << "," << y;
    }
  }
  DumpOnFailure(dc, "clipped");
}

// ---------------------------------------------------------------------------------------
// StretchDIBits.

TEST_P(DibTest, StretchDIBitsDeletesRowsAndColumnsInColorOnColor) {
  // Four columns of black, white, red, blue (top row) over a second row of other colours,
  // halved: columns 0 and 2 of the top row stay.
  std::vector<std::uint32_t> pic = {0, 15, 9, 12, 1, 2, 3, 4};
  TestDib dib = MakeDib(4, 2, 4, kVga, pic);
  MemoryDC dc(4, 4);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 4, 4, kMoneyGreen);
  SetStretchBltMode(dc, COLORONCOLOR);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 1, 0, 0, 4, 2, dib.bits.data(), dib.info(), DIB_RGB_COLORS,
                          SRCCOPY),
            2);
  EXPECT_EQ(Px(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(Px(dc, 1, 0), RGB(255, 0, 0));
  EXPECT_EQ(Px(dc, 2, 0), kMoneyGreen);
  EXPECT_EQ(Px(dc, 0, 1), kMoneyGreen);

  // Black on white keeps black where black and white fall together, white on black white.
  SetStretchBltMode(dc, BLACKONWHITE);
  StretchDIBits(dc, 0, 1, 1, 1, 0, 1, 2, 1, dib.bits.data(), dib.info(), 0, SRCCOPY);
  EXPECT_EQ(Px(dc, 0, 1), RGB(0, 0, 0));
  SetStretchBltMode(dc, WHITEONBLACK);
  StretchDIBits(dc, 1, 1, 1, 1, 0, 1, 2, 1, dib.bits.data(), dib.info(), 0, SRCCOPY);
  EXPECT_EQ(Px(dc, 1, 1), RGB(255, 255, 255));
}

TEST_P(DibTest, ShrinkingWideRowsShowsTheSameColumnsInEveryFormat) {
  // Rows far wider than the destination keep only a few of their pixels. Plain 8-bit rows
  // are looked up column by column; 4-bit, 24-bit and run-length rows must show the same.
  constexpr int kWidth = 301, kHeight = 3;
  const std::vector<std::uint32_t> pic = Indices(kWidth, kHeight, 16);
  std::vector<std::uint32_t> colours(pic.size());
  for (std::size_t i = 0; i < pic.size(); ++i) colours[i] = kVga[pic[i]];
  // The rows in absolute runs, bottom row first.
  std::vector<BYTE> runs;
  for (int y = kHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kWidth;) {
      const int n = std::min(kWidth - x, 255);
      runs.insert(runs.end(), {0, static_cast<BYTE>(n)});
      for (int i = 0; i < n; ++i) runs.push_back(static_cast<BYTE>(pic[y * kWidth + x + i]));
      if (n % 2) runs.push_back(0);
      x += n;
    }
    runs.insert(runs.end(), {0, 0});
  }
  runs.back() = 1;  // the last line's end is the bitmap's
  const TestDib reference = MakeDib(kWidth, kHeight, 8, kVga, pic);
  const TestDib others[] = {MakeDib(kWidth, kHeight, 4, kVga, pic),
                            MakeDib(kWidth, kHeight, 24, {}, colours),
                            MakeRleDib(kWidth, kHeight, 8, kVga, runs)};

  auto draw = [](const TestDib& dib, int width, int height) {
    MemoryDC dc(8, 4);
    FillSolid(dc, 0, 0, 8, 4, kMoneyGreen);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), 0,
                  0, kWidth, kHeight, dib.bits.data(), dib.info(), DIB_RGB_COLORS, SRCCOPY);
    std::vector<COLORREF> px;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) px.push_back(Px(dc, x, y));
    return px;
  };
  for (auto [width, height] : {std::pair{7, 3}, std::pair{5, 2}, std::pair{8, 1}}) {
    const std::vector<COLORREF> want = draw(reference, width, height);
    ASSERT_NE(want[0], kMoneyGreen);
    for (const TestDib& dib : others)
      EXPECT_EQ(draw(dib, width, height), want)
          << width << " x " << height << ", " << dib.info()->bmiHeader.biBitCount << " bits";
  }
}

TEST_P(DibTest, StretchDIBitsDrawsWhatStretchBltDrawsOfTheSameBitmap) {
  // The same picture as a device bitmap through StretchBlt: the source rectangle's top is
  // the DIB height - src_y - src_height there.
  TestDib dib = MakeDib(37, 23, 8, kVga, Indices(37, 23, 16));
  HDC screen = CreateDisplayDC();
  HBITMAP bm = CreateDIBitmap(screen, dib.header(), CBM_INIT, dib.bits.data(), dib.info(), 0);
  DeleteDC(screen);
  ASSERT_NE(bm, nullptr);
  HDC src = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(src, bm);
  ASSERT_NE(old, nullptr);

  struct Case {
    const char* name;
    std::int16_t x, y, w, h, sx, sy, sw, sh;
    std::int16_t mode;
    DWORD rop;
  };
  const Case cases[] = {
      {"enlarge", 1, 2, 60, 50, 0, 0, 37, 23, COLORONCOLOR, SRCCOPY},
      {"enlarge by a fraction", 0, 0, 58, 36, 3, 4, 29, 18, COLORONCOLOR, SRCCOPY},
      {"shrink", 3, 3, 20, 11, 0, 0, 37, 23, COLORONCOLOR, SRCCOPY},
      {"shrink black on white", 3, 3, 20, 11, 0, 0, 37, 23, BLACKONWHITE, SRCCOPY},
      {"shrink white on black", 3, 3, 13, 17, 2, 1, 30, 20, WHITEONBLACK, SRCCOPY},
      {"same size", 4, 5, 37, 23, 0, 0, 37, 23, BLACKONWHITE, SRCCOPY},
      {"part", 10, 10, 30, 30, 5, 7, 10, 9, COLORONCOLOR, SRCCOPY},
      {"mirrored across", 60, 0, -50, 40, 0, 0, 37, 23, COLORONCOLOR, SRCCOPY},
      {"mirrored source", 0, 0, 50, 40, 30, 20, -25, -15, COLORONCOLOR, SRCCOPY},
      {"xor", 2, 2, 50, 40, 0, 0, 37, 23, COLORONCOLOR, SRCINVERT},
      {"and, shrinking", 2, 2, 20, 15, 0, 0, 37, 23, BLACKONWHITE, SRCAND},
      {"source past the DIB", 0, 0, 64, 48, -8, -6, 48, 36, COLORONCOLOR, SRCCOPY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryDC a(64, 48), b(64, 48);
    ASSERT_TRUE(a.ok() && b.ok());
    for (HDC dc : {a.dc(), b.dc()}) {
      FillSolid(dc, 0, 0, 64, 48, kMoneyGreen);
      FillSolid(dc, 0, 24, 64, 48, RGB(0, 128, 128));
      SetStretchBltMode(dc, c.mode);
    }
    ASSERT_TRUE(StretchBlt(a, c.x, c.y, c.w, c.h, src, c.sx,
                           static_cast<std::int16_t>(23 - c.sy - c.sh), c.sw, c.sh, c.rop));
    EXPECT_EQ(StretchDIBits(b, c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh, dib.bits.data(),
                            dib.info(), DIB_RGB_COLORS, c.rop),
              std::abs(c.sh));
    int differ = 0, drawn = 0;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        COLORREF got = Px(b, x, y);
        if (got != (y < 24 ? kMoneyGreen : RGB(0, 128, 128))) ++drawn;
        if (Px(a, x, y) != got && differ++ < 5) ADD_FAILURE() << "at " << x << "," << y;
      }
    }
    EXPECT_GT(drawn, 100);
    DumpOnFailure(b, "stretched");
  }
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(bm);
}

TEST_P(DibTest, StretchDIBitsMeasuresTheSourceFromTheBottom) {
  // A 1 x 4 source at src_y 0 is the bottom of the picture, drawn upright.
  TestDib dib = VgaPicture(8);
  MemoryDC dc(8, 8);
  ASSERT_TRUE(dc.ok());
  SetStretchBltMode(dc, COLORONCOLOR);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 4, 1, 0, 1, 2, dib.bits.data(), dib.info(), 0, SRCCOPY), 2);
  EXPECT_EQ(Px(dc, 0, 0), VgaAt(1, 2));
  EXPECT_EQ(Px(dc, 1, 1), VgaAt(1, 2));
  EXPECT_EQ(Px(dc, 0, 2), VgaAt(1, 3));
  EXPECT_EQ(Px(dc, 1, 3), VgaAt(1, 3));
  // A top-down DIB measures from the top.
  TestDib td = VgaPicture(8, true);
  StretchDIBits(dc, 4, 0, 2, 4, 1, 0, 1, 2, td.bits.data(), td.info(), 0, SRCCOPY);
  EXPECT_EQ(Px(dc, 4, 0), VgaAt(1, 0));
  EXPECT_EQ(Px(dc, 4, 3), VgaAt(1, 1));
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 0, 4, 0, 0, 1, 2, td.bits.data(), td.info(), 0, SRCCOPY), 0);
}

// ---------------------------------------------------------------------------------------
// Device bitmaps: CreateDIBitmap, SetDIBits, GetDIBits.

TEST_P(DibTest, CreateDIBitmapFollowsTheContextsFormat) {
  TestDib dib = VgaPicture(8);
  HDC screen = CreateDisplayDC();
  HDC fresh = CreateCompatibleDC(0);
  struct Case {
    HDC dc;
    int bits;
  };
  for (Case c : {Case{screen, palette_device() ? 8 : 24}, Case{fresh, 1}}) {
    HBITMAP bm = CreateDIBitmap(c.dc, dib.header(), 0, nullptr, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    BITMAP desc{};
    GetObject(bm, sizeof(desc), &desc);
    EXPECT_EQ(desc.bmWidth, 4);
    EXPECT_EQ(desc.bmHeight, 4);
    EXPECT_EQ(desc.bmBitsPixel * desc.bmPlanes, c.bits);
    // Without CBM_INIT it is all zero: black.
    HDC m = CreateCompatibleDC(c.dc);
    HGDIOBJ old = SelectObject(m, bm);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(Px(m, 3, 3), RGB(0, 0, 0));
    // Initialised: the picture, on a monochrome bitmap by brightness.
    SelectObject(m, old);
    DeleteObject(bm);
    bm = CreateDIBitmap(c.dc, dib.header(), CBM_INIT, dib.bits.data(), dib.info(), 0);
    ASSERT_NE(bm, nullptr);
    old = SelectObject(m, bm);
    ASSERT_NE(old, nullptr);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        COLORREF want = VgaAt(x, y);
        if (c.bits == 1) {
          // Plainly dark colours go black, plainly light ones white.
          if (want == RGB(0, 0, 255) || want == RGB(0, 0, 128)) want = RGB(0, 0, 0);
          if (want == RGB(255, 255, 0) || want == RGB(192, 192, 192)) want = RGB(255, 255, 255);
          if (want != RGB(0, 0, 0) && want != RGB(255, 255, 255)) continue;
        }
        EXPECT_EQ(Px(m, x, y), want) << x << "," << y;
      }
    }
    SelectObject(m, old);
    DeleteDC(m);
    DeleteObject(bm);
  }
  DeleteDC(fresh);
  DeleteDC(screen);
  EXPECT_EQ(LiveGdiObjects(OBJ_BITMAP), 0u);
}

TEST_P(DibTest, SetDIBitsWritesTheScansHandedOver) {
  TestDib dib = VgaPicture(4);
  MemoryDC dc(4, 4);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 4, 4, kMoneyGreen);
  HGDIOBJ bm = GetCurrentObject(dc, OBJ_BITMAP);
  // Scans 1 and 2 are picture rows 2 and 1; the bitmap may stay selected.
  EXPECT_EQ(SetDIBits(dc, HBITMAP(bm), 1, 2, dib.rows(1), dib.info(), DIB_RGB_COLORS), 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(Px(dc, x, y), y == 1 || y == 2 ? VgaAt(x, y) : kMoneyGreen) << x << "," << y;
  EXPECT_EQ(SetDIBits(dc, 0, 0, 4, dib.bits.data(), dib.info(), 0), 0);
  EXPECT_EQ(SetDIBits(dc, HBITMAP(bm), 4, 1, dib.bits.data(), dib.info(), 0), 0);
}

TEST_P(DibTest, GetDIBitsWithoutBitsCompletesTheHeader) {
  struct Case {
    const char* name;
    UINT planes, bpp;  // 0: the screen's format
    std::int16_t width, height;
    WORD ask;  // bit count on entry
    WORD bits;
    DWORD size_image;
  };
  const Case cases[] = {
      {"8 bits, 20 x 10", 1, 8, 20, 10, 8, 8, 200},
      {"24 bits, 3 wide", 1, 24, 3, 5, 24, 24, 60},
      {"1 bit, 33 wide", 1, 1, 33, 2, 1, 1, 16},
      {"asked for 4 of a monochrome one", 1, 1, 9, 3, 4, 4, 24},
      {"own count of 4 planes", 4, 1, 9, 3, 0, 4, 24},
      {"own count of monochrome", 1, 1, 9, 3, 0, 1, 12},
  };
  HDC screen = CreateDisplayDC();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HBITMAP bm = CreateBitmap(c.width, c.height, c.planes, c.bpp, nullptr);
    ASSERT_NE(bm, nullptr);
    std::vector<BYTE> block(40 + 256 * 4, 0xEE);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = BITMAPINFOHEADER{40, 0, 0, 1, c.ask, 0, 0, 0, 0, 77, 77};
    EXPECT_GT(GetDIBits(screen, bm, 0, static_cast<UINT>(c.height), nullptr, info, 0), 0);
    EXPECT_EQ(info->bmiHeader.biWidth, c.width);
    EXPECT_EQ(info->bmiHeader.biHeight, c.height);
    EXPECT_EQ(info->bmiHeader.biBitCount, c.bits);
    EXPECT_EQ(info->bmiHeader.biSizeImage, c.size_image);
    EXPECT_EQ(info->bmiHeader.biCompression, BI_RGB);
    EXPECT_EQ(info->bmiHeader.biClrUsed, 0u);
    EXPECT_EQ(info->bmiHeader.biClrImportant, 0u);
    // The table comes with an explicit bit count up to 8, not with the bitmap's own.
    if (c.ask == 4) {
      EXPECT_EQ(RGB(block[40 + 9 * 4 + 2], block[40 + 9 * 4 + 1], block[40 + 9 * 4]),
                RGB(255, 0, 0));
    }
    if (c.ask == 0) {
      EXPECT_EQ(block[40], 0xEE);
    }
    DeleteObject(bm);
  }

  // The screen's own bitmap format, and the system palette as its table.
  HBITMAP bm = CreateCompatibleBitmap(screen, 5, 5);
  std::vector<BYTE> block(40 + 256 * 4, 0xEE);
  auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
  info->bmiHeader = BITMAPINFOHEADER{40, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_GT(GetDIBits(screen, bm, 0, 5, nullptr, info, 0), 0);
  EXPECT_EQ(info->bmiHeader.biBitCount, palette_device() ? 8 : 24);
  info->bmiHeader.biBitCount = 8;
  EXPECT_GT(GetDIBits(screen, bm, 0, 5, nullptr, info, 0), 0);
  EXPECT_EQ(info->bmiHeader.biSizeImage, 40u);
  std::array<PALETTEENTRY, 256> sys{};
  GetSystemPaletteEntries(screen, 0, 256, sys.data());
  if (palette_device()) {
    for (int i : {0, 7, 246, 255})
      EXPECT_EQ(RGB(block[42 + i * 4], block[41 + i * 4], block[40 + i * 4]), ColorOf(sys[i]));
  }
  // Failures: no such bitmap or context, a compressed form, no header.
  EXPECT_EQ(GetDIBits(screen, 0, 0, 5, nullptr, info, 0), 0);
  EXPECT_EQ(GetDIBits(0, bm, 0, 5, nullptr, info, 0), 0);
  EXPECT_EQ(GetDIBits(screen, bm, 0, 5, nullptr, nullptr, 0), 0);
  info->bmiHeader.biCompression = BI_RLE8;
  EXPECT_EQ(GetDIBits(screen, bm, 0, 5, nullptr, info, 0), 0);
  DeleteObject(bm);
  DeleteDC(screen);
}

TEST_P(DibTest, GetDIBitsConvertsToOtherDepthsByNearestColour) {
  // A true-colour or palette picture of VGA colours, read at 1, 4 and 24 bits.
  TestDib dib = VgaPicture(24);
  MemoryDC dc(4, 4);
  ASSERT_TRUE(dc.ok());
  SetDIBitsToDevice(dc, 0, 0, 4, 4, 0, 0, 0, 4, dib.bits.data(), dib.info(), 0);
  HBITMAP bm = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));

  ReadBack r24 = Read(dc, bm, dib, 4);  // selected in a context: allowed
  EXPECT_EQ(r24.lines, 4);
  EXPECT_EQ(r24.dib.bits, dib.bits);

  std::vector<std::uint32_t> idx(16);
  for (std::uint32_t i = 0; i < 16; ++i) idx[i] = (i * 5) % 16;
  TestDib four = MakeDib(4, 4, 4, kVga, idx);
  ReadBack r4 = Read(dc, bm, four, 4);
  EXPECT_EQ(r4.dib.bits, four.bits);
  EXPECT_EQ(r4.dib.head, four.head);

  // One bit: each colour to the nearer of black and white.
  std::vector<std::uint32_t> bw(16);
  for (std::uint32_t i = 0; i < 16; ++i) {
    COLORREF c = kVga[idx[i]];
    int black =
        GetRValue(c) * GetRValue(c) + GetGValue(c) * GetGValue(c) + GetBValue(c) * GetBValue(c);
    int white = (255 - GetRValue(c)) * (255 - GetRValue(c)) +
                (255 - GetGValue(c)) * (255 - GetGValue(c)) +
                (255 - GetBValue(c)) * (255 - GetBValue(c));
    bw[i] = white < black ? 1 : 0;
  }
  TestDib one = MakeDib(4, 4, 1, {RGB(0, 0, 0), RGB(255, 255, 255)}, bw);
  ReadBack r1 = Read(dc, bm, one, 4);
  EXPECT_EQ(r1.dib.bits, one.bits);
  EXPECT_EQ(r1.dib.head, one.head);

  // Rows from a start scan: scans 2 and 3 are the top two picture rows.
  TestDib part = dib;
  std::vector<BYTE> rows(2 * dib.row_bytes, 0xEE);
  EXPECT_EQ(GetDIBits(dc, bm, 2, 5, rows.data(), part.info(), 0), 2);
  EXPECT_TRUE(std::equal(rows.begin(), rows.end(), dib.rows(2)));
}

}  // namespace
}  // namespace zeptal::testing
