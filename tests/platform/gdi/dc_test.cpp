// Device contexts: compatible bitmaps, selection rules, saved states, capabilities,
// attributes and origins.
#include "platform/gdi/gdi_fixture.h"

namespace zeptal::testing {
namespace {

// Checks a device context from the outside: the tests make contexts, bitmaps and brushes, change
// them through GDI calls and compare what the getters and return values report. Each test runs on
// both kinds of display, and palette_device() picks the expected values where the 8-bit palette
// display and the 24-bit true-colour one differ. Bitmaps are selected out of a context before they
// are deleted, since an object still in use cannot go. Two tests end by requiring all live object
// counts to be zero, so there a missed delete is a failure too.
class DCTest : public GdiTest {};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(DCTest);

// The struct starts zeroed, so if GetObject fills nothing in, the format checks compare against 0
// and fail instead of reading garbage.
BITMAP Describe(HBITMAP b) {
  BITMAP bm{};
  GetObject(b, sizeof bm, &bm);
  return bm;
}

TEST_P(DCTest, CompatibleBitmapTakesTheFormatOfWhatTheContextDrawsOn) {
  const BYTE screen_bits = palette_device() ? 8 : 24;
  HDC screen = CreateDisplayDC();
  HDC mem = CreateCompatibleDC(screen);
  ASSERT_NE(mem, nullptr);

  // A fresh memory context holds the 1 x 1 monochrome bitmap, so its compatible bitmaps
  // are monochrome.
  BITMAP stock = Describe(static_cast<HBITMAP>(GetCurrentObject(mem, OBJ_BITMAP)));
  EXPECT_EQ(stock.bmWidth, 1);
  EXPECT_EQ(stock.bmBitsPixel, 1);
  HBITMAP mono = CreateCompatibleBitmap(mem, 16, 18);
  EXPECT_EQ(Describe(mono).bmBitsPixel, 1);
  EXPECT_EQ(Describe(mono).bmPlanes, 1);
  EXPECT_EQ(Describe(mono).bmWidth, 16);

  HBITMAP colour = CreateCompatibleBitmap(screen, 16, 18);
  EXPECT_EQ(Describe(colour).bmBitsPixel, screen_bits);
  EXPECT_EQ(Describe(colour).bmPlanes, 1);
  HGDIOBJ old = SelectObject(mem, colour);
  ASSERT_NE(old, nullptr);
  // The same context gave a monochrome bitmap earlier. Now that it holds the colour one it gives
  // the screen's format, so the selected bitmap decides, not the device behind the context.
  HBITMAP second = CreateCompatibleBitmap(mem, 2, 2);
  EXPECT_EQ(Describe(second).bmBitsPixel, screen_bits);

  SelectObject(mem, old);
  for (HBITMAP b : {mono, colour, second}) EXPECT_TRUE(DeleteObject(b));
  DeleteDC(mem);
  DeleteDC(screen);
  EXPECT_EQ(LiveCounts::Now(), (LiveCounts{0, 0, 0, 0, 0, 0, 0}));
}

TEST_P(DCTest, ABitmapLivesInOneMemoryContextAtATime) {
  HDC a = CreateCompatibleDC(0);
  HDC b = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
  HGDIOBJ old_a = SelectObject(a, bitmap);
  ASSERT_NE(old_a, nullptr);
  EXPECT_EQ(SelectObject(b, bitmap), nullptr);
  EXPECT_EQ(SelectObject(a, bitmap), bitmap);  // again into the same one: fine
  // Putting the old bitmap back releases this one, which is what lets the second context take it
  // next.
  SelectObject(a, old_a);
  HGDIOBJ old_b = SelectObject(b, bitmap);
  EXPECT_NE(old_b, nullptr);
  SelectObject(b, old_b);

  // The screen context takes no bitmap; the screen's bitmap goes into no memory context.
  HDC screen = CreateDisplayDC();
  // The bitmap is free again by now, so the refusal is due to the kind of context and not to the
  // bitmap being in use.
  EXPECT_EQ(SelectObject(screen, bitmap), nullptr);
  EXPECT_EQ(SelectObject(a, GetScreenBitmap()), nullptr);
  DeleteDC(screen);
  DeleteObject(bitmap);
  DeleteDC(a);
  DeleteDC(b);
}

TEST_P(DCTest, MemoryContextsTakeMonochromeAndScreenFormatBitmapsOnly) {
  HDC dc = CreateCompatibleDC(0);
  struct Case {
    UINT planes, bits;
    bool selectable;
  };
  // Creation succeeds for every row; only selection differs. On either display exactly two rows
  // are selectable: 1 x 1, and 1 x 8 with a palette or 1 x 24 without.
  const Case cases[] = {
      {1, 1, true},
      {4, 1, false},
      {1, 4, false},
      {1, 8, palette_device()},
      {1, 24, !palette_device()},
  };
  for (const Case& c : cases) {
    HBITMAP b = CreateBitmap(2, 2, c.planes, c.bits, nullptr);
    ASSERT_NE(b, nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    EXPECT_EQ(old != 0, c.selectable) << c.planes << " x " << c.bits;
    // A null result means nothing was selected, so there is nothing to put back. Otherwise the
    // bitmap has to leave the context before the delete below can succeed.
    if (old) SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(b));
  }
  DeleteDC(dc);
}

TEST_P(DCTest, RestoreDCBringsBackObjectsAttributesAndOrigins) {
  HDC dc = CreateCompatibleDC(0);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(dc, red);
  SetTextColor(dc, RGB(1, 1, 1));
  SetBkMode(dc, TRANSPARENT);
  std::int16_t first = SaveDC(dc);
  EXPECT_EQ(first, 1);

  SelectObject(dc, blue);
  SetTextColor(dc, RGB(2, 2, 2));
  // The origin must move before the clip is set. Logical (0, 0) - (1, 1) then lies at device (-5,
  // -6) - (-4, -5), off the bitmap; with the origin still at zero it would cover the single pixel
  // and the clip box would not be empty.
  SetWindowOrg(dc, 5, 6);
  IntersectClipRect(dc, 0, 0, 1, 1);
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(3, 3, 3));
  // From here the blue brush is held by the second saved state alone, no longer by the context
  // itself.
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // Brushes held by saved states cannot go away.
  EXPECT_FALSE(DeleteObject(blue));

