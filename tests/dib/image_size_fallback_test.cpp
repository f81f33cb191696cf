// Some display drivers complete a DIB header without its image size. The GDI stand-in always
// fills it in, so this program puts a GetDIBits of its own in front of the GDI's: the
// library's calls reach it first (the program's definitions come first in symbol lookup),
// and it hands every call on, leaving the image size open only while a test asks for that.
#include <dlfcn.h>

#include "dib/dib_display_fixture.h"

namespace {

bool g_leave_image_size_open = false;

using GetDIBitsProc = std::int16_t (*)(HDC, HBITMAP, UINT, UINT, void*, BITMAPINFO*, UINT);

GetDIBitsProc GdiGetDIBits() {
  // The GDI's own definition, next in lookup order after this program's.
  static auto real = reinterpret_cast<GetDIBitsProc>(dlsym(
      RTLD_NEXT,
      "_Z9GetDIBitsN6zeptal6HandleINS_11handle_kind2DCEEENS0_INS1_6BitmapEEEttPvP10BITMAPINFOt"));
  return real;
}

}  // namespace

std::int16_t GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
                       UINT usage) {
  GetDIBitsProc real = GdiGetDIBits();
  if (!real) return 0;
  std::int16_t result = real(dc, bitmap, start, lines, bits, info, usage);
  if (g_leave_image_size_open && !bits && info) info->bmiHeader.biSizeImage = 0;
  return result;
}

namespace {

using namespace zeptal::testing;

class ImageSizeFallbackTest : public DibTest {
 protected:
  void TearDown() override {
    g_leave_image_size_open = false;
    DibTest::TearDown();
  }
};

TEST_F(ImageSizeFallbackTest, AnOpenImageSizeIsTakenByTheRowSizeRule) {
  ASSERT_NE(GdiGetDIBits(), nullptr) << "the GDI's GetDIBits was not found";
  HDC screen = GetDC(0);
  auto source = PictureDib(
      20, 10, 24, {}, [](int x, int y) { return (x + y) % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255); });
  HBITMAP bitmap = CreateBitmap(20, 10, 1, 8, nullptr);
  ASSERT_EQ(SetDIBits(screen, bitmap, 0, 10, source.data() + 40,
                      reinterpret_cast<const BITMAPINFO*>(source.data()), DIB_RGB_COLORS),
            10);
  ReleaseDC(0, screen);

  g_leave_image_size_open = true;
  HDIB dib = BITMAPTODIB(bitmap, 0);
  g_leave_image_size_open = false;
  ASSERT_NE(dib, nullptr);
  auto bytes = BlockBytes(dib);
  // 10 rows of 20 bytes behind the header and 256 colours.
  ASSERT_EQ(bytes.size(), 40u + 1024u + 200u);
  EXPECT_EQ(bytes[20] | (bytes[21] << 8), 200);
  int wrong = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      if (DibColour(bytes, x, y) != DibColour(source, x, y)) ++wrong;
  EXPECT_EQ(wrong, 0);
  DESTROYDIB(dib);
  DeleteObject(bitmap);
  ExpectNoLeaks("BITMAPTODIB");
}

}  // namespace
