// DIBs to and from device bitmaps: CreateDIBitmap, SetDIBits and GetDIBits.
//
// A DIB lies on a bitmap from the DIB's origin, its first scan: the bitmap's bottom-left
// corner for a bottom-up DIB, its top-left corner for a top-down one.
#include <algorithm>
#include <cstring>

#include "dib_decode.h"
#include "dib_encoder.h"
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
    conv.MaskedSpan(src.ScanRow(scan), src.ScanMask(scan), n, buf.data(), dst);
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
