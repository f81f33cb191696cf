// Which of the surface formats a bitmap of given planes and bits a pixel is kept in.
#include "gdi_state.h"

namespace zeptal::gdi {

Format FormatFor(UINT planes, UINT bits_per_pixel) {
  unsigned bits = static_cast<unsigned>(planes) * bits_per_pixel;
  if (bits <= 1) return Format::kMono;
  if (bits <= 4) return Format::kVga4;
  if (bits <= 8) return Format::kIndex8;
  return Format::kRgb;
}

}  // namespace zeptal::gdi
