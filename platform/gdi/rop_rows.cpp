// Ternary raster operations specialised per index. An operation splits on the pattern into
// two functions of source and destination (its high and low four bits); each of the 16 such
// functions has a short bitwise form, and the two are joined by selecting on the pattern's
// bits. With the index a template argument, the compiler reduces each operation to its own
// loop of a few instructions, which it vectorises.
#include "rop_rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace zeptal::gdi {

namespace {

// A function of source and destination: bit S * 2 + D of T is its result.
template <unsigned T>
inline std::uint32_t Rop2(std::uint32_t s, std::uint32_t d) {
  if constexpr (T == 0x0) return 0;
  if constexpr (T == 0x1) return ~(s | d);
  if constexpr (T == 0x2) return ~s & d;
  if constexpr (T == 0x3) return ~s;
  if constexpr (T == 0x4) return s & ~d;
  if constexpr (T == 0x5) return ~d;
  if constexpr (T == 0x6) return s ^ d;
  if constexpr (T == 0x7) return ~(s & d);
  if constexpr (T == 0x8) return s & d;
  if constexpr (T == 0x9) return ~(s ^ d);
  if constexpr (T == 0xA) return d;
  if constexpr (T == 0xB) return ~s | d;
  if constexpr (T == 0xC) return s;
  if constexpr (T == 0xD) return s | ~d;
  if constexpr (T == 0xE) return s | d;
  if constexpr (T == 0xF) return ~std::uint32_t{0};
}

template <unsigned R>
inline std::uint32_t Rop3(std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  constexpr unsigned kWithout = R & 0xF;  // where the pattern bit is 0
  constexpr unsigned kWith = R >> 4;      // where it is 1
  if constexpr (kWithout == kWith) {
    return Rop2<kWith>(s, d);
  } else if constexpr (kWithout == 0) {
    return p & Rop2<kWith>(s, d);
  } else if constexpr (kWith == 0) {
    return ~p & Rop2<kWithout>(s, d);
  } else {
    const std::uint32_t a = Rop2<kWithout>(s, d);
    return a ^ ((a ^ Rop2<kWith>(s, d)) & p);
  }
}

template <unsigned R>
void Row(std::uint32_t* d, const std::uint32_t* s, const std::uint32_t* p, int n,
         std::uint32_t mask) {
  constexpr bool kSource = ((R >> 2) ^ R) & 0x33;
  constexpr bool kPattern = ((R >> 4) ^ R) & 0x0F;
  constexpr bool kDest = ((R >> 1) ^ R) & 0x55;
  if constexpr (R == 0xAA) {
    return;  // the destination as it is
  } else if constexpr (R == 0xCC) {
    std::memmove(d, s, static_cast<std::size_t>(n) * sizeof *d);
  } else if constexpr (R == 0xF0) {
    std::memmove(d, p, static_cast<std::size_t>(n) * sizeof *d);
  } else if constexpr (R == 0x00) {
    std::fill_n(d, n, 0u);
  } else if constexpr (R == 0xFF) {
    std::fill_n(d, n, mask);
  } else {
    for (int i = 0; i < n; ++i) {
      const std::uint32_t pv = kPattern ? p[i] : 0;
      const std::uint32_t sv = kSource ? s[i] : 0;
      const std::uint32_t dv = kDest ? d[i] : 0;
      d[i] = Rop3<R>(pv, sv, dv) & mask;
    }
  }
}

template <std::size_t... I>
constexpr std::array<RopRow, sizeof...(I)> MakeRows(std::index_sequence<I...>) {
  return {&Row<static_cast<unsigned>(I)>...};
}

constexpr std::array<RopRow, 256> kRows = MakeRows(std::make_index_sequence<256>{});

}  // namespace

RopRow RopRowFor(BYTE index) {
  return kRows[index];
}

}  // namespace zeptal::gdi
