// Which colour a COLORREF (plain, PALETTEINDEX, PALETTERGB) shows on each kind of surface.
#include <vector>

#include "platform/gdi/gdi_fixture.h"
#include "platform/gdi/palette_builder.h"

namespace zeptal::testing {
namespace {

struct ColorCase {
  COLORREF color;
  COLORREF shown;
};

// Sets a pixel of the context in each colour and checks what it shows, through SetPixel's
// answer, GetPixel and GetNearestColor.
void ExpectShown(HDC dc, const std::vector<ColorCase>& cases) {
  // Every case overwrites the same pixel, so cases do not depend on each other's order.
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "colour 0x" << std::hex << c.color);
    EXPECT_EQ(SetPixel(dc, 0, 0, c.color), c.shown);
    EXPECT_EQ(Px(dc, 0, 0), c.shown);
    EXPECT_EQ(GetNearestColor(dc, c.color), c.shown);
  }
}

// The order matters: the position is the entry's index in the default palette, which the
// PALETTEINDEX expectations below rely on, as with 9 for RGB(166, 202, 240).
const COLORREF kStatics[20] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

class ColorTest : public GdiTest {};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(ColorTest);

using PaletteDeviceColorTest = GdiPaletteTest;
using TrueColorColorTest = GdiTrueColorTest;

TEST_F(PaletteDeviceColorTest, PlainColoursTakeTheNearestStaticColour) {
  MemoryDC dc(2, 2);
  ASSERT_TRUE(dc.ok());
  std::vector<ColorCase> cases;
  for (COLORREF c : kStatics) cases.push_back({c, c});
  // Colours between the statics. By squared distance RGB(10, 100, 200) is 6068 from RGB(0, 128,
  // 128) and 13125 from RGB(0, 0, 255), so it shows the first. RGB(64, 0, 0) lies 64 from both
  // black and RGB(128, 0, 0), and entry 0 wins.
  cases.insert(cases.end(), {
                                {RGB(250, 250, 250), RGB(255, 255, 255)},
                                {RGB(64, 0, 0), RGB(0, 0, 0)},  // tie: the lower entry
                                {RGB(160, 160, 160), RGB(160, 160, 164)},
                                {RGB(200, 200, 200), RGB(192, 192, 192)},
                                {RGB(0, 0, 200), RGB(0, 0, 255)},
                                {RGB(10, 100, 200), RGB(0, 128, 128)},
                            });
  ExpectShown(dc, cases);
  DumpOnFailure(dc, "statics");
}

// The same palette colours are checked before and after RealizePalette, because on this device
// selecting a palette alone does not make its colours available.
TEST_F(PaletteDeviceColorTest, PaletteColoursGoThroughTheContextsPalette) {
  const COLORREF a = RGB(10, 100, 200), b = RGB(200, 100, 10);
  HPALETTE palette = MakePalette({Entry(10, 100, 200), Entry(200, 100, 10)});
  MemoryDC dc(2, 2);
  ASSERT_TRUE(dc.ok());
  HPALETTE old = SelectPalette(dc, palette, FALSE);

  // Not realised yet: the entries show their nearest static colours.
  ExpectShown(dc,
              {{PALETTEINDEX(0), RGB(0, 128, 128)}, {PALETTERGB(12, 100, 190), RGB(0, 128, 128)}});

  // Neither entry is a static colour, so both have to be mapped and the count is 2.
  ASSERT_EQ(RealizePalette(dc), 2);
  // PALETTERGB now searches the selected palette: RGB(12, 100, 190) is 104 from entry 0 by squared
  // distance, and RGB(255, 128, 0) is 3909 from entry 1 but over 100000 from entry 0.
  ExpectShown(dc, {
                      {PALETTEINDEX(0), a},
                      {PALETTEINDEX(1), b},
                      {PALETTEINDEX(7), a},           // past the end: entry 0
                      {PALETTERGB(12, 100, 190), a},  // the nearest entry
                      {PALETTERGB(255, 128, 0), b},
                      {a, RGB(0, 128, 128)},  // plain colours stay with the statics
                  });
  // The old palette goes back first, so that the one being deleted is no longer selected in the
  // context.
  SelectPalette(dc, old, FALSE);
  EXPECT_TRUE(DeleteObject(palette));
}

