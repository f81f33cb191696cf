// How a stretched transfer maps destination pixels to source pixels, along one axis; shared
// by block transfers and DIB drawing so that both scale alike.
#pragma once

#include <cstdint>
#include <vector>

namespace zeptal::gdi {

// Per destination pixel i (0 .. destination extent - 1), the source pixels it stands for,
// relative to the source span: [lo, hi] all of them (more than one only when shrinking), and
// `first` the one that deleting rows and columns keeps, the first of them in the direction of
// travel. Mirrored maps run from the source's far end.
struct ScaleMap {
  std::vector<std::int32_t> first, lo, hi;

  std::int32_t size() const { return static_cast<std::int32_t>(first.size()); }
};

ScaleMap MapScale(std::int32_t dst_extent, std::int32_t src_extent, bool mirror);

// The destination pixels [begin, end) whose first source pixel, offset by `origin`, lies in
// [0, size); maps are monotonic, so these are one run.
struct ScaleRun {
  std::int32_t begin = 0, end = 0;
};
ScaleRun ValidRun(const ScaleMap& map, std::int32_t origin, std::int32_t size);

}  // namespace zeptal::gdi
