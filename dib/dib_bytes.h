// Little-endian field access on packed DIB bytes, independent of alignment.
#pragma once

#include <cstring>

#include <zeptal/platform/types.h>

namespace zeptal {

// Builds and splits 16-bit and 32-bit values one byte at a time, lowest byte first, so the result
// does not depend on the host's byte order.
inline WORD ReadWord(const void* p) {
  const auto* b = static_cast<const BYTE*>(p);
  return static_cast<WORD>(b[0] | (b[1] << 8));
}
inline DWORD ReadDword(const void* p) {
  const auto* b = static_cast<const BYTE*>(p);
  // Each byte is widened to DWORD before its shift, as a top byte of 0x80 or more would not fit a
  // signed int.
  return static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) |
         (static_cast<DWORD>(b[2]) << 16) | (static_cast<DWORD>(b[3]) << 24);
}
inline void WriteWord(void* p, WORD v) {
  auto* b = static_cast<BYTE*>(p);
  b[0] = static_cast<BYTE>(v);
  b[1] = static_cast<BYTE>(v >> 8);
}
inline void WriteDword(void* p, DWORD v) {
  auto* b = static_cast<BYTE*>(p);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<BYTE>(v >> (8 * i));
}

}  // namespace zeptal
