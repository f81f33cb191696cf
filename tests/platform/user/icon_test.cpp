// Icons: the stock icons, module icons, and drawing through their masks.
#include <zeptal/platform/kernel/memory.h>
#include <zeptal/platform/kernel/modules.h>

#include <cstring>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "support/failing_new.h"
#include "support/fresh_system.h"

namespace {

using zeptal::testing::OnDisplay;

// An icon image resource of 8 x 2 pixels, two colours. Top row: black, black, white, white
// opaque, then two pixels that let the screen through and two that invert it; bottom row
// all white.
std::vector<BYTE> SmallIcon() {
  // The header is followed by the colour table, the colour rows and the mask rows: 40 + 8 + 8 + 8
  // = 64 bytes. Eight pixels at one bit each fill one byte, and every row is padded to four.
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 8;
  h.biHeight = 4;  // both masks
  h.biPlanes = 1;
  h.biBitCount = 1;
  std::vector<BYTE> bytes(sizeof h);
  std::memcpy(bytes.data(), &h, sizeof h);
  // Two entries of four bytes: index 0 is black and index 1 white, so a set bit in a colour row is
  // a white pixel.
  const BYTE table[8] = {0, 0, 0, 0, 255, 255, 255, 0};
  bytes.insert(bytes.end(), table, table + 8);
  // In the top row the colour byte 0x33 is 00110011 and the mask byte 0x0F is 00001111. Pixels 0
  // to 3 have a clear mask bit and show their own colour; 4 and 5 pair mask 1 with colour 0, which
  // leaves the screen; 6 and 7 pair mask 1 with colour 1, which inverts it.
  const BYTE colour_rows[8] = {0xFF, 0, 0, 0, 0x33, 0, 0, 0};  // bottom row first
  const BYTE mask_rows[8] = {0x00, 0, 0, 0, 0x0F, 0, 0, 0};
  bytes.insert(bytes.end(), colour_rows, colour_rows + 8);
  bytes.insert(bytes.end(), mask_rows, mask_rows + 8);
  return bytes;
}

// Start-up builds the constants from here to kRegistered from top to bottom. kResources keeps
// pointers into these vectors, so they must stay above it and must not be resized.
const std::vector<BYTE> kSmallIcon = SmallIcon();
// Holds 63 of the 64 bytes. What is lost is padding of the last mask row, so even an image whose
// pixels are all there has to be refused.
const std::vector<BYTE> kCutShort(kSmallIcon.begin(), kSmallIcon.end() - 1);
const std::vector<BYTE> kNotAnImage = [] {
  std::vector<BYTE> b = kSmallIcon;
  // The first byte is the low byte of biSize, which turns from 40 into 12; the rest of the image
  // stays well formed.
  b[0] = 12;  // a core header, which icons never hold
  return b;
}();

std::int16_t IconsLoad(HINSTANCE, WORD segment, WORD heap, LPCSTR) {
  return LocalInit(HGLOBAL(segment), 0, heap);
}
std::int16_t IconsExit(std::int16_t) {
  return 1;
}

const zeptal::ResourceEntry kResources[] = {
    {RT_GROUP_ICON, 1, kSmallIcon.data(), static_cast<DWORD>(kSmallIcon.size())},
    {RT_GROUP_ICON, 2, kCutShort.data(), static_cast<DWORD>(kCutShort.size())},
    {RT_GROUP_ICON, 3, kNotAnImage.data(), static_cast<DWORD>(kNotAnImage.size())},
    {RT_GROUP_ICON, 0, kSmallIcon.data(), static_cast<DWORD>(kSmallIcon.size()), "SMALL"},
};
// The closing 4 is the number of entries in kResources and has to change with it.
const zeptal::ModuleImage kImage = {"USERICON", 512, IconsLoad, IconsExit, kResources, 4};
const bool kRegistered = (zeptal::RegisterModuleImage(&kImage), true);

using IconHandles = zeptal::testing::FreshSystem;

TEST_F(IconHandles, StockIconsAreSharedAndStay) {
  const LPCSTR ids[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
  std::vector<HICON> seen;
  for (LPCSTR id : ids) {
    HICON icon = LoadIcon(0, id);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(0, id), icon);
    for (HICON other : seen) EXPECT_NE(other, icon);
    seen.push_back(icon);
    EXPECT_FALSE(DestroyIcon(icon));  // the system's own
    EXPECT_EQ(LoadIcon(0, id), icon);
  }
  EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(32517)), nullptr);
  EXPECT_EQ(LoadIcon(0, "NAMED"), nullptr);
  // A name of "#" and decimal digits stands for the number itself; IDI_HAND is 32513.
  EXPECT_EQ(LoadIcon(0, "#32513"), LoadIcon(0, IDI_HAND));
  HDC dc = GetDC(0);
  EXPECT_FALSE(DrawIcon(dc, 0, 0, HICON(0)));
  EXPECT_FALSE(DrawIcon(dc, 0, 0, HICON(0x1234)));
  EXPECT_FALSE(DrawIcon(HDC(0), 0, 0, seen[0]));
  ReleaseDC(0, dc);
  EXPECT_FALSE(DestroyIcon(HICON(0x1234)));
}

