// The cursor on the screen: laid over the pictures of the screen at the mouse, never in the
// screen's own pixels.
#include <zeptal/platform/display.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>

#include "support/fresh_system.h"

namespace zeptal::testing {
namespace {

class CursorOverlayTest : public FreshSystem {
 protected:
  static COLORREF ScreenPixel(std::int16_t x, std::int16_t y) {
    HDC dc = GetDC(0);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(0, dc);
    return c;
  }
  static void Fill(const RECT& r, COLORREF colour) {
    HDC dc = GetDC(0);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(0, dc);
  }
  // The arrow's tip, as pictures show the screen at (x, y): 'K' black, 'W' white, '-' the grey
  // of the screen there.
  static std::string Row(const std::vector<std::uint32_t>& colours, int y, int x0, int x1) {
    std::string out;
    const int width = ScreenSize().cx;
    for (int x = x0; x < x1; ++x) {
      std::uint32_t c = colours[static_cast<std::size_t>(y * width + x)];
      out += c == 0 ? 'K' : c == 0xFFFFFF ? 'W' : c == 0x808080 ? '-' : '?';
    }
    return out;
  }
};

TEST_F(CursorOverlayTest, TheCursorShowsInPicturesButNotInTheScreensPixels) {
  Fill(RECT{0, 0, 640, 480}, RGB(128, 128, 128));
  // No cursor until a window has been asked for one.
  EXPECT_EQ(ScreenColorsWithCursor(), ScreenColors());
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = "Pointed";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND w = CreateWindow("Pointed", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, 0, 0, 0, nullptr);
  RunUntilIdle();
  Fill(RECT{0, 0, 640, 480}, RGB(128, 128, 128));
  InjectMouseMove(POINT{150, 120});
  RunUntilIdle();  // WM_SETCURSOR: the class cursor
  EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
  std::vector<std::uint32_t> seen = ScreenColorsWithCursor();
  EXPECT_EQ(Row(seen, 120, 149, 154), "-K---");  // the tip, at the hot spot
  EXPECT_EQ(Row(seen, 123, 149, 155), "-KWWK-");
  EXPECT_EQ(ScreenPixel(151, 123), RGB(128, 128, 128));  // the screen itself has none of it
  std::vector<std::uint32_t> plain = ScreenColors();
  EXPECT_EQ(Row(plain, 123, 149, 155), "------");
  // Copying from the screen does not pick it up either.
  HDC screen = GetDC(0);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bm = CreateCompatibleBitmap(screen, 10, 10);
  HGDIOBJ old = SelectObject(mem, bm);
  BitBlt(mem, 0, 0, 10, 10, screen, 150, 120, SRCCOPY);
  EXPECT_EQ(GetPixel(mem, 1, 3), RGB(128, 128, 128));
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
  ReleaseDC(0, screen);

  // The picture written with it shows it too.
  std::string path = scratch_.File("with-cursor.png");
  ASSERT_TRUE(SaveScreenPngWithCursor(path));
  EXPECT_GT(ReadFileBytes(path).size(), 0u);

  // ShowCursor counts: hidden below 0.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ScreenColorsWithCursor(), ScreenColors());
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_EQ(Row(ScreenColorsWithCursor(), 123, 149, 155), "-KWWK-");
  // Over the desktop: the arrow.
  SetCursorPos(5, 5);
  RunUntilIdle();
  EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
  DestroyWindow(w);
}

TEST_F(CursorOverlayTest, StockCursorsHaveTheirPictures) {
  const LPCSTR ids[] = {IDC_ARROW, IDC_IBEAM,    IDC_WAIT,     IDC_CROSS,  IDC_UPARROW, IDC_SIZE,
                        IDC_ICON,  IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS};
  for (LPCSTR id : ids) {
    HCURSOR c = LoadCursor(0, id);
    ASSERT_TRUE(c);
    SetCursor(c);
    CursorPicture picture;
    ASSERT_TRUE(CurrentCursorPicture(&picture));
    EXPECT_EQ(picture.place.right - picture.place.left, 32);
    EXPECT_EQ(picture.and_mask.size(), 32u * 32u);
    // Each shows something: some pixel is not the screen's.
    bool drawn = false;
    for (std::size_t i = 0; i < picture.and_mask.size(); ++i)
      if (!picture.and_mask[i] || picture.xor_mask[i]) drawn = true;
    EXPECT_TRUE(drawn);
  }
}

}  // namespace
}  // namespace zeptal::testing
