// The live screen under an X server: the window shows exactly the headless screen on both
// kinds of display, follows changes and exposures by rectangles, and hands the X server's
// pointer and keys to the input sink in screen coordinates and virtual keys.
#include <png.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <zeptal/platform/display.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>

#include "platform/display/x_server.h"
#include "support/fresh_system.h"

// After the test framework, whose names the X headers' macros (None, Bool) would take.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace zeptal::testing {
namespace {

// Each parameterised test draws into the emulated screen through dc_, lets X11Presenter send it to
// a window on the fixture's X server, and reads that window back over a second connection, x_, to
// compare it with ScreenColors(). Input runs the other way: XTest events go out on x_, PumpEvents
// takes them in and the sink given to Open receives them. X works asynchronously, so the tests
// call XSync after faking input and then pump in a loop with a deadline. The server must outlive
// the presenter and both connections, which sets the order in TearDown.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Records what reaches the sink, one line an event.
class RecordingSink : public InputSink {
 public:
  void MouseMoved(POINT p) override { Add("move " + At(p)); }
  // A button that is neither left nor middle is recorded as "right". A press at (123, 45) gives
  // "left down 123,45".
  void MouseButton(zeptal::MouseButton b, bool down, POINT p) override {
    const char* name = b == zeptal::MouseButton::kLeft     ? "left"
                       : b == zeptal::MouseButton::kMiddle ? "middle"
                                                           : "right";
    Add(std::string(name) + (down ? " down " : " up ") + At(p));
  }
  void Key(UINT vk, UINT scan, bool extended, bool down) override {
    char line[64];
    // Virtual key and scan code are two hex digits each, with " ext" only for extended keys: the
    // left arrow gives "key 25 scan 4B ext down". The tests compare these lines as whole strings,
    // so the format is part of their expectations.
    std::snprintf(line, sizeof line, "key %02X scan %02X%s %s", vk, scan, extended ? " ext" : "",
                  down ? "down" : "up");
    Add(line);
  }
  std::vector<std::string> events;

 private:
  static std::string At(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  void Add(const std::string& s) { events.push_back(s); }
};

// The pixels of a PNG file as 0x00RRGGBB; empty when it does not read.
std::vector<std::uint32_t> ReadPng(const std::string& path, int& width, int& height) {
  std::vector<std::uint32_t> out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // On a failed read the result is empty and width and height keep the caller's values.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  // The format is set between the two read calls because PNG_IMAGE_SIZE depends on it. libpng then
  // converts any colour type to three bytes a pixel, so pictures from palette and true colour
  // screens compare alike.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return out;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    out.push_back((std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) |
                  bytes[i + 2]);
  return out;
}

class LiveScreenTest : public FreshSystem, public ::testing::WithParamInterface<DisplayKind> {
 protected:
  void SetUp() override {
    // The server comes first because everything later needs its name. When it has none the test is
    // skipped here, but TearDown still runs, with x_, dc_ and presenter_ null.
    server_ = std::make_unique<XServer>();
    if (server_->name().empty()) GTEST_SKIP() << server_->why_not();
    // A fresh system of the display kind asked for.
    SystemOptions options;
    options.profile_path = scratch_.File("win.ini");
    options.display = GetParam();
    options.screen_width = kWidth;
    options.screen_height = kHeight;
    system_ = std::make_unique<System>(options);
    RecordLiveObjects();
    x_ = XOpenDisplay(server_->name().c_str());
    ASSERT_NE(x_, nullptr);
    dc_ = CreateDisplayDC();
    ASSERT_NE(dc_, nullptr);
  }
  void TearDown() override {
    // The presenter and x_ close while the server still runs, since Xlib by default ends the
    // process when a connection breaks. The DC goes before the base class takes the system down.
    presenter_.reset();
    if (dc_) DeleteDC(dc_);
    if (x_) XCloseDisplay(x_);
    FreshSystem::TearDown();
    server_.reset();
  }

  void OpenPresenter() {
    std::string error;
    presenter_ = X11Presenter::Open(server_->name(), &sink_, &error);
    ASSERT_NE(presenter_, nullptr) << error;
  }

