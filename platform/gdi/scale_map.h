// How a stretched transfer maps destination pixels to source pixels, along one axis; shared
// by block transfers and DIB drawing so that both scale alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace zeptal::gdi {

// Per destination pixel i (0 .. destination extent - 1), the source pixels it stands for,
// relative to the source span: [lo, hi] all of them (more than one only when shrinking), and
// `first` the one that deleting rows and columns keeps, the first of them in the direction of
// travel. Mirrored maps run from the source's far end.
// The three columns share one block, so that a map costs one allocation.
struct ScaleMap {
  std::span<std::int32_t> first, lo, hi;

  ScaleMap() = default;
  explicit ScaleMap(std::size_t n) : values_(3 * n) { Point(); }
  ScaleMap(const ScaleMap& other) : values_(other.values_) { Point(); }
  ScaleMap(ScaleMap&& other) noexcept : values_(std::move(other.values_)) {
    Point();
    other.Point();
  }
  ScaleMap& operator=(const ScaleMap& other) {
    if (this != &other) {
      values_ = other.values_;
      Point();
    }
    return *this;
  }
  ScaleMap& operator=(ScaleMap&& other) noexcept {
    if (this != &other) {
      values_ = std::move(other.values_);
      Point();
      other.values_.clear();
      other.Point();
    }
    return *this;
  }

  std::int32_t size() const { return static_cast<std::int32_t>(first.size()); }

 private:
  void Point() {
    const std::size_t n = values_.size() / 3;
    first = std::span<std::int32_t>(values_.data(), n);
    lo = std::span<std::int32_t>(values_.data() + n, n);
    hi = std::span<std::int32_t>(values_.data() + 2 * n, n);
  }
  std::vector<std::int32_t> values_;
};

ScaleMap MapScale(std::int32_t dst_extent, std::int32_t src_extent, bool mirror);

// The destination pixels [begin, end) whose first source pixel, offset by `origin`, lies in
// [0, size); maps are monotonic, so these are one run.
struct ScaleRun {
  std::int32_t begin = 0, end = 0;
};
ScaleRun ValidRun(const ScaleMap& map, std::int32_t origin, std::int32_t size);

}  // namespace zeptal::gdi
