// DIBs to and from device bitmaps: CreateDIBitmap, SetDIBits and GetDIBits.
//
// A DIB lies on a bitmap from the DIB's origin, its first scan: the bitmap's bottom-left
// corner for a bottom-up DIB, its top-left corner for a top-down one.
#include <algorithm>
#include <cstring>
#include <limits>

#include "dib_decode.h"
#include "palette_map.h"

namespace zeptal::gdi {

namespace {

void PutWord(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}
void PutDword(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

// The bitmap row that a DIB scan lies on, or -1 when it lies outside the bitmap.
std::int32_t BitmapRow(const Surface& s, const DibHeader& h, std::int32_t scan) {
  std::int32_t row = h.top_down ? scan : s.height - 1 - scan;
  return row >= 0 && row < s.height ? row : -1;
}

// The bit count a DIB of the bitmap's own depth has.
WORD OwnBitCount(const Surface& s) {
  WORD bits = static_cast<WORD>(s.planes * s.bits_per_pixel);
  if (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32) return bits;
  switch (s.format) {
    case Format::kMono:
      return 1;
    case Format::kVga4:
      return 4;
    case Format::kIndex8:
      return 8;
    case Format::kRgb:
      return 24;
  }
  return 24;
}

bool WritableBitCount(WORD bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// An 8-bit table for pictures that do not come from the system palette: the static colours
// in their places, a 6 x 6 x 6 colour cube and a grey ramp between them.
std::vector<COLORREF> EightBitTable() {
  std::vector<COLORREF> t(256);
  for (std::size_t i = 0; i < kStaticColors.size(); ++i)
    t[StaticIndex(i)] = EntryColor(kStaticColors[i]);
  std::size_t k = 10;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        t[k++] =
            RGB(static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51));
  for (int i = 0; i < 20; ++i)
    t[k++] = RGB(static_cast<BYTE>(i * 12 + 8), static_cast<BYTE>(i * 12 + 8),
                 static_cast<BYTE>(i * 12 + 8));
  return t;
}

// How the pixels of a bitmap become DIB values: colour-table indices for up to 8 bits (the
// table reported with them), 0x00RRGGBB colours above.
class DibEncoder {
 public:
  DibEncoder(DeviceContext& dc, const Surface& s, WORD bits, UINT usage) : s_(s), bits_(bits) {
    const GdiState& state = State();
    if (bits <= 8) {
      const std::size_t n = std::size_t{1} << bits;
      if (usage == DIB_PAL_COLORS) {
        // Indices into the context's palette; its entries are the colours matched.
        const PaletteObject& pal = PaletteOf(dc);
        std::size_t m = std::min(n, std::max<std::size_t>(pal.entries.size(), 1));
        colors_.resize(m);
        for (std::size_t i = 0; i < m; ++i) colors_[i] = EffectiveEntryColor(pal, i);
        indices_ = true;
      } else if (bits == 1) {
        colors_ = {RGB(0, 0, 0), RGB(255, 255, 255)};
        identity_ = s.format == Format::kMono;
      } else if (bits == 4) {
        colors_.assign(kVgaColors.begin(), kVgaColors.end());
        identity_ = s.format == Format::kVga4;
      } else {
        if (s.format == Format::kIndex8 || state.display == DisplayKind::kPalette8) {
          colors_.resize(256);
          for (std::size_t i = 0; i < 256; ++i)
            colors_[i] = EntryColor(state.system_palette.entries[i]);
        } else {
          colors_ = EightBitTable();
        }
        identity_ = s.format == Format::kIndex8;
        statics_first_ = true;
      }
    }
    if (s.format != Format::kRgb) {
      for (std::uint32_t p = 0; p < 256; ++p) {
        COLORREF c = PixelToColor(s, p);
        lut_[p] = bits > 8 ? RgbOf(c) : identity_ ? p : Nearest(c);
      }
    } else if (bits <= 8) {
      cache_key_.assign(kCacheSize, 0);
      cache_value_.assign(kCacheSize, 0);
    }
  }

  void WriteTable(BYTE* table, bool core) const {
    for (std::size_t i = 0; i < colors_.size(); ++i) {
      if (indices_) {
        PutWord(table + i * 2, static_cast<WORD>(i));
        continue;
      }
      BYTE* e = table + i * (core ? 3 : 4);
      e[0] = GetBValue(colors_[i]);
      e[1] = GetGValue(colors_[i]);
      e[2] = GetRValue(colors_[i]);
      if (!core) e[3] = 0;
    }
  }
  std::size_t TableEntries() const { return colors_.size(); }

  // One bitmap row into `count` DIB pixels of `out` (already zeroed).
  void Row(const std::uint32_t* in, std::int32_t count, BYTE* out) {
    switch (bits_) {
      case 1:
        for (std::int32_t c = 0; c < count; ++c)
          out[c >> 3] |= static_cast<BYTE>((Value(in[c]) & 1) << (7 - (c & 7)));
        break;
      case 4:
        for (std::int32_t c = 0; c < count; ++c)
          out[c >> 1] |= static_cast<BYTE>((Value(in[c]) & 15) << ((c & 1) ? 0 : 4));
        break;
      case 8:
        for (std::int32_t c = 0; c < count; ++c) out[c] = static_cast<BYTE>(Value(in[c]));
        break;
      case 16:
        for (std::int32_t c = 0; c < count; ++c) {
          std::uint32_t v = Value(in[c]);
          PutWord(out + c * 2, static_cast<WORD>((((v >> 19) & 31) << 10) |
                                                 (((v >> 11) & 31) << 5) | ((v >> 3) & 31)));
        }
        break;
      default: {
        const std::size_t step = bits_ == 24 ? 3 : 4;
        BYTE* p = out;
        if (s_.format == Format::kRgb) {
          for (std::int32_t c = 0; c < count; ++c, p += step) {
            std::uint32_t v = in[c];
            p[0] = static_cast<BYTE>(v);
            p[1] = static_cast<BYTE>(v >> 8);
            p[2] = static_cast<BYTE>(v >> 16);
          }
        } else {
          for (std::int32_t c = 0; c < count; ++c, p += step) {
            std::uint32_t v = lut_[in[c] & 255];
            p[0] = static_cast<BYTE>(v);
            p[1] = static_cast<BYTE>(v >> 8);
            p[2] = static_cast<BYTE>(v >> 16);
          }
        }
        break;
      }
    }
  }

 private:
  static constexpr std::size_t kCacheSize = 4096;

  std::uint32_t Value(std::uint32_t pixel) {
    if (s_.format != Format::kRgb) return lut_[pixel & 255];
    if (bits_ > 8) return pixel & 0xFFFFFF;
    std::uint32_t rgb = pixel & 0xFFFFFF;
    std::size_t slot = ((rgb * 0x9E3779B1u) >> 20) & (kCacheSize - 1);
    if (cache_key_[slot] == (rgb | 0x01000000u)) return cache_value_[slot];
    std::uint32_t v = Nearest(ColorOf(rgb));
    cache_key_[slot] = rgb | 0x01000000u;
    cache_value_[slot] = v;
    return v;
  }

  // The reported entry nearest to a colour; the static colours win ties in 8-bit tables, so
  // that black and white keep their own entries.
  std::uint32_t Nearest(COLORREF c) const {
    std::uint32_t best = 0;
    std::uint32_t best_d = std::numeric_limits<std::uint32_t>::max();
    auto consider = [&](std::size_t i) {
      std::uint32_t d = ColorDistance(c, colors_[i]);
      if (d < best_d) {
        best_d = d;
        best = static_cast<std::uint32_t>(i);
      }
    };
    if (statics_first_) {
      for (std::size_t i = 0; i < kStaticColors.size() && best_d; ++i) consider(StaticIndex(i));
      for (std::size_t i = 10; i < 246 && best_d; ++i) consider(i);
    } else {
      for (std::size_t i = 0; i < colors_.size() && best_d; ++i) consider(i);
    }
    return best;
  }

  const Surface& s_;
  WORD bits_;
  std::vector<COLORREF> colors_;
  bool indices_ = false;
  bool identity_ = false;
  bool statics_first_ = false;
  std::array<std::uint32_t, 256> lut_{};
  std::vector<std::uint32_t> cache_key_;
  std::vector<std::uint32_t> cache_value_;
};

}  // namespace

}  // namespace zeptal::gdi

using namespace zeptal::gdi;

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) try {
  DibHeader h;
  if (!FindDC(hdc) || !ReadDibHeader(header, h)) return 0;
  if (h.width <= 0 || h.width > 0x7FFF || h.height <= 0 || h.height > 0x7FFF) return 0;
  const bool fill = (init & CBM_INIT) && bits;
  if (fill) {
    // The pixels must be readable before a bitmap is made for them.
    DibHeader pixels;
    if (!info || usage > DIB_PAL_COLORS || !ReadDibHeader(info, pixels) || !DecodableDib(pixels))
      return 0;
  }
  HBITMAP bitmap = CreateCompatibleBitmap(hdc, static_cast<std::int16_t>(h.width),
                                          static_cast<std::int16_t>(h.height));
  if (!bitmap) return 0;
  if (fill) {
    DibHeader pixels;
    ReadDibHeader(info, pixels);
    if (SetDIBits(hdc, bitmap, 0, static_cast<UINT>(pixels.height), bits, info, usage) == 0) {
      DeleteObject(bitmap);
      return 0;
    }
  }
  return bitmap;
} catch (const std::exception&) {
  return 0;
}

