// Packed DIBs for tests, built byte by byte.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <zeptal/zeptal.h>

namespace zeptal::testing {

inline void PutWord(std::vector<BYTE>& b, std::size_t at, WORD v) {
  b[at] = static_cast<BYTE>(v);
  b[at + 1] = static_cast<BYTE>(v >> 8);
}
inline void PutDword(std::vector<BYTE>& b, std::size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

// An info-header DIB: header, `colours` table entries (0 = by bit count), rows by the rule.
inline std::vector<BYTE> InfoDib(LONG width, LONG height, WORD bits, DWORD clr_used = 0,
                                 DWORD size_image = 0) {
  WORD colours = clr_used ? static_cast<WORD>(clr_used)
                          : static_cast<WORD>(bits == 1   ? 2
                                              : bits == 4 ? 16
                                              : bits == 8 ? 256
                                                          : 0);
  // Negative sizes (mirrored or top-down headers) still get rows for their magnitude.
  DWORD row = ((static_cast<DWORD>(width < 0 ? -width : width) * bits + 31) / 32) * 4;
  std::vector<BYTE> b(40 + colours * 4 + row * static_cast<DWORD>(height < 0 ? -height : height));
  PutDword(b, 0, 40);
  PutDword(b, 4, static_cast<DWORD>(width));
  PutDword(b, 8, static_cast<DWORD>(height));
  PutWord(b, 12, 1);
  PutWord(b, 14, bits);
  PutDword(b, 20, size_image);
  PutDword(b, 32, clr_used);
  for (WORD i = 0; i < colours; ++i) {
    b[40 + i * 4] = static_cast<BYTE>(i);          // blue
    b[40 + i * 4 + 1] = static_cast<BYTE>(i * 3);  // green
    b[40 + i * 4 + 2] = static_cast<BYTE>(255 - i);
  }
  for (std::size_t i = 40 + colours * 4; i < b.size(); ++i) b[i] = static_cast<BYTE>(i * 7);
  return b;
}

// A core-header DIB (or any header size that is not 40).
inline std::vector<BYTE> CoreDib(WORD width, WORD height, WORD bits, DWORD header_size = 12) {
  WORD colours = static_cast<WORD>(bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0);
  DWORD row = ((static_cast<DWORD>(width) * bits + 31) / 32) * 4;
  std::vector<BYTE> b(header_size + colours * 3 + row * height);
  PutDword(b, 0, header_size);
  PutWord(b, 4, width);
  PutWord(b, 6, height);
  PutWord(b, 8, 1);
  PutWord(b, 10, bits);
  return b;
}

// A block holding the bytes, plus `extra` zero bytes.
inline HDIB DibBlock(const std::vector<BYTE>& bytes, DWORD extra = 0) {
  HDIB h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(bytes.size()) + extra);
  if (!h) return 0;
  std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

inline std::vector<BYTE> BlockBytes(HDIB h) {
  std::vector<BYTE> out(GlobalSize(h));
  if (void* p = GlobalLock(h)) {
    std::memcpy(out.data(), p, out.size());
    GlobalUnlock(h);
  }
  return out;
}

inline std::string AsFile(const std::vector<BYTE>& dib) {
  std::string s(14, '\0');
  s[0] = 'B';
  s[1] = 'M';
  return s + std::string(dib.begin(), dib.end());
}

}  // namespace zeptal::testing
