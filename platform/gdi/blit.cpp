// Block transfers: the one routine behind PatBlt, BitBlt, StretchBlt, the fills and the DIB
// calls. Solid fills run as fills; everything else goes row by row through a row transfer
// chosen once per call from a table by operation, source kind and destination format (the
// first entry that fits; the last fits all), which combines through the operation's own
// compiled row function.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "color_match.h"
#include "core.h"
#include "rop_rows.h"
#include "scale_map.h"

namespace zeptal::gdi {

namespace {

// Source pixels -> destination pixels.
class SourceConverter {
 public:
  SourceConverter(DeviceContext& dc, const Surface& dst, const Surface& src, std::uint32_t src_bk)
      : dc_(dc), dst_(dst), src_(src), key_(src_bk) {
    if (src.format == dst.format) {
      kind_ = kIdentity;
    } else if (src.format == Format::kMono) {
      // 0 takes the destination's text colour, 1 its background colour.
      kind_ = kTable;
      table_mask_ = 1;
      table_[0] = ColorToPixel(dc, dst, dc.text_color);
      table_[1] = ColorToPixel(dc, dst, dc.bk_color);
    } else if (dst.format == Format::kMono) {
      kind_ = kToMono;
    } else if (src.format != Format::kRgb) {
      kind_ = kTable;
      table_mask_ = PixelMask(src.format);
      for (std::uint32_t i = 0; i <= table_mask_; ++i)
        table_[i] = ColorToPixel(dc, dst, PixelToColor(src, i));
    } else {
      kind_ = kCached;
      cache_keys_.assign(kCacheSize, 0xFFFFFFFFu);
      cache_values_.assign(kCacheSize, 0);
    }
  }

  // How source pixels become destination pixels, for the choice of the row transfer.
  enum Kind { kIdentity, kTable, kToMono, kCached };
  Kind kind() const { return kind_; }
  bool Identity() const { return kind_ == kIdentity; }

  void Run(const std::uint32_t* in, std::uint32_t* out, int n) {
    switch (kind_) {
      case kIdentity:
        if (in != out) std::memcpy(out, in, static_cast<std::size_t>(n) * sizeof *out);
        break;
      case kTable:
        for (int i = 0; i < n; ++i) out[i] = table_[in[i] & table_mask_];
        break;
      case kToMono:
        for (int i = 0; i < n; ++i) out[i] = in[i] == key_ ? 1u : 0u;
        break;
      case kCached:
        for (int i = 0; i < n; ++i) out[i] = Cached(in[i]);
        break;
    }
  }

 private:
  std::uint32_t Cached(std::uint32_t rgb) {
    std::uint32_t slot = ((rgb * 0x9E3779B1u) >> 20) & (kCacheSize - 1);
    if (cache_keys_[slot] != rgb) {
      cache_keys_[slot] = rgb;
      cache_values_[slot] = ColorToPixel(dc_, dst_, PixelToColor(src_, rgb));
    }
    return cache_values_[slot];
  }

  static constexpr std::uint32_t kCacheSize = 4096;
  DeviceContext& dc_;
  const Surface& dst_;
  const Surface& src_;
  std::uint32_t key_;
  Kind kind_ = kIdentity;
  std::uint32_t table_mask_ = 0;
  std::array<std::uint32_t, 256> table_{};
  // Only colour conversions through the cache have one; held apart, so that the converter
  // stays small (a zero-initialised std::optional of it is cleared whole on every transfer).
  std::vector<std::uint32_t> cache_keys_;
  std::vector<std::uint32_t> cache_values_;
};

// The context's brush as pixel values of the destination, tiled from the surface origin.
struct Pattern {
  bool none = false;  // a hollow brush: operations that need the pattern draw nothing
  bool solid = true;
  std::uint32_t value = 0;
  int width = 1, height = 1;
  std::vector<std::uint32_t> pixels;

