// The 256 ternary raster operations as row functions, each made at compile time from its
// index, so that every operation runs as a few bitwise instructions a pixel.
#pragma once

#include <cstdint>

#include "gdi_state.h"

namespace zeptal::gdi {

// d[i] = f(p[i], s[i], d[i]) over n pixels, the result cut to `mask` (the format's bits).
// Operations that do not read the source or the pattern may be given null for it.
using RopRow = void (*)(std::uint32_t* d, const std::uint32_t* s, const std::uint32_t* p, int n,
                        std::uint32_t mask);

// The row function of a ternary operation index (bit P * 4 + S * 2 + D of the index is the
// result for those bits).
RopRow RopRowFor(BYTE index);

}  // namespace zeptal::gdi