std::int16_t SetDIBits(HDC hdc, HBITMAP hbitmap, UINT start, UINT lines, const void* bits,
                       const BITMAPINFO* info, UINT usage) try {
  DeviceContext* dc = FindDC(hdc);
  BitmapObject* bitmap = Find<BitmapObject>(hbitmap, OBJ_BITMAP);
  if (!dc || !bitmap) return 0;
  DibSource src;
  if (!OpenDib(info, usage, bits, start, lines, src)) return 0;
  Surface& s = bitmap->surface;
  const DibHeader& h = src.header;
  PixelConverter conv(*dc, s, src);
  const std::int32_t n = std::min<std::int32_t>(h.width, s.width);
  std::vector<std::uint32_t> buf(src.rle ? static_cast<std::size_t>(n) : 0);
  for (std::int32_t scan = src.first_scan; scan < src.first_scan + src.scans; ++scan) {
    std::int32_t row = BitmapRow(s, h, scan);
    if (row < 0 || n <= 0) continue;
    std::uint32_t* dst = s.Row(row);
    if (!src.rle) {
      conv.Span(src.ScanRow(scan), 0, n, dst);
      continue;
    }
    // Pixels that the runs skip keep what the bitmap held.
    conv.Span(src.ScanRow(scan), 0, n, buf.data());
    const BYTE* set = src.ScanMask(scan);
    for (std::int32_t i = 0; i < n; ++i)
      if (set[i]) dst[i] = buf[static_cast<std::size_t>(i)];
  }
  NoteChange(s, 0, 0, s.width, s.height);
  return static_cast<std::int16_t>(src.scans);
} catch (const std::exception&) {
  return 0;
}

