// A full repaint of a dialog with DIB buttons and a bitmap area, against copying the same
// screen area.
//
// The dialog is the gallery's bitmap controls dialog, made modeless from its own template:
// three owner-drawn DIB buttons with pictures of their own, a frame whose bitmap area shows a
// bitmap file (drawn from the dialog's WM_PAINT), a text, a push button, a check box and the
// Close button. The library is loaded and joined by a client task, as an application has it. Each
// iteration invalidates the dialog's frame, client area and every control and paints them now
// (RedrawWindow with RDW_INVALIDATE, RDW_ERASE, RDW_FRAME, RDW_ALLCHILDREN and RDW_UPDATENOW): the
// dialog's erase and paint with the area's ONDRAW, each button's erase and its WM_DRAWITEM through
// the dialog to DRAWITEM. The anchor is a memcpy of the dialog's screen area, row by row, 4 bytes a
// pixel, in the same run; the ratio printed at the end is repaint / memcpy on the true-colour
// display and on the palette display.
//
// Flags are Google Benchmark's; by default every benchmark runs 5 times, interleaved at
// random, and the ratios use the medians.
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include "../demo/gallery/bitmap_controls_dialog.h"
#include "repaint_scene.h"

namespace {

using zeptal::bench::KindOf;
using zeptal::bench::RatioReporter;

// The system with the library joined by a client, and the dialog on the screen.
class Scene {
 public:
  explicit Scene(zeptal::DisplayKind kind) : system_(kind) {
    if (!system_.joined()) return;
    dialog_ = std::make_unique<gallery::bitmap_controls::BitmapControlsDialog>(nullptr);
    if (!dialog_->CreateIndirect(dialog_->m_lpDialogTemplate)) return;
    zeptal::RunUntilIdle();
    ok_ = IsWindowVisible(dialog_->m_hWnd);
  }
  ~Scene() {
    if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
    dialog_.reset();
    zeptal::RunUntilIdle();
  }
  bool ok() const { return ok_; }
  void Repaint() const {
    RedrawWindow(dialog_->m_hWnd, nullptr, 0,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  RECT Area() const {
    RECT r{};
    GetWindowRect(dialog_->m_hWnd, &r);
    return r;
  }
  // The middle of the area's frame, where the picture's middle is, on the screen.
  POINT PictureMiddle() const {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog_->m_hWnd, gallery::bitmap_controls::kArea), &r);
    return POINT{static_cast<std::int16_t>((r.left + r.right) / 2),
                 static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }

 private:
  zeptal::bench::ClientSystem system_;
  std::unique_ptr<gallery::bitmap_controls::BitmapControlsDialog> dialog_;
  bool ok_ = false;
};

void BM_DibDialogRepaint(benchmark::State& state) {
  Scene scene(KindOf(state));
  if (!scene.ok()) {
    state.SkipWithError("the dialog could not be made");
    return;
  }
  // The picture shows in the area: the repaint did its work.
  scene.Repaint();
  POINT middle = scene.PictureMiddle();
  HDC screen = GetDC(0);
  COLORREF shown = GetPixel(screen, middle.x, middle.y);
  ReleaseDC(0, screen);
  if (shown == GetSysColor(COLOR_WINDOW) || shown == GetSysColor(COLOR_BTNFACE)) {
    state.SkipWithError("the repaint did not paint the picture");
    return;
  }
  for (auto _ : state) scene.Repaint();
  RECT r = scene.Area();
  state.counters["pixels"] = (r.right - r.left) * (r.bottom - r.top);
}

void BM_MemcpyDialogArea(benchmark::State& state) {
  RECT r{};
  {
    Scene scene(zeptal::DisplayKind::kTrueColor);
    r = scene.Area();
  }
  zeptal::bench::CopyScreenArea(state, r);
}

BENCHMARK(BM_DibDialogRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyDialogArea)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!zeptal::bench::InitializeBenchmarks(argc, argv, 5)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double anchor = reporter.Time("BM_MemcpyDialogArea");
  std::printf(
      "\nFull repaint of the gallery's bitmap controls dialog / memcpy of its screen area:\n");
  zeptal::bench::PrintDisplayRatios(reporter, "BM_DibDialogRepaint", anchor);
  benchmark::Shutdown();
  return 0;
}
