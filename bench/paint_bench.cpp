// A full repaint of a window against copying the same screen area.
//
// A top-level window covers the whole 640 x 480 screen; six child windows tile its client area,
// each of a class with its own brush, and the parent has a brush of a system colour. Each
// iteration invalidates the window and its children and paints them now (RedrawWindow with
// RDW_INVALIDATE, RDW_ERASE, RDW_ALLCHILDREN and RDW_UPDATENOW): update regions, WM_NCPAINT,
// WM_ERASEBKGND with the class brushes and WM_PAINT through BeginPaint and EndPaint. The
// anchor is a memcpy of the screen's pixels (4 bytes a pixel, as the screen keeps them), in
// the same run; the ratio printed at the end is repaint / memcpy, on the true-colour display
// and on the palette display.
//
// Flags are Google Benchmark's; by default every benchmark runs 5 times, interleaved at
// random, and the ratios use the medians.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/system.h>
#include <zeptal/platform/user.h>

#include "ratio_reporter.h"

namespace {

using zeptal::bench::RatioReporter;

constexpr std::int16_t kWidth = 640;
constexpr std::int16_t kHeight = 480;

// The system, its window classes and the window with its children.
class Scene {
 public:
  explicit Scene(zeptal::DisplayKind kind) {
    zeptal::SystemOptions options;
    options.screen_width = kWidth;
    options.screen_height = kHeight;
    options.display = kind;
    system_ = std::make_unique<zeptal::System>(options);
    const COLORREF colours[] = {RGB(255, 0, 0),   RGB(0, 128, 0),   RGB(0, 0, 255),
                                RGB(255, 255, 0), RGB(0, 255, 255), RGB(128, 0, 128)};
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BenchFrame";
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    ok_ = RegisterClass(&wc) != 0;
    for (int i = 0; i < 6; ++i) {
      brushes_.push_back(CreateSolidBrush(colours[i]));
      names_.push_back("BenchTile" + std::to_string(i));
      wc.lpszClassName = names_.back().c_str();
      wc.hbrBackground = brushes_.back();
      ok_ = ok_ && RegisterClass(&wc) != 0;
    }
    window_ = CreateWindow("BenchFrame", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                           kHeight, 0, 0, 0, nullptr);
    // Three columns, two rows, with a margin of the parent between them.
    for (int i = 0; i < 6; ++i) {
      auto x = static_cast<std::int16_t>(8 + (i % 3) * 210);
      auto y = static_cast<std::int16_t>(8 + (i / 3) * 236);
      ok_ = ok_ &&
            CreateWindow(names_[static_cast<std::size_t>(i)].c_str(), "", WS_CHILD | WS_VISIBLE, x,
                         y, 200, 228, window_, HANDLE(static_cast<WORD>(i + 1)), 0, nullptr);
    }
    ok_ = ok_ && window_;
    zeptal::RunUntilIdle();
  }
  ~Scene() {
    DestroyWindow(window_);
    for (HBRUSH b : brushes_) DeleteObject(b);
  }
  bool ok() const { return ok_; }
  void Repaint() const {
    RedrawWindow(window_, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }

 private:
  std::unique_ptr<zeptal::System> system_;
  std::vector<std::string> names_;
  std::vector<HBRUSH> brushes_;
  HWND window_ = 0;
  bool ok_ = false;
};

void BM_Repaint(benchmark::State& state) {
  Scene scene(state.range(0) ? zeptal::DisplayKind::kPalette8 : zeptal::DisplayKind::kTrueColor);
  if (!scene.ok()) {
    state.SkipWithError("the window could not be made");
    return;
  }
  // The tiles show their colours: the repaint did its work.
  scene.Repaint();
  HDC screen = GetDC(0);
  bool painted = GetPixel(screen, 100, 100) == RGB(255, 0, 0) &&
                 GetPixel(screen, 4, 4) == GetSysColor(COLOR_BTNFACE);
  ReleaseDC(0, screen);
  if (!painted) {
    state.SkipWithError("the repaint did not paint");
    return;
  }
  for (auto _ : state) scene.Repaint();
}

void BM_Memcpy(benchmark::State& state) {
  std::vector<std::uint32_t> from(static_cast<std::size_t>(kWidth) * kHeight, 0x00C0C0C0u);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof from[0]);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_Repaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!zeptal::bench::InitializeBenchmarks(argc, argv, 5)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double anchor = reporter.Time("BM_Memcpy");
  std::printf("\nFull repaint of a 640 x 480 window of six child windows / memcpy of the area:\n");
  const char* kinds[] = {"true colour", "palette"};
  for (int i = 0; i < 2; ++i) {
    double t = reporter.Time("BM_Repaint/" + std::to_string(i));
    if (t < 0 || anchor <= 0) {
      std::printf("  %-12s -\n", kinds[i]);
      continue;
    }
    std::printf("  %-12s %.1f us / %.1f us = %.1fx\n", kinds[i], t, anchor, t / anchor);
  }
  benchmark::Shutdown();
  return 0;
}
