// The screen, display contexts and pictures of surfaces.
#include <string>

#include "platform/gdi/gdi_fixture.h"

namespace zeptal::testing {
namespace {

// Checks the pixels that contexts share and the saving of a surface as PNG, once on the 8-bit
// palette display and once in true colour. What one display context draws, another reads back,
// since both have the screen bitmap selected. A memory context draws on its own bitmap instead,
// which is saved both through the context and by its handle.
class DisplayTest : public GdiTest {};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(DisplayTest);

TEST_P(DisplayTest, TheScreenIsABitmapOfTheDisplaysFormat) {
  BITMAP bm{};
  ASSERT_EQ(GetObject(GetScreenBitmap(), sizeof bm, &bm), 14);
  EXPECT_EQ(bm.bmWidth, 640);
  EXPECT_EQ(bm.bmHeight, 480);
  EXPECT_EQ(bm.bmBitsPixel, palette_device() ? 8 : 24);
  EXPECT_EQ(LiveGdiObjects(OBJ_BITMAP), 0u);  // the screen is not counted

  // Two contexts on the screen draw on the same pixels.
  HDC a = CreateDisplayDC();
  HDC b = CreateDisplayDC();
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(LiveGdiObjects(OBJ_DC), 2u);
  EXPECT_EQ(LiveGdiObjects(OBJ_MEMDC), 0u);
  SetPixel(a, 639, 479, RGB(255, 0, 0));
  EXPECT_EQ(Px(b, 639, 479), RGB(255, 0, 0));
  EXPECT_EQ(GetCurrentObject(a, OBJ_BITMAP), GetScreenBitmap());
  EXPECT_TRUE(DeleteDC(a));
  EXPECT_TRUE(DeleteDC(b));
  EXPECT_EQ(LiveGdiObjects(OBJ_DC), 0u);
}

TEST_P(DisplayTest, SurfacesSaveAsPngFiles) {
  MemoryDC dc(3, 2);
  ASSERT_TRUE(dc.ok());
  FillSolid(dc, 0, 0, 3, 2, RGB(0, 0, 255));
  const std::string path = scratch_.File("dc.png");
  ASSERT_TRUE(SaveDCPng(dc, path));
  const std::string bytes = ReadFileBytes(path);
  // A PNG signature takes 8 bytes. Stopping here on an empty file also keeps substr(1, 3) from
  // throwing.
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_TRUE(SaveBitmapPng(dc.bitmap(), scratch_.File("bitmap.png")));
  EXPECT_FALSE(SaveBitmapPng(HBITMAP(0x7777), scratch_.File("none.png")));
  EXPECT_FALSE(SaveDCPng(dc, scratch_.File("no/such/dir.png")));
}

}  // namespace
}  // namespace zeptal::testing
