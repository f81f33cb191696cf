// DIB colours matched on the palette display: every pixel must take the system entry that a
// PALETTERGB colour drawn by itself takes (the nearest palette entry, the lowest on ties),
// however the matches are found and kept, and kept matches must follow palette changes.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/gdi/dib_maker.h"
#include "platform/gdi/gdi_fixture.h"
#include "platform/gdi/palette_builder.h"

namespace zeptal::testing {
namespace {

using NearestColourTest = GdiPaletteTest;

struct Noise {
  std::uint32_t x = 0x2468ACE1;
  std::uint32_t Next() {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  }
};

// The raw pixel values (system palette indices) of an 8-bit context's bitmap.
std::vector<BYTE> Indices(const MemoryDC& dc, int width, int height) {
  std::vector<BYTE> v(static_cast<std::size_t>(width) * height);
  GetBitmapBits(dc.bitmap(), static_cast<LONG>(v.size()), v.data());
  return v;
}

// Equal pixel values, or how many differ and where the first does.
::testing::AssertionResult SamePixels(const std::vector<BYTE>& got, const std::vector<BYTE>& want,
                                      int width) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "sizes differ";
  std::size_t bad = 0, first = 0;
  for (std::size_t i = got.size(); i-- > 0;)
    if (got[i] != want[i]) {
      ++bad;
      first = i;
    }
  if (bad == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << bad << " of " << got.size() << " pixels differ; the first at (" << first % width << ", "
         << first / width << "): " << int{got[first]} << " where " << int{want[first]}
         << " was expected";
}

// What each colour shows when drawn by itself as PALETTERGB through the context's palette.
std::vector<BYTE> Reference(const std::vector<COLORREF>& colours, HPALETTE palette, int width,
                            int height) {
  MemoryDC ref(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
  SelectPalette(ref, palette, FALSE);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      COLORREF c = colours[static_cast<std::size_t>(y) * width + x];
      SetPixel(ref, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
               PALETTERGB(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
  return Indices(ref, width, height);
}

// A palette on a coarse lattice with repeated entries, so that many colours lie at the same
// distance from two or more entries; and colours on the midpoints between them, and others.
std::vector<PALETTEENTRY> LatticePalette(Noise& noise, int count) {
  std::vector<PALETTEENTRY> entries;
  for (int i = 0; i < count; ++i) {
    auto axis = [&] { return static_cast<BYTE>((noise.Next() % 8) * 32 + 16); };
    entries.push_back(Entry(axis(), axis(), axis(), PC_NOCOLLAPSE));
  }
  return entries;
}

std::vector<COLORREF> TestColours(Noise& noise, std::size_t count) {
  std::vector<COLORREF> v;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t r = noise.Next();
    switch (i % 3) {
      case 0:  // anywhere
        v.push_back(r & 0xFFFFFF);
        break;
      case 1: {  // on lattice planes and midpoints: ties
        auto axis = [&](int shift) { return static_cast<BYTE>(((r >> shift) % 16) * 16); };
        v.push_back(RGB(axis(0), axis(4), axis(8)));
        break;
      }
      default:  // a few colours again and again, so that cells are asked many times
        v.push_back(RGB(static_cast<BYTE>(r % 4 * 60), 100, static_cast<BYTE>(r % 5 * 50)));
        break;
    }
  }
  return v;
}

TEST_F(NearestColourTest, DirectColourDibsTakeTheEntryEachColourTakesByItself) {
  constexpr int kW = 96, kH = 64;
  Noise noise;
  // Palettes of one entry, of fewer entries than the static colours, of a full table, and
  // larger than the system palette; and one of 4,096 colours packed near black, so that far
  // from them nearly all are candidates.
  std::vector<std::vector<PALETTEENTRY>> palettes;
  for (int size : {1, 7, 236, 256, 600}) palettes.push_back(LatticePalette(noise, size));
  palettes.emplace_back();
  for (int i = 0; i < 4096; ++i)
    palettes.back().push_back(Entry(static_cast<BYTE>(i & 15), static_cast<BYTE>((i >> 4) & 15),
                                    static_cast<BYTE>(i >> 8), PC_NOCOLLAPSE));
  for (const auto& entries : palettes) {
    SCOPED_TRACE(entries.size());
    HPALETTE palette = MakePalette(entries);
    ASSERT_NE(palette, nullptr);
    const std::vector<COLORREF> colours = TestColours(noise, kW * kH);
    for (int bits : {24, 32}) {
      SCOPED_TRACE(bits);
      MemoryDC dc(kW, kH);
      ASSERT_TRUE(dc.ok());
      SelectPalette(dc, palette, FALSE);
      RealizePalette(dc);
      TestDib dib = MakeDib(kW, kH, bits, {}, {colours.begin(), colours.end()});
      ASSERT_EQ(SetDIBitsToDevice(dc, 0, 0, kW, kH, 0, 0, 0, kH, dib.bits.data(), dib.info(),
                                  DIB_RGB_COLORS),
                kH);
      const std::vector<BYTE> expected = Reference(colours, palette, kW, kH);
      EXPECT_TRUE(SamePixels(Indices(dc, kW, kH), expected, kW));
      // Again, now that the context's palette has a kept index whose cells are all made.
      FillSolid(dc, 0, 0, kW, kH, RGB(0, 0, 0));
      SetDIBitsToDevice(dc, 0, 0, kW, kH, 0, 0, 0, kH, dib.bits.data(), dib.info(), DIB_RGB_COLORS);
      EXPECT_TRUE(SamePixels(Indices(dc, kW, kH), expected, kW));
      SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    }
    DeleteObject(palette);
  }
}

// The DIB's colour table, and the same colours through a direct-colour DIB, painted through a
// palette before and after a change to it: each time every pixel shows what the colour shows
// by itself through the palette as it is then.
TEST_F(NearestColourTest, KeptMatchesFollowPaletteChanges) {
  constexpr int kW = 16, kH = 16;
  const COLORREF wanted = RGB(200, 40, 90);
  std::vector<COLORREF> table;
  std::vector<std::uint32_t> picture, rgb_picture;
  for (int i = 0; i < 256; ++i)
    table.push_back(RGB(static_cast<BYTE>(200 - i / 16), static_cast<BYTE>(40 + i % 16),
                        static_cast<BYTE>(90 + i % 7)));
  for (int i = 0; i < kW * kH; ++i) {
    picture.push_back(static_cast<std::uint32_t>(i));
    rgb_picture.push_back(table[static_cast<std::size_t>(i)]);
  }
  const TestDib indexed = MakeDib(kW, kH, 8, table, picture);
  const TestDib direct = MakeDib(kW, kH, 24, {}, rgb_picture);
  const std::vector<COLORREF> colours(table.begin(), table.end());

  // An entry near the DIB's colours and one far from them; the changes bring the far one near.
  const std::vector<PALETTEENTRY> start = {Entry(10, 200, 10), Entry(190, 50, 80),
                                           Entry(0, 0, 250, PC_RESERVED)};
  const PALETTEENTRY nearer = Entry(GetRValue(wanted), GetGValue(wanted), GetBValue(wanted));
  const PALETTEENTRY nearer_reserved =
      Entry(nearer.peRed, nearer.peGreen, nearer.peBlue, PC_RESERVED);
  HPALETTE kept_alive = 0;  // a palette a change keeps to the end of its case
  struct Change {
    const char* name;
    // Returns the palette to paint through; sets the first palette to 0 when it deletes it.
    std::function<HPALETTE(HPALETTE&, HDC)> apply;
  };
  const std::vector<Change> changes = {
      {"SetPaletteEntries and realised again",
       [&](HPALETTE& p, HDC dc) {
         SetPaletteEntries(p, 0, 1, &nearer);
         RealizePalette(dc);
         return p;
       }},
      {"SetPaletteEntries, not realised again",
       [&](HPALETTE& p, HDC) {
         SetPaletteEntries(p, 0, 1, &nearer);
         return p;
       }},
      {"AnimatePalette of a reserved entry",
       [&](HPALETTE& p, HDC) {
         AnimatePalette(p, 2, 1, &nearer_reserved);
         return p;
       }},
      {"ResizePalette and a new entry",
       [&](HPALETTE& p, HDC dc) {
         ResizePalette(p, 4);
         SetPaletteEntries(p, 3, 1, &nearer);
         RealizePalette(dc);
         return p;
       }},
      {"another palette selected",
       [&](HPALETTE&, HDC dc) {
         HPALETTE q = MakePalette({nearer, Entry(1, 2, 3)});
         SelectPalette(dc, q, FALSE);
         RealizePalette(dc);
         return q;
       }},
      {"the palette deleted and a new one made",
       [&](HPALETTE& p, HDC dc) {
         SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
         DeleteObject(p);
         p = 0;
         HPALETTE q = MakePalette({Entry(1, 2, 3), nearer, Entry(0, 0, 250)});
         SelectPalette(dc, q, FALSE);
         RealizePalette(dc);
         return q;
       }},
      {"the system palette changed under an explicit entry",
       [&](HPALETTE& p, HDC dc) {
         // Entry 0 names system entry 10, which a foreground palette then takes.
         const PALETTEENTRY explicit_entry = Entry(10, 0, 0, PC_EXPLICIT);
         SetPaletteEntries(p, 0, 1, &explicit_entry);
         RealizePalette(dc);
         HPALETTE other = MakePalette({nearer});
         MemoryDC elsewhere(2, 2);
         SelectPalette(elsewhere, other, FALSE);
         RealizePalette(elsewhere);
         SelectPalette(elsewhere, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
         // The other palette stays alive: its entry keeps its system entry.
         kept_alive = other;
         return p;
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    MemoryDC dc(kW, kH);
    ASSERT_TRUE(dc.ok());
    HPALETTE palette = MakePalette(start);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    auto paint_both = [&](HPALETTE through) {
      for (const TestDib* dib : {&indexed, &direct}) {
        FillSolid(dc, 0, 0, kW, kH, RGB(255, 255, 255));
        ASSERT_EQ(SetDIBitsToDevice(dc, 0, 0, kW, kH, 0, 0, 0, kH, dib->bits.data(), dib->info(),
                                    DIB_RGB_COLORS),
                  kH);
        EXPECT_TRUE(SamePixels(Indices(dc, kW, kH), Reference(colours, through, kW, kH), kW))
            << (dib == &indexed ? "colour table" : "direct colours");
      }
    };
    paint_both(palette);
    HPALETTE now = change.apply(palette, dc);
    paint_both(now);
    SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(now);
    if (palette && now != palette) DeleteObject(palette);
    if (kept_alive) DeleteObject(std::exchange(kept_alive, HPALETTE(0)));
  }
}

}  // namespace
}  // namespace zeptal::testing