TEST_F(IconHandles, ModuleIconsLoadOnceAndGoWhenDestroyed) {
  ASSERT_TRUE(kRegistered);
  HINSTANCE module = LoadLibrary("USERICON");
  // LoadLibrary reports failure as a value below 32, not just as zero.
  ASSERT_GE(module, HINSTANCE(32));
  HICON icon = LoadIcon(module, MAKEINTRESOURCE(1));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(module, MAKEINTRESOURCE(1)), icon);
  EXPECT_EQ(LoadIcon(module, "#1"), icon);
  // No digits, a stray character after them, a number too large and a name the module lacks. Cut
  // to 16 bits, 65537 would be 1 and would wrongly find the first icon.
  for (const char* name : {"#", "#1x", "#65537", "ICON"})
    EXPECT_EQ(LoadIcon(module, name), nullptr);
  EXPECT_EQ(LoadIcon(module, MAKEINTRESOURCE(2)), nullptr);  // rows cut short
  EXPECT_EQ(LoadIcon(module, MAKEINTRESOURCE(3)), nullptr);  // not an icon image
  EXPECT_EQ(LoadIcon(module, MAKEINTRESOURCE(4)), nullptr);  // absent
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  HDC dc = GetDC(0);
  EXPECT_FALSE(DrawIcon(dc, 0, 0, icon));
  ReleaseDC(0, dc);
  // The destroyed icon must also have left the record that made repeated loads return one handle.
  // Otherwise this load would give back the dead handle, and the DestroyIcon below would fail.
  HICON again = LoadIcon(module, MAKEINTRESOURCE(1));
  EXPECT_NE(again, nullptr);
  EXPECT_TRUE(DestroyIcon(again));
  FreeLibrary(module);
}

TEST_F(IconHandles, FailingAllocationsGiveNoIconOrAWholeOne) {
  using zeptal::testing::FailEachNew;
  HICON hand = 0;
  // The load is repeated with allocations failing. A failed round must leave a null handle, and
  // the loop has to end with a complete icon that later loads share.
  FailEachNew([&] { hand = LoadIcon(0, IDI_HAND); },
              [&](bool failed) {
                if (failed) {
                  EXPECT_FALSE(hand);
                }
              });
  ASSERT_TRUE(hand);
  EXPECT_EQ(LoadIcon(0, IDI_HAND), hand);
  HDC dc = GetDC(0);
  // The result of a draw that runs short of memory is left open. What counts is that the next draw
  // works and that no device context is left over, which the count at the end shows.
  FailEachNew([&] { DrawIcon(dc, 0, 0, hand); }, [](bool) {});
  EXPECT_TRUE(DrawIcon(dc, 0, 0, hand));
  ReleaseDC(0, dc);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), 0u);
}

class IconPixels : public OnDisplay {
 protected:
  // None of the picture colours checked in the stock icon cases is teal, so teal at a corner can
  // only be the background.
  static constexpr COLORREF kTeal = RGB(0, 128, 128);
};

// Letters for the colours these tests meet.
char Letter(COLORREF c) {
  // A colour outside this list becomes '?', so a wrong pixel shows up at its place in the compared
  // string.
  switch (c) {
    case RGB(0, 0, 0):
      return 'K';
    case RGB(255, 255, 255):
      return 'W';
    case RGB(255, 0, 0):
      return 'R';
    case RGB(0, 128, 128):
      return 't';
    case RGB(0, 255, 255):
      return 'c';
    default:
      return '?';
  }
}

