// One SETPOSITION of a CProgressBar, a synchronous repaint of the bar through a client-area
// context, against Qt 6's QProgressBar::setValue followed by repaint() on the offscreen
// platform, in the same run and at the same size (200 x 20 pixels). Each iteration moves the
// bar one step on, wrapping round after 100%, so that every call paints a new state.
//
// Flags are Google Benchmark's; by default every benchmark runs 5 times, interleaved at
// random, and the ratio printed at the end (SETPOSITION / Qt) uses the medians.
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include <zeptal/platform/system.h>
#include <zeptal/zeptal.h>

#include "client_system.h"
#include "ratio_reporter.h"

#ifdef ZEPTAL_BENCH_QT
#include <QApplication>
#include <QProgressBar>
#include <QWidget>
#endif

namespace {

using zeptal::bench::RatioReporter;

constexpr std::int16_t kWidth = 200;
constexpr std::int16_t kHeight = 20;

// A system with the library joined by a client, a popup and the control the bar takes over.
class Scene {
 public:
  Scene() {
    if (!system_.joined()) return;
    parent_ =
        CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100, 0, 0, 0, nullptr);
    CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, kWidth, kHeight, parent_, HANDLE(1), 0,
                 nullptr);
    ok_ = bar_.SUBCLASSSTATIC(1, CWnd::FromHandle(parent_));
    zeptal::RunUntilIdle();
  }
  ~Scene() {
    DestroyWindow(parent_);
    AfxDeleteTempMaps();
  }
  bool ok() const { return ok_; }
  CProgressBar& bar() { return bar_; }
  // The bar shows the position it was given: the filled part ends where it should.
  bool Shows(LONG percent) const {
    HDC dc = GetDC(bar_.m_hWnd);
    const auto end = static_cast<std::int16_t>(1 + (kWidth - 2) * percent / 100);
    bool filled =
        GetPixel(dc, static_cast<std::int16_t>(end - 1), 1) == GetSysColor(COLOR_HIGHLIGHT);
    bool rest = GetPixel(dc, end, 1) == GetSysColor(COLOR_BTNFACE);
    ReleaseDC(bar_.m_hWnd, dc);
    return filled && rest;
  }

 private:
  zeptal::bench::ClientSystem system_;
  HWND parent_ = 0;
  CProgressBar bar_;
  bool ok_ = false;
};

void BM_SetPosition(benchmark::State& state) {
  Scene scene;
  if (!scene.ok()) {
    state.SkipWithError("the bar could not take over its control");
    return;
  }
  scene.bar().SETPOSITION(37);
  if (!scene.Shows(37)) {
    state.SkipWithError("the bar did not paint");
    return;
  }
  LONG position = 0;
  for (auto _ : state) {
    scene.bar().SETPOSITION(position);
    position = position == 100 ? 0 : position + 1;
  }
}
BENCHMARK(BM_SetPosition)->Unit(benchmark::kMicrosecond);

#ifdef ZEPTAL_BENCH_QT
void BM_QtSetValueRepaint(benchmark::State& state) {
  // A child of a window, as the bar is a control of a dialog.
  QWidget parent;
  parent.setFixedSize(300, 100);
  QProgressBar bar(&parent);
  bar.setRange(0, 100);
  bar.setGeometry(10, 10, kWidth, kHeight);
  parent.show();
  QApplication::processEvents();
  int value = 0;
  for (auto _ : state) {
    bar.setValue(value);
    bar.repaint();
    value = value == 100 ? 0 : value + 1;
  }
}
BENCHMARK(BM_QtSetValueRepaint)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef ZEPTAL_BENCH_QT
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
#endif
  if (!zeptal::bench::InitializeBenchmarks(argc, argv, 5)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.Time("BM_SetPosition");
  std::printf("\nOne SETPOSITION (a synchronous repaint of a %d x %d bar)", kWidth, kHeight);
#ifdef ZEPTAL_BENCH_QT
  const double qt = reporter.Time("BM_QtSetValueRepaint");
  std::printf(" / QProgressBar::setValue + repaint(), offscreen:\n");
  if (ours > 0 && qt > 0) {
    std::printf("  %.2f us / %.2f us = %.2fx (goal: at most 1.0)\n", ours, qt, ours / qt);
  } else {
    std::printf("  -\n");
  }
#else
  std::printf(": %.2f us (Qt 6 not found: no comparison)\n", ours);
#endif
  benchmark::Shutdown();
  return 0;
}
