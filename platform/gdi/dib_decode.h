// Reading DIBs for the GDI's DIB calls: headers, colour tables, rows (plain and run-length
// encoded) and the conversion of their pixels into the values of a surface.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "color_match.h"
#include "color_cache.h"
#include "gdi_state.h"
#include "zeroed_bytes.h"

namespace zeptal::gdi {

// What a DIB header says. The first 32-bit field decides the kind: 40 is an info header,
// anything else is read as a 12-byte core header.
struct DibHeader {
  bool core = false;
  std::int32_t width = 0;
  std::int32_t height = 0;  // rows, always positive here
  bool top_down = false;    // a negative height on entry
  WORD planes = 1;
  WORD bit_count = 0;
  DWORD compression = BI_RGB;
  DWORD size_image = 0;
  DWORD clr_used = 0;
  std::size_t row_bytes = 0;  // of an uncompressed row, filled to 32 bits
};

inline std::size_t DibRowBytes(std::int32_t width, WORD bit_count) {
  return ((static_cast<std::size_t>(width) * bit_count + 31) / 32) * 4;
}

// Reads the header's fields; false for a null pointer.
bool ReadDibHeader(const void* header, DibHeader& out);
// True when the GDI can decode pixels of this header: 1, 4, 8, 16, 24 or 32 bits uncompressed,
// 8-bit RLE8, 4-bit RLE4 (bottom-up only), a width and height that fit a bitmap.
bool DecodableDib(const DibHeader& h);
// Byte offset of the colour table from the header's start.
inline std::size_t ColorTableOffset(const DibHeader& h) {
  return h.core ? 12 : 40;
}
// Entries the colour table holds, as the measuring rule counts them.
std::size_t ColorTableEntries(const DibHeader& h);

// A run-length encoded image decoded into one index byte a pixel and a flag byte telling which
// pixels the data set; rows [first_scan, first_scan + rows) in scan order (0 = bottom).
struct RleImage {
  std::int32_t width = 0;
  std::int32_t first_scan = 0;
  std::int32_t rows = 0;
  // One block: the pixels' indices, then per pixel whether a run set it (non-zero).
  ZeroedBytes bytes;
  BYTE* index() { return bytes.data(); }
  const BYTE* index() const { return bytes.data(); }
  BYTE* set() { return bytes.data() + bytes.size() / 2; }
  const BYTE* set() const { return bytes.data() + bytes.size() / 2; }
};
// Decodes at most `size` bytes of `data`. Stops at the end of the bitmap, at the end of the
// data, or when the rows run past the band kept; pixels outside the image are dropped.
void DecodeRle8(const BYTE* data, std::size_t size, std::int32_t height, RleImage& image);
void DecodeRle4(const BYTE* data, std::size_t size, std::int32_t height, RleImage& image);

// How the pixels of one DIB row are laid out.
enum class RowKind : BYTE { k1, k4, k8, k16, k24, k32 };

// A DIB opened for reading: its header, colour table and the rows the caller handed over.
struct DibSource {
  DibHeader header;
  RowKind kind = RowKind::k8;
  UINT usage = DIB_RGB_COLORS;
  // The colour table as colours to resolve through a context: plain RGB, or PALETTEINDEX
  // values for DIB_PAL_COLORS. Entries past the table are black (index 0 of the palette).
  std::array<COLORREF, 256> colors{};
  std::size_t table_entries = 0;
  // Uncompressed rows: scans [first_scan, first_scan + scans) lie at `bits`, in memory order.
  const BYTE* bits = nullptr;
  std::int32_t first_scan = 0;
  std::int32_t scans = 0;
  bool rle = false;
  RleImage rle_image;