  // Reads the presenter's events until the sink holds `count` of them, or two seconds pass.
  void PumpUntil(std::size_t count) {
    // A timeout is not reported here: the caller's comparison of the events then shows which are
    // absent.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (sink_.events.size() < count && std::chrono::steady_clock::now() < end) {
      presenter_->WaitForEvents(50);
      presenter_->PumpEvents();
    }
  }

  // What the X window shows, as 0x00RRGGBB.
  std::vector<std::uint32_t> Screenshot() {
    std::vector<std::uint32_t> out;
    // XGetImage needs a viewable window that lies within the screen, so a presenter must be open
    // before this is called.
    XImage* image = XGetImage(x_, presenter_->window(), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (!image) return out;
    // Takes one colour out of a pixel by its mask and scales it to 8 bits. Mask 0xFF0000 gives
    // shift 16 and 8 bits, so 0x0AC81E yields 0x0A; mask 0xF800 gives shift 11 and 5 bits, and a
    // full 31 becomes 248 because the low bits are filled with zeros. The mask is a copy, so the
    // shifting leaves the image's own alone.
    auto channel = [](unsigned long pixel, unsigned long mask) {
      int shift = 0, bits = 0;
      while (mask && !(mask & 1)) mask >>= 1, ++shift;
      while (mask & 1) mask >>= 1, ++bits;
      const unsigned long v = (pixel >> shift) & ((1ul << bits) - 1);
      return static_cast<std::uint32_t>(bits >= 8 ? v >> (bits - 8) : v << (8 - bits));
    };
    // Row by row from the top, the order of ScreenColors(): pixel (x, y) is at y * kWidth + x.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        out.push_back((channel(p, image->red_mask) << 16) | (channel(p, image->green_mask) << 8) |
                      channel(p, image->blue_mask));
      }
    XDestroyImage(image);
    return out;
  }

  // The window equals the headless screen, pixel for pixel, and so does its PNG picture.
  void ExpectWindowShowsTheScreen(const char* when) {
    SCOPED_TRACE(when);
    const std::vector<std::uint32_t> headless = ScreenColors();
    ASSERT_EQ(headless.size(), static_cast<std::size_t>(kWidth * kHeight));
    const std::vector<std::uint32_t> shown = Screenshot();
    ASSERT_EQ(shown.size(), headless.size());
    // Differences are counted rather than the vectors compared, so a failure prints one position
    // and not 307200 pixels. Index 224350, for example, is reported as 350,350.
    int differ = 0, first = -1;
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i] != headless[i]) {
        if (first < 0) first = static_cast<int>(i);
        ++differ;
      }
    EXPECT_EQ(differ, 0) << "first at " << first % kWidth << "," << first / kWidth;
    const std::string path = scratch_.File("screen.png");
    ASSERT_TRUE(SaveScreenPng(path));
    int w = 0, h = 0;
    EXPECT_EQ(ReadPng(path, w, h), headless);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
  }

  void Fill(int l, int t, int r, int b, COLORREF c) {
    HBRUSH brush = CreateSolidBrush(c);
    // RECT holds 16-bit coordinates, hence the casts. Right and bottom are outside the fill: 100,
    // 300, 140, 320 paints 40 by 20 pixels.
    RECT rc{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
            static_cast<std::int16_t>(r), static_cast<std::int16_t>(b)};
    FillRect(dc_, &rc, brush);
    DeleteObject(brush);
  }

  // A screen of many colours: a spread of fills, text and lines.
  void DrawScene() {
    // Sixteen bands of 40 pixels fill the width of 640 exactly. The mask keeps blue within a byte:
    // for i = 15, 1455 & 255 is 175.
    for (int i = 0; i < 16; ++i)
      Fill(i * 40, 0, i * 40 + 40, 60, RGB(i * 16, 255 - i * 16, (i * 97) & 255));
    Fill(0, 60, kWidth, kHeight, RGB(192, 192, 192));
    // The mode stays set on dc_ after the scene, so a later text that needs its background painted
    // must set OPAQUE itself.
    SetBkMode(dc_, TRANSPARENT);
    TextOut(dc_, 20, 100, "The live screen shows the headless one", 38);
    for (int i = 0; i < 40; ++i) {
      MoveTo(dc_, static_cast<std::int16_t>(10 + i * 15), 200);
      LineTo(dc_, static_cast<std::int16_t>(300 + i * 7), 470);
    }
  }

  std::unique_ptr<XServer> server_;
  // The test's own connection, apart from the presenter's: it reads the window, covers it and
  // fakes input as another client would.
  Display* x_ = nullptr;
  HDC dc_ = 0;
  // Declared before presenter_, which is given its address, so the sink is destroyed after it.
  RecordingSink sink_;
  std::unique_ptr<X11Presenter> presenter_;
};

