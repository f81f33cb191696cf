// Destination-to-source maps of stretched transfers.
#include "scale_map.h"

namespace zeptal::gdi {

// Pixel i covers source i * src / dst up to just before (i + 1) * src / dst. Shrinking 5 to 2
// gives [0, 1] and [2, 4]; mirrored, [3, 4] and [0, 2]. The products are 64-bit so that large
// extents do not overflow.
ScaleMap MapScale(std::int32_t dst_extent, std::int32_t src_extent, bool mirror) {
  ScaleMap m(dst_extent > 0 ? static_cast<std::size_t>(dst_extent) : 0);
  for (std::int32_t i = 0; i < dst_extent; ++i) {
    std::int32_t lo =
        static_cast<std::int32_t>(static_cast<std::int64_t>(i) * src_extent / dst_extent);
    std::int32_t hi =
        static_cast<std::int32_t>(static_cast<std::int64_t>(i + 1) * src_extent / dst_extent) - 1;
    // When enlarging, a pixel's share can round to nothing: 2 to 4 gives lo 0, hi -1 for i = 0.
    if (hi < lo) hi = lo;
    const std::size_t k = static_cast<std::size_t>(i);
    if (mirror) {
      m.first[k] = src_extent - 1 - lo;
      m.lo[k] = src_extent - 1 - hi;
      m.hi[k] = src_extent - 1 - lo;
    } else {
      m.first[k] = lo;
      m.lo[k] = lo;
      m.hi[k] = hi;
    }
  }
  return m;
}

ScaleRun ValidRun(const ScaleMap& map, std::int32_t origin, std::int32_t size) {
  auto inside = [&](std::int32_t i) {
    const std::int32_t v = origin + map.first[static_cast<std::size_t>(i)];
    return v >= 0 && v < size;
  };
  const std::int32_t n = map.size();
  ScaleRun r;
  while (r.begin < n && !inside(r.begin)) ++r.begin;
  r.end = r.begin;
  while (r.end < n && inside(r.end)) ++r.end;
  return r;
}

}  // namespace zeptal::gdi