  const std::uint32_t* Row(int y) const {
    return pixels.data() + static_cast<std::size_t>(y % height) * width;
  }
};

// 8 x 8 hatch bitmaps, one byte a row, most significant bit leftmost.
constexpr std::array<std::array<BYTE, 8>, 6> kHatches = {{
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // horizontal
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x10, 0x10, 0x10, 0xFF, 0x10, 0x10, 0x10, 0x10},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
}};

Pattern MakePattern(DeviceContext& dc, const Surface& dst) {
  Pattern p;
  BrushObject* brush = Find<BrushObject>(dc.brush, OBJ_BRUSH);
  if (!brush || brush->log.lbStyle == BS_NULL) {
    p.none = true;
    return p;
  }
  const LOGBRUSH& log = brush->log;
  if (log.lbStyle == BS_SOLID) {
    p.value = ColorToPixel(dc, dst, log.lbColor);
    return p;
  }
  p.solid = false;
  if (log.lbStyle == BS_HATCHED) {
    std::uint32_t fore = ColorToPixel(dc, dst, log.lbColor);
    std::uint32_t back = ColorToPixel(dc, dst, dc.bk_color);
    const auto& bits = kHatches[static_cast<std::size_t>(std::clamp<int>(log.lbHatch, 0, 5))];
    p.width = p.height = 8;
    p.pixels.resize(64);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) p.pixels[y * 8 + x] = (bits[y] & (0x80 >> x)) ? fore : back;
    return p;
  }
  const Surface* pat = brush->pattern.get();
  if (!pat || pat->width <= 0 || pat->height <= 0) {
    p.none = true;
    return p;
  }
  p.width = pat->width;
  p.height = pat->height;
  p.pixels.resize(pat->pixels.size());
  if (pat->format == dst.format) {
    p.pixels = pat->pixels;
  } else if (pat->format == Format::kMono) {
    std::uint32_t zero = ColorToPixel(dc, dst, dc.text_color);
    std::uint32_t one = ColorToPixel(dc, dst, dc.bk_color);
    for (std::size_t i = 0; i < pat->pixels.size(); ++i)
      p.pixels[i] = (pat->pixels[i] & 1) ? one : zero;
  } else {
    for (std::size_t i = 0; i < pat->pixels.size(); ++i)
      p.pixels[i] = ColorToPixel(dc, dst, PixelToColor(*pat, pat->pixels[i]));
  }
  return p;
}

// ---------------------------------------------------------------------------------------
// Row transfers. A row transfer gets the destination row, the source row as the source
// holds it (unconverted), the pattern row and room for a converted source row.
struct RowJob {
  std::uint32_t* d = nullptr;
  const std::uint32_t* s = nullptr;
  const std::uint32_t* p = nullptr;
  int n = 0;
  std::uint32_t mask = 0;
  SourceConverter* converter = nullptr;
  std::uint32_t* scratch = nullptr;  // n pixels; may be the source row itself
  RopRow rop = nullptr;
};
using RowTransfer = void (*)(const RowJob&);

// A copy of a source of the destination's format.
void CopyRow(const RowJob& j) {
  std::memmove(j.d, j.s, static_cast<std::size_t>(j.n) * sizeof *j.d);
}
// A copy that converts the source straight into the destination.
void CopyConverted(const RowJob& j) {
  j.converter->Run(j.s, j.d, j.n);
}
// An operation on pixels as they are: no source, or one of the destination's format.
void Combine(const RowJob& j) {
  j.rop(j.d, j.s, j.p, j.n, j.mask);
}
// The general case: the source converted, then combined.
void ConvertAndCombine(const RowJob& j) {
  j.converter->Run(j.s, j.scratch, j.n);
  j.rop(j.d, j.scratch, j.p, j.n, j.mask);
}

enum class SourceKind : BYTE { kNone, kIdentity, kTable, kToMono, kCached };
constexpr int kAny = -1;

struct RowPath {
  int rop;     // operation index, or kAny
  int source;  // SourceKind, or kAny
  int format;  // destination Format, or kAny
  RowTransfer transfer;
};

constexpr int Of(SourceKind k) {
  return static_cast<int>(k);
}

