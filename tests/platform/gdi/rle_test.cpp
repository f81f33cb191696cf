// Run-length encoded DIBs (RLE8, RLE4): runs, absolute runs with their padding, the escapes,
// data cut short, and pixels that the runs skip.
#include <string>
#include <vector>

#include "platform/gdi/dib_maker.h"
#include "platform/gdi/gdi_fixture.h"

namespace zeptal::testing {
namespace {

class RleTest : public GdiTest {};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(RleTest);

constexpr COLORREF kMoneyGreen = RGB(192, 220, 192);  // what the runs leave alone

// The context's top-left width x height pixels as letters: the VGA index as a hex digit,
// '-' for money green, '?' for anything else.
std::string Letters(HDC dc, int width, int height) {
  std::string s;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      COLORREF c = Px(dc, x, y);
      char ch = c == kMoneyGreen ? '-' : '?';
      for (int i = 0; i < 16; ++i)
        if (kVga[static_cast<std::size_t>(i)] == c) ch = "0123456789ABCDEF"[i];
      s += ch;
    }
    s += '\n';
  }
  return s;
}

// Draws the DIB unscaled onto a money-green context and reads it back as letters.
std::string Drawn(const TestDib& dib, int width, int height, std::int16_t* result = nullptr) {
  MemoryDC dc(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
  FillSolid(dc, 0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height),
            kMoneyGreen);
  std::int16_t r = SetDIBitsToDevice(
      dc, 0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), 0, 0, 0,
      static_cast<UINT>(height), dib.bits.data(), dib.info(), DIB_RGB_COLORS);
  if (result) *result = r;
  return Letters(dc, width, height);
}

// 8 x 4, bottom scan first: a run, an odd absolute run (padded), end of line; a run and a
// delta (3 right, 1 up) into a run on scan 2, end of line; a run past the right edge, end of
// bitmap, and a run behind it that must not show.
const std::vector<BYTE> kRle8 = {
    0x03, 0x09, 0x00, 0x03, 0x0C, 0x0A, 0x0E, 0x00, 0x00, 0x00,  // scan 0
    0x02, 0x0F, 0x00, 0x02, 0x03, 0x01, 0x02, 0x0B, 0x00, 0x00,  // scans 1 and 2
    0x0A, 0x0C, 0x00, 0x01, 0x08, 0x09,                          // scan 3
};
const char* const kRle8Picture =
    "CCCCCCCC\n"
    "-----BB-\n"
    "FF------\n"
    "999CAE--\n";

TEST_P(RleTest, Rle8RunsEscapesAndSkippedPixels) {
  TestDib dib = MakeRleDib(8, 4, 8, kVga, kRle8);
  std::int16_t result = 0;
  EXPECT_EQ(Drawn(dib, 8, 4, &result), kRle8Picture);
  EXPECT_EQ(result, 4);

  // A new bitmap starts black where the runs skip.
  HDC screen = CreateDisplayDC();
  HBITMAP bm = CreateDIBitmap(screen, dib.header(), CBM_INIT, dib.bits.data(), dib.info(), 0);
  DeleteDC(screen);
  ASSERT_NE(bm, nullptr);
  HDC m = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(m, bm);
  ASSERT_NE(old, nullptr);
  std::string black = kRle8Picture;
  for (char& ch : black)
    if (ch == '-') ch = '0';
  EXPECT_EQ(Letters(m, 8, 4), black);
  SelectObject(m, old);
  DeleteDC(m);
  DeleteObject(bm);
}

TEST_P(RleTest, Rle4RunsAlternateNibblesAndAbsoluteRunsPadToWords) {
  // 8 x 2: a run of 5 alternating 9 and C, an absolute run of 3 (two bytes), end of line;
  // an absolute run of 5 (three bytes and a pad), end of bitmap.
  const std::vector<BYTE> data = {0x05, 0x9C, 0x00, 0x03, 0xAE, 0xF0, 0x00, 0x00,
                                  0x00, 0x05, 0x12, 0x34, 0x50, 0x00, 0x00, 0x01};
  TestDib dib = MakeRleDib(8, 2, 4, kVga, data);
  EXPECT_EQ(Drawn(dib, 8, 2),
            "12345---\n"
            "9C9C9AEF\n");
}