  // -1 names the newest saved state, the second one, and restoring it also removes it from the
  // stack.
  EXPECT_TRUE(RestoreDC(dc, -1));
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);  // the clip lies off the 1 x 1 bitmap
  EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), blue);
  EXPECT_EQ(GetWindowOrg(dc), MAKELONG(5, 6));

  EXPECT_TRUE(RestoreDC(dc, first));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), red);
  EXPECT_EQ(GetWindowOrg(dc), 0u);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);  // no clip in the first saved state
  EXPECT_EQ(box.right, 1);
  EXPECT_FALSE(RestoreDC(dc, 1));  // no saved state is left
  EXPECT_FALSE(RestoreDC(dc, 0));

  // The state that held blue is gone and red is current again, so blue can be deleted while red
  // has to wait for DeleteDC. The refused delete leaves red intact, as the successful one
  // afterwards shows.
  EXPECT_TRUE(DeleteObject(blue));
  EXPECT_FALSE(DeleteObject(red));
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_EQ(LiveCounts::Now(), (LiveCounts{0, 0, 0, 0, 0, 0, 0}));
}

TEST_P(DCTest, DeviceCapsDescribeTheDisplay) {
  HDC screen = CreateDisplayDC();
  HDC mem = CreateCompatibleDC(screen);
  const bool pal = palette_device();
  struct Cap {
    std::int16_t index, value;
  };
  // The casts are needed because pal is not a compile-time constant, and braces do not allow
  // narrowing such an int to 16 bits. On true colour NUMCOLORS is -1, not a count.
  const Cap caps[] = {
      {TECHNOLOGY, DT_RASDISPLAY},
      {HORZRES, 640},
      {VERTRES, 480},
      {BITSPIXEL, static_cast<std::int16_t>(pal ? 8 : 24)},
      {PLANES, 1},
      {SIZEPALETTE, static_cast<std::int16_t>(pal ? 256 : 0)},
      {NUMCOLORS, static_cast<std::int16_t>(pal ? 20 : -1)},
      {NUMRESERVED, static_cast<std::int16_t>(pal ? 20 : 0)},
      {LOGPIXELSX, 96},
      {LOGPIXELSY, 96},
  };
  // The memory context still holds its monochrome bitmap, yet must report the same 8 or 24 bits as
  // the screen: capabilities describe the device, not the selected bitmap.
  for (HDC dc : {screen, mem})
    for (const Cap& c : caps) EXPECT_EQ(GetDeviceCaps(dc, c.index), c.value) << c.index;
  const UINT raster = static_cast<UINT>(GetDeviceCaps(screen, RASTERCAPS));
  EXPECT_EQ((raster & RC_PALETTE) != 0, pal);
  EXPECT_NE(raster & RC_BITBLT, 0);
  EXPECT_NE(raster & RC_STRETCHBLT, 0);
  EXPECT_NE(raster & RC_DI_BITMAP, 0);
  EXPECT_EQ(GetDeviceCaps(HDC(0x7777), HORZRES), 0);
  DeleteDC(mem);
  DeleteDC(screen);
}