constexpr RowPath kRowPaths[] = {
    {0xCC, Of(SourceKind::kIdentity), kAny, CopyRow},
    {0xCC, kAny, kAny, CopyConverted},
    {kAny, Of(SourceKind::kNone), kAny, Combine},
    {kAny, Of(SourceKind::kIdentity), kAny, Combine},
    {kAny, kAny, kAny, ConvertAndCombine},
};

RowTransfer ChooseRowTransfer(BYTE rop, SourceKind source, Format format) {
  for (const RowPath& path : kRowPaths) {
    if ((path.rop == kAny || path.rop == rop) &&
        (path.source == kAny || path.source == Of(source)) &&
        (path.format == kAny || path.format == static_cast<int>(format)))
      return path.transfer;
  }
  return ConvertAndCombine;
}

SourceKind KindOf(const std::optional<SourceConverter>& converter) {
  if (!converter) return SourceKind::kNone;
  switch (converter->kind()) {
    case SourceConverter::kIdentity:
      return SourceKind::kIdentity;
    case SourceConverter::kTable:
      return SourceKind::kTable;
    case SourceConverter::kToMono:
      return SourceKind::kToMono;
    case SourceConverter::kCached:
      return SourceKind::kCached;
  }
  return SourceKind::kCached;
}

struct Rect32 {
  int left, top, right, bottom;
};

}  // namespace

