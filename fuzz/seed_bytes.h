// Little-endian byte building for the seed programs.
#pragma once

#include <cstdint>
#include <vector>

namespace zeptal::seeds {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Bytes of a DIB row: its bits filled up to a multiple of 32.
inline std::uint32_t RowSize(std::uint32_t width, unsigned bits) {
  return ((width * bits + 31) / 32) * 4;
}

}  // namespace zeptal::seeds