  // The bytes of a scan (0 is the first row in memory order of the whole DIB), or null when
  // the caller did not hand it over.
  const BYTE* ScanRow(std::int32_t scan) const {
    if (scan < first_scan || scan >= first_scan + scans) return nullptr;
    if (rle)
      return rle_image.index() +
             static_cast<std::size_t>(scan - rle_image.first_scan) * rle_image.width;
    return bits + static_cast<std::size_t>(scan - first_scan) * header.row_bytes;
  }
  // For run-length images: which pixels of the scan the data set; null otherwise.
  const BYTE* ScanMask(std::int32_t scan) const {
    if (!rle) return nullptr;
    return rle_image.set() +
           static_cast<std::size_t>(scan - rle_image.first_scan) * rle_image.width;
  }
  // Scan of a picture row counted from the top.
  std::int32_t ScanOfRow(std::int32_t row) const {
    return header.top_down ? row : header.height - 1 - row;
  }
};

// Opens a DIB whose rows [start, start + lines) are at `bits` (run-length images: the whole
// encoded image, `header.size_image` bytes, of which the scans [start, start + lines) are
// kept, restricted further to [band_lo, band_hi) when given). False when the header cannot be
// decoded, the usage is unknown or no row is left.
bool OpenDib(const BITMAPINFO* info, UINT usage, const void* bits, std::uint32_t start,
             std::uint32_t lines, DibSource& out, std::int32_t band_lo = 0,
             std::int32_t band_hi = 0x7FFFFFFF);

// Turns DIB pixels into pixel values of one surface as drawn through one context: the colour
// table resolved once into a 256-entry table, direct colours cached.
class PixelConverter {
 public:
  PixelConverter(DeviceContext& dc, const Surface& target, const DibSource& source);
  // Converts `count` pixels of a row, starting at column x, into `out`.
  void Span(const BYTE* row, std::int32_t x, std::int32_t count, std::uint32_t* out) {
    (this->*span_)(row, x, count, out);
  }
  // The same for a run-length row from column 0: only the pixels that its runs set
  // (`set[i]` non-zero) are written, the others keep what `out` held. `scratch` holds
  // `count` values.
  void MaskedSpan(const BYTE* row, const BYTE* set, std::int32_t count, std::uint32_t* scratch,
                  std::uint32_t* out);
  // A direct colour (0x00RRGGBB) as a pixel of the target.
  std::uint32_t FromRgb(std::uint32_t rgb) {
    if (rgb_target_) return rgb;
    std::uint32_t pixel;
    if (cache_.Find(rgb, pixel)) return pixel;
    pixel = Resolve(rgb);
    cache_.Put(rgb, pixel);
    return pixel;
  }
  const std::array<std::uint32_t, 256>& table() const { return table_; }

  // The row conversions, one per layout of DIB pixels and kind of target.
  using SpanFunction = void (PixelConverter::*)(const BYTE*, std::int32_t, std::int32_t,
                                                std::uint32_t*);
  void Span8(const BYTE* row, std::int32_t x, std::int32_t count, std::uint32_t* out);
  void Span4(const BYTE* row, std::int32_t x, std::int32_t count, std::uint32_t* out);
  void Span1(const BYTE* row, std::int32_t x, std::int32_t count, std::uint32_t* out);
  void Span16(const BYTE* row, std::int32_t x, std::int32_t count, std::uint32_t* out);
  void Span24Rgb(const BYTE* row, std::int32_t x, std::int32_t count, std::uint32_t* out);
  void Span24(const BYTE* row, std::int32_t x, std::int32_t count, std::uint32_t* out);
  void Span32Rgb(const BYTE* row, std::int32_t x, std::int32_t count, std::uint32_t* out);
  void Span32(const BYTE* row, std::int32_t x, std::int32_t count, std::uint32_t* out);

 private:
  static SpanFunction ChooseSpan(RowKind kind, bool rgb_target);

  std::uint32_t Resolve(std::uint32_t rgb);

  DeviceContext& dc_;
  const Surface& target_;
  RowKind kind_;
  bool rgb_target_;
  SpanFunction span_;
  std::shared_ptr<PaletteMatch> match_;  // 8-bit targets, made on first use
  std::array<std::uint32_t, 256> table_{};
  ColorCache cache_;  // direct colours on 8-bit targets
};

// 0x00RRGGBB from a COLORREF (0x00BBGGRR) and back.
inline std::uint32_t RgbOf(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ColorOf(std::uint32_t rgb) {
  return RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}

}  // namespace zeptal::gdi
