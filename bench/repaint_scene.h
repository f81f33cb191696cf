// What the repaint benchmarks share: a 640 x 480 screen of either display kind with the library
// loaded and joined by a client task, as an application has it; the anchor, a memcpy of a
// screen area's rows, 4 bytes a pixel, from one screen-sized buffer into another; and the
// ratios to it on both displays.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <zeptal/platform/system.h>
#include <zeptal/zeptal.h>

#include "ratio_reporter.h"

namespace zeptal::bench {

inline constexpr std::int16_t kScreenWidth = 640;
inline constexpr std::int16_t kScreenHeight = 480;

// A benchmark's argument 0 runs on the true-colour display, 1 on the palette display.
inline zeptal::DisplayKind KindOf(const benchmark::State& state) {
  return state.range(0) ? zeptal::DisplayKind::kPalette8 : zeptal::DisplayKind::kTrueColor;
}

// The system on the screen, the library loaded and a client task running that has joined it;
// joined() is false when the library did not load or the task could not run.
class ClientSystem {
 public:
  explicit ClientSystem(zeptal::DisplayKind kind) {
    zeptal::SystemOptions options;
    options.screen_width = kScreenWidth;
    options.screen_height = kScreenHeight;
    options.display = kind;
    system_ = std::make_unique<zeptal::System>(options);
    if (LoadLibrary("ZEPTAL.DLL") < HINSTANCE_ERROR) return;
    HTASK client = system_->CreateTask("CLIENT");
    if (!system_->SwitchTask(client)) return;
    INITZEPTAL();
    joined_ = true;
  }
  bool joined() const { return joined_; }

 private:
  std::unique_ptr<zeptal::System> system_;
  bool joined_ = false;
};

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
