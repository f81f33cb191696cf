// USER's contexts: the screen's context from GetDC(NULL).
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>

#include "support/fresh_system.h"

namespace {

using PaintTest = zeptal::testing::FreshSystem;

TEST_F(PaintTest, GetDCOfNoWindowDrawsOnTheScreen) {
  HDC dc = GetDC(0);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 640);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), zeptal::GetScreenBitmap());
  SetPixel(dc, 3, 4, RGB(0, 0, 255));
  HDC other = GetDC(0);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, dc);
  EXPECT_EQ(GetPixel(other, 3, 4), RGB(0, 0, 255));
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), 2u);

  EXPECT_EQ(ReleaseDC(0, dc), 1);
  EXPECT_EQ(ReleaseDC(0, dc), 0);  // once only
  EXPECT_EQ(ReleaseDC(HWND(0x1234), other), 0);
  EXPECT_EQ(ReleaseDC(0, other), 1);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), 0u);
}

TEST_F(PaintTest, ContextsNotFromGetDCAreNotReleased) {
  HDC mem = CreateCompatibleDC(0);
  EXPECT_EQ(ReleaseDC(0, mem), 0);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), 1u);
  DeleteDC(mem);
  EXPECT_EQ(GetDC(HWND(0x1234)), nullptr);  // no windows yet
}

}  // namespace
