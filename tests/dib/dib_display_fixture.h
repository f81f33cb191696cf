// Fixtures for the DIB tests that meet the GDI: a fresh system on the display kind under
// test, counters of live blocks and GDI objects to check for leaks, DIBs with chosen colours
// and a reader of a DIB's pixels as colours.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/gdi_fixture.h"
#include "support/dib_builder.h"

namespace zeptal::testing {

// Colours that both displays show exactly: static colours of the palette device.
inline const std::vector<COLORREF> kExactColours = {
    RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 255, 0),     RGB(0, 0, 255),
    RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255),   RGB(255, 255, 255),
    RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(0, 0, 128),     RGB(128, 128, 128),
    RGB(128, 128, 0), RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 0, 128),
};

// An uncompressed info-header DIB of 1, 4 or 8 bits with the given colour table, or of 24
// bits; pixel(x, y) gives the colour-table index (or, for 24 bits, the colour) of the pixel
// in picture row y (0 = top).
inline std::vector<BYTE> PictureDib(LONG width, LONG height, WORD bits,
                                    const std::vector<COLORREF>& table,
                                    const std::function<DWORD(int, int)>& pixel) {
  auto dib = InfoDib(width, height, bits, bits <= 8 ? static_cast<DWORD>(table.size()) : 0);
  std::size_t at = 40;
  for (COLORREF c : bits <= 8 ? table : std::vector<COLORREF>{}) {
    dib[at++] = GetBValue(c);
    dib[at++] = GetGValue(c);
    dib[at++] = GetRValue(c);
    dib[at++] = 0;
  }
  DWORD row = ((static_cast<DWORD>(width) * bits + 31) / 32) * 4;
  std::fill(dib.begin() + static_cast<std::ptrdiff_t>(at), dib.end(), 0);
  for (int y = 0; y < height; ++y) {
    BYTE* r = dib.data() + at + static_cast<std::size_t>(height - 1 - y) * row;
    for (int x = 0; x < width; ++x) {
      DWORD v = pixel(x, y);
      switch (bits) {
        case 1:
          r[x / 8] |= static_cast<BYTE>((v & 1) << (7 - x % 8));
          break;
        case 4:
          r[x / 2] |= static_cast<BYTE>((v & 15) << (x % 2 ? 0 : 4));
          break;
        case 8:
          r[x] = static_cast<BYTE>(v);
          break;
        default:
          r[x * 3] = GetBValue(v);
          r[x * 3 + 1] = GetGValue(v);
          r[x * 3 + 2] = GetRValue(v);
          break;
      }
    }
  }
  return dib;
}

// The colour of the pixel in picture row y (0 = top) of an uncompressed info-header DIB.
inline COLORREF DibColour(const std::vector<BYTE>& dib, int x, int y) {
  auto dword = [&](std::size_t at) {
    return static_cast<DWORD>(dib[at] | (dib[at + 1] << 8) | (dib[at + 2] << 16) |
                              (static_cast<DWORD>(dib[at + 3]) << 24));
  };
  LONG width = static_cast<LONG>(dword(4));
  LONG height = static_cast<LONG>(dword(8));
  WORD bits = static_cast<WORD>(dib[14] | (dib[15] << 8));
  DWORD used = dword(32);
  DWORD colours = used ? used : bits <= 8 ? (1u << bits) : 0;
  std::size_t rows_at = 40 + colours * 4;
  DWORD row = ((static_cast<DWORD>(width) * bits + 31) / 32) * 4;
  const BYTE* r = dib.data() + rows_at + static_cast<std::size_t>(height - 1 - y) * row;
  DWORD index = 0;
  switch (bits) {
    case 1:
      index = (r[x / 8] >> (7 - x % 8)) & 1;
      break;
    case 4:
      index = (r[x / 2] >> (x % 2 ? 0 : 4)) & 15;
      break;
    case 8:
      index = r[x];
      break;
    default:
      return RGB(r[x * 3 + 2], r[x * 3 + 1], r[x * 3]);
  }
  const BYTE* e = dib.data() + 40 + index * 4;
  return RGB(e[2], e[1], e[0]);
}

// A fresh GDI system (Base: GdiTest for both display kinds, or one kind's fixture). Leaks
// are counted against a baseline that SetUp takes and Baseline retakes (after a test has
// made contexts that it keeps).
template <class Base>
class WithLeakCounts : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    Baseline();
  }

  void Baseline() {
    blocks_ = this->system().LiveGlobalBlocks();
    gdi_ = LiveCounts::Now();
  }
  void ExpectNoLeaks(const std::string& after) {
    EXPECT_EQ(this->system().LiveGlobalBlocks(), blocks_) << "global blocks left after " << after;
    EXPECT_EQ(LiveCounts::Now(), gdi_) << "GDI objects left after " << after;
  }

  // Loads the library and joins it from a client task that becomes current.
  void JoinLibrary() {
    ASSERT_GE(LoadLibrary("ZEPTAL.DLL"), HINSTANCE_ERROR);
    client_ = this->system().CreateTask("CLIENT");
    ASSERT_TRUE(this->system().SwitchTask(client_));
    INITZEPTAL();
    Baseline();
    // The library stays loaded and joined to the end of the test; the system frees it.
    this->RecordLiveObjects();
  }

  DWORD blocks_ = 0;
  LiveCounts gdi_{};
  HTASK client_ = 0;
};

// On both display kinds (instantiate with ZEPTAL_GDI_ON_BOTH_DISPLAYS).
using DibDisplayTest = WithLeakCounts<GdiTest>;
// On the true-colour display only, for what does not depend on the display.
using DibTest = WithLeakCounts<GdiTrueColorTest>;

// The palette's entries.
inline std::vector<PALETTEENTRY> Entries(HPALETTE palette) {
  std::vector<PALETTEENTRY> e(GetPaletteEntries(palette, 0, 0, nullptr));
  e.resize(GetPaletteEntries(palette, 0, static_cast<UINT>(e.size()), e.data()));
  return e;
}

}  // namespace zeptal::testing
