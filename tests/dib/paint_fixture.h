// A surface and a DIB whose every pixel has a colour of its own, for checking what painting
// puts where, on both display kinds.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dib/dib_display_fixture.h"

namespace zeptal::testing {

inline constexpr int kDibWidth = 16;
inline constexpr int kDibHeight = 10;
inline constexpr std::int16_t kSurfaceWidth = 64;
inline constexpr std::int16_t kSurfaceHeight = 48;

// Every pixel of the DIB has a colour of its own, so that a picture shows where each
// destination pixel came from.
inline std::vector<BYTE> UniqueDib() {
  std::vector<COLORREF> table;
  for (int y = 0; y < kDibHeight; ++y)
    for (int x = 0; x < kDibWidth; ++x)
      table.push_back(RGB(static_cast<BYTE>(8 + x * 15), static_cast<BYTE>(10 + y * 24), 77));
  return PictureDib(kDibWidth, kDibHeight, 8, table,
                    [](int x, int y) { return static_cast<DWORD>(x + kDibWidth * y); });
}

// The DIB picture's column and row that a destination pixel shows.
using SourceOf = std::function<POINT(int dx, int dy)>;

// A memory context on the display's format, white, and the unique DIB with its palette
// realised (on the palette device its colours then show exactly).
class DibPaintTest : public DibDisplayTest {
 protected:
  void SetUp() override {
    DibDisplayTest::SetUp();
    surface_ = MemoryDC(kSurfaceWidth, kSurfaceHeight);
    ASSERT_TRUE(surface_.ok());
    bytes_ = UniqueDib();
    dib_ = DibBlock(bytes_);
    palette_ = CREATEDIBPALETTE(dib_);
    ASSERT_NE(palette_, nullptr);
    HPALETTE former = SelectPalette(surface_, palette_, FALSE);
    RealizePalette(surface_);
    SelectPalette(surface_, former, FALSE);
    Clear();
    Baseline();
  }
  void TearDown() override {
    DumpOnFailure(surface_, "surface");
    ExpectNoLeaks("the test");
    surface_.Reset();
    DeleteObject(palette_);
    DESTROYDIB(dib_);
    DibDisplayTest::TearDown();
  }

  void Clear() { FillSolid(surface_, 0, 0, kSurfaceWidth, kSurfaceHeight, RGB(255, 255, 255)); }

  // Pixels that differ from what is expected: the DIB's pixels by `source` inside the
  // destination, white outside. Describes the first few.
  std::string Mismatches(const RECT& destination, const SourceOf& source) {
    std::ostringstream out;
    int wrong = 0;
    for (int y = 0; y < kSurfaceHeight; ++y) {
      for (int x = 0; x < kSurfaceWidth; ++x) {
        COLORREF want = RGB(255, 255, 255);
        if (x >= destination.left && x < destination.right && y >= destination.top &&
            y < destination.bottom) {
          POINT s = source(x - destination.left, y - destination.top);
          want = DibColour(bytes_, s.x, s.y);
        }
        COLORREF got = Px(surface_, x, y);
        if (got != want && ++wrong <= 3)
          out << "(" << x << "," << y << ") is " << std::hex << got << " not " << want << std::dec
              << "; ";
      }
    }
    if (wrong) out << wrong << " pixels wrong";
    return out.str();
  }

  MemoryDC surface_;
  std::vector<BYTE> bytes_;
  HDIB dib_ = 0;
  HPALETTE palette_ = 0;
};

inline POINT At(int x, int y) {
  return POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

}  // namespace zeptal::testing
