// GDI objects: deletion rules, live counts, descriptions and bitmap bits.
#include <array>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi_fixture.h"

namespace zeptal::testing {
namespace {

// Checks GDI object lifetime and description through the public calls alone: handles are created,
// counted, selected, queried and deleted, and the return values and LiveCounts::Now() are the
// evidence. The tests are value-parameterised, so each body runs once per parameter, and
// expectations that depend on the display ask palette_device(). Several tests compare counts with
// all zeroes or a kind with 0, so a test must delete what it makes. An object selected into a
// context has to be deselected, or its context deleted, before DeleteObject will take it.
class ObjectsTest : public GdiTest {};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(ObjectsTest);

// The same zero counts are expected before and after the lookups, so fetching a stock handle must
// not register as a creation.
TEST_P(ObjectsTest, NothingIsLiveOnAFreshSystemAndStockObjectsAreNotCounted) {
  EXPECT_EQ(LiveCounts::Now(), (LiveCounts{0, 0, 0, 0, 0, 0, 0}));
  for (std::int16_t i :
       {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
        BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
        DEVICE_DEFAULT_FONT, DEFAULT_PALETTE, SYSTEM_FIXED_FONT})
    EXPECT_NE(GetStockObject(i), nullptr) << i;
  // Index 9 is the gap between NULL_PEN (8) and OEM_FIXED_FONT (10), and 17 is one past
  // SYSTEM_FIXED_FONT (16); both must give null, as must a negative index.
  EXPECT_EQ(GetStockObject(9), nullptr);
  EXPECT_EQ(GetStockObject(17), nullptr);
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_EQ(LiveCounts::Now(), (LiveCounts{0, 0, 0, 0, 0, 0, 0}));
}

TEST_P(ObjectsTest, LiveCountsFollowCreationAndDeletion) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
  HRGN rgn = CreateRectRgn(0, 0, 2, 2);
  HDC dc = CreateCompatibleDC(0);
  ASSERT_TRUE(pen && brush && bitmap && rgn && dc);
  // One pen, brush, bitmap, region and memory context give the five ones; the two zeroes are kinds
  // this test never makes.
  EXPECT_EQ(LiveCounts::Now(), (LiveCounts{1, 1, 1, 1, 0, 0, 1}));
  EXPECT_EQ(LiveGdiObjects(OBJ_MEMDC), 1u);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(rgn));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(LiveCounts::Now(), (LiveCounts{0, 0, 0, 0, 0, 0, 0}));
  // The handles are gone for good.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_FALSE(IsGDIObject(brush));
  EXPECT_FALSE(DeleteDC(dc));
}

// DeleteObject must fail without side effects while a context holds the object, and succeed once
// the object is out, whether it was deselected or its context was deleted.
TEST_P(ObjectsTest, SelectedObjectsAreNotDeletedUntilDeselected) {
  HDC dc = CreateCompatibleDC(0);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  // A fresh memory context starts with the stock black pen and white brush, which is why the first
  // SelectObject calls hand those back.
  EXPECT_EQ(old_pen, GetStockObject(BLACK_PEN));
  EXPECT_EQ(old_brush, GetStockObject(WHITE_BRUSH));
  ASSERT_NE(old_bitmap, nullptr);

  for (HGDIOBJ o :
       {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(bitmap)}) {
    EXPECT_FALSE(DeleteObject(o)) << o.Value();
    EXPECT_TRUE(IsGDIObject(o)) << o.Value();  // still there
  }
  // Putting the old objects back returns the test's own handles, which proves that the refused
  // deletions left them selected.
  EXPECT_EQ(SelectObject(dc, old_pen), pen);
  EXPECT_EQ(SelectObject(dc, old_brush), brush);
  EXPECT_EQ(SelectObject(dc, old_bitmap), bitmap);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(bitmap));

  // Deleting the context lets go of what it held.
  HBRUSH held = CreateSolidBrush(RGB(1, 1, 1));
  SelectObject(dc, held);
  EXPECT_FALSE(DeleteObject(held));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(held));
  EXPECT_EQ(LiveCounts::Now(), (LiveCounts{0, 0, 0, 0, 0, 0, 0}));
}