INSTANTIATE_TEST_SUITE_P(Displays, LiveScreenTest,
                         ::testing::Values(DisplayKind::kPalette8, DisplayKind::kTrueColor),
                         [](const ::testing::TestParamInfo<DisplayKind>& info) {
                           // Names the runs by display kind; googletest accepts only letters,
                           // digits and underscores here.
                           return std::string(info.param == DisplayKind::kPalette8 ? "Palette8"
                                                                                   : "TrueColor");
                         });

TEST_P(LiveScreenTest, TheWindowShowsTheHeadlessScreenAndOnlyWhatChanged) {
  DrawScene();
  OpenPresenter();
  // Present returns the number of pixels it sent, here 640 * 480 = 307200.
  EXPECT_EQ(presenter_->Present(), kWidth * kHeight);  // all of it, once
  ExpectWindowShowsTheScreen("first frame");

  presenter_->PumpEvents();  // the first exposure asks for it all again
  presenter_->Present();
  EXPECT_EQ(presenter_->Present(), 0);  // nothing changed: nothing sent

  Fill(100, 300, 140, 320, RGB(0, 0, 128));
  // DrawScene left the mode TRANSPARENT; OPAQUE makes the text's background change as well as its
  // strokes.
  SetBkMode(dc_, OPAQUE);
  TextOut(dc_, 400, 20, "Changed", 7);
  const std::int64_t sent = presenter_->Present();
  // The fill alone is 800 pixels and the text adds to that. The upper bound is 30720: a single
  // rectangle around both changes would span at least 300 by 300 pixels, 90000, and fail.
  EXPECT_GT(sent, 40 * 20);
  EXPECT_LT(sent, kWidth * kHeight / 10);  // rectangles, not the screen
  ExpectWindowShowsTheScreen("after a change");
}

