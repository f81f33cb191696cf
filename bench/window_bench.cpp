// The window layer's costs.
//
// 1. WindowFromPoint among 10, 100 and 1,000 visible sibling windows, top-level windows and
//    children of one parent, laid out 16 x 16 pixels apart in rows across the screen. The
//    point lies in the bottom window of the z-order (every sibling above it is looked at) or
//    in no window at all (every sibling is looked at, the answer is the desktop or the
//    parent). The cost a window must grow no faster than the number of windows: the figures
//    printed at the end are ns a window, and the ratio of 1,000 windows to 10.
// 2. A full repaint of the tour's dialog (RedrawWindow of its frame, client area and every
//    control, erased and painted at once), against memcpy of the same screen area: its rows,
//    four bytes a pixel, from one screen-sized buffer into another.
//
// Flags are Google Benchmark's; by default every benchmark runs 5 times, interleaved at
// random, and the ratios use the medians.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <zeptal/platform/system.h>
#include <zeptal/platform/user.h>

#include "../demo/gallery/standard_controls_dialog.h"
#include "repaint_scene.h"

namespace {

using zeptal::bench::RatioReporter;

constexpr std::int16_t kCell = 16;
using zeptal::bench::kScreenHeight;
using zeptal::bench::kScreenWidth;
constexpr char kClass[] = "BenchWindow";

// Where the benchmark's windows lie: N siblings on a grid, under a parent or on the desktop.
struct Siblings {
  HWND parent = 0;  // null for top-level windows
  std::vector<HWND> windows;

  Siblings(int count, bool children) {
    if (children)
      parent = CreateWindow(kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, kScreenWidth, kScreenHeight, 0,
                            0, 0, nullptr);
    const int per_row = kScreenWidth / kCell;
    for (int i = 0; i < count; ++i) {
      auto x = static_cast<std::int16_t>((i % per_row) * kCell);
      auto y = static_cast<std::int16_t>((i / per_row) * kCell);
      DWORD style = (children ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
      windows.push_back(CreateWindow(kClass, "", style, x, y, kCell, kCell, parent,
                                     HANDLE(static_cast<WORD>(i + 1)), 0, nullptr));
    }
  }
  ~Siblings() {
    if (parent) {
      DestroyWindow(parent);
    } else {
      for (HWND h : windows) DestroyWindow(h);
    }
  }
  // The middle of the bottom sibling in the z-order.
  POINT Bottom() const {
    HWND last = GetWindow(GetTopWindow(parent), GW_HWNDLAST);
    RECT r{};
    GetWindowRect(last, &r);
    return POINT{static_cast<std::int16_t>(r.left + kCell / 2),
                 static_cast<std::int16_t>(r.top + kCell / 2)};
  }
  // A point that no sibling covers: the grid leaves the screen's last cell free.
  static POINT Nowhere() {
    return POINT{static_cast<std::int16_t>(kScreenWidth - 1),
                 static_cast<std::int16_t>(kScreenHeight - 1)};
  }
};

void Run(benchmark::State& state, bool children, bool miss) {
  int count = static_cast<int>(state.range(0));
  Siblings siblings(count, children);
  POINT p = miss ? Siblings::Nowhere() : siblings.Bottom();
  HWND expect = miss ? (children ? siblings.parent : GetDesktopWindow())
                     : siblings.windows[children ? siblings.windows.size() - 1 : 0];
  if (WindowFromPoint(p) != expect) {
    state.SkipWithError("WindowFromPoint found another window");
    return;
  }
  for (auto _ : state) {
    HWND h = WindowFromPoint(p);
    benchmark::DoNotOptimize(h);
  }
  state.counters["windows"] = count;
}

void BM_WindowFromPoint_TopLevel_Bottom(benchmark::State& state) {
  Run(state, false, false);
}
void BM_WindowFromPoint_TopLevel_Nowhere(benchmark::State& state) {
  Run(state, false, true);
}
void BM_WindowFromPoint_Child_Bottom(benchmark::State& state) {
  Run(state, true, false);
}
void BM_WindowFromPoint_Child_Nowhere(benchmark::State& state) {
  Run(state, true, true);
}

const char* const kWindowFromPoint[] = {
    "BM_WindowFromPoint_TopLevel_Bottom",
    "BM_WindowFromPoint_TopLevel_Nowhere",
    "BM_WindowFromPoint_Child_Bottom",
    "BM_WindowFromPoint_Child_Nowhere",
};
constexpr int kCounts[] = {10, 100, 1000};

BENCHMARK(BM_WindowFromPoint_TopLevel_Bottom)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_WindowFromPoint_TopLevel_Nowhere)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_WindowFromPoint_Child_Bottom)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_WindowFromPoint_Child_Nowhere)->Arg(10)->Arg(100)->Arg(1000);

// The tour's dialog, shown modeless on the screen for the run of one benchmark.
struct TourDialog {
  HWND dlg = 0;
  TourDialog() {
    dlg = CreateDialogIndirectParam(0, &gallery::standard_controls::StandardControlsTemplate(), 0,
                                    gallery::standard_controls::StandardControlsProc, 0);
    zeptal::RunUntilIdle();
  }
  ~TourDialog() {
    if (dlg) DestroyWindow(dlg);
    zeptal::RunUntilIdle();
  }
  RECT Area() const {
    RECT r{};
    GetWindowRect(dlg, &r);
    return r;
  }
};

void BM_TourDialogRepaint(benchmark::State& state) {
  TourDialog tour;
  if (!tour.dlg || !IsWindowVisible(tour.dlg)) {
    state.SkipWithError("the tour's dialog did not show");
    return;
  }
  for (auto _ : state) {
    RedrawWindow(tour.dlg, nullptr, 0,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  RECT r = tour.Area();
  state.counters["pixels"] = (r.right - r.left) * (r.bottom - r.top);
}

void BM_MemcpyDialogArea(benchmark::State& state) {
  RECT r{};
  {
    TourDialog tour;
    r = tour.Area();
  }
  zeptal::bench::CopyScreenArea(state, r);
}

BENCHMARK(BM_TourDialogRepaint);
BENCHMARK(BM_MemcpyDialogArea);

void PrintRatios(const RatioReporter& r) {
  std::printf("\nWindowFromPoint, ns a window (median):\n");
  for (const char* name : kWindowFromPoint) {
    std::printf("  %-38s", name + 3);
    double first = -1;
    double last = -1;
    for (int n : kCounts) {
      double t = r.Time(std::string(name) + "/" + std::to_string(n));
      if (t < 0) {
        std::printf("  %5d: -      ", n);
        continue;
      }
      double per = t / n;
      if (first < 0) first = per;
      last = per;
      std::printf("  %5d: %6.2f", n, per);
    }
    if (first > 0 && last > 0) std::printf("   1000/10: %.2f", last / first);
    std::printf("\n");
  }
  double repaint = r.Time("BM_TourDialogRepaint");
  double copy = r.Time("BM_MemcpyDialogArea");
  if (repaint > 0 && copy > 0)
    std::printf(
        "\nFull repaint of the tour's dialog: %.0f ns, memcpy of its area: %.0f ns, "
        "ratio %.1f\n",
        repaint, copy, repaint / copy);
}

}  // namespace

int main(int argc, char** argv) {
  if (!zeptal::bench::InitializeBenchmarks(argc, argv, 5)) return 1;
  zeptal::SystemOptions options;
  options.screen_width = kScreenWidth;
  options.screen_height = kScreenHeight;
  zeptal::System system(options);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kClass;
  if (!RegisterClass(&wc)) {
    std::fprintf(stderr, "cannot register the benchmark's window class\n");
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