TEST_P(RleTest, DecodingStopsWhereTheDataEnds) {
  // The data blocks hold exactly the stated bytes, so a read past them shows under ASan.
  struct Case {
    const char* name;
    int bits;
    std::vector<BYTE> data;
    const char* picture;
  };
  const Case cases[] = {
      {"absolute run cut short", 8, {0x04, 0x09, 0x00, 0x05, 0x0A, 0x0B}, "--------\n9999AB--\n"},
      {"delta cut short", 8, {0x02, 0x09, 0x00, 0x02, 0x05}, "--------\n99------\n"},
      {"odd byte at the end", 8, {0x02, 0x0C, 0x03}, "--------\nCC------\n"},
      {"RLE4 absolute run cut short", 4, {0x00, 0x07, 0x12, 0x34}, "--------\n1234----\n"},
      {"no end of bitmap", 8, {0x01, 0x0F, 0x00, 0x00, 0x02, 0x0E}, "EE------\nF-------\n"},
      {"delta past the top", 8, {0x00, 0x02, 0x01, 0x09, 0x05, 0x0F}, "--------\n--------\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDib dib = MakeRleDib(8, 2, c.bits, kVga, c.data);
    EXPECT_EQ(Drawn(dib, 8, 2), c.picture);
  }

  // The stated size bounds the data, not the block: bytes behind it are not read.
  TestDib shorter = MakeRleDib(8, 2, 8, kVga, {0x02, 0x0C, 0x02, 0x09}, 2);
  EXPECT_EQ(Drawn(shorter, 8, 2), "--------\nCC------\n");
  // Without a stated size, nothing to decode: a failure.
  TestDib none = MakeRleDib(8, 2, 8, kVga, {0x02, 0x0C}, 0);
  std::int16_t result = 7;
  Drawn(none, 8, 2, &result);
  EXPECT_EQ(result, 0);
  // Run-length DIBs run bottom-up only.
  TestDib top_down = MakeRleDib(8, 2, 8, kVga, {0x02, 0x0C});
  top_down.header()->biHeight = -2;
  Drawn(top_down, 8, 2, &result);
  EXPECT_EQ(result, 0);
}

TEST_P(RleTest, StretchedRunsLeaveSkippedPixelsToo) {
  TestDib dib = MakeRleDib(8, 4, 8, kVga, kRle8);
  MemoryDC dc(16, 8);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 16, 8, kMoneyGreen);
  SetStretchBltMode(dc, COLORONCOLOR);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 16, 8, 0, 0, 8, 4, dib.bits.data(), dib.info(), DIB_RGB_COLORS,
                          SRCCOPY),
            4);
  std::string twice;
  std::string rows = kRle8Picture;
  for (std::size_t r = 0; r < 4; ++r) {
    std::string line;
    for (std::size_t i = 0; i < 8; ++i) line += std::string(2, rows[r * 9 + i]);
    twice += line + "\n" + line + "\n";
  }
  EXPECT_EQ(Letters(dc, 16, 8), twice);
  // Only the top two rows of the source: scans 2 and 3.
  FillSolid(dc, 0, 0, 16, 8, kMoneyGreen);
  StretchDIBits(dc, 0, 0, 8, 4, 0, 2, 8, 2, dib.bits.data(), dib.info(), 0, SRCCOPY);
  EXPECT_EQ(Letters(dc, 8, 4),
            "CCCCCCCC\n"
            "CCCCCCCC\n"
            "-----BB-\n"
            "-----BB-\n");
  DumpOnFailure(dc, "rle");
}

// A few bytes of runs may claim a picture of gigabytes: such an image draws nothing, at once,
// instead of being decoded whole into memory.
TEST_P(RleTest, HugeClaimedPicturesAreRefused) {
  const std::vector<BYTE> runs = {0x04, 0x09, 0x00, 0x01};  // one run, end of bitmap
  TestDib dib = MakeRleDib(32767, 32767, 8, kVga, runs);
  MemoryDC dc(24, 24);
  SetStretchBltMode(dc, COLORONCOLOR);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 24, 24, 0, 0, 32767, 32767, dib.bits.data(), dib.info(),
                          DIB_RGB_COLORS, SRCCOPY),
            0);
  // Unscaled, only the visible scans are decoded, so the same picture still draws its run.
  TestDib tall = MakeRleDib(8, 32767, 8, kVga, runs);
  EXPECT_GT(SetDIBitsToDevice(dc, 0, 0, 8, 8, 0, 0, 0, 32767, tall.bits.data(), tall.info(),
                              DIB_RGB_COLORS),
            0);
}

}  // namespace
}  // namespace zeptal::testing
