/*
 * Checks how palettes are made from a DIB's colour table and from the system palette, and how many
 * entries a device reports. The DIB tests put built bytes into a block, make the palette and read
 * its entries back; the system tests run on both display kinds and branch on palette_device(). A
 * returned palette belongs to the caller, so the tests delete it before ExpectNoLeaks.
 */
#include "dib/dib_display_fixture.h"

namespace {

using namespace zeptal::testing;

// A core-header DIB whose colour-table entry i is blue i, green 2i, red 100 + i.
std::vector<BYTE> CoreDibWithTable(WORD width, WORD height, WORD bits) {
  auto dib = CoreDib(width, height, bits);
  // Meant for depths that have a table, such as 1 and 4, which give 2 and 16 entries; from 16 bits
  // on the count no longer fits a WORD and becomes 0.
  WORD colours = static_cast<WORD>(1u << bits);
  for (WORD i = 0; i < colours; ++i) {
    dib[12 + i * 3] = static_cast<BYTE>(i);
    dib[12 + i * 3 + 1] = static_cast<BYTE>(i * 2);
    dib[12 + i * 3 + 2] = static_cast<BYTE>(100 + i);
  }
  return dib;
}

using CreateDibPaletteTest = DibTest;

TEST_F(CreateDibPaletteTest, EntriesAreTheColourTableInOrder) {
  struct Case {
    const char* name;
    std::vector<BYTE> dib;
    WORD entries;
    bool core;
  } cases[] = {
      {"24-bit without table", InfoDib(4, 4, 24), 0, false},
      {"24-bit with clrUsed 16", InfoDib(4, 4, 24, 16), 16, false},
      {"8-bit", InfoDib(3, 2, 8), 256, false},
      {"8-bit with clrUsed 20", InfoDib(3, 2, 8, 20), 20, false},
      {"1-bit", InfoDib(9, 1, 1), 2, false},
      {"4-bit core header", CoreDibWithTable(5, 2, 4), 16, true},
      {"1-bit core header", CoreDibWithTable(5, 2, 1), 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HDIB dib = DibBlock(c.dib);
    HPALETTE palette = CREATEDIBPALETTE(dib);
    EXPECT_EQ(GlobalFlags(dib) & GMEM_LOCKCOUNT, 0) << "left locked";
    if (c.entries == 0) {
      EXPECT_EQ(palette, nullptr);
    } else {
      ASSERT_NE(palette, nullptr);
      auto entries = Entries(palette);
      ASSERT_EQ(entries.size(), c.entries);
      for (WORD i = 0; i < c.entries; ++i) {
        // The builders' tables: info entries blue i, green 3i, red 255 - i.
        BYTE red = c.core ? static_cast<BYTE>(100 + i) : static_cast<BYTE>(255 - i);
        // Green wraps at 256: info entry 100 expects 300 - 256 = 44, with red 155 and blue 100.
        BYTE green = static_cast<BYTE>(c.core ? i * 2 : i * 3);
        ASSERT_EQ(entries[i].peRed, red) << "entry " << i;
        ASSERT_EQ(entries[i].peGreen, green) << "entry " << i;
        ASSERT_EQ(entries[i].peBlue, static_cast<BYTE>(i)) << "entry " << i;
        ASSERT_EQ(entries[i].peFlags, 0) << "entry " << i;
      }
      EXPECT_TRUE(DeleteObject(palette));
    }
    DESTROYDIB(dib);
    ExpectNoLeaks(c.name);
  }
}

TEST_F(CreateDibPaletteTest, NoDibGivesNoPalette) {
  EXPECT_EQ(CREATEDIBPALETTE(0), nullptr);
  // A movable block of no size is discarded: it cannot be locked.
  HGLOBAL discarded = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(discarded, nullptr);
  EXPECT_EQ(CREATEDIBPALETTE(discarded), nullptr);
  GlobalFree(discarded);
  ExpectNoLeaks("no DIB");
}

TEST_F(CreateDibPaletteTest, NoRecordNoPalette) {
  HDIB dib = DibBlock(InfoDib(2, 2, 8));
  // Set only after DibBlock, whose own allocation would otherwise use up the failure.
  system().FailGlobalAlloc(1);  // the palette record
  EXPECT_EQ(CREATEDIBPALETTE(dib), nullptr);
  DESTROYDIB(dib);
  ExpectNoLeaks("a failed record");
}

using SystemPaletteTest = DibDisplayTest;

TEST_P(SystemPaletteTest, EntriesOnDeviceAreThePaletteSizeOrTheColourCount) {
  HDC screen = GetDC(0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(PALENTRIESONDEVICE(screen), palette_device() ? 256 : GetDeviceCaps(screen, NUMCOLORS));
  // The check above only compares with GetDeviceCaps; this one pins the value for a device without
  // a palette.
  if (!palette_device()) {
    EXPECT_EQ(PALENTRIESONDEVICE(screen), -1);
  }
  ReleaseDC(0, screen);
  ExpectNoLeaks("PALENTRIESONDEVICE");
}

TEST_P(SystemPaletteTest, SystemPaletteNamesEachEntryByIndex) {
  HPALETTE palette = GETSYSTEMPALETTE();
  if (!palette_device()) {
    // A device without a palette reports no colour count that could make one.
    EXPECT_EQ(palette, nullptr);
    ExpectNoLeaks("GETSYSTEMPALETTE");
    return;
  }
  ASSERT_NE(palette, nullptr);
  auto entries = Entries(palette);
  ASSERT_EQ(entries.size(), 256u);
  // PC_EXPLICIT makes the entry's low word an index into the hardware palette, so peRed carries
  // the index and the other two colours stay 0. The first entry, the last and one between are
  // sampled.
  for (std::size_t i : {std::size_t{0}, std::size_t{200}, std::size_t{255}}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].peRed, i);
    EXPECT_EQ(entries[i].peGreen, 0);
    EXPECT_EQ(entries[i].peBlue, 0);
    EXPECT_EQ(entries[i].peFlags, PC_EXPLICIT);
  }
  EXPECT_TRUE(DeleteObject(palette));
  ExpectNoLeaks("GETSYSTEMPALETTE");
}

ZEPTAL_GDI_ON_BOTH_DISPLAYS(SystemPaletteTest);

}  // namespace