std::int16_t GetDIBits(HDC hdc, HBITMAP hbitmap, UINT start, UINT lines, void* bits,
                       BITMAPINFO* info, UINT usage) try {
  DeviceContext* dc = FindDC(hdc);
  BitmapObject* bitmap = Find<BitmapObject>(hbitmap, OBJ_BITMAP);
  DibHeader h;
  if (!dc || !bitmap || usage > DIB_PAL_COLORS || !ReadDibHeader(info, h)) return 0;
  const Surface& s = bitmap->surface;
  BYTE* head = reinterpret_cast<BYTE*>(info);
  BYTE* table = head + ColorTableOffset(h);

  if (!bits) {
    // Completes the header for the bitmap: its size, the bit count asked for (the bitmap's
    // own when none is), no compression, the image size; the colour table with it unless
    // the bit count was left to the bitmap.
    const bool own = h.bit_count == 0;
    const WORD count = own ? OwnBitCount(s) : h.bit_count;
    if (!WritableBitCount(count) || (!own && !h.core && h.compression != BI_RGB)) return 0;
    const std::int32_t height = h.top_down ? -s.height : s.height;
    if (h.core) {
      PutWord(head + 4, static_cast<WORD>(s.width));
      PutWord(head + 6, static_cast<WORD>(height));
      PutWord(head + 8, 1);
      PutWord(head + 10, count);
    } else {
      PutDword(head + 4, static_cast<DWORD>(s.width));
      PutDword(head + 8, static_cast<DWORD>(height));
      PutWord(head + 12, 1);
      PutWord(head + 14, count);
      PutDword(head + 16, BI_RGB);
      PutDword(head + 20, static_cast<DWORD>(DibRowBytes(s.width, count) * s.height));
      PutDword(head + 32, 0);
      PutDword(head + 36, 0);
    }
    if (!own && count <= 8) DibEncoder(*dc, s, count, usage).WriteTable(table, h.core);
    return s.height;
  }

  if (!WritableBitCount(h.bit_count) || (!h.core && h.compression != BI_RGB)) return 0;
  if (h.width <= 0 || h.width > 0x7FFF || h.height <= 0 || h.height > 0x7FFF) return 0;
  if (start >= static_cast<UINT>(h.height) || lines == 0) return 0;
  const std::int32_t count = std::min<std::int32_t>(lines, h.height - start);
  DibEncoder encoder(*dc, s, h.bit_count, usage);
  if (h.bit_count <= 8) encoder.WriteTable(table, h.core);
  BYTE* out = static_cast<BYTE*>(bits);
  const std::int32_t n = std::min<std::int32_t>(h.width, s.width);
  for (std::int32_t k = 0; k < count; ++k) {
    BYTE* row = out + static_cast<std::size_t>(k) * h.row_bytes;
    std::memset(row, 0, h.row_bytes);
    std::int32_t r = BitmapRow(s, h, static_cast<std::int32_t>(start) + k);
    if (r >= 0 && n > 0) encoder.Row(s.Row(r), n, row);
  }
  return static_cast<std::int16_t>(count);
} catch (const std::exception&) {
  return 0;
}
