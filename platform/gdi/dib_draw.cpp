// Drawing DIBs onto contexts: SetDIBitsToDevice (unscaled) and StretchDIBits.
//
// Copies are written straight into the surface, row by row through the converter's pixel
// table, clipped by the context; only raster operations other than SRCCOPY and stretch modes
// that combine deleted pixels build the destination-sized picture first and hand it to the
// block transfer, unscaled, for the raster operation and the clipping.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "dib_decode.h"
#include "scale_map.h"

namespace zeptal::gdi {

namespace {

// What to write where: a destination rectangle in surface coordinates and, per destination
// column and row, the DIB column and scan that it shows.
struct DrawJob {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  const std::int32_t* cols = nullptr;  // null: the columns from col0 on, one for one
  std::int32_t col0 = 0;
  const std::int32_t* scans = nullptr;  // -1: nothing for that row
};

void DrawDirect(DeviceContext& dc, Surface& surface, const DibSource& src, PixelConverter& conv,
                const DrawJob& job) {
  std::vector<RECT> clip = ClipRects(dc);
  std::vector<std::uint32_t> buf;
  const std::uint32_t* table = conv.table().data();
  const bool plain8 = src.kind == RowKind::k8 && !src.rle;
  const bool rgb24 = src.kind == RowKind::k24 && surface.format == Format::kRgb;
  const bool rgb32 = src.kind == RowKind::k32 && surface.format == Format::kRgb &&
                     std::endian::native == std::endian::little;
  for (const RECT& rc : clip) {
    std::int32_t x0 = std::max<std::int32_t>(job.left, rc.left);
    std::int32_t x1 = std::min<std::int32_t>(job.left + job.width, rc.right);
    std::int32_t y0 = std::max<std::int32_t>(job.top, rc.top);
    std::int32_t y1 = std::min<std::int32_t>(job.top + job.height, rc.bottom);
    if (x0 >= x1 || y0 >= y1) continue;
    NoteChange(surface, x0, y0, x1, y1);
    std::int32_t n = x1 - x0;
    std::int32_t i0 = x0 - job.left;
    std::int32_t prev_scan = -1;
    const std::uint32_t* prev_row = nullptr;
    for (std::int32_t y = y0; y < y1; ++y) {
      std::int32_t s = job.scans[y - job.top];
      const BYTE* row = s < 0 ? nullptr : src.ScanRow(s);
      if (!row) {
        prev_scan = -1;
        continue;
      }
      std::uint32_t* dst = surface.Row(y) + x0;
      if (!job.cols) {
        std::int32_t c = job.col0 + i0;
        if (!src.rle) {
          conv.Span(row, c, n, dst);
        } else {
          buf.resize(static_cast<std::size_t>(n));
          conv.Span(row, c, n, buf.data());
          const BYTE* set = src.ScanMask(s) + c;
          for (std::int32_t i = 0; i < n; ++i)
            if (set[i]) dst[i] = buf[i];
        }
        continue;
      }
      // Rows shown twice are copied from the row above, except where skipped run-length
      // pixels must leave each row's own destination pixels.
      if (s == prev_scan && !src.rle) {
        std::memcpy(dst, prev_row, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
        prev_row = dst;
        continue;
      }
      const std::int32_t* cm = job.cols + i0;
      if (plain8) {
        for (std::int32_t i = 0; i < n; ++i) dst[i] = table[row[cm[i]]];
      } else if (rgb24) {
        for (std::int32_t i = 0; i < n; ++i) {
          const BYTE* p = row + static_cast<std::size_t>(cm[i]) * 3;
          dst[i] = (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
        }
      } else if (rgb32) {
        // Blue, green, red, unused: as a little-endian word, 0x00RRGGBB once the top byte goes.
        for (std::int32_t i = 0; i < n; ++i) {
          std::uint32_t v;
          std::memcpy(&v, row + static_cast<std::size_t>(cm[i]) * 4, sizeof v);
          dst[i] = v & 0x00FFFFFFu;
        }
      } else {
        std::int32_t lo = std::min(cm[0], cm[n - 1]);
        std::int32_t hi = std::max(cm[0], cm[n - 1]) + 1;
        if (hi - lo > 2 * n) {
          // A row shrunk to a few of its pixels: only those are converted, not all between.
          const BYTE* set = src.rle ? src.ScanMask(s) : nullptr;
          for (std::int32_t i = 0; i < n; ++i)
            if (!set || set[cm[i]]) conv.Span(row, cm[i], 1, dst + i);
          prev_scan = s;
          prev_row = dst;
          continue;
        }
        buf.resize(static_cast<std::size_t>(hi - lo));
        conv.Span(row, lo, hi - lo, buf.data());
        const std::uint32_t* b = buf.data() - lo;
        if (src.rle) {
          const BYTE* set = src.ScanMask(s);
          for (std::int32_t i = 0; i < n; ++i)
            if (set[cm[i]]) dst[i] = b[cm[i]];
        } else {
          for (std::int32_t i = 0; i < n; ++i) dst[i] = b[cm[i]];
        }
      }
      prev_scan = s;
      prev_row = dst;
    }
  }
}

// Where a context's logical origin lies on its surface.
Point32 SurfaceOffset(const DeviceContext& dc) {
  return ToSurface(dc, 0, 0);
}

// A signed extent at a position as the span it covers: a negative extent runs back from
// the position, as rectangles do (-w at x covers x - w .. x - 1), the same as block transfers.
void Normalize(std::int32_t pos, std::int32_t size, std::int32_t& start, std::int32_t& length) {
  if (size >= 0) {
    start = pos;
    length = size;
  } else {
    start = pos + size;
    length = -size;
  }
}

}  // namespace

}  // namespace zeptal::gdi

using namespace zeptal::gdi;

std::int16_t SetDIBitsToDevice(HDC hdc, std::int16_t x, std::int16_t y, std::int16_t width,
                               std::int16_t height, std::int16_t src_x, std::int16_t src_y,
                               UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
                               UINT usage) try {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  Surface* surface = SurfaceOf(*dc);
  DibHeader h;
  if (!surface || !bits || usage > DIB_PAL_COLORS || !ReadDibHeader(info, h) || !DecodableDib(h))
    return 0;
  if (start >= static_cast<UINT>(h.height) || lines == 0 || width <= 0 || height <= 0) return 0;
  std::int32_t avail = std::min<std::int32_t>(lines, h.height - start);

  // The source rectangle counts rows from the DIB's origin, the first scan in memory: the
  // bottom-left corner of a bottom-up DIB, the top-left corner of a top-down one.
  std::int32_t c0 = std::max<std::int32_t>(src_x, 0);
  std::int32_t c1 = std::min<std::int32_t>(src_x + width, h.width);
  std::int32_t s0 = std::max<std::int32_t>({src_y, static_cast<std::int32_t>(start), 0});
  std::int32_t s1 =
      std::min<std::int32_t>({src_y + height, static_cast<std::int32_t>(start) + avail, h.height});
  if (c0 >= c1 || s0 >= s1) return 0;

  // Run-length images are decoded only over the scans that land within the clip's rows, so
  // that a large image painted onto a small or clipped surface costs what is shown. When no
  // row shows, one scan is still decoded, so that the call answers as when all were.
  Point32 o = SurfaceOffset(*dc);
  std::int32_t band_lo = s0, band_hi = s1;
  if (h.compression != BI_RGB) {
    const std::int32_t dst_top = o.y + y + (h.top_down ? s0 - src_y : src_y + height - s1);
    std::int32_t ya = 0, yb = 0;  // destination rows, from dst_top
    bool any = false;
    for (const RECT& rc : ClipRects(*dc)) {
      ya = any ? std::min<std::int32_t>(ya, rc.top) : rc.top;
      yb = any ? std::max<std::int32_t>(yb, rc.bottom) : rc.bottom;
      any = true;
    }
    ya = std::max(ya, dst_top) - dst_top;
    yb = std::min(yb, dst_top + (s1 - s0)) - dst_top;
    if (any && ya < yb) {
      band_lo = h.top_down ? s0 + ya : s1 - yb;
      band_hi = h.top_down ? s0 + yb : s1 - ya;
    } else {
      band_hi = band_lo + 1;
    }
  }
  DibSource src;
  if (!OpenDib(info, usage, bits, start, lines, src, band_lo, band_hi)) return 0;
  PixelConverter conv(*dc, *surface, src);

  std::vector<std::int32_t> scans(static_cast<std::size_t>(s1 - s0));
  DrawJob job;
  job.left = o.x + x + (c0 - src_x);
  job.width = c1 - c0;
  job.col0 = c0;
  job.height = s1 - s0;
  if (h.top_down) {
    job.top = o.y + y + (s0 - src_y);
    for (std::int32_t k = 0; k < job.height; ++k) scans[static_cast<std::size_t>(k)] = s0 + k;
  } else {
    job.top = o.y + y + (src_y + height - s1);
    for (std::int32_t k = 0; k < job.height; ++k) scans[static_cast<std::size_t>(k)] = s1 - 1 - k;
  }
  job.scans = scans.data();
  DrawDirect(*dc, *surface, src, conv, job);
  return static_cast<std::int16_t>(avail);
} catch (const std::exception&) {
  return 0;
}

std::int16_t StretchDIBits(HDC hdc, std::int16_t x, std::int16_t y, std::int16_t width,
                           std::int16_t height, std::int16_t src_x, std::int16_t src_y,
                           std::int16_t src_width, std::int16_t src_height, const void* bits,
                           const BITMAPINFO* info, UINT usage, DWORD rop) try {
  DeviceContext* dc = FindDC(hdc);
  if (!dc) return 0;
  Surface* surface = SurfaceOf(*dc);
  DibHeader h;
  if (!surface || !bits || usage > DIB_PAL_COLORS || !ReadDibHeader(info, h) || !DecodableDib(h))
    return 0;
  if (width == 0 || height == 0 || src_width == 0 || src_height == 0) return 0;

  std::int32_t dl, dw, dt, dh, sl, sw, ss, sh;
  Normalize(x, width, dl, dw);
  Normalize(y, height, dt, dh);
  Normalize(src_x, src_width, sl, sw);
  Normalize(src_y, src_height, ss, sh);  // scans, from the DIB's origin
  const bool flip_x = (width < 0) != (src_width < 0);
  const bool flip_y = (height < 0) != (src_height < 0);
  // The source's top picture row: rows of a bottom-up DIB run the other way from its scans.
  const std::int32_t row0 = h.top_down ? ss : h.height - ss - sh;

  const ScaleMap ax = MapScale(dw, sw, flip_x);
  const ScaleMap ay = MapScale(dh, sh, flip_y);
  // Destination pixels whose source lies outside the DIB stay as they are.
  const ScaleRun run_x = ValidRun(ax, sl, h.width);
  const ScaleRun run_y = ValidRun(ay, row0, h.height);
  const std::int32_t dA = run_x.begin, dB = run_x.end, eA = run_y.begin, eB = run_y.end;
  if (dA >= dB || eA >= eB) return 0;

  // Only the scans that show are decoded (run-length images).
  const std::size_t ea = static_cast<std::size_t>(eA), eb = static_cast<std::size_t>(eB - 1);
  const std::int32_t top_row = std::max(row0 + std::min(ay.lo[ea], ay.lo[eb]), 0);
  const std::int32_t bottom_row = std::min(row0 + std::max(ay.hi[ea], ay.hi[eb]), h.height - 1);
  std::int32_t band_lo = h.top_down ? top_row : h.height - 1 - bottom_row;
  std::int32_t band_hi = h.top_down ? bottom_row + 1 : h.height - top_row;
  DibSource src;
  if (!OpenDib(info, usage, bits, 0, static_cast<std::uint32_t>(h.height), src, band_lo, band_hi))
    return 0;
  PixelConverter conv(*dc, *surface, src);
  const Point32 o = SurfaceOffset(*dc);
  const std::int16_t result = static_cast<std::int16_t>(std::min(sh, 0x7FFF));

  // Stretch modes other than deleting combine the pixels that fall together when shrinking:
  // AND (black on white) keeps black, OR keeps white.
  const std::int16_t mode = dc->stretch_mode;
  const bool combine = mode != COLORONCOLOR && (sw > dw || sh > dh);

  if (rop == SRCCOPY && !combine) {
    std::vector<std::int32_t> scans(static_cast<std::size_t>(eB - eA));
    for (std::int32_t e = eA; e < eB; ++e)
      scans[static_cast<std::size_t>(e - eA)] =
          src.ScanOfRow(row0 + ay.first[static_cast<std::size_t>(e)]);
    std::vector<std::int32_t> cols;
    DrawJob job;
    job.left = o.x + dl + dA;
    job.top = o.y + dt + eA;
    job.width = dB - dA;
    job.height = eB - eA;
    job.scans = scans.data();
    if (dw == sw && !flip_x) {
      job.col0 = sl + dA;
    } else {
      cols.resize(static_cast<std::size_t>(dB - dA));
      for (std::int32_t d = dA; d < dB; ++d)
        cols[static_cast<std::size_t>(d - dA)] = sl + ax.first[static_cast<std::size_t>(d)];
      job.cols = cols.data();
    }
    DrawDirect(*dc, *surface, src, conv, job);
    return result;
  }

  // The general case: the destination's picture is made here over the part that the clip
  // lets through, and the block transfer applies the raster operation to it, unscaled.
  std::vector<RECT> clip = ClipRects(*dc);
  if (clip.empty()) return result;
  std::int32_t bx0 = clip[0].left, by0 = clip[0].top, bx1 = clip[0].right, by1 = clip[0].bottom;
  for (const RECT& rc : clip) {
    bx0 = std::min<std::int32_t>(bx0, rc.left);
    by0 = std::min<std::int32_t>(by0, rc.top);
    bx1 = std::max<std::int32_t>(bx1, rc.right);
    by1 = std::max<std::int32_t>(by1, rc.bottom);
  }
  const std::int32_t x0 = std::max(bx0, o.x + dl + dA), x1 = std::min(bx1, o.x + dl + dB);
  const std::int32_t y0 = std::max(by0, o.y + dt + eA), y1 = std::min(by1, o.y + dt + eB);
  if (x0 >= x1 || y0 >= y1) return result;

  Surface picture;
  picture.width = static_cast<std::int16_t>(x1 - x0);
  picture.height = static_cast<std::int16_t>(y1 - y0);
  picture.planes = surface->planes;
  picture.bits_per_pixel = surface->bits_per_pixel;
  picture.format = surface->format;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);