// For stock objects and the screen bitmap, DeleteObject reports success yet destroys nothing, so
// TRUE alone doesn't mean that a handle is gone.
TEST_P(ObjectsTest, StockObjectsSurviveDeleteObject) {
  HGDIOBJ brush = GetStockObject(BLACK_BRUSH);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(IsGDIObject(brush));
  EXPECT_EQ(GetStockObject(BLACK_BRUSH), brush);
  EXPECT_TRUE(DeleteObject(GetScreenBitmap()));
  EXPECT_TRUE(IsGDIObject(GetScreenBitmap()));
  // The stock 1 x 1 bitmap of a memory context survives too.
  HDC dc = CreateCompatibleDC(0);
  // The handle has to be read while the context exists; after DeleteDC there is nothing left to
  // ask.
  HBITMAP stock = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(stock));
  EXPECT_TRUE(IsGDIObject(stock));
  EXPECT_FALSE(DeleteObject(0));
  EXPECT_FALSE(DeleteObject(HGDIOBJ(0x7777)));
}

// The return value is the number of bytes written, so the expected figures are the packed 16-bit
// record sizes: LOGPEN is 2 + 4 + 4 = 10 and RECT is four 2-byte fields, 8.
TEST_P(ObjectsTest, GetObjectDescribesEachKind) {
  HPEN pen = CreatePen(PS_DOT, 3, RGB(1, 2, 3));
  LOGPEN lp{};
  EXPECT_EQ(GetObject(pen, sizeof lp, &lp), 10);
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(COLORREF{lp.lopnColor}, RGB(1, 2, 3));  // a copy: the field is packed

  HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
  LOGBRUSH lb{};
  EXPECT_EQ(GetObject(brush, sizeof lb, &lb), 8);
  EXPECT_EQ(lb.lbStyle, BS_SOLID);
  EXPECT_EQ(COLORREF{lb.lbColor}, RGB(9, 8, 7));

  HBITMAP bitmap = CreateBitmap(17, 3, 4, 1, nullptr);
  BITMAP bm{};
  EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), 14);
  EXPECT_EQ(bm.bmWidth, 17);
  EXPECT_EQ(bm.bmHeight, 3);
  EXPECT_EQ(bm.bmWidthBytes, 4);  // 17 bits in 16-bit units, per plane
  EXPECT_EQ(bm.bmPlanes, 4);
  EXPECT_EQ(bm.bmBitsPixel, 1);

  LOGFONT lf{};
  EXPECT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf), 50);
  EXPECT_NE(lf.lfHeight, 0);

  // A palette is described by its entry count alone, one WORD, and not by its colours.
  WORD entries = 0;
  EXPECT_EQ(GetObject(GetStockObject(DEFAULT_PALETTE), sizeof entries, &entries), 2);
  EXPECT_EQ(entries, 20);

  HRGN rgn = CreateRectRgn(1, 2, 30, 40);
  RECT box{};
  EXPECT_EQ(GetObject(rgn, sizeof box, &box), 8);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.bottom, 40);

  // A null buffer asks for the size; a short buffer gets what fits.
  EXPECT_EQ(GetObject(bitmap, 0, nullptr), 14);
  std::array<BYTE, 4> part{};
  EXPECT_EQ(GetObject(bitmap, 4, part.data()), 4);
  // Byte 2 is the low byte of bmWidth, which follows the 2-byte bmType, so the truncated copy
  // still shows the width of 17.
  EXPECT_EQ(part[2], 17);
  EXPECT_EQ(GetObject(HGDIOBJ(0x7777), sizeof bm, &bm), 0);

  for (HGDIOBJ o : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush),
                    static_cast<HGDIOBJ>(bitmap), static_cast<HGDIOBJ>(rgn)})
    EXPECT_TRUE(DeleteObject(o));
}

