// Fixtures for the GDI tests: a fresh system on the display kind under test, memory contexts
// with bitmaps, pixel reads as colours, and a PNG of the surface when a test fails.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/system.h>

#include "support/fresh_system.h"

namespace zeptal::testing {

inline const char* DisplayName(DisplayKind kind) {
  return kind == DisplayKind::kPalette8 ? "Palette8" : "TrueColor";
}

// A memory context with a bitmap of its own selected; both go when it does.
class MemoryDC {
 public:
  MemoryDC() = default;
  // A bitmap compatible with the screen (screen_format) or a monochrome one.
  MemoryDC(std::int16_t width, std::int16_t height, bool screen_format = true) {
    dc_ = CreateCompatibleDC(0);
    if (screen_format) {
      HDC screen = CreateDisplayDC();
      bitmap_ = CreateCompatibleBitmap(screen, width, height);
      DeleteDC(screen);
    } else {
      bitmap_ = CreateBitmap(width, height, 1, 1, nullptr);
    }
    if (dc_ && bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  // A bitmap of the given planes and bits a pixel. As on Windows, a memory context takes only
  // monochrome bitmaps and bitmaps of the screen's format; for any other, ok() is false.
  MemoryDC(std::int16_t width, std::int16_t height, UINT planes, UINT bits_per_pixel) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(width, height, planes, bits_per_pixel, nullptr);
    if (dc_ && bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~MemoryDC() { Reset(); }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  MemoryDC(MemoryDC&& other) noexcept { *this = std::move(other); }
  MemoryDC& operator=(MemoryDC&& other) noexcept {
    if (this != &other) {
      Reset();
      dc_ = other.dc_;
      bitmap_ = other.bitmap_;
      old_ = other.old_;
      other.dc_ = nullptr;
      other.bitmap_ = nullptr;
      other.old_ = nullptr;
    }
    return *this;
  }

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  operator HDC() const { return dc_; }
  bool ok() const { return dc_ != 0 && bitmap_ != 0 && old_ != 0; }

  void Reset() {
    if (dc_ && old_) SelectObject(dc_, old_);
    if (dc_) DeleteDC(dc_);
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    old_ = nullptr;
  }

 private:
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

// Fills a rectangle (logical coordinates) with a solid colour.
inline void FillSolid(HDC dc, std::int16_t left, std::int16_t top, std::int16_t right,
                      std::int16_t bottom, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  RECT rc{left, top, right, bottom};
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

// The pixel as a colour (GetPixel); a short name for tables of expectations.
inline COLORREF Px(HDC dc, int x, int y) {
  return GetPixel(dc, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

// A picture of the context's rows as text, one character a pixel, for failure messages:
// '#' black, '.' white, '?' anything else.
inline std::string Picture(HDC dc, int width, int height) {
  std::string s;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      COLORREF c = Px(dc, x, y);
      s += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : '?';
    }
    s += '\n';
  }
  return s;
}

// Live objects of every kind, to compare before and after a test's work.
struct LiveCounts {
  DWORD pens, brushes, bitmaps, regions, fonts, palettes, contexts;
  static LiveCounts Now() {
    return LiveCounts{LiveGdiObjects(OBJ_PEN),    LiveGdiObjects(OBJ_BRUSH),
                      LiveGdiObjects(OBJ_BITMAP), LiveGdiObjects(OBJ_REGION),
                      LiveGdiObjects(OBJ_FONT),   LiveGdiObjects(OBJ_PAL),
                      LiveGdiObjects(OBJ_DC)};
  }
  bool operator==(const LiveCounts&) const = default;
};

inline void PrintTo(const LiveCounts& c, std::ostream* os) {
  *os << "{pens " << c.pens << ", brushes " << c.brushes << ", bitmaps " << c.bitmaps
      << ", regions " << c.regions << ", fonts " << c.fonts << ", palettes " << c.palettes
      << ", contexts " << c.contexts << "}";
}

// A fresh system on one display kind, with a scratch profile. Derive from GdiTest for tests
// that run on both kinds (instantiate with ZEPTAL_GDI_ON_BOTH_DISPLAYS), or from
// GdiDisplayTest<kind> for one kind.
class GdiSystem : public FreshSystem {
 protected:
  explicit GdiSystem(DisplayKind kind) : kind_(kind) {}

  DisplayKind ScreenKind() const override { return kind_; }
  DisplayKind display() const { return kind_; }
  bool palette_device() const { return kind_ == DisplayKind::kPalette8; }

  // Writes the context's surface as a PNG under the test temp directory when the test has
  // failed, and says where; call at the end of a pixel test.
  void DumpOnFailure(HDC dc, const std::string& name) {
    if (!HasFailure()) return;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string base = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
    for (char& ch : base) {
      if (ch == '/') ch = '_';  // parameterised names hold slashes
    }
    std::string file = ::testing::TempDir() + base + ".png";
    if (SaveDCPng(dc, file)) std::fprintf(stderr, "surface written to %s\n", file.c_str());
  }

 private:
  DisplayKind kind_;
};

template <DisplayKind kKind>
class GdiDisplayTest : public GdiSystem {
 protected:
  GdiDisplayTest() : GdiSystem(kKind) {}
};

using GdiPaletteTest = GdiDisplayTest<DisplayKind::kPalette8>;
using GdiTrueColorTest = GdiDisplayTest<DisplayKind::kTrueColor>;

class GdiTest : public GdiSystem, public ::testing::WithParamInterface<DisplayKind> {
 protected:
  GdiTest() : GdiSystem(GetParam()) {}
};

}  // namespace zeptal::testing

// Runs the parameterised suite (derived from GdiTest) on both display kinds.
#define ZEPTAL_GDI_ON_BOTH_DISPLAYS(suite)                                                    \
  INSTANTIATE_TEST_SUITE_P(                                                                   \
      Displays, suite,                                                                        \
      ::testing::Values(::zeptal::DisplayKind::kPalette8, ::zeptal::DisplayKind::kTrueColor), \
      [](const ::testing::TestParamInfo<::zeptal::DisplayKind>& info) {                       \
        return std::string(::zeptal::testing::DisplayName(info.param));                       \
      })
