// DIB pixels made surface values: the colour table resolved once per conversion, and one row
// routine per layout of DIB pixels and kind of target.
#include "core.h"
#include "dib_decode.h"

#include <algorithm>
#include <cstring>

namespace zeptal::gdi {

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
    cache_.Reset(std::uint64_t(source.header.width) * std::uint64_t(source.header.height));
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

void PixelConverter::MaskedSpan(const BYTE* row, const BYTE* set, std::int32_t count,
                                std::uint32_t* scratch, std::uint32_t* out) {
  Span(row, 0, count, scratch);
  for (std::int32_t i = 0; i < count; ++i)
    if (set[i]) out[i] = scratch[i];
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
