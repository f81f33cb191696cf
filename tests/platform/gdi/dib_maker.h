// DIBs for the GDI's DIB tests: header and colour table in one block, rows in another of
// exactly their size, so that reading past them shows under the address sanitizer.
#pragma once

#include <cstdint>
#include <vector>

#include <zeptal/platform/gdi.h>

namespace zeptal::testing {

// The 16 VGA colours: static colours of the palette device, so exact on both displays.
inline const std::vector<COLORREF> kVga = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

struct TestDib {
  std::vector<BYTE> head;  // header and colour table
  std::vector<BYTE> bits;  // the rows (or the encoded data), nothing more
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(head.data()); }
  BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(head.data()); }
  BITMAPINFOHEADER* header() { return &info()->bmiHeader; }
  // Rows from the `first` one in memory on.
  const BYTE* rows(std::size_t first = 0) const { return bits.data() + first * row_bytes; }
  std::size_t row_bytes = 0;
};

inline std::size_t RowBytes(int width, int bits) {
  return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

inline void PutPixel(BYTE* row, int x, int bits, std::uint32_t v) {
  switch (bits) {
    case 1:
      row[x / 8] = static_cast<BYTE>(row[x / 8] | ((v & 1) << (7 - x % 8)));
      break;
    case 4:
      row[x / 2] = static_cast<BYTE>(row[x / 2] | ((v & 15) << (x % 2 ? 0 : 4)));
      break;
    case 8:
      row[x] = static_cast<BYTE>(v);
      break;
    case 16:
      row[x * 2] = static_cast<BYTE>(v);
      row[x * 2 + 1] = static_cast<BYTE>(v >> 8);
      break;
    default: {  // 24 and 32: v is a COLORREF
      BYTE* p = row + x * (bits / 8);
      p[0] = GetBValue(v);
      p[1] = GetGValue(v);
      p[2] = GetRValue(v);
      break;
    }
  }
}

// An uncompressed DIB. `picture` holds width x height values top row first: colour-table
// indices up to 8 bits, 5-5-5 values at 16, COLORREFs at 24 and 32. The rows are stored
// bottom-up, or top-down (negative height) when asked. A core header takes 3-byte entries.
inline TestDib MakeDib(int width, int height, int bits, const std::vector<COLORREF>& table,
                       const std::vector<std::uint32_t>& picture, bool top_down = false,
                       bool core = false) {
  TestDib d;
  std::size_t header = core ? 12 : 40;
  std::size_t entry = core ? 3 : 4;
  d.head.assign(header + table.size() * entry, 0);
  BYTE* h = d.head.data();
  auto put16 = [&](std::size_t at, std::uint32_t v) {
    h[at] = static_cast<BYTE>(v);
    h[at + 1] = static_cast<BYTE>(v >> 8);
  };
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    put16(at, v);
    put16(at + 2, v >> 16);
  };
  std::int32_t signed_height = top_down ? -height : height;
  if (core) {
    put32(0, 12);
    put16(4, static_cast<std::uint32_t>(width));
    put16(6, static_cast<std::uint32_t>(signed_height));
    put16(8, 1);
    put16(10, static_cast<std::uint32_t>(bits));
  } else {
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(width));
    put32(8, static_cast<std::uint32_t>(signed_height));
    put16(12, 1);
    put16(14, static_cast<std::uint32_t>(bits));
    bool full = bits <= 8 && table.size() == (std::size_t{1} << bits);
    put32(32, static_cast<std::uint32_t>(full ? 0 : table.size()));
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    BYTE* e = h + header + i * entry;
    e[0] = GetBValue(table[i]);
    e[1] = GetGValue(table[i]);
    e[2] = GetRValue(table[i]);
  }
  d.row_bytes = RowBytes(width, bits);
  d.bits.assign(d.row_bytes * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    int stored = top_down ? y : height - 1 - y;
    BYTE* row = d.bits.data() + static_cast<std::size_t>(stored) * d.row_bytes;
    for (int x = 0; x < width; ++x)
      PutPixel(row, x, bits, picture[static_cast<std::size_t>(y) * width + x]);
  }
  return d;
}

// A run-length encoded DIB (BI_RLE8 or BI_RLE4) with the given encoded bytes; biSizeImage
// is their count unless given.
inline TestDib MakeRleDib(int width, int height, int bits, const std::vector<COLORREF>& table,
                          const std::vector<BYTE>& data, DWORD size_image = 0xFFFFFFFF) {
  TestDib d = MakeDib(width, 1, bits, table, std::vector<std::uint32_t>(width, 0));
  BITMAPINFOHEADER* h = d.header();
  h->biHeight = height;
  h->biCompression = bits == 8 ? BI_RLE8 : BI_RLE4;
  h->biSizeImage = size_image == 0xFFFFFFFF ? static_cast<DWORD>(data.size()) : size_image;
  d.bits = data;
  d.row_bytes = 0;
  return d;
}

}  // namespace zeptal::testing
