// DIB headers, colour tables and rows read for drawing, and their pixels made surface values.
#include "core.h"
#include "dib_decode.h"

#include <algorithm>
#include <bit>
#include <cstring>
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
    CountAllocation(pixels * (sizeof(img.index[0]) + sizeof(img.set[0])));
    img.index.assign(pixels, 0);
    img.set.assign(pixels, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (h.compression == BI_RLE8)
    DecodeRle8(static_cast<const BYTE*>(bits), h.size_image, h.height, img);
  else
    DecodeRle4(static_cast<const BYTE*>(bits), h.size_image, h.height, img);
  out.first_scan = lo;
  out.scans = hi - lo;
  return true;
}

PixelConverter::PixelConverter(DeviceContext& dc, const Surface& target, const DibSource& source)
    : dc_(dc),
      target_(target),
      kind_(source.kind),
      rgb_target_(target.format == Format::kRgb),
      span_(ChooseSpan(kind_, rgb_target_)) {
  if (kind_ == RowKind::k1 || kind_ == RowKind::k4 || kind_ == RowKind::k8) {
    // Entries past the table all show the same colour; it is resolved once.
    std::size_t n = std::min<std::size_t>(source.table_entries + 1, 256);
    // Matching a table against a palette costs far more than the look-up; true-colour
    // targets resolve colours for nothing and are not kept.
    const TableKey key{target.format, source.usage, n, source.colors.data()};
    if (!rgb_target_) {
      if (const auto* kept = FindTranslation(dc_, key)) {
        table_ = *kept;
        return;
      }
    }
    for (std::size_t i = 0; i < n; ++i) {
      COLORREF c = source.colors[i];
      if (source.usage == DIB_PAL_COLORS)
        table_[i] = ColorToPixel(dc_, target_, c);
      else
        table_[i] = Resolve(RgbOf(c));
    }
    std::fill(table_.begin() + static_cast<std::ptrdiff_t>(n), table_.end(), table_[n - 1]);
    if (!rgb_target_) KeepTranslation(dc_, key, table_);
  } else if (!rgb_target_) {
    cache_key_.assign(kCacheSize, 0);
    cache_value_.assign(kCacheSize, 0);
  }
}

std::uint32_t PixelConverter::Resolve(std::uint32_t rgb) {
  switch (target_.format) {
    case Format::kRgb:
      return rgb;
    case Format::kIndex8:
      // DIB colours take the nearest colour of the context's palette, as realised (as
      // PALETTERGB colours do).
      if (!match_) match_ = MatchFor(dc_);
      return match_->Pixel(rgb);
    default:
      return ColorToPixel(dc_, target_, ColorOf(rgb));
  }
}

// ---------------------------------------------------------------------------------------
// Row conversions, one per layout of DIB pixels and kind of target, chosen once per
// converter.

void PixelConverter::Span8(const BYTE* row, std::int32_t x, std::int32_t count,
                           std::uint32_t* out) {
  const std::uint32_t* table = table_.data();
  const BYTE* p = row + x;
  std::int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    std::uint32_t a = table[p[i]], b = table[p[i + 1]], c = table[p[i + 2]], d = table[p[i + 3]];
    out[i] = a;
    out[i + 1] = b;
    out[i + 2] = c;
    out[i + 3] = d;
  }
  for (; i < count; ++i) out[i] = table[p[i]];
}

void PixelConverter::Span4(const BYTE* row, std::int32_t x, std::int32_t count,
                           std::uint32_t* out) {
  const std::uint32_t* table = table_.data();
  std::int32_t i = 0;
  if (x & 1) {
    if (count > 0) out[i++] = table[row[x >> 1] & 0x0F];
  }
  const BYTE* p = row + ((x + i) >> 1);
  for (; i + 2 <= count; i += 2, ++p) {
    out[i] = table[*p >> 4];
    out[i + 1] = table[*p & 0x0F];
  }
  if (i < count) out[i] = table[*p >> 4];
}

void PixelConverter::Span1(const BYTE* row, std::int32_t x, std::int32_t count,
                           std::uint32_t* out) {
  const std::uint32_t* table = table_.data();
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t c = x + i;
    out[i] = table[(row[c >> 3] >> (7 - (c & 7))) & 1];
  }
}

void PixelConverter::Span16(const BYTE* row, std::int32_t x, std::int32_t count,
                            std::uint32_t* out) {
  const BYTE* p = row + static_cast<std::size_t>(x) * 2;
  for (std::int32_t i = 0; i < count; ++i, p += 2) {
    std::uint32_t v = p[0] | (p[1] << 8);
    std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    std::uint32_t rgb =
        (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
    out[i] = FromRgb(rgb);
  }
}

void PixelConverter::Span24Rgb(const BYTE* row, std::int32_t x, std::int32_t count,
                               std::uint32_t* out) {
  const BYTE* p = row + static_cast<std::size_t>(x) * 3;
  for (std::int32_t i = 0; i < count; ++i, p += 3)
    out[i] = (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
}

void PixelConverter::Span24(const BYTE* row, std::int32_t x, std::int32_t count,
                            std::uint32_t* out) {
  const BYTE* p = row + static_cast<std::size_t>(x) * 3;
  for (std::int32_t i = 0; i < count; ++i, p += 3)
    out[i] = FromRgb((static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0]);
}

void PixelConverter::Span32Rgb(const BYTE* row, std::int32_t x, std::int32_t count,
                               std::uint32_t* out) {
  const BYTE* p = row + static_cast<std::size_t>(x) * 4;
  if constexpr (std::endian::native == std::endian::little) {
    // Blue, green, red, unused: a little-endian word is 0x00RRGGBB once the top byte goes.
    std::memcpy(out, p, static_cast<std::size_t>(count) * 4);
    for (std::int32_t i = 0; i < count; ++i) out[i] &= 0x00FFFFFFu;
  } else {
    for (std::int32_t i = 0; i < count; ++i, p += 4)
      out[i] = (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
  }
}

void PixelConverter::Span32(const BYTE* row, std::int32_t x, std::int32_t count,
                            std::uint32_t* out) {
  const BYTE* p = row + static_cast<std::size_t>(x) * 4;
  for (std::int32_t i = 0; i < count; ++i, p += 4)
    out[i] = FromRgb((static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0]);
}

namespace {

struct SpanPath {
  RowKind kind;
  bool rgb_only;  // only onto true-colour targets
  PixelConverter::SpanFunction span;
};

// The first entry of the DIB's layout that fits the target is taken.
constexpr SpanPath kSpanPaths[] = {
    {RowKind::k8, false, &PixelConverter::Span8},
    {RowKind::k4, false, &PixelConverter::Span4},
    {RowKind::k1, false, &PixelConverter::Span1},
    {RowKind::k24, true, &PixelConverter::Span24Rgb},
    {RowKind::k24, false, &PixelConverter::Span24},
    {RowKind::k32, true, &PixelConverter::Span32Rgb},
    {RowKind::k32, false, &PixelConverter::Span32},
    {RowKind::k16, false, &PixelConverter::Span16},
};

}  // namespace

PixelConverter::SpanFunction PixelConverter::ChooseSpan(RowKind kind, bool rgb_target) {
  for (const SpanPath& path : kSpanPaths)
    if (path.kind == kind && (!path.rgb_only || rgb_target)) return path.span;
  return &PixelConverter::Span8;
}

}  // namespace zeptal::gdi
