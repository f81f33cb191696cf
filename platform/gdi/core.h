// Helpers the core units share beyond the GDI-wide contract: pixel masks, new contexts, and
// the raster operations applied to pixel values.
#pragma once

#include <cstdint>

#include "gdi_state.h"

namespace zeptal::gdi {

// The bits a pixel value of the format uses; raster operations work on these bits.
constexpr std::uint32_t PixelMask(Format format) {
  switch (format) {
    case Format::kMono:
      return 0x1;
    case Format::kVga4:
      return 0xF;
    case Format::kIndex8:
      return 0xFF;
    case Format::kRgb:
      return 0xFFFFFF;
  }
  return 0;
}

// The largest number of pixels one bitmap may hold.
inline constexpr std::size_t kMaxPixels = std::size_t{1} << 26;

// Enters a context drawing on the bitmap (a memory context, or one on the screen) with the
// default objects and attributes selected; 0 when no handle is left.
HDC AddContext(bool memory, HBITMAP bitmap);

// A ternary raster operation on pixel values: bit i of `index` is the result for the bits
// pattern, source and destination with i = P * 4 + S * 2 + D.
inline std::uint32_t Rop3(BYTE index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  if (index & 0x01) r |= ~p & ~s & ~d;
  if (index & 0x02) r |= ~p & ~s & d;
  if (index & 0x04) r |= ~p & s & ~d;
  if (index & 0x08) r |= ~p & s & d;
  if (index & 0x10) r |= p & ~s & ~d;
  if (index & 0x20) r |= p & ~s & d;
  if (index & 0x40) r |= p & s & ~d;
  if (index & 0x80) r |= p & s & d;
  return r;
}

// The ternary operation index that does what a binary one (R2_BLACK .. R2_WHITE) does with
// the pattern standing for the pen: bit P * 2 + D of (rop2 - 1) is its result.
constexpr BYTE Rop3FromRop2(std::int16_t rop2) {
  unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
  unsigned index = 0;
  for (unsigned m = 0; m < 8; ++m) {
    unsigned p = (m >> 2) & 1, d = m & 1;
    if ((table >> (p * 2 + d)) & 1) index |= 1u << m;
  }
  return static_cast<BYTE>(index);
}

// Whether an operation reads the source, the pattern, the destination.
constexpr bool RopUsesSource(BYTE i) {
  return ((i >> 2) ^ i) & 0x33;
}
constexpr bool RopUsesPattern(BYTE i) {
  return ((i >> 4) ^ i) & 0x0F;
}
constexpr bool RopUsesDest(BYTE i) {
  return ((i >> 1) ^ i) & 0x55;
}

static_assert(Rop3FromRop2(13) == 0xF0);  // R2_COPYPEN is PATCOPY
static_assert(Rop3FromRop2(7) == 0x5A);   // R2_XORPEN is PATINVERT
static_assert(Rop3FromRop2(6) == 0x55);   // R2_NOT is DSTINVERT
static_assert(RopUsesSource(0xCC) && !RopUsesPattern(0xCC) && !RopUsesDest(0xCC));
static_assert(!RopUsesSource(0xF0) && RopUsesPattern(0xF0) && RopUsesDest(0x88));

}  // namespace zeptal::gdi