TEST_P(IconPixels, MasksLetTheScreenThroughAndInvertIt) {
  ASSERT_TRUE(kRegistered);
  HINSTANCE module = LoadLibrary("USERICON");
  ASSERT_GE(module, HINSTANCE(32));
  HICON icon = LoadIcon(module, MAKEINTRESOURCE(1));
  ASSERT_NE(icon, nullptr);
  FillScreen({0, 0, 20, 10}, RGB(255, 255, 255));
  FillScreen({0, 10, 20, 20}, RGB(255, 0, 0));
  HDC dc = GetDC(0);
  EXPECT_TRUE(DrawIcon(dc, 2, 2, icon));
  EXPECT_TRUE(DrawIcon(dc, 2, 12, icon));
  ReleaseDC(0, dc);
  auto row = [&](std::int16_t y) {
    std::string s;
    // The icon covers x 2 to 9; columns 1 and 10 are read too, to show that nothing is drawn
    // beside it.
    for (std::int16_t x = 1; x < 11; ++x) s += Letter(ScreenPixel(x, y));
    return s;
  };
  EXPECT_EQ(row(2), "WKKWWWWKKW");  // white inverted is black
  EXPECT_EQ(row(3), "WWWWWWWWWW");
  // Red inverted: on the palette display the inverse index, dark cyan.
  EXPECT_EQ(row(12), GetParam() == zeptal::DisplayKind::kPalette8 ? "RKKWWRRttR" : "RKKWWRRccR");
  EXPECT_EQ(row(13), "RWWWWWWWWR");
  DestroyIcon(icon);
  FreeLibrary(module);
  DumpOnFailure("small");
}

TEST_P(IconPixels, StockIconsShowTheScreenAtTheirCorners) {
  FillScreen({0, 0, 200, 50}, kTeal);
  struct Case {
    LPCSTR id;
    std::int16_t x, y;  // a pixel of the picture and its colour
    COLORREF colour;
  };
  const Case cases[] = {
      {IDI_APPLICATION, 16, 5, RGB(0, 0, 128)},  // the caption
      {IDI_APPLICATION, 16, 20, RGB(255, 255, 255)},
      {IDI_APPLICATION, 1, 2, RGB(0, 0, 0)},
      {IDI_HAND, 16, 24, RGB(255, 0, 0)},
      {IDI_HAND, 0, 16, RGB(0, 0, 0)},        // the outline at the left edge
      {IDI_HAND, 6, 12, RGB(255, 255, 255)},  // the S of STOP
      {IDI_QUESTION, 13, 5, RGB(0, 0, 0)},
      {IDI_QUESTION, 16, 2, RGB(255, 255, 255)},
      {IDI_EXCLAMATION, 15, 5, RGB(0, 0, 0)},
      {IDI_EXCLAMATION, 9, 5, RGB(255, 255, 255)},
      {IDI_ASTERISK, 15, 5, RGB(0, 0, 255)},
      {IDI_ASTERISK, 4, 29, RGB(0, 0, 0)},  // the tip of the tail
  };
  HDC dc = GetDC(0);
  std::int16_t x = 4;
  for (const Case& c : cases) {
    ASSERT_TRUE(DrawIcon(dc, x, 4, LoadIcon(0, c.id)));
    EXPECT_EQ(ScreenPixel(x, 4), kTeal) << x;  // every corner lets the screen through
    EXPECT_EQ(ScreenPixel(static_cast<std::int16_t>(x + 31), 4 + 31), kTeal) << x;
    EXPECT_EQ(ScreenPixel(static_cast<std::int16_t>(x + c.x), static_cast<std::int16_t>(4 + c.y)),
              c.colour)
        << x << ": " << c.x << "," << c.y;
    // Each case draws at the same place, so the background has to be restored, or the corners of
    // the next icon would let pixels of this one through.
    FillScreen({x, 4, static_cast<std::int16_t>(x + 32), 36}, kTeal);
  }
  ReleaseDC(0, dc);
  DumpOnFailure("stock");
}

// The TEST_P bodies above run only through this line, which supplies the display kind that
// GetParam returns.
ZEPTAL_USER_ON_BOTH_DISPLAYS(IconPixels);

}  // namespace
