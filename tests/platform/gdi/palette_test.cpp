// Logical palettes, selection, realisation into the system palette, animation and
// UpdateColors, on both kinds of display.
#include <array>
#include <vector>

#include "platform/gdi/gdi_fixture.h"
#include "platform/gdi/palette_builder.h"

namespace zeptal::testing {
namespace {

using SystemEntries = std::array<PALETTEENTRY, 256>;

// A memory context on a screen-format bitmap, to realise palettes in and to see what their
// colours show.
class Context {
 public:
  Context() : mem_(2, 2) {}
  ~Context() { Deselect(); }
  operator HDC() const { return mem_.dc(); }
  bool ok() const { return mem_.ok(); }

  // Selects the palette and realises it; the number of system entries that changed.
  UINT Realize(HPALETTE palette, bool background = false) {
    SelectPalette(mem_, palette, background ? TRUE : FALSE);
    return RealizePalette(mem_);
  }
  void Deselect() {
    SelectPalette(mem_, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  }

 private:
  MemoryDC mem_;
};

SystemEntries ReadSystemPalette() {
  SystemEntries e{};
  HDC dc = CreateCompatibleDC(0);
  GetSystemPaletteEntries(dc, 0, 256, e.data());
  DeleteDC(dc);
  return e;
}

bool Same(const SystemEntries& a, const SystemEntries& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!SameRgb(a[i], b[i]) || a[i].peFlags != b[i].peFlags) return false;
  }
  return true;
}

// The colour PALETTEINDEX(i) shows when drawn through the context's palette.
COLORREF IndexColor(HDC dc, WORD i) {
  return GetNearestColor(dc, PALETTEINDEX(i));
}

class PaletteTest : public GdiTest {};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(PaletteTest);

using PaletteDeviceTest = GdiPaletteTest;
using TrueColorPaletteTest = GdiTrueColorTest;

// ---------------------------------------------------------------------------------------
// Logical palettes.

TEST_P(PaletteTest, CreatePaletteChecksTheRecordAndKeepsEntries) {
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
  auto old_version = PaletteRecord({Entry(1, 2, 3)}, 0x200);
  EXPECT_EQ(CreatePalette(reinterpret_cast<const LOGPALETTE*>(old_version.data())), nullptr);
  EXPECT_EQ(MakePalette({}), nullptr);
  EXPECT_EQ(LiveGdiObjects(OBJ_PAL), 0u);

  const std::vector<PALETTEENTRY> entries = {Entry(1, 2, 3), Entry(4, 5, 6, PC_RESERVED),
                                             Entry(7, 0, 0, PC_EXPLICIT)};
  HPALETTE palette = MakePalette(entries);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(LiveGdiObjects(OBJ_PAL), 1u);
  std::array<PALETTEENTRY, 3> out{};
  ASSERT_EQ(GetPaletteEntries(palette, 0, 3, out.data()), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(SameRgb(out[i], entries[i])) << i;
    EXPECT_EQ(out[i].peFlags, entries[i].peFlags) << i;
  }
  WORD count = 0;
  EXPECT_EQ(GetObject(palette, sizeof(count), &count), 2);
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(DeleteObject(palette));
  EXPECT_EQ(LiveGdiObjects(OBJ_PAL), 0u);
}

TEST_P(PaletteTest, EntryAccessIsClampedToThePalette) {
  HPALETTE palette = MakePalette(DistinctColors(4));
  ASSERT_NE(palette, nullptr);
  std::array<PALETTEENTRY, 10> out{};
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 4);  // no buffer: the entry count
  EXPECT_EQ(GetPaletteEntries(palette, 4, 1, out.data()), 0);
  EXPECT_EQ(GetPaletteEntries(palette, 2, 10, out.data()), 2);
  EXPECT_EQ(GetPaletteEntries(0, 0, 1, out.data()), 0);

  const std::array<PALETTEENTRY, 5> more = {Entry(9, 9, 9), Entry(8, 8, 8), Entry(7, 7, 7),
                                            Entry(6, 6, 6), Entry(5, 5, 5)};
  EXPECT_EQ(SetPaletteEntries(palette, 3, 5, more.data()), 1);
  EXPECT_EQ(SetPaletteEntries(palette, 4, 1, more.data()), 0);
  ASSERT_EQ(GetPaletteEntries(palette, 3, 1, out.data()), 1);
  EXPECT_TRUE(SameRgb(out[0], Entry(9, 9, 9)));