TEST_P(LiveScreenTest, ExposedPartsAreShownAgain) {
  DrawScene();
  OpenPresenter();
  presenter_->Present();
  // Another window covers part of it and goes: the uncovered part is lost and exposed.
  XSetWindowAttributes attributes{};
  attributes.background_pixel = WhitePixel(x_, DefaultScreen(x_));
  // Keeps a window manager from moving or framing the cover.
  attributes.override_redirect = True;
  Window cover =
      XCreateWindow(x_, DefaultRootWindow(x_), 50, 40, 200, 150, 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
  XMapRaised(x_, cover);
  // Makes sure the server has mapped the cover before it is destroyed; Xlib would otherwise only
  // have the requests in its buffer.
  XSync(x_, False);
  XDestroyWindow(x_, cover);
  XSync(x_, False);
  // The exposure may arrive in several parts, so the pixels sent are added up over the passes
  // until they reach the cover's 200 * 150 = 30000.
  std::int64_t sent = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (sent < 200 * 150 && std::chrono::steady_clock::now() < end) {
    presenter_->WaitForEvents(50);
    presenter_->PumpEvents();
    sent += presenter_->Present();
  }
  EXPECT_GE(sent, 200 * 150);
  ExpectWindowShowsTheScreen("after an exposure");
}

TEST_P(LiveScreenTest, PaletteColoursShowAsTheSystemPaletteHoldsThem) {
  DrawScene();
  // A palette of its own, realised on the screen, and its colours drawn by index.
  LOGPALETTE one{0x300, 1, {{10, 200, 30, PC_RESERVED}}};
  // The entry is PC_RESERVED because AnimatePalette changes only entries with that flag.
  HPALETTE palette = CreatePalette(&one);
  ASSERT_NE(palette, nullptr);
  HPALETTE old = SelectPalette(dc_, palette, FALSE);
  RealizePalette(dc_);
  // PALETTEINDEX(0) names the entry of the selected palette and not a fixed colour, which ties the
  // filled square to the entry animated below.
  HBRUSH brush = CreateSolidBrush(PALETTEINDEX(0));
  RECT rc{300, 300, 400, 400};
  FillRect(dc_, &rc, brush);
  DeleteObject(brush);
  OpenPresenter();
  presenter_->Present();
  ExpectWindowShowsTheScreen("palette realised");
  const std::vector<std::uint32_t> before = Screenshot();
  // The entry 10, 200, 30 in hex, read at (350, 350), the middle of the filled square.
  EXPECT_EQ(before[350 * kWidth + 350], 0x0AC81Eu);

  // Animating the entry changes what the pixels show, without drawing.
  PALETTEENTRY changed{250, 20, 120, PC_RESERVED};
  AnimatePalette(palette, 0, 1, &changed);
  presenter_->Present();
  ExpectWindowShowsTheScreen("palette changed");
  // Only palette pixels hold an index and take the new colour, 250, 20, 120, at once. True colour
  // pixels hold the colour itself, so there only the match with the headless screen is checked.
  if (GetParam() == DisplayKind::kPalette8) {
    EXPECT_EQ(Screenshot()[350 * kWidth + 350], 0xFA1478u);
  }
  // The old palette goes back first, since a palette should not be deleted while it is selected
  // into a DC.
  SelectPalette(dc_, old, FALSE);
  DeleteObject(palette);
}

TEST_P(LiveScreenTest, PointerAndKeysReachTheSinkInScreenTerms) {
  OpenPresenter();
  presenter_->Present();
  presenter_->PumpEvents();
  // Drops whatever opening the window brought in, so that the list compared at the end starts with
  // the faked motion.
  sink_.events.clear();
  int root_x = 0, root_y = 0;
  Window child;
  // XTest takes positions on the root window, so the window's origin is found there and added to
  // each point.
  XTranslateCoordinates(x_, presenter_->window(), DefaultRootWindow(x_), 0, 0, &root_x, &root_y,
                        &child);
  XTestFakeMotionEvent(x_, DefaultScreen(x_), root_x + 123, root_y + 45, 0);
  XTestFakeButtonEvent(x_, Button1, True, 0);
  XTestFakeButtonEvent(x_, Button1, False, 0);
  XTestFakeButtonEvent(x_, Button3, True, 0);
  XTestFakeButtonEvent(x_, Button3, False, 0);
  struct KeyCase {
    KeySym sym;
    const char* down;
  };
  const KeyCase keys[] = {
      {XK_a, "key 41 scan 1E down"},       {XK_7, "key 37 scan 08 down"},
      {XK_Return, "key 0D scan 1C down"},  {XK_Escape, "key 1B scan 01 down"},
      {XK_Tab, "key 09 scan 0F down"},     {XK_Left, "key 25 scan 4B ext down"},
      {XK_Shift_L, "key 10 scan 2A down"}, {XK_Alt_L, "key 12 scan 38 down"},
      {XK_F1, "key 70 scan 3B down"},      {XK_space, "key 20 scan 39 down"},
  };
  // Each key is released before the next goes down, so Shift and Alt do not alter the keys after
  // them. A keysym without a key on this server's keyboard gives code 0 and stops the test.
  for (const KeyCase& k : keys) {
    const KeyCode code = XKeysymToKeycode(x_, k.sym);
    ASSERT_NE(code, 0) << k.down;
    XTestFakeKeyEvent(x_, code, True, 0);
    XTestFakeKeyEvent(x_, code, False, 0);
  }
  XSync(x_, False);
  // One motion and four button events, then a press and a release for each of the ten keys: 25.
  const std::size_t expected = 5 + 2 * std::size(keys);
  PumpUntil(expected);
  std::vector<std::string> want = {"move 123,45", "left down 123,45", "left up 123,45",
                                   "right down 123,45", "right up 123,45"};
  for (const KeyCase& k : keys) {
    want.push_back(k.down);
    std::string up = k.down;
    // Cuts the four letters of "down" off the end: "key 41 scan 1E down" becomes "key 41 scan 1E
    // up".
    up.replace(up.size() - 4, 4, "up");
    want.push_back(up);
  }
  EXPECT_EQ(sink_.events, want);
}

// Global because a window procedure is a plain function with no way to the fixture. It lasts over
// both display kinds, so the test clears it first.
std::vector<std::string> g_clicks;

// For a click, the low and high words of lp are x and y in the client area. For a key they are the
// repeat count and the scan code with its flags. Recorded messages still go on to DefWindowProc.
LRESULT ClickRecorder(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONDOWN || msg == WM_KEYDOWN)
    g_clicks.push_back(std::string(msg == WM_LBUTTONDOWN ? "click " : "key ") +
                       std::to_string(LOWORD(static_cast<DWORD>(lp))) + "," +
                       std::to_string(HIWORD(static_cast<DWORD>(lp))));
  return DefWindowProc(hwnd, msg, wp, lp);
}

