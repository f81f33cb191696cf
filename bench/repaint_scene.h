// What the repaint benchmarks share: the display kind a benchmark's argument names; the anchor,
// a memcpy of a screen area's rows, 4 bytes a pixel, from one screen-sized buffer into another;
// and the ratios to it on both displays.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <zeptal/platform/system.h>

#include "client_system.h"
#include "ratio_reporter.h"

namespace zeptal::bench {

// A benchmark's argument 0 runs on the true-colour display, 1 on the palette display.
inline zeptal::DisplayKind KindOf(const benchmark::State& state) {
  return state.range(0) ? zeptal::DisplayKind::kPalette8 : zeptal::DisplayKind::kTrueColor;
}

// The anchor's loop over the area; its pixel count as the benchmark's counter.
inline void CopyScreenArea(benchmark::State& state, const RECT& r) {
  std::vector<std::uint32_t> from(std::size_t{kScreenWidth} * kScreenHeight, 0x00C0C0C0u);
  std::vector<std::uint32_t> to(from.size());
  const std::size_t width = static_cast<std::size_t>(r.right - r.left);
  for (auto _ : state) {
    for (std::int16_t y = r.top; y < r.bottom; ++y) {
      std::size_t at =
          static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(r.left);
      std::memcpy(&to[at], &from[at], width * sizeof(std::uint32_t));
    }
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(width) * (r.bottom - r.top);
}

// A line a display: the benchmark's time on it against the anchor's, "-" where either is
// missing.
inline void PrintDisplayRatios(const RatioReporter& reporter, const std::string& name,
                               double anchor) {
  const char* kinds[] = {"true colour", "palette"};
  for (int i = 0; i < 2; ++i) {
    const double t = reporter.Time(name + "/" + std::to_string(i));
    if (t < 0 || anchor <= 0) {
      std::printf("  %-12s -\n", kinds[i]);
      continue;
    }
    std::printf("  %-12s %.1f us / %.2f us = %.1fx\n", kinds[i], t, anchor, t / anchor);
  }
}

}  // namespace zeptal::bench
