// How the pixels of a bitmap become DIB values (GetDIBits): colour-table indices for up to 8
// bits, with the table reported beside them, and 0x00RRGGBB colours above.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "color_cache.h"
#include "gdi_state.h"

namespace zeptal::gdi {

class DibEncoder {
 public:
  DibEncoder(DeviceContext& dc, const Surface& s, WORD bits, UINT usage);

  // The colour table of the DIB: RGBQUADs (RGBTRIPLEs for a core header), or WORD indices
  // for DIB_PAL_COLORS.
  void WriteTable(BYTE* table, bool core) const;
  std::size_t TableEntries() const { return colors_.size(); }

  // One bitmap row into `count` DIB pixels of `out` (already zeroed).
  void Row(const std::uint32_t* in, std::int32_t count, BYTE* out);

 private:
  std::uint32_t Value(std::uint32_t pixel);
  // The reported entry nearest to a colour; the static colours win ties in 8-bit tables, so
  // that black and white keep their own entries.
  std::uint32_t Nearest(COLORREF c) const;

  const Surface& s_;
  WORD bits_;
  std::vector<COLORREF> colors_;
  bool indices_ = false;
  bool identity_ = false;
  bool statics_first_ = false;
  std::array<std::uint32_t, 256> lut_{};
  ColorCache cache_;                      // true-colour surfaces to 8 bits or fewer
  std::uint32_t last_rgb_ = 0x01000000u;  // no colour yet
  std::uint32_t last_value_ = 0;
};

}  // namespace zeptal::gdi