TEST_P(LiveScreenTest, AnXEventReachesTheWindowUnderItAndTheCursorShows) {
  g_clicks.clear();
  WNDCLASS wc{};
  wc.lpfnWndProc = ClickRecorder;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = "Clicked";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND w = CreateWindow("Clicked", "", WS_POPUP | WS_VISIBLE, 100, 40, 200, 100, 0, 0, 0, nullptr);
  ASSERT_TRUE(w);
  RunUntilIdle();
  // This sink passes events into the system instead of recording them, so the click has to travel
  // through the message queue to ClickRecorder.
  SystemInputSink input;
  std::string error;
  presenter_ = X11Presenter::Open(server_->name(), &input, &error);
  ASSERT_NE(presenter_, nullptr) << error;
  presenter_->Present();
  int root_x = 0, root_y = 0;
  Window child;
  XTranslateCoordinates(x_, presenter_->window(), DefaultRootWindow(x_), 0, 0, &root_x, &root_y,
                        &child);
  XTestFakeMotionEvent(x_, DefaultScreen(x_), root_x + 130, root_y + 50, 0);
  XTestFakeButtonEvent(x_, Button1, True, 0);
  XTestFakeButtonEvent(x_, Button1, False, 0);
  XSync(x_, False);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (g_clicks.empty() && std::chrono::steady_clock::now() < end) {
    presenter_->WaitForEvents(50);
    presenter_->PumpEvents();
    // Pumping only hands the event to the system; the window procedure runs when the messages are
    // dispatched here.
    RunUntilIdle();
  }
  // The popup has no frame, so its client area starts at the window's corner (100, 40): the click
  // at (130, 50) arrives as 30,10.
  EXPECT_EQ(g_clicks, (std::vector<std::string>{"click 30,10"}));  // in client coordinates
  // The window shows the screen with the system's cursor over it, at the pointer.
  ASSERT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
  presenter_->Present();
  const std::vector<std::uint32_t> seen = ScreenColorsWithCursor();
  // Shows that the cursor really is in the picture; without this the next comparison could pass
  // with no cursor drawn at all.
  EXPECT_NE(seen, ScreenColors());
  EXPECT_EQ(Screenshot(), seen);
  // The cursor moves away: where it was shows the screen again.
  XTestFakeMotionEvent(x_, DefaultScreen(x_), root_x + 400, root_y + 300, 0);
  XSync(x_, False);
  POINT at{0, 0};
  const auto end2 = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Waits for the system's own pointer position, as the motion passes through the X server and the
  // sink first. The target (400, 300) lies outside the popup.
  while (at.x != 400 && std::chrono::steady_clock::now() < end2) {
    presenter_->WaitForEvents(50);
    presenter_->PumpEvents();
    GetCursorPos(&at);
  }
  RunUntilIdle();
  presenter_->Present();
  // The whole screen is compared, so remains of the cursor at its old place would show as a
  // difference.
  EXPECT_EQ(Screenshot(), ScreenColorsWithCursor());
  DestroyWindow(w);
}

// Without a system there is nothing to show; a display that does not exist fails plainly.
TEST(LiveScreenOpen, FailsWithAReason) {
  // Open reports failure by a null pointer and puts the reason in this string, the text
  // OpenPresenter prints when its assertion fails.
  std::string error;
  EXPECT_EQ(X11Presenter::Open("", nullptr, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zeptal::testing