  // The default palette is every context's and keeps the static colours.
  HPALETTE stock = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(SetPaletteEntries(stock, 0, 1, more.data()), 0);
  EXPECT_FALSE(ResizePalette(stock, 2));
  ASSERT_EQ(GetPaletteEntries(stock, 0, 10, out.data()), 10);
  EXPECT_TRUE(SameRgb(out[0], Entry(0, 0, 0)));
  EXPECT_TRUE(SameRgb(out[9], Entry(166, 202, 240)));
  EXPECT_TRUE(DeleteObject(palette));
}

TEST_P(PaletteTest, ResizePaletteKeepsEntriesAndAddsBlack) {
  HPALETTE palette = MakePalette({Entry(10, 20, 30), Entry(40, 50, 60, PC_NOCOLLAPSE)});
  ASSERT_NE(palette, nullptr);
  EXPECT_FALSE(ResizePalette(palette, 0));
  EXPECT_FALSE(ResizePalette(0, 3));
  ASSERT_TRUE(ResizePalette(palette, 4));
  std::array<PALETTEENTRY, 4> out{};
  ASSERT_EQ(GetPaletteEntries(palette, 0, 4, out.data()), 4);
  EXPECT_TRUE(SameRgb(out[1], Entry(40, 50, 60)));
  EXPECT_EQ(out[1].peFlags, PC_NOCOLLAPSE);
  for (int i : {2, 3}) {
    EXPECT_TRUE(SameRgb(out[i], Entry(0, 0, 0))) << i;
    EXPECT_EQ(out[i].peFlags, 0) << i;
  }
  ASSERT_TRUE(ResizePalette(palette, 1));
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 1);
  EXPECT_TRUE(DeleteObject(palette));
}

TEST_P(PaletteTest, NearestPaletteIndexTakesTheLowestOnTies) {
  HPALETTE palette =
      MakePalette({Entry(0, 0, 0), Entry(100, 0, 0), Entry(200, 0, 0), Entry(100, 0, 0)});
  ASSERT_NE(palette, nullptr);
  struct Case {
    COLORREF color;
    UINT index;
  };
  const Case cases[] = {
      {RGB(150, 0, 0), 1},        // as far from entry 1 as from entry 2
      {RGB(100, 0, 0), 1},        // exact, listed twice
      {RGB(255, 255, 255), 2},    // nearest, not exact
      {PALETTERGB(10, 0, 0), 0},  // the colour's form does not matter
      {RGB(50, 0, 0), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetNearestPaletteIndex(palette, c.color), c.index) << std::hex << c.color;
  }
  EXPECT_EQ(GetNearestPaletteIndex(0, RGB(1, 2, 3)), 0xFFFF);
  EXPECT_TRUE(DeleteObject(palette));
}

TEST_P(PaletteTest, SelectPaletteReturnsThePreviousPalette) {
  HPALETTE stock = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  HPALETTE first = MakePalette(DistinctColors(2));
  HPALETTE second = MakePalette(DistinctColors(3));
  HDC dc = CreateCompatibleDC(0);
  ASSERT_TRUE(first && second && dc);

  EXPECT_EQ(SelectPalette(dc, first, FALSE), stock);
  EXPECT_EQ(SelectPalette(dc, second, TRUE), first);
  // Bad arguments select nothing.
  EXPECT_EQ(SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(WHITE_BRUSH)), FALSE), nullptr);
  EXPECT_EQ(SelectPalette(dc, 0, FALSE), nullptr);
  EXPECT_EQ(SelectPalette(0, first, FALSE), nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), second);

  // A selected palette is not deleted.
  EXPECT_FALSE(DeleteObject(second));
  EXPECT_EQ(SelectPalette(dc, stock, FALSE), second);
  EXPECT_TRUE(DeleteObject(second));
  EXPECT_TRUE(DeleteObject(first));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(LiveGdiObjects(OBJ_PAL), 0u);
}

TEST_P(PaletteTest, SystemPaletteUseIsStatic) {
  HDC dc = CreateCompatibleDC(0);
  EXPECT_EQ(GetSystemPaletteUse(dc), SYSPAL_STATIC);
  EXPECT_EQ(GetSystemPaletteUse(0), SYSPAL_ERROR);
  DeleteDC(dc);
}

// ---------------------------------------------------------------------------------------
// The system palette of the palette device.

