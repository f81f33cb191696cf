// The headless screen: numbered pictures of the whole screen, a part of it or a window.
#include <memory>
#include <string>

#include <zeptal/platform/display.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>

#include "support/fresh_system.h"

namespace zeptal::testing {
namespace {

// The width and height a PNG file's header gives, as "WxH".
std::string PngSize(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return "not a PNG";
  auto be32 = [&](std::size_t at) {
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return std::to_string(v);
  };
  return be32(16) + "x" + be32(20);
}

class HeadlessTest : public FreshSystem {};

TEST_F(HeadlessTest, PicturesAreNumberedInTheOrderTaken) {
  HeadlessPresenter pictures(scratch_.path());
  EXPECT_EQ(pictures.Save("start"), scratch_.File("001-start.png"));
  EXPECT_EQ(PngSize(scratch_.File("001-start.png")), "640x480");
  EXPECT_EQ(pictures.Save("corner", RECT{600, 400, 700, 500}), scratch_.File("002-corner.png"));
  EXPECT_EQ(PngSize(scratch_.File("002-corner.png")), "40x80");  // cut to the screen
  // A picture that cannot be made leaves the count where it was.
  EXPECT_EQ(pictures.Save("off", RECT{700, 0, 800, 10}), "");
  HeadlessPresenter nowhere(scratch_.File("no/such/folder"));
  EXPECT_EQ(nowhere.Save("lost"), "");
  EXPECT_EQ(nowhere.count(), 0);
  EXPECT_EQ(pictures.Save("end"), scratch_.File("003-end.png"));
  EXPECT_EQ(pictures.count(), 3);
}

TEST_F(HeadlessTest, ScreenColorsAreWhatWasDrawn) {
  const SIZE size = ScreenSize();
  ASSERT_EQ(size.cx, 640);
  ASSERT_EQ(size.cy, 480);
  HDC dc = CreateDisplayDC();
  PatBlt(dc, 0, 0, 640, 480, WHITENESS);
  SetPixel(dc, 5, 7, RGB(0, 0, 255));
  DeleteDC(dc);
  const std::vector<std::uint32_t> colors = ScreenColors();
  ASSERT_EQ(colors.size(), 640u * 480u);
  EXPECT_EQ(colors[7 * 640 + 5], 0x0000FFu);
  EXPECT_EQ(colors[7 * 640 + 6], 0xFFFFFFu);
}

TEST_F(HeadlessTest, AWindowsPictureIsWhatTheScreenShowsOfIt) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hbrBackground = HBRUSH(COLOR_HIGHLIGHT + 1);
  wc.lpszClassName = "Picture";
  ASSERT_NE(RegisterClass(&wc), 0);
  // Half off the screen, with a child window; each taken as the screen shows it.
  HWND w = CreateWindow("Picture", "", WS_POPUP | WS_VISIBLE, 600, 10, 100, 20, 0, 0, 0, nullptr);
  HWND child =
      CreateWindow("Picture", "", WS_CHILD | WS_VISIBLE, 5, 5, 10, 8, w, HANDLE(1), 0, nullptr);
  RunUntilIdle();
  HeadlessPresenter pictures(scratch_.path());
  EXPECT_EQ(pictures.Save("window", w), scratch_.File("001-window.png"));
  EXPECT_EQ(PngSize(scratch_.File("001-window.png")), "40x20");
  ASSERT_TRUE(SaveScreenPng(scratch_.File("same.png"), RECT{600, 10, 640, 30}));
  EXPECT_EQ(ReadFileBytes(scratch_.File("001-window.png")),
            ReadFileBytes(scratch_.File("same.png")));
  EXPECT_EQ(pictures.Save("child", child), scratch_.File("002-child.png"));
  EXPECT_EQ(PngSize(scratch_.File("002-child.png")), "10x8");
  // No such window, or one wholly off the screen: no picture, the count stays.
  EXPECT_EQ(pictures.Save("none", HWND(0x1234)), "");
  MoveWindow(w, 700, 10, 100, 20, TRUE);
  EXPECT_EQ(pictures.Save("off", w), "");
  EXPECT_EQ(pictures.count(), 2);
  EXPECT_FALSE(SaveWindowPng(0, scratch_.File("desktop-none.png")));
  DestroyWindow(w);
}

TEST(HeadlessWithoutSystem, NothingIsWritten) {
  ScratchDir scratch;
  EXPECT_FALSE(SaveScreenPng(scratch.File("a.png")));
  EXPECT_FALSE(SaveScreenPng(scratch.File("a.png"), RECT{0, 0, 10, 10}));
  EXPECT_FALSE(SaveWindowPng(HWND(0x100), scratch.File("a.png")));
  EXPECT_TRUE(ScreenColors().empty());
  EXPECT_EQ(ScreenSize().cx, 0);
}

}  // namespace
}  // namespace zeptal::testing