bool TransferSurface(DeviceContext& dst, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height, const Surface* src, std::uint32_t src_bk,
                     std::int32_t src_x, std::int32_t src_y, std::int32_t src_width,
                     std::int32_t src_height, DWORD rop) {
  Surface* surface = SurfaceOf(dst);
  if (!surface) return false;
  const BYTE index = static_cast<BYTE>(rop >> 16);
  const bool uses_source = RopUsesSource(index);
  const bool uses_pattern = RopUsesPattern(index);
  if (uses_source && (!src || src_width == 0 || src_height == 0)) return !!src;
  if (width == 0 || height == 0) return true;
  // Extents beyond the 16-bit coordinate space are no rectangle of any surface.
  for (std::int64_t extent : {std::int64_t{width}, std::int64_t{height}, std::int64_t{src_width},
                              std::int64_t{src_height}})
    if (extent > 0xFFFF || extent < -0xFFFF) return false;
  if (!uses_source) {
    src_width = width;
    src_height = height;
  }

  // Mirroring: signs of the destination and source extents differ.
  bool mirror_x = (width < 0) != (src_width < 0);
  bool mirror_y = (height < 0) != (src_height < 0);
  if (width < 0) {
    x += width;
    width = -width;
  }
  if (height < 0) {
    y += height;
    height = -height;
  }
  if (src_width < 0) {
    src_x += src_width;
    src_width = -src_width;
  }
  if (src_height < 0) {
    src_y += src_height;
    src_height = -src_height;
  }
  if (!uses_source) mirror_x = mirror_y = false;

  const Point32 origin = ToSurface(dst, x, y);
  const int X0 = origin.x;
  const int Y0 = origin.y;

  Pattern pattern;
  if (uses_pattern) {
    pattern = MakePattern(dst, *surface);
    if (pattern.none) return true;
  }

  // A source on the destination's own surface is read from a copy of the part it covers.
  Surface copy;
  if (uses_source && src == surface) {
    int cx0 = std::clamp<int>(src_x, 0, src->width), cy0 = std::clamp<int>(src_y, 0, src->height);
    int cx1 = std::clamp<int>(src_x + src_width, 0, src->width);
    int cy1 = std::clamp<int>(src_y + src_height, 0, src->height);
    copy.format = src->format;
    copy.planes = src->planes;
    copy.bits_per_pixel = src->bits_per_pixel;
    copy.width = static_cast<std::int16_t>(cx1 - cx0);
    copy.height = static_cast<std::int16_t>(cy1 - cy0);
    copy.pixels.resize(static_cast<std::size_t>(copy.width) * copy.height);
    for (int r = 0; r < copy.height; ++r)
      std::copy_n(src->Row(cy0 + r) + cx0, copy.width, copy.Row(r));
    src_x -= cx0;
    src_y -= cy0;
    src = &copy;
  }

  const bool scaled =
      uses_source && (width != src_width || height != src_height || mirror_x || mirror_y);

  // The destination rectangle, cut to the pixels whose source exists.
  Rect32 target{X0, Y0, X0 + width, Y0 + height};
  ScaleMap ax, ay;
  if (uses_source) {
    if (scaled) {
      ax = MapScale(width, src_width, mirror_x);
      ay = MapScale(height, src_height, mirror_y);
      const ScaleRun rx = ValidRun(ax, src_x, src->width);
      const ScaleRun ry = ValidRun(ay, src_y, src->height);
      target = Rect32{X0 + rx.begin, Y0 + ry.begin, X0 + rx.end, Y0 + ry.end};
    } else {
      target.left = std::max(target.left, X0 - src_x);
      target.top = std::max(target.top, Y0 - src_y);
      target.right = std::min(target.right, X0 - src_x + src->width);
      target.bottom = std::min(target.bottom, Y0 - src_y + src->height);
    }
  }
  if (target.right <= target.left || target.bottom <= target.top) return true;

  const std::uint32_t mask = PixelMask(surface->format);
  const std::int16_t stretch = dst.stretch_mode;
  const bool combine_spans =
      scaled && stretch != COLORONCOLOR && (src_width > width || src_height > height);

  std::optional<SourceConverter> converter;
  if (uses_source) converter.emplace(dst, *surface, *src, src_bk);
  RowJob job;
  job.mask = mask;
  job.converter = converter ? &*converter : nullptr;
  job.rop = RopRowFor(index);
  const RowTransfer transfer = ChooseRowTransfer(index, KindOf(converter), surface->format);

  std::vector<std::uint32_t> sbuf, pbuf;
  for (const RECT& clip : ClipRects(dst)) {
    const int cx0 = std::max<int>(clip.left, target.left);
    const int cx1 = std::min<int>(clip.right, target.right);
    const int cy0 = std::max<int>(clip.top, target.top);
    const int cy1 = std::min<int>(clip.bottom, target.bottom);
    if (cx1 <= cx0 || cy1 <= cy0) continue;
    NoteChange(*surface, cx0, cy0, cx1, cy1);
    const int n = cx1 - cx0;

    // Solid fills need no per-row work beyond the fill itself, nor row buffers.
    if (!uses_source && (index == 0x00 || index == 0xFF || (index == 0xF0 && pattern.solid))) {
      std::uint32_t v = index == 0xF0 ? pattern.value : index == 0x00 ? 0u : mask;
      for (int Y = cy0; Y < cy1; ++Y) std::fill_n(surface->Row(Y) + cx0, n, v);
      continue;
    }
    if (sbuf.size() < static_cast<std::size_t>(n)) {
      sbuf.resize(static_cast<std::size_t>(n));
      pbuf.resize(static_cast<std::size_t>(n));
    }
    if (uses_pattern && pattern.solid) std::fill_n(pbuf.data(), n, pattern.value);

    // Plain scaled copies gather straight into the destination, and rows that show the
    // same source row again are copied from the row before.
    const bool direct = scaled && !combine_spans && index == 0xCC && converter->Identity();
    int previous_source_row = -1;
    job.n = n;
    job.scratch = sbuf.data();
    job.p = pbuf.data();
    for (int Y = cy0; Y < cy1; ++Y) {
      std::uint32_t* d = surface->Row(Y) + cx0;
      if (direct) {
        const int sy = src_y + ay.first[static_cast<std::size_t>(Y - Y0)];
        if (sy == previous_source_row) {
          std::memcpy(d, d - surface->width, static_cast<std::size_t>(n) * sizeof *d);
          continue;
        }
        previous_source_row = sy;
        const std::uint32_t* row = src->Row(sy) + src_x;
        const std::int32_t* fx = ax.first.data() + (cx0 - X0);
        for (int i = 0; i < n; ++i) d[i] = row[fx[i]];
        continue;
      }
      job.d = d;
      job.s = nullptr;
      if (uses_source) {
        if (!scaled) {
          job.s = src->Row(src_y + (Y - Y0)) + src_x + (cx0 - X0);
        } else {
          const std::size_t iy = static_cast<std::size_t>(Y - Y0);
          const int sy = src_y + ay.first[iy];
          const std::uint32_t* row = src->Row(sy);
          const std::int32_t* fx = ax.first.data() + (cx0 - X0);
          if (!combine_spans) {
            for (int i = 0; i < n; ++i) sbuf[static_cast<std::size_t>(i)] = row[src_x + fx[i]];
          } else {
            // Shrinking with AND (black on white) or OR (white on black) of the pixels that
            // fall together.
            const std::int32_t* lo = ax.lo.data() + (cx0 - X0);
            const std::int32_t* hi = ax.hi.data() + (cx0 - X0);
            const int y_lo = std::max(ay.lo[iy] + src_y, 0) - src_y;
            const int y_hi = std::min(ay.hi[iy] + src_y, src->height - 1) - src_y;
            const bool and_mode = stretch == BLACKONWHITE;
            for (int i = 0; i < n; ++i) {
              const int x_lo = std::max(lo[i] + src_x, 0);
              const int x_hi = std::min(hi[i] + src_x, src->width - 1);
              std::uint32_t v = and_mode ? 0xFFFFFFFFu : 0u;
              for (int yy = y_lo; yy <= y_hi; ++yy) {
                const std::uint32_t* r = src->Row(src_y + yy);
                for (int xx = x_lo; xx <= x_hi; ++xx) v = and_mode ? (v & r[xx]) : (v | r[xx]);
              }
              sbuf[static_cast<std::size_t>(i)] = v;
            }
          }
          job.s = sbuf.data();
        }
      }
      if (uses_pattern && !pattern.solid) {
        // The brush tiles from the surface origin.
        const std::uint32_t* prow = pattern.Row(Y);
        int k = cx0 % pattern.width;
        for (int i = 0; i < n; ++i) {
          pbuf[static_cast<std::size_t>(i)] = prow[k];
          if (++k == pattern.width) k = 0;
        }
      }
      transfer(job);
    }
  }
  return true;
}

}  // namespace zeptal::gdi