TEST_F(PaletteDeviceTest, SystemPaletteHoldsTheStaticColoursAtBothEnds) {
  const std::array<PALETTEENTRY, 20> statics = {{
      {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
      {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
      {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
      {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
      {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
  }};
  const SystemEntries sp = ReadSystemPalette();
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY want = i < 10 ? statics[i] : i >= 246 ? statics[i - 236] : Entry(0, 0, 0);
    EXPECT_TRUE(SameRgb(sp[i], want)) << "entry " << i;
    EXPECT_EQ(sp[i].peFlags, 0) << "entry " << i;
  }

  HDC dc = CreateCompatibleDC(0);
  std::array<PALETTEENTRY, 10> out{};
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 0, nullptr), 256);
  EXPECT_EQ(GetSystemPaletteEntries(dc, 250, 10, out.data()), 6);
  EXPECT_EQ(GetSystemPaletteEntries(dc, 256, 1, out.data()), 0);
  EXPECT_EQ(GetSystemPaletteEntries(0, 0, 1, out.data()), 0);
  // The default palette takes nothing.
  EXPECT_EQ(RealizePalette(dc), 0);
  DeleteDC(dc);
  EXPECT_TRUE(Same(ReadSystemPalette(), sp));
}

// ---------------------------------------------------------------------------------------
// Realisation on the palette device.

TEST_F(PaletteDeviceTest, ForegroundPaletteTakesFreeEntriesAndCollapsesDuplicates) {
  const PALETTEENTRY a = Entry(10, 20, 30), b = Entry(40, 50, 60), c = Entry(70, 80, 90);
  HPALETTE palette = MakePalette({a, Entry(255, 255, 255), a, b, c});
  Context dc;
  EXPECT_EQ(dc.Realize(palette), 3);  // white is a static colour, the second a collapses
  SystemEntries sp = ReadSystemPalette();
  EXPECT_TRUE(SameRgb(sp[10], a));
  EXPECT_TRUE(SameRgb(sp[11], b));
  EXPECT_TRUE(SameRgb(sp[12], c));
  EXPECT_TRUE(SameRgb(sp[13], Entry(0, 0, 0)));
  EXPECT_EQ(IndexColor(dc, 2), ColorOf(a));
  EXPECT_EQ(IndexColor(dc, 1), RGB(255, 255, 255));
  EXPECT_EQ(IndexColor(dc, 4), ColorOf(c));

  // Realising again changes nothing.
  EXPECT_EQ(RealizePalette(dc), 0);
  EXPECT_EQ(dc.Realize(palette), 0);
  EXPECT_TRUE(Same(ReadSystemPalette(), sp));
  dc.Deselect();
  EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(PaletteDeviceTest, NoCollapseKeepsDuplicatesApart) {
  const PALETTEENTRY a = Entry(10, 20, 30);
  Context dc;
  HPALETTE collapsing = MakePalette({a, a, Entry(255, 255, 255)});
  EXPECT_EQ(dc.Realize(collapsing), 1);
  dc.Deselect();
  ASSERT_TRUE(DeleteObject(collapsing));

  HPALETTE apart =
      MakePalette({a, Entry(10, 20, 30, PC_NOCOLLAPSE), Entry(255, 255, 255, PC_NOCOLLAPSE)});
  // Entry 10 still shows a (freed by the deleted palette), so only two entries change.
  EXPECT_EQ(dc.Realize(apart), 2);
  const SystemEntries sp = ReadSystemPalette();
  EXPECT_TRUE(SameRgb(sp[10], a));
  EXPECT_TRUE(SameRgb(sp[11], a));
  EXPECT_TRUE(SameRgb(sp[12], Entry(255, 255, 255)));
  dc.Deselect();
  EXPECT_TRUE(DeleteObject(apart));
}

TEST_F(PaletteDeviceTest, ExplicitEntriesNameSystemEntries) {
  const SystemEntries before = ReadSystemPalette();
  // Low word 5; low word 0x0103 = 259, taken modulo 256 = 3; 250.
  HPALETTE palette = MakePalette(
      {Entry(5, 0, 0, PC_EXPLICIT), Entry(3, 1, 0, PC_EXPLICIT), Entry(250, 0, 0, PC_EXPLICIT)});
  Context dc;
  EXPECT_EQ(dc.Realize(palette), 0);
  EXPECT_TRUE(Same(ReadSystemPalette(), before));
  EXPECT_EQ(IndexColor(dc, 0), RGB(128, 0, 128));
  EXPECT_EQ(IndexColor(dc, 1), RGB(128, 128, 0));
  EXPECT_EQ(IndexColor(dc, 2), RGB(0, 255, 0));
  dc.Deselect();
  EXPECT_TRUE(DeleteObject(palette));
}

// The nearest in-use entry of the system palette by least squared distance, lowest first.
COLORREF NearestSystemColor(const SystemEntries& sp, COLORREF c) {
  int best = 0;
  long best_d = -1;
  for (int i = 0; i < 256; ++i) {
    const long dr = GetRValue(c) - sp[i].peRed, dg = GetGValue(c) - sp[i].peGreen,
               db = GetBValue(c) - sp[i].peBlue;
    const long d = dr * dr + dg * dg + db * db;
    if (best_d < 0 || d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return ColorOf(sp[best]);
}

TEST_F(PaletteDeviceTest, BackgroundPaletteGetsOnlyFreeEntriesAndMapsTheRestToNearest) {
  const std::vector<PALETTEENTRY> fg_colors = DistinctColors(230);
  HPALETTE foreground = MakePalette(fg_colors);
  Context fg;
  EXPECT_EQ(fg.Realize(foreground), 230);  // entries 10..239; 6 stay free

  // One colour the foreground palette shows, nine of its own.
  std::vector<PALETTEENTRY> bg_colors = {fg_colors[5]};
  for (const PALETTEENTRY& e : DistinctColors(9, 250)) bg_colors.push_back(e);
  HPALETTE background = MakePalette(bg_colors);
  Context bg;
  EXPECT_EQ(bg.Realize(background, true), 6);
  const SystemEntries sp = ReadSystemPalette();
  for (int i = 240; i < 246; ++i) EXPECT_TRUE(SameRgb(sp[i], bg_colors[i - 239])) << i;
  EXPECT_EQ(IndexColor(bg, 0), ColorOf(fg_colors[5]));
  for (WORD j = 1; j <= 6; ++j) EXPECT_EQ(IndexColor(bg, j), ColorOf(bg_colors[j])) << j;
  for (WORD j = 7; j <= 9; ++j) {
    EXPECT_NE(IndexColor(bg, j), ColorOf(bg_colors[j])) << j;
    EXPECT_EQ(IndexColor(bg, j), NearestSystemColor(sp, ColorOf(bg_colors[j]))) << j;
  }
  // The foreground palette is still mapped: realising it again changes nothing.
  EXPECT_EQ(fg.Realize(foreground), 0);
  EXPECT_EQ(RealizePalette(bg), 0);
  EXPECT_TRUE(Same(ReadSystemPalette(), sp));

  fg.Deselect();
  bg.Deselect();
  EXPECT_TRUE(DeleteObject(foreground));
  EXPECT_TRUE(DeleteObject(background));
}

TEST_F(PaletteDeviceTest, ForegroundPaletteTakesEntriesOthersHoldWhenNoneIsFree) {
  HPALETTE first = MakePalette(DistinctColors(230));
  HPALETTE held = MakePalette(DistinctColors(6, 200));
  HPALETTE big = MakePalette(DistinctColors(236, 150));
  Context a, b, c;
  EXPECT_EQ(a.Realize(first), 230);
  EXPECT_EQ(b.Realize(held, true), 6);
  EXPECT_EQ(c.Realize(big), 236);
  const SystemEntries sp = ReadSystemPalette();
  for (int i = 10; i < 246; ++i) EXPECT_EQ(sp[i].peBlue, 150) << i;

  // Once the big palette is gone, the palette that lost its entries maps afresh.
  c.Deselect();
  ASSERT_TRUE(DeleteObject(big));
  EXPECT_EQ(RealizePalette(b), 6);
  EXPECT_EQ(IndexColor(b, 0), ColorOf(DistinctColors(6, 200)[0]));
  a.Deselect();
  b.Deselect();
  EXPECT_TRUE(DeleteObject(first));
  EXPECT_TRUE(DeleteObject(held));
}

TEST_F(PaletteDeviceTest, RealisedPaletteIsMappedAfreshOnlyAfterUnrealizeObject) {
  HPALETTE full = MakePalette(DistinctColors(236));
  const std::vector<PALETTEENTRY> late_colors = {Entry(250, 5, 5), Entry(5, 250, 5)};
  HPALETTE late = MakePalette(late_colors);
  Context a, b;
  EXPECT_EQ(a.Realize(full), 236);
  EXPECT_EQ(b.Realize(late, true), 0);  // nothing free: nearest entries
  EXPECT_NE(IndexColor(b, 0), ColorOf(late_colors[0]));

  // Deleting the palette frees its entries, but a realised palette keeps its mapping...
  a.Deselect();
  ASSERT_TRUE(DeleteObject(full));
  EXPECT_EQ(RealizePalette(b), 0);
  EXPECT_NE(IndexColor(b, 0), ColorOf(late_colors[0]));
  // ...until it is unrealised.
  EXPECT_TRUE(UnrealizeObject(late));
  EXPECT_EQ(RealizePalette(b), 2);
  EXPECT_EQ(IndexColor(b, 0), ColorOf(late_colors[0]));
  EXPECT_EQ(IndexColor(b, 1), ColorOf(late_colors[1]));
  // Unrealised again, it maps to the same entries: nothing changes.
  EXPECT_TRUE(UnrealizeObject(late));
  EXPECT_EQ(RealizePalette(b), 0);
  b.Deselect();
  EXPECT_TRUE(DeleteObject(late));
}

// A palette mapped onto entries that others hold is mapped again once those entries show
// other colours: a window that hears WM_PALETTECHANGED and realises its palette again shows
// the nearest colours of the new system palette, not whatever its old entries now hold.
TEST_F(PaletteDeviceTest, BackgroundPaletteIsMappedAfreshWhenItsEntriesChangeColour) {
  const std::vector<PALETTEENTRY> fg_colors = DistinctColors(236);
  HPALETTE first = MakePalette(fg_colors);
  const std::vector<PALETTEENTRY> bg_colors = {fg_colors[5], fg_colors[100]};
  HPALETTE background = MakePalette(bg_colors);
  HPALETTE other = MakePalette(DistinctColors(236, 150));
  Context a, b, c;
  EXPECT_EQ(a.Realize(first), 236);
  EXPECT_EQ(b.Realize(background, true), 0);  // collapsed onto the first palette's entries
  EXPECT_EQ(IndexColor(b, 0), ColorOf(bg_colors[0]));
  EXPECT_EQ(c.Realize(other), 236);  // every free entry shows another colour now
  const SystemEntries sp = ReadSystemPalette();
  EXPECT_EQ(RealizePalette(b), 0);  // mapped into what there is; no entry changes
  for (WORD j = 0; j < 2; ++j)
    EXPECT_EQ(IndexColor(b, j), NearestSystemColor(sp, ColorOf(bg_colors[j]))) << j;
  // Mapped again, it stays mapped while the system palette keeps its colours.
  EXPECT_EQ(RealizePalette(b), 0);
  EXPECT_TRUE(Same(ReadSystemPalette(), sp));
  a.Deselect();
  b.Deselect();
  c.Deselect();
  EXPECT_TRUE(DeleteObject(first));
  EXPECT_TRUE(DeleteObject(background));
  EXPECT_TRUE(DeleteObject(other));
}

TEST_F(PaletteDeviceTest, ChangedEntriesTakeEffectWhenRealisedAgain) {
  const PALETTEENTRY a = Entry(10, 20, 30), b = Entry(40, 50, 60), c = Entry(70, 80, 90);
  HPALETTE palette = MakePalette({a, b});
  Context dc;
  EXPECT_EQ(dc.Realize(palette), 2);
  ASSERT_EQ(SetPaletteEntries(palette, 1, 1, &c), 1);
  EXPECT_EQ(RealizePalette(dc), 1);
  const SystemEntries sp = ReadSystemPalette();
  EXPECT_TRUE(SameRgb(sp[10], a));
  EXPECT_TRUE(SameRgb(sp[11], c));
  EXPECT_EQ(IndexColor(dc, 1), ColorOf(c));
  dc.Deselect();
  EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(PaletteDeviceTest, AnimatePaletteChangesReservedEntriesOnly) {
  const PALETTEENTRY a = Entry(10, 20, 30, PC_RESERVED), b = Entry(40, 50, 60);
  HPALETTE palette = MakePalette({a, b});
  MemoryDC mem(4, 1);
  ASSERT_TRUE(mem.ok());
  SelectPalette(mem, palette, FALSE);
  EXPECT_EQ(RealizePalette(mem), 2);
  SetPixel(mem, 0, 0, PALETTEINDEX(0));
  SetPixel(mem, 1, 0, PALETTEINDEX(1));

  const std::array<PALETTEENTRY, 2> next = {Entry(200, 10, 10), Entry(10, 200, 10)};
  AnimatePalette(palette, 0, 2, next.data());
  EXPECT_EQ(Px(mem, 0, 0), RGB(200, 10, 10));  // drawn pixels follow at once
  EXPECT_EQ(Px(mem, 1, 0), ColorOf(b));
  std::array<PALETTEENTRY, 2> out{};
  ASSERT_EQ(GetPaletteEntries(palette, 0, 2, out.data()), 2);
  EXPECT_TRUE(SameRgb(out[0], next[0]));
  EXPECT_EQ(out[0].peFlags, PC_RESERVED);
  EXPECT_TRUE(SameRgb(out[1], b));

  // Nothing else maps onto an animated entry, not even the same colour.
  HPALETTE other = MakePalette({Entry(200, 10, 10)});
  Context dc;
  EXPECT_EQ(dc.Realize(other, true), 1);
  dc.Deselect();
  SelectPalette(mem, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  EXPECT_TRUE(DeleteObject(other));
  EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(PaletteDeviceTest, UpdateColorsRemapsScreenPixelsToTheNearestCurrentEntries) {
  HDC screen = CreateDisplayDC();
  ASSERT_NE(screen, nullptr);
  HPALETTE stock = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  HPALETTE first = MakePalette({Entry(250, 10, 10)});
  SelectPalette(screen, first, FALSE);
  ASSERT_EQ(RealizePalette(screen), 1);
  SetPixel(screen, 5, 5, PALETTEINDEX(0));
  SetPixel(screen, 6, 5, RGB(255, 255, 255));
  MemoryDC mem(2, 1);
  SelectPalette(mem, first, FALSE);
  SetPixel(mem, 0, 0, PALETTEINDEX(0));
  SelectPalette(mem, stock, FALSE);
  EXPECT_EQ(Px(screen, 5, 5), RGB(250, 10, 10));

  // Another palette takes the entry over: the pixel shows its colour until UpdateColors.
  SelectPalette(screen, stock, FALSE);
  ASSERT_TRUE(DeleteObject(first));
  HPALETTE second = MakePalette({Entry(10, 10, 250)});
  SelectPalette(screen, second, FALSE);
  ASSERT_EQ(RealizePalette(screen), 1);
  EXPECT_EQ(Px(screen, 5, 5), RGB(10, 10, 250));

  EXPECT_TRUE(UpdateColors(screen));
  EXPECT_EQ(Px(screen, 5, 5), RGB(255, 0, 0));  // the nearest to what it showed before
  EXPECT_EQ(Px(screen, 6, 5), RGB(255, 255, 255));
  // Memory contexts keep their pixels.
  EXPECT_TRUE(UpdateColors(mem));
  EXPECT_EQ(Px(mem, 0, 0), RGB(10, 10, 250));
  EXPECT_EQ(UpdateColors(0), 0);

  SelectPalette(screen, stock, FALSE);
  EXPECT_TRUE(DeleteObject(second));
  DeleteDC(screen);
}

// ---------------------------------------------------------------------------------------
// The true-colour device has no system palette to change.

TEST_F(TrueColorPaletteTest, RealisationAndSystemPaletteCallsDoNothing) {
  HDC screen = CreateDisplayDC();
  ASSERT_NE(screen, nullptr);
  SetPixel(screen, 3, 3, RGB(10, 20, 30));
  HPALETTE palette = MakePalette(DistinctColors(100));
  EXPECT_EQ(SelectPalette(screen, palette, FALSE), GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(RealizePalette(screen), 0);
  EXPECT_EQ(RealizePalette(screen), 0);
  std::array<PALETTEENTRY, 4> out{};
  EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 4, out.data()), 0);
  EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 0, nullptr), 0);
  EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 0);
  EXPECT_TRUE(UpdateColors(screen));
  EXPECT_EQ(Px(screen, 3, 3), RGB(10, 20, 30));
  // Palette colours draw as the entries' colours, realised or not.
  EXPECT_EQ(IndexColor(screen, 7), ColorOf(DistinctColors(100)[7]));
  SelectPalette(screen, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  EXPECT_TRUE(DeleteObject(palette));
  DeleteDC(screen);
}

}  // namespace
}  // namespace zeptal::testing
