// Device bitmap rows packed and unpacked, pixel by pixel.
#include "bitmap_bits.h"

#include <cstring>

namespace zeptal::gdi {

// Converts one row between a surface's pixels, one 32-bit value each, and packed device bytes.
// EncodeRow and DecodeRow mirror each other, choosing first by planes and then by bits per pixel,
// so a change to one packing belongs in both. The buffer must hold plane_row_bytes for each plane,
// as LayoutOf computes it.
void EncodeRow(const Surface& s, int y, BYTE* out, std::size_t plane_row_bytes) {
  const std::uint32_t* row = s.Row(y);
  const int w = s.width;
  const unsigned bpp = s.bits_per_pixel;
  if (s.planes > 1) {
    for (unsigned p = 0; p < s.planes; ++p) {
      BYTE* plane = out + p * plane_row_bytes;
      std::memset(plane, 0, plane_row_bytes);
      for (int x = 0; x < w; ++x)
        if ((row[x] >> p) & 1) plane[x >> 3] |= static_cast<BYTE>(0x80u >> (x & 7));
    }
    return;
  }
  // Small pixels are ORed in, and padding and the spare byte of 32-bit pixels are not written
  // later, so the row starts at zero.
  std::memset(out, 0, plane_row_bytes);
  switch (bpp) {
    case 1:
    case 2:
    case 4:
    case 8: {
      const unsigned per_byte = 8 / bpp;
      const std::uint32_t mask = (1u << bpp) - 1;
      for (int x = 0; x < w; ++x) {
        // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
        unsigned shift = 8 - bpp * (static_cast<unsigned>(x) % per_byte + 1);
        out[static_cast<unsigned>(x) / per_byte] |= static_cast<BYTE>((row[x] & mask) << shift);
      }
      break;
    }
    case 16:
      for (int x = 0; x < w; ++x) {
        std::uint32_t c = row[x];
        // Keeps the top five bits of each channel: 0xFF8040 gives 31, 16 and 8, so v = 0x7E08,
        // stored as 08 7E.
        unsigned v = (((c >> 19) & 0x1F) << 10) | (((c >> 11) & 0x1F) << 5) | ((c >> 3) & 0x1F);
        out[2 * x] = static_cast<BYTE>(v);
        out[2 * x + 1] = static_cast<BYTE>(v >> 8);
      }
      break;
    default: {  // 24 and 32: blue, green, red (and a spare byte)
      const unsigned step = bpp / 8;
      for (int x = 0; x < w; ++x) {
        std::uint32_t c = row[x];
        BYTE* p = out + static_cast<std::size_t>(x) * step;
        p[0] = static_cast<BYTE>(c);
        p[1] = static_cast<BYTE>(c >> 8);
        p[2] = static_cast<BYTE>(c >> 16);
      }
      break;
    }
  }
}

void DecodeRow(Surface& s, int y, const BYTE* in, std::size_t plane_row_bytes) {
  std::uint32_t* row = s.Row(y);
  const int w = s.width;
  const unsigned bpp = s.bits_per_pixel;
  if (s.planes > 1) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t v = 0;
      // Plane p supplies bit p of the value: bits set in planes 0 and 2 make 5.
      for (unsigned p = 0; p < s.planes; ++p)
        if (in[p * plane_row_bytes + (x >> 3)] & (0x80u >> (x & 7))) v |= 1u << p;
      row[x] = v;
    }
    return;
  }
  switch (bpp) {
    case 1:
    case 2:
    case 4:
    case 8: {
      const unsigned per_byte = 8 / bpp;
      const std::uint32_t mask = (1u << bpp) - 1;
      for (int x = 0; x < w; ++x) {
        unsigned shift = 8 - bpp * (static_cast<unsigned>(x) % per_byte + 1);
        row[x] = (in[static_cast<unsigned>(x) / per_byte] >> shift) & mask;
      }
      break;
    }
    case 16:
      for (int x = 0; x < w; ++x) {
        unsigned v = in[2 * x] | (in[2 * x + 1] << 8);
        std::uint32_t r = (v >> 10) & 0x1F, g = (v >> 5) & 0x1F, b = v & 0x1F;
        // Repeating the top bits fills the low ones, so 31 widens to 255 rather than 248, and 16
        // to 132.
        r = (r << 3) | (r >> 2);
        g = (g << 3) | (g >> 2);
        b = (b << 3) | (b >> 2);
        row[x] = (r << 16) | (g << 8) | b;
      }
      break;
    default: {
      const unsigned step = bpp / 8;
      for (int x = 0; x < w; ++x) {
        const BYTE* p = in + static_cast<std::size_t>(x) * step;
        row[x] = p[0] | (static_cast<std::uint32_t>(p[1]) << 8) |
                 (static_cast<std::uint32_t>(p[2]) << 16);
      }
      break;
    }
  }
}

}  // namespace zeptal::gdi
