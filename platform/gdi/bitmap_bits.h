// Rows of device bitmaps in the packed form that GetBitmapBits and SetBitmapBits move, and
// in which CreateBitmap takes its bits.
#pragma once

#include <cstddef>

#include "gdi_state.h"

namespace zeptal::gdi {

// Bits of a row of the device-dependent layout: for each row, each plane's bits in turn,
// every plane row padded to 16 bits.
struct BitsLayout {
  std::size_t plane_row_bytes;
  std::size_t row_bytes;
  std::size_t total;
};

inline BitsLayout LayoutOf(const Surface& s) {
  BitsLayout l;
  l.plane_row_bytes = static_cast<std::size_t>(s.WidthBytes());
  l.row_bytes = l.plane_row_bytes * s.planes;
  l.total = l.row_bytes * static_cast<std::size_t>(s.height);
  return l;
}

// Row y of the surface packed into `out`, or unpacked from `in`.
void EncodeRow(const Surface& s, int y, BYTE* out, std::size_t plane_row_bytes);
void DecodeRow(Surface& s, int y, const BYTE* in, std::size_t plane_row_bytes);

}  // namespace zeptal::gdi