// With no palette selected, indexes address the 20 default entries. Index 20 is one past the end
// and falls back to entry 0, black.
TEST_F(PaletteDeviceColorTest, DefaultPaletteIndexesTheStaticColours) {
  MemoryDC dc(2, 2);
  ASSERT_TRUE(dc.ok());
  ExpectShown(dc, {{PALETTEINDEX(0), RGB(0, 0, 0)},
                   {PALETTEINDEX(9), RGB(166, 202, 240)},
                   {PALETTEINDEX(10), RGB(255, 251, 240)},
                   {PALETTEINDEX(19), RGB(255, 255, 255)},
                   {PALETTEINDEX(20), RGB(0, 0, 0)},
                   {PALETTERGB(250, 250, 250), RGB(255, 255, 255)}});
}

// Without a hardware palette nothing is matched to a nearest entry and no RealizePalette call is
// needed: PALETTERGB keeps its exact value even with a palette selected, while PALETTEINDEX looks
// up the entry's colour.
TEST_F(TrueColorColorTest, PaletteColoursShowTheirOwnRgb) {
  // In a PC_EXPLICIT entry the low word is an index, not a colour, so the red value 5 stands for
  // system entry 5, RGB(128, 0, 128). The palette has three entries, so index 3 below is past the
  // end and shows entry 0.
  HPALETTE palette =
      MakePalette({Entry(10, 100, 200), Entry(200, 100, 10), Entry(5, 0, 0, PC_EXPLICIT)});
  MemoryDC dc(2, 2);
  ASSERT_TRUE(dc.ok());
  ExpectShown(dc, {{RGB(1, 2, 3), RGB(1, 2, 3)}, {PALETTERGB(1, 2, 3), RGB(1, 2, 3)}});
  HPALETTE old = SelectPalette(dc, palette, FALSE);
  ExpectShown(dc, {
                      {PALETTEINDEX(0), RGB(10, 100, 200)},
                      {PALETTEINDEX(1), RGB(200, 100, 10)},
                      {PALETTEINDEX(2), RGB(128, 0, 128)},  // names system entry 5
                      {PALETTEINDEX(3), RGB(10, 100, 200)},
                      {PALETTERGB(12, 100, 190), RGB(12, 100, 190)},
                  });
  SelectPalette(dc, old, FALSE);
  EXPECT_TRUE(DeleteObject(palette));
}

// Luminance weighs red, green and blue at about 30, 59 and 11 percent, which is why pure green
// (150) turns white but pure red (76) and pure blue (28) turn black. The cases at 128 and 127 pin
// the threshold from both sides. Palette indexes are resolved to a colour first: entry 4, RGB(0,
// 0, 128), is far too dark for white.
TEST_P(ColorTest, MonochromeTakesWhiteFromHalfLuminanceUp) {
  MemoryDC dc(2, 2, false);
  ASSERT_TRUE(dc.ok());
  const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
  ExpectShown(dc, {
                      {RGB(128, 128, 128), white},  // luminance 128
                      {RGB(127, 127, 127), black},
                      {RGB(255, 0, 0), black},  // 76
                      {RGB(0, 255, 0), white},  // 150
                      {RGB(0, 0, 255), black},  // 28
                      {RGB(255, 255, 0), white},
                      {RGB(192, 220, 192), white},
                      {PALETTEINDEX(19), white},  // the default palette's white
                      {PALETTEINDEX(4), black},
                  });
}

TEST_P(ColorTest, ScreenShowsWhatTheDeviceCan) {
  HDC screen = CreateDisplayDC();
  ASSERT_NE(screen, nullptr);
  const COLORREF odd = RGB(10, 100, 200);
  // Only the palette device has to substitute a static colour here; the next check uses a colour
  // that is itself a static, so both displays return it unchanged.
  EXPECT_EQ(GetNearestColor(screen, odd), palette_device() ? RGB(0, 128, 128) : odd);
  EXPECT_EQ(GetNearestColor(screen, RGB(255, 251, 240)), RGB(255, 251, 240));
  // A null context yields CLR_INVALID rather than a colour.
  EXPECT_EQ(GetNearestColor(0, odd), CLR_INVALID);
  DeleteDC(screen);
}

}  // namespace
}  // namespace zeptal::testing