TEST_P(ObjectsTest, BadArgumentsMakeNoObject) {
  EXPECT_EQ(CreatePen(99, 1, 0), nullptr);
  // The third field is the hatch index; 9 is beyond the defined HS_ styles.
  LOGBRUSH hatch{BS_HATCHED, 0, 9};
  EXPECT_EQ(CreateBrushIndirect(&hatch), nullptr);
  EXPECT_EQ(CreatePatternBrush(HBITMAP(0x7777)), nullptr);
  EXPECT_EQ(CreateBitmap(-1, 4, 1, 1, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 3, nullptr), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(HDC(0x7777), 4, 4), nullptr);
  // A rejected call must not leave a half-made object in the counts.
  EXPECT_EQ(LiveCounts::Now(), (LiveCounts{0, 0, 0, 0, 0, 0, 0}));
}

// A zero in either dimension replaces the whole request: the other dimension and the asked depth
// (8 bits, or the screen's) are dropped too.
TEST_P(ObjectsTest, ZeroSizedBitmapsAreOneByOneMonochrome) {
  HDC screen = CreateDisplayDC();
  for (HBITMAP b : {CreateBitmap(0, 5, 1, 8, nullptr), CreateCompatibleBitmap(screen, 5, 0)}) {
    BITMAP bm{};
    ASSERT_EQ(GetObject(b, sizeof bm, &bm), 14);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_TRUE(DeleteObject(b));
  }
  DeleteDC(screen);
}

// Device-dependent bits, row by row (each plane's bits in turn), rows padded to 16 bits.
struct BitsCase {
  UINT planes, bits;
  std::vector<BYTE> bytes;  // a 3 x 2 bitmap
};

TEST_P(ObjectsTest, BitmapBitsRoundTripInEveryLayout) {
  // Sizes follow from the padding: 3 pixels at 24 bits take 9 bytes, padded to 10, so two rows
  // need 20; four planes at 1 bit need 2 bytes x 4 planes x 2 rows = 16. Padding bits are zero
  // here because whole bytes are compared later.
  const std::vector<BitsCase> cases = {
      {1, 1, {0xA0, 0x00, 0x40, 0x00}},
      {4, 1, {0x80, 0, 0x40, 0, 0x20, 0, 0xE0, 0, 0x00, 0, 0xA0, 0, 0xA0, 0, 0x40, 0}},
      {1, 4, {0x12, 0x30, 0xF0, 0xE0}},
      {1, 8, {1, 2, 3, 0, 253, 254, 255, 0}},
      {1, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0}},
  };
  for (const BitsCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.planes << " x " << c.bits);
    HBITMAP b = CreateBitmap(3, 2, c.planes, c.bits, c.bytes.data());
    ASSERT_NE(b, nullptr);
    // Four spare bytes make the request larger than the image, so the call must stop at the image
    // size, and the 0xCC fill reveals any overrun.
    std::vector<BYTE> out(c.bytes.size() + 4, 0xCC);
    EXPECT_EQ(GetBitmapBits(b, static_cast<LONG>(out.size()), out.data()),
              static_cast<LONG>(c.bytes.size()));
    EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + c.bytes.size()), c.bytes);
    EXPECT_EQ(out[c.bytes.size()], 0xCC);  // nothing written past the image

    // The buffer still holds the earlier pattern, so reading back zeroes shows that both the set
    // and the second get took effect.
    std::vector<BYTE> zeros(c.bytes.size(), 0);
    EXPECT_EQ(SetBitmapBits(b, static_cast<DWORD>(zeros.size()), zeros.data()),
              static_cast<LONG>(zeros.size()));
    EXPECT_EQ(GetBitmapBits(b, static_cast<LONG>(out.size()), out.data()),
              static_cast<LONG>(c.bytes.size()));
    EXPECT_EQ(std::vector<BYTE>(out.begin(), out.begin() + c.bytes.size()), zeros);
    EXPECT_TRUE(DeleteObject(b));
  }
}