using namespace zeptal::gdi;

namespace {

std::uint32_t SourceBackground(DeviceContext& src, const Surface& surface) {
  return ColorToPixel(src, surface, src.bk_color);
}

}  // namespace

BOOL PatBlt(HDC dc, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
            DWORD rop) try {
  DeviceContext* context = FindDC(dc);
  if (!context || RopUsesSource(static_cast<BYTE>(rop >> 16))) return FALSE;
  return TransferSurface(*context, x, y, width, height, nullptr, 0, 0, 0, width, height, rop)
             ? TRUE
             : FALSE;
} catch (const std::exception&) {
  return FALSE;
}

BOOL BitBlt(HDC dst, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
            HDC src, std::int16_t src_x, std::int16_t src_y, DWORD rop) try {
  return StretchBlt(dst, x, y, width, height, src, src_x, src_y, width, height, rop);
} catch (const std::exception&) {
  return FALSE;
}

BOOL StretchBlt(HDC dst, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                HDC src, std::int16_t src_x, std::int16_t src_y, std::int16_t src_width,
                std::int16_t src_height, DWORD rop) try {
  DeviceContext* to = FindDC(dst);
  if (!to) return FALSE;
  if (!RopUsesSource(static_cast<BYTE>(rop >> 16)))
    return TransferSurface(*to, x, y, width, height, nullptr, 0, 0, 0, width, height, rop) ? TRUE
                                                                                           : FALSE;
  DeviceContext* from = FindDC(src);
  if (!from) return FALSE;
  Surface* surface = SurfaceOf(*from);
  if (!surface) return FALSE;
  // The source rectangle is given in the source context's logical coordinates.
  const Point32 source = ToSurface(*from, src_x, src_y);
  return TransferSurface(*to, x, y, width, height, surface, SourceBackground(*from, *surface),
                         source.x, source.y, src_width, src_height, rop)
             ? TRUE
             : FALSE;
} catch (const std::exception&) {
  return FALSE;
}