  const bool and_mode = mode == BLACKONWHITE;
  // Source columns [c_lo, c_hi] per picture column, cut to the DIB.
  const std::int32_t pw = picture.width;
  std::vector<std::int32_t> c_lo(static_cast<std::size_t>(pw)), c_hi(c_lo.size());
  std::int32_t need_lo = h.width, need_hi = -1;
  for (std::int32_t i = 0; i < pw; ++i) {
    std::size_t d = static_cast<std::size_t>(x0 - (o.x + dl) + i);
    std::size_t k = static_cast<std::size_t>(i);
    if (combine) {
      c_lo[k] = std::max(sl + ax.lo[d], 0);
      c_hi[k] = std::min(sl + ax.hi[d], h.width - 1);
    } else {
      c_lo[k] = c_hi[k] = sl + ax.first[d];
    }
    need_lo = std::min(need_lo, c_lo[k]);
    need_hi = std::max(need_hi, c_hi[k]);
  }
  std::vector<std::uint32_t> line(static_cast<std::size_t>(need_hi - need_lo + 1));
  const std::uint32_t* ln = line.data() - need_lo;
  for (std::int32_t j = 0; j < picture.height; ++j) {
    std::size_t e = static_cast<std::size_t>(y0 - (o.y + dt) + j);
    std::int32_t r_lo, r_hi;
    if (combine) {
      r_lo = std::max(row0 + ay.lo[e], 0);
      r_hi = std::min(row0 + ay.hi[e], h.height - 1);
    } else {
      r_lo = r_hi = row0 + ay.first[e];
    }
    std::uint32_t* out = picture.Row(j);
    bool first_row = true;
    for (std::int32_t r = r_lo; r <= r_hi; ++r) {
      const BYTE* row = src.ScanRow(src.ScanOfRow(r));
      if (!row) continue;
      conv.Span(row, need_lo, need_hi - need_lo + 1, line.data());
      for (std::int32_t i = 0; i < pw; ++i) {
        std::int32_t a = c_lo[static_cast<std::size_t>(i)];
        std::int32_t b = c_hi[static_cast<std::size_t>(i)];
        std::uint32_t v = ln[a];
        for (std::int32_t c = a + 1; c <= b; ++c) v = and_mode ? v & ln[c] : v | ln[c];
        out[i] = first_row ? v : and_mode ? out[i] & v : out[i] | v;
      }
      first_row = false;
    }
  }
  TransferSurface(*dc, x0 - o.x, y0 - o.y, picture.width, picture.height, &picture, 0, 0, 0,
                  picture.width, picture.height, rop);
  return result;
} catch (const std::exception&) {
  return 0;
}