// Rows wider than BITMAP's 16-bit bmWidthBytes can describe are refused; the widest that fit
// are made, described and read back whole.
TEST_P(ObjectsTest, BitmapsWhoseRowsDoNotFitTheirDescriptionAreRefused) {
  struct Case {
    std::int16_t width;
    UINT bits;
    std::int16_t width_bytes;  // 0: refused
  };
  // The limit is 32767 bytes after rounding up to an even count. 8191 pixels at 32 bits take 32764
  // and fit, while 8192 take 32768 and don't; 32767 pixels at 8 bits fail only because padding
  // makes them 32768.
  const Case cases[] = {
      {8192, 32, 0},     {8191, 32, 32764}, {10923, 24, 0},     {10922, 24, 32766},
      {16384, 32, 0},    {16384, 16, 0},    {16383, 16, 32766}, {32767, 8, 0},
      {32766, 8, 32766}, {32767, 4, 16384}, {32767, 1, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " pixels at " << c.bits << " bits");
    // Given bits are read only for a bitmap that is made: the buffer holds two rows as the
    // caller computed them (wide).
    const std::size_t row = ((static_cast<std::size_t>(c.width) * c.bits + 15) / 16) * 2;
    std::vector<BYTE> bits(row * 2, 0x5A);
    HBITMAP b = CreateBitmap(c.width, 2, 1, c.bits, bits.data());
    if (c.width_bytes == 0) {
      EXPECT_EQ(b, nullptr);
      continue;
    }
    ASSERT_NE(b, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObject(b, sizeof bm, &bm), static_cast<std::int16_t>(sizeof bm));
    EXPECT_EQ(bm.bmWidthBytes, c.width_bytes);
    std::vector<BYTE> out(bits.size() + 2, 0);
    EXPECT_EQ(GetBitmapBits(b, static_cast<LONG>(out.size()), out.data()),
              static_cast<LONG>(bits.size()));
    // Checks the far end of the second row. The first byte of the last word is used because it is
    // all pixels in each accepted case, while the final byte can include padding, as with 32767
    // pixels at 4 bits.
    EXPECT_EQ(out[bits.size() - 2], bits[bits.size() - 2]);
    EXPECT_TRUE(DeleteObject(b));
  }
  EXPECT_EQ(LiveGdiObjects(OBJ_BITMAP), 0u);

  // A compatible bitmap takes the screen's depth: 11000 pixels fit a row at 8 bits, not at 24.
  HDC screen = CreateDisplayDC();
  HBITMAP wide = CreateCompatibleBitmap(screen, 11000, 1);
  // At 3 bytes a pixel the row would need 33000 bytes, over the limit, so creation succeeds only
  // on the palette device.
  EXPECT_EQ(wide != 0, palette_device());
  if (wide) DeleteObject(wide);
  DeleteDC(screen);
}

TEST_P(ObjectsTest, MonochromeBitsShowAsBlackAndWhite) {
  const std::array<BYTE, 2> bits = {0x40, 0x00};  // 0 1 0 0
  HBITMAP b = CreateBitmap(4, 1, 1, 1, bits.data());
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, b);
  // Bits are read from the high end: 0x40 is 0100, and a 0 bit shows as black (#), a 1 bit as
  // white (.).
  EXPECT_EQ(Picture(dc, 4, 1), "#.##\n");
  // The bitmap is swapped out before the clean-up, so no context holds it when it is deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(b);
}

// Only the kind of object decides the result here: a brush or palette is accepted even though it
// was never realised, while a pen or an unknown handle is refused.
TEST_P(ObjectsTest, UnrealizeObjectTakesBrushesAndPalettes) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_TRUE(UnrealizeObject(brush));
  EXPECT_TRUE(UnrealizeObject(GetStockObject(DEFAULT_PALETTE)));
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  EXPECT_FALSE(UnrealizeObject(pen));
  EXPECT_FALSE(UnrealizeObject(HGDIOBJ(0x7777)));
  DeleteObject(brush);
  DeleteObject(pen);
}

}  // namespace
}  // namespace zeptal::testing
