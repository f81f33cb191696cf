// DIB headers, colour tables and run-length bands read for drawing.
#include "core.h"
#include "dib_decode.h"

#include <algorithm>
#include <bit>
#include <new>

namespace zeptal::gdi {

namespace {

// Header fields are read from bytes: the caller's pointer may be a core header behind an
// info-header type, and nothing past the header's own size is touched.
WORD Word(const BYTE* p) {
  return static_cast<WORD>(p[0] | (p[1] << 8));
}
DWORD Dword(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
         (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

}  // namespace

bool ReadDibHeader(const void* header, DibHeader& out) {
  if (!header) return false;
  const BYTE* p = static_cast<const BYTE*>(header);
  out = DibHeader{};
  std::int64_t height = 0;
  if (Dword(p) == 40) {
    out.width = static_cast<std::int32_t>(Dword(p + 4));
    height = static_cast<std::int32_t>(Dword(p + 8));
    out.planes = Word(p + 12);
    out.bit_count = Word(p + 14);
    out.compression = Dword(p + 16);
    out.size_image = Dword(p + 20);
    out.clr_used = Dword(p + 32);
  } else {
    out.core = true;
    out.width = static_cast<std::int16_t>(Word(p + 4));
    height = static_cast<std::int16_t>(Word(p + 6));
    out.planes = Word(p + 8);
    out.bit_count = Word(p + 10);
  }
  out.top_down = height < 0;
  // A height of -2^31 has no positive counterpart; it is left out of range.
  out.height =
      static_cast<std::int32_t>(std::min<std::int64_t>(height < 0 ? -height : height, 0x7FFFFFFF));
  if (out.width > 0) out.row_bytes = DibRowBytes(out.width, out.bit_count);
  return true;
}

bool DecodableDib(const DibHeader& h) {
  if (h.width <= 0 || h.width > 0x7FFF || h.height <= 0 || h.height > 0x7FFF) return false;
  switch (h.compression) {
    case BI_RGB:
      return h.bit_count == 1 || h.bit_count == 4 || h.bit_count == 8 || h.bit_count == 16 ||
             h.bit_count == 24 || h.bit_count == 32;
    case BI_RLE8:
      return h.bit_count == 8 && !h.top_down;
    case BI_RLE4:
      return h.bit_count == 4 && !h.top_down;
    default:
      return false;
  }
}

std::size_t ColorTableEntries(const DibHeader& h) {
  if (!h.core && h.clr_used != 0) return h.clr_used & 0xFFFF;
  switch (h.bit_count) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

bool OpenDib(const BITMAPINFO* info, UINT usage, const void* bits, std::uint32_t start,
             std::uint32_t lines, DibSource& out, std::int32_t band_lo, std::int32_t band_hi) {
  if (!info || !bits || usage > DIB_PAL_COLORS) return false;
  DibHeader& h = out.header;
  if (!ReadDibHeader(info, h) || !DecodableDib(h)) return false;
  if (start >= static_cast<std::uint32_t>(h.height)) return false;
  std::int32_t first = static_cast<std::int32_t>(start);
  std::int32_t count = static_cast<std::int32_t>(std::min<std::uint32_t>(lines, h.height - start));
  if (count <= 0) return false;
  out.usage = usage;

  switch (h.bit_count) {
    case 1:
      out.kind = RowKind::k1;
      break;
    case 4:
      out.kind = RowKind::k4;
      break;
    case 8:
      out.kind = RowKind::k8;
      break;
    case 16:
      out.kind = RowKind::k16;
      break;
    case 24:
      out.kind = RowKind::k24;
      break;
    default:
      out.kind = RowKind::k32;
      break;
  }

  // The colour table of an indexed DIB; tables of direct-colour DIBs only hint at a palette.
  out.colors.fill(usage == DIB_PAL_COLORS ? PALETTEINDEX(0) : RGB(0, 0, 0));
  out.table_entries = 0;
  if (h.bit_count <= 8) {
    const BYTE* table = reinterpret_cast<const BYTE*>(info) + ColorTableOffset(h);
    std::size_t n = std::min<std::size_t>(ColorTableEntries(h), std::size_t{1} << h.bit_count);
    for (std::size_t i = 0; i < n; ++i) {
      if (usage == DIB_PAL_COLORS) {
        out.colors[i] = PALETTEINDEX(Word(table + i * 2));
      } else {
        const BYTE* e = table + i * (h.core ? 3 : 4);
        out.colors[i] = RGB(e[2], e[1], e[0]);
      }
    }
    out.table_entries = n;
  }

  out.rle = h.compression != BI_RGB;
  if (!out.rle) {
    out.bits = static_cast<const BYTE*>(bits);
    out.first_scan = first;
    out.scans = count;
    return true;
  }
  // A run-length image is decoded once, only over the scans that will be used.
  if (h.size_image == 0) return false;
  std::int32_t lo = std::max(first, band_lo);
  std::int32_t hi = std::min(first + count, band_hi);
  if (lo >= hi) return false;
  out.kind = RowKind::k8;
  RleImage& img = out.rle_image;
  img.width = h.width;
  img.first_scan = lo;
  img.rows = hi - lo;
  std::size_t pixels = static_cast<std::size_t>(img.width) * img.rows;
  // A few hundred bytes of runs can claim a picture of gigabytes; a band larger than any
  // bitmap may be is refused rather than decoded.
  if (pixels > kMaxPixels) return false;
  try {
    CountAllocation(2 * pixels);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!img.bytes.Allocate(2 * pixels)) return false;
  if (h.compression == BI_RLE8)
    DecodeRle8(static_cast<const BYTE*>(bits), h.size_image, h.height, img);
  else
    DecodeRle4(static_cast<const BYTE*>(bits), h.size_image, h.height, img);
  out.first_scan = lo;
  out.scans = hi - lo;
  return true;
}

}  // namespace zeptal::gdi
