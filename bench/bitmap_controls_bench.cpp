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
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <zeptal/platform/system.h>
#include <zeptal/zeptal.h>

#include "../demo/gallery/bitmap_controls_dialog.h"
#include "ratio_reporter.h"

namespace {

using zeptal::bench::RatioReporter;

constexpr std::int16_t kScreenWidth = 640;
constexpr std::int16_t kScreenHeight = 480;

// The system with the library joined by a client, and the dialog on the screen.
class Scene {
 public:
  explicit Scene(zeptal::DisplayKind kind) {
    zeptal::SystemOptions options;
    options.screen_width = kScreenWidth;
    options.screen_height = kScreenHeight;
    options.display = kind;
    system_ = std::make_unique<zeptal::System>(options);
    if (LoadLibrary("ZEPTAL.DLL") < HINSTANCE_ERROR) return;
    HTASK client = system_->CreateTask("CLIENT");
    if (!system_->SwitchTask(client)) return;
    INITZEPTAL();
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
  std::unique_ptr<zeptal::System> system_;
  std::unique_ptr<gallery::bitmap_controls::BitmapControlsDialog> dialog_;
  bool ok_ = false;
};

zeptal::DisplayKind KindOf(const benchmark::State& state) {
  return state.range(0) ? zeptal::DisplayKind::kPalette8 : zeptal::DisplayKind::kTrueColor;
}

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
  const char* kinds[] = {"true colour", "palette"};
  for (int i = 0; i < 2; ++i) {
    double t = reporter.Time("BM_DibDialogRepaint/" + std::to_string(i));
    if (t < 0 || anchor <= 0) {
      std::printf("  %-12s -\n", kinds[i]);
      continue;
    }
    std::printf("  %-12s %.1f us / %.2f us = %.1fx\n", kinds[i], t, anchor, t / anchor);
  }
  benchmark::Shutdown();
  return 0;
}