TEST_P(DCTest, AttributeSettersReturnThePreviousValueAndRefuseNonsense) {
  HDC dc = CreateCompatibleDC(0);
  // The defaults are read before any setter runs, because the setters below are expected to return
  // these same values.
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
  EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), RGB(255, 255, 255));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  // A refused mode returns 0 and changes nothing, so TRANSPARENT from the call before is still
  // there.
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(SetROP2(dc, R2_XORPEN), R2_COPYPEN);
  EXPECT_EQ(SetROP2(dc, 17), 0);
  EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
  EXPECT_EQ(SetStretchBltMode(dc, 0), 0);
  EXPECT_EQ(SetViewportOrg(dc, -3, 4), 0u);
  // The x part sits in the low word as 16 bits, so -3 becomes 0xFFFD and the whole value
  // 0x0004FFFD.
  EXPECT_EQ(GetViewportOrg(dc), MAKELONG(static_cast<WORD>(-3), 4));
  EXPECT_EQ(MoveTo(dc, 7, 8), 0u);
  EXPECT_EQ(GetCurrentPosition(dc), MAKELONG(7, 8));
  // Failure needs a value of its own here, since 0 is a valid colour, black.
  EXPECT_EQ(SetTextColor(HDC(0x7777), 0), CLR_INVALID);
  EXPECT_EQ(SelectObject(dc, HGDIOBJ(0x7777)), nullptr);
  EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_PALETTE)), nullptr);  // SelectPalette's job
  EXPECT_EQ(CreateCompatibleDC(HDC(0x7777)), nullptr);
  DeleteDC(dc);
}

TEST_P(DCTest, OriginsMoveWhereLogicalPointsLand) {
  MemoryDC dc(8, 8);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 8, 8, RGB(255, 255, 255));
  SetWindowOrg(dc, 2, 0);    // logical (2, y) is device (0, y)
  SetViewportOrg(dc, 0, 3);  // ... and device row 3 is logical row 0
  // Device x is 3 - 2 + 0 = 1 and device y is 1 - 0 + 3 = 4, so the black pixel lands at (1, 4).
  SetPixel(dc, 3, 1, RGB(0, 0, 0));
  // Both origins return to zero so that the points read below are plain surface positions. White
  // at (3, 1) then shows that the pixel was not drawn at its untranslated place.
  SetWindowOrg(dc, 0, 0);
  SetViewportOrg(dc, 0, 0);
  EXPECT_EQ(Px(dc, 1, 4), RGB(0, 0, 0));
  EXPECT_EQ(Px(dc, 3, 1), RGB(255, 255, 255));
  DumpOnFailure(dc, "origins");
}

}  // namespace
}  // namespace zeptal::testing
