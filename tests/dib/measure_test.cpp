/*
 * Checks the functions that measure a DIB in memory: colour count, table size, offset of the rows,
 * width, height and whole size. They take a bare pointer to the header, so each test builds the
 * bytes with InfoDib or CoreDib, passes them through P and compares the results with fixed
 * numbers.
 */
#include <gtest/gtest.h>

#include "support/dib_builder.h"

namespace {

using zeptal::testing::CoreDib;
using zeptal::testing::InfoDib;

// The pointer borrows the vector's storage. A temporary passed here lives to the end of the full
// expression, long enough for the measuring call around it but not for keeping the pointer.
const char* P(const std::vector<BYTE>& b) {
  return reinterpret_cast<const char*>(b.data());
}

struct Case {
  const char* name;
  std::vector<BYTE> dib;
  WORD colours;
  WORD table;
  DWORD bits_at;
};

TEST(DibMeasure, ColourCountsTablesAndRows) {
  std::vector<Case> cases = {
      {"24-bit, no table", InfoDib(4, 4, 24), 0, 0, 40},
      {"24-bit with clrUsed 256", InfoDib(4, 4, 24, 256), 256, 1024, 1064},
      {"8-bit with clrUsed 20", InfoDib(4, 4, 8, 20), 20, 80, 120},
      {"8-bit by bit count", InfoDib(4, 4, 8), 256, 1024, 1064},
      {"4-bit", InfoDib(4, 4, 4), 16, 64, 104},
      {"2-bit", InfoDib(4, 4, 2), 0, 0, 40},
      {"16-bit", InfoDib(4, 4, 16), 0, 0, 40},
      {"32-bit", InfoDib(4, 4, 32), 0, 0, 40},
      {"1-bit core", CoreDib(4, 4, 1), 2, 6, 18},
      {"8-bit core", CoreDib(4, 4, 8), 256, 768, 780},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DIBNUMCOLORS(P(c.dib)), c.colours);
    EXPECT_EQ(PALETTESIZE(P(c.dib)), c.table);
    EXPECT_EQ(FINDDIBBITS(P(c.dib)) - P(c.dib), static_cast<std::ptrdiff_t>(c.bits_at));
  }
}

TEST(DibMeasure, ClrUsedIsTakenWhole32BitsButCountsItsLow16) {
  auto dib = InfoDib(4, 4, 8, 0);
  // Testing only the low word for zero would fall back to the bit count and give 256.
  zeptal::testing::PutDword(dib, 32, 65536);
  EXPECT_EQ(DIBNUMCOLORS(P(dib)), 0);  // not 0 as a whole, so used; its low 16 bits are 0
  zeptal::testing::PutDword(dib, 32, 65536 + 3);
  EXPECT_EQ(DIBNUMCOLORS(P(dib)), 3);
}

TEST(DibMeasure, HeaderKindIsDecidedBySizeFieldAlone) {
  auto dib = CoreDib(7, 5, 4, 108);
  EXPECT_EQ(DIBWIDTH(P(dib)), 7);
  EXPECT_EQ(DIBHEIGHT(P(dib)), 5);
  EXPECT_EQ(DIBNUMCOLORS(P(dib)), 16);
  EXPECT_EQ(PALETTESIZE(P(dib)), 48);  // 3-byte entries
  EXPECT_EQ(FINDDIBBITS(P(dib)) - P(dib), 108 + 48);
  auto wide = CoreDib(0xFFFF, 1, 24);
  EXPECT_EQ(DIBWIDTH(P(wide)), -1);
  auto info = InfoDib(-3, -2, 24);
  EXPECT_EQ(DIBWIDTH(P(info)), -3);
  EXPECT_EQ(DIBHEIGHT(P(info)), -2);
}

TEST(DibMeasure, SizeByImageFieldOrRowRule) {
  // A 10-pixel row pads to 12 bytes, so 40 + 1024 + 3 x 12 = 1100. A nonzero image field replaces
  // the row rule, as 500 does below.
  EXPECT_EQ(DIBSIZE(P(InfoDib(10, 3, 8))), 1100u);
  EXPECT_EQ(DIBSIZE(P(InfoDib(10, 3, 8, 0, 36))), 1100u);
  EXPECT_EQ(DIBSIZE(P(InfoDib(10, 3, 8, 0, 500))), 40u + 1024 + 500);
  EXPECT_EQ(DIBSIZE(P(InfoDib(33, 1, 1))), 40u + 8 + 8);  // a 33-pixel 1-bit row is 8 bytes
  EXPECT_EQ(DIBSIZE(P(InfoDib(1, 1, 24))), 40u + 4);      // a 1-pixel 24-bit row is 4 bytes
  EXPECT_EQ(DIBSIZE(P(CoreDib(10, 3, 8))), 12u + 768 + 36);
}

}  // namespace
