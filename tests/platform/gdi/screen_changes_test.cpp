// Screen change tracking: what watchers of the screen are told that drawing changed, and the
// screen's pixels and pictures they read.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi_fixture.h"

namespace zeptal::testing {
namespace {

// The tests draw through a display context and compare the rectangles that TakeScreenChanges hands
// back with expected ones, written as text. Taking empties a watcher's list, so the fixture takes
// the initial whole-screen entry at once and each test starts with nothing pending. The random
// test works the other way round: it compares two full reads of the screen and looks up each
// differing pixel in the reported rectangles. The remaining tests cover the limits of pixel reads,
// the sizes of saved pictures and a palette change.
constexpr COLORREF kRed = RGB(255, 0, 0);

std::string Str(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

// Rectangles are joined in list order, so comparisons depend on the order too; an empty list gives
// an empty string.
std::string Str(const std::vector<RECT>& rects) {
  std::string s;
  for (const RECT& r : rects) s += Str(r);
  return s;
}

// Right and bottom are exclusive: {0,0,4,4} holds (3,3) but not (4,3).
bool Inside(const std::vector<RECT>& rects, int x, int y) {
  for (const RECT& r : rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

// The stride equals the screen width, so pixel (x, y) is at y * 640 + x.
std::vector<std::uint32_t> Screen() {
  std::vector<std::uint32_t> px(640 * 480);
  EXPECT_TRUE(ReadScreenPixels(RECT{0, 0, 640, 480}, px.data(), 640));
  return px;
}

class ScreenChangesTest : public GdiTest {
 protected:
  // The base fixture is set up first and torn down last, so the context and the watcher live
  // entirely within it.
  void SetUp() override {
    GdiTest::SetUp();
    dc_ = CreateDisplayDC();
    ASSERT_NE(dc_, nullptr);
    watcher_ = WatchScreenChanges();
    ASSERT_NE(watcher_, 0u);
    EXPECT_EQ(Str(TakeScreenChanges(watcher_)), "{0,0,640,480}");  // all new at first
  }
  void TearDown() override {
    UnwatchScreenChanges(watcher_);
    DeleteDC(dc_);
    GdiTest::TearDown();
  }
  HDC dc_ = 0;
  UINT watcher_ = 0;
};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(ScreenChangesTest);

// Each way of drawing onto the screen reports the box it drew; nothing else is reported.
TEST_P(ScreenChangesTest, EachDrawingReportsWhatItChanged) {
  struct Case {
    const char* what;
    std::function<void(HDC)> draw;
    const char* changed;
  };
  // DIB rows are padded to four bytes: two pixels take 6 bytes, stored as 8, so the picture reads
  // 16 of these 24.
  static const BYTE kBits[4 * 2 * 3] = {};  // 2 x 2 pixels, 24 bits, black
  const Case cases[] = {
      {"nothing", [](HDC) {}, ""},
      {"pattern fill", [](HDC dc) { PatBlt(dc, 10, 20, 30, 5, BLACKNESS); }, "{10,20,40,25}"},
      {"clipped fill",
       [](HDC dc) {
         IntersectClipRect(dc, 0, 0, 15, 480);
         PatBlt(dc, 10, 20, 30, 5, BLACKNESS);
         // The cases share one context, so a clip left in place would cut the drawings that
         // follow.
         SelectClipRgn(dc, 0);
       },
       "{10,20,15,25}"},
      {"off the screen", [](HDC dc) { PatBlt(dc, 700, 20, 30, 5, BLACKNESS); }, ""},
      {"edge of the screen", [](HDC dc) { PatBlt(dc, 630, 470, 30, 30, WHITENESS); },
       "{630,470,640,480}"},
      {"line",
       [](HDC dc) {
         // LineTo leaves out its end point, so the last column drawn is 49 and the exclusive right
         // edge is 50.
         MoveTo(dc, 5, 5);
         LineTo(dc, 50, 9);
       },
       "{5,5,50,10}"},
      {"pixel", [](HDC dc) { SetPixel(dc, 100, 200, RGB(255, 0, 0)); }, "{100,200,101,201}"},
      {"rectangle", [](HDC dc) { Rectangle(dc, 300, 300, 310, 305); }, "{300,300,310,305}"},
      {"text cell",
       [](HDC dc) {
         SetBkMode(dc, OPAQUE);
         TextOut(dc, 20, 40, "Hello", 5);
       },
       ""},  // checked below against the extent
      {"DIB",
       [](HDC dc) {
         BITMAPINFO bi{};
         bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
         bi.bmiHeader.biWidth = 2;
         bi.bmiHeader.biHeight = 2;
         bi.bmiHeader.biPlanes = 1;
         bi.bmiHeader.biBitCount = 24;
         SetDIBitsToDevice(dc, 7, 8, 2, 2, 0, 0, 0, 2, kBits, &bi, DIB_RGB_COLORS);
       },
       "{7,8,9,10}"},
      {"memory bitmap",
       [](HDC) {
         MemoryDC mem(20, 20);
         PatBlt(mem, 0, 0, 20, 20, BLACKNESS);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.draw(dc_);
    const std::vector<RECT> changed = TakeScreenChanges(watcher_);
    // The cell's size depends on the selected font, so the expected box is computed from the
    // extent, whose low word is the width and high word the height.
    if (std::string(c.what) == "text cell") {
      const DWORD extent = GetTextExtent(dc_, "Hello", 5);
      EXPECT_EQ(Str(changed), Str(RECT{20, 40, static_cast<std::int16_t>(20 + LOWORD(extent)),
                                       static_cast<std::int16_t>(40 + HIWORD(extent))}));
    } else {
      EXPECT_EQ(Str(changed), c.changed);
    }
    EXPECT_TRUE(TakeScreenChanges(watcher_).empty());  // taken: gone
  }
}

// Whatever is drawn, every pixel that changed lies in a reported rectangle, and the list
// stays short.
TEST_P(ScreenChangesTest, ChangedPixelsAlwaysLieInTheReportedRectangles) {
  std::vector<std::uint32_t> before = Screen();
  // Angles are in tenths of a degree, so 900 makes the text run upwards.
  HFONT turned = CreateFont(-11, 0, 900, 900, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  unsigned seed = 7;
  // Returns 0 to n - 1 from a fixed seed. The shift drops the low eight bits, which repeat with
  // short periods in a generator that wraps at a power of two.
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::int16_t>((seed >> 8) % static_cast<unsigned>(n));
  };
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ old_brush = SelectObject(dc_, brush);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const int ops = 1 + next(40);
    for (int i = 0; i < ops; ++i) {
      // x runs from -10 to 649 and y from -10 to 489, so some drawings start off the screen or
      // cross its edges.
      const std::int16_t x = next(660) - 10, y = next(500) - 10;
      switch (next(6)) {
        case 0:
          PatBlt(dc_, x, y, next(80), next(60), PATCOPY);
          break;
        case 1:
          SetBkMode(dc_, TRANSPARENT);
          TextOut(dc_, x, y, "Changes", 7);
          break;
        case 2: {
          HGDIOBJ old = SelectObject(dc_, turned);
          TextOut(dc_, x, y, "Up", 2);
          SelectObject(dc_, old);
          break;
        }
        case 3:
          MoveTo(dc_, x, y);
          LineTo(dc_, next(640), next(480));
          break;
        case 4: {
          const POINT points[] = {{x, y}, {next(640), next(480)}, {next(640), next(480)}};
          Polyline(dc_, points, 3);
          break;
        }
        case 5:
          // The source is the screen itself, and inverting it lets a copy alter pixels even where
          // source and destination look alike.
          BitBlt(dc_, x, y, next(100), next(100), dc_, next(640), next(480), NOTSRCCOPY);
          break;
      }
    }
    const std::vector<RECT> changed = TakeScreenChanges(watcher_);
    // A round makes up to 40 drawings, so the watcher has to merge boxes to stay within 16.
    EXPECT_LE(changed.size(), 16u);
    const std::vector<std::uint32_t> after = Screen();
    // Only one direction is checked: a merged rectangle may cover unchanged pixels, but a changed
    // pixel outside the list counts as an error.
    int outside = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (before[y * 640 + x] != after[y * 640 + x] && !Inside(changed, x, y)) ++outside;
    EXPECT_EQ(outside, 0) << Str(changed);
    before = after;
  }
  SelectObject(dc_, old_brush);
  DeleteObject(brush);
  DeleteObject(turned);
}

TEST_P(ScreenChangesTest, NeighbouringChangesMergeDistantOnesStayApart) {
  // A row of glyphs, drawn one by one, is one rectangle.
  SetBkMode(dc_, TRANSPARENT);
  TextOut(dc_, 10, 10, "One rectangle", 13);
  EXPECT_EQ(TakeScreenChanges(watcher_).size(), 1u);
  // Two small boxes far apart stay two.
  PatBlt(dc_, 0, 0, 4, 4, BLACKNESS);
  PatBlt(dc_, 600, 400, 4, 4, BLACKNESS);
  EXPECT_EQ(Str(TakeScreenChanges(watcher_)), "{0,0,4,4}{600,400,604,404}");
  // A box inside another adds nothing; overlapping ones merge.
  PatBlt(dc_, 100, 100, 50, 50, BLACKNESS);
  PatBlt(dc_, 110, 110, 5, 5, WHITENESS);
  // This box spans columns 140 to 159 at the same height as the first, so the union
  // {100,100,160,150} contains no extra area.
  PatBlt(dc_, 140, 100, 20, 50, WHITENESS);
  EXPECT_EQ(Str(TakeScreenChanges(watcher_)), "{100,100,160,150}");
}

TEST_P(ScreenChangesTest, WatchersAreIndependent) {
  const UINT second = WatchScreenChanges();
  ASSERT_NE(second, 0u);
  ASSERT_NE(second, watcher_);
  // A new watcher starts with the whole screen pending, whatever the first one has already taken.
  EXPECT_EQ(Str(TakeScreenChanges(second)), "{0,0,640,480}");
  PatBlt(dc_, 1, 2, 3, 4, BLACKNESS);
  EXPECT_EQ(Str(TakeScreenChanges(watcher_)), "{1,2,4,6}");
  PatBlt(dc_, 10, 10, 1, 1, BLACKNESS);
  // The second watcher has not taken since the first fill, so it still holds both boxes.
  EXPECT_EQ(Str(TakeScreenChanges(second)), "{1,2,4,6}{10,10,11,11}");
  UnwatchScreenChanges(second);
  EXPECT_TRUE(TakeScreenChanges(second).empty());  // gone
  EXPECT_EQ(Str(TakeScreenChanges(watcher_)), "{10,10,11,11}");
  EXPECT_TRUE(TakeScreenChanges(0).empty());
  EXPECT_TRUE(TakeScreenChanges(9999).empty());
  UnwatchScreenChanges(9999);  // harmless
}

TEST_P(ScreenChangesTest, ScreenPixelsReadAsColours) {
  PatBlt(dc_, 0, 0, 640, 480, WHITENESS);
  SetPixel(dc_, 3, 1, kRed);
  std::uint32_t px[4 * 2];
  // The filler differs from both expected colours, so an entry left unwritten fails the
  // comparison.
  std::memset(px, 0xAB, sizeof px);
  ASSERT_TRUE(ReadScreenPixels(RECT{1, 0, 5, 2}, px, 4));
  // Pixel (3,1) lies in column 2 and row 1 of the rectangle, so its index is 1 * 4 + 2 = 6. Pixels
  // read as 0xRRGGBB, while a COLORREF keeps red in the low byte.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(px[i], i == 6 ? 0xFF0000u : 0xFFFFFFu) << i;
  // Rectangles not wholly on the screen, and short strides, read nothing.
  for (const RECT& bad : {RECT{-1, 0, 2, 2}, RECT{0, 0, 641, 1}, RECT{5, 5, 5, 9}, RECT{5, 5, 4, 9},
                          RECT{0, 479, 1, 481}}) {
    SCOPED_TRACE(Str(bad));
    // The buffer holds a single value, so a refused read must be refused before anything is
    // written. The stride of 700 is ample, which leaves the rectangle as the reason.
    std::uint32_t keep = 0x12345678;
    EXPECT_FALSE(ReadScreenPixels(bad, &keep, 700));
    EXPECT_EQ(keep, 0x12345678u);
  }
  // Rows of four pixels do not fit a stride of three.
  EXPECT_FALSE(ReadScreenPixels(RECT{0, 0, 4, 2}, px, 3));
  EXPECT_FALSE(ReadScreenPixels(RECT{0, 0, 4, 2}, nullptr, 4));
}

TEST_P(ScreenChangesTest, AreasOfTheScreenSaveAsPngFiles) {
  // Reads the picture's size from the PNG header: an 8-byte signature, a 4-byte length and a
  // 4-byte type put the width at byte 16 and the height at byte 20, both big-endian. The casts to
  // unsigned char stop bytes from 0x80 up from being sign-extended.
  auto size_of = [](const std::string& bytes) {
    auto be32 = [&](std::size_t at) {
      return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
             (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
             (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
             static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
    };
    return std::to_string(be32(16)) + "x" + std::to_string(be32(20));
  };
  const std::string path = scratch_.File("area.png");
  ASSERT_TRUE(SaveBitmapPng(GetScreenBitmap(), RECT{10, 20, 40, 30}, path));
  EXPECT_EQ(size_of(ReadFileBytes(path)), "30x10");
  // Cut at 640 and 480, the area keeps 640 - 600 = 40 columns and 480 - 470 = 10 rows.
  ASSERT_TRUE(SaveBitmapPng(GetScreenBitmap(), RECT{600, 470, 700, 500}, path));  // cut
  EXPECT_EQ(size_of(ReadFileBytes(path)), "40x10");
  EXPECT_FALSE(SaveBitmapPng(GetScreenBitmap(), RECT{700, 0, 800, 10}, path));
  EXPECT_FALSE(SaveBitmapPng(GetScreenBitmap(), RECT{10, 10, 10, 20}, path));
}

// On the palette device a changed system palette changes what every pixel shows.
class ScreenChangesPaletteTest : public GdiPaletteTest {};

TEST_F(ScreenChangesPaletteTest, AChangedSystemPaletteChangesTheWholeScreen) {
  HDC dc = CreateDisplayDC();
  const UINT watcher = WatchScreenChanges();
  // Discards the initial whole-screen entry; if it stayed pending, the check after RealizePalette
  // would pass without any palette change.
  TakeScreenChanges(watcher);
  LOGPALETTE log{0x300, 1, {{10, 200, 30, 0}}};
  HPALETTE palette = CreatePalette(&log);
  ASSERT_NE(palette, nullptr);
  HPALETTE old = SelectPalette(dc, palette, FALSE);
  // The result counts the entries that were newly mapped: one for the single colour here, none
  // when the same palette is realised again.
  EXPECT_EQ(RealizePalette(dc), 1u);
  EXPECT_EQ(Str(TakeScreenChanges(watcher)), "{0,0,640,480}");
  EXPECT_EQ(RealizePalette(dc), 0u);  // nothing new
  EXPECT_TRUE(TakeScreenChanges(watcher).empty());
  SelectPalette(dc, old, FALSE);
  DeleteObject(palette);
  UnwatchScreenChanges(watcher);
  DeleteDC(dc);
}

}  // namespace
}  // namespace zeptal::testing
