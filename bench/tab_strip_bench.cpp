// The tab strip's painting: a full repaint of a four-tab strip with its page frame, and the
// change of selection that repaints two tabs, against copying the strip's screen area.
//
// The strip lies above a page area of 320 x 200 pixels in a dialog with a font, as a tab
// dialog has it, the library loaded and joined by a client task. The full repaint lays the
// strip out and paints the frame and every tab through a context of the dialog
// (REDRAWTABPANEL); the switch selects the next tab (SETSELTAB), which repaints the old and
// the new one through a context of its own. The anchor is a memcpy of the panel's screen area
// (strip and page), row by row, 4 bytes a pixel, in the same run; the ratios printed at the
// end are against it, on the true-colour display and on the palette display.
//
// Flags are Google Benchmark's; by default every benchmark runs 5 times, interleaved at
// random, and the ratios use the medians.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <zeptal/platform/system.h>
#include <zeptal/zeptal.h>

#include "ratio_reporter.h"

namespace {

using zeptal::bench::RatioReporter;

constexpr std::int16_t kScreenWidth = 640;
constexpr std::int16_t kScreenHeight = 480;
constexpr WORD kPlaceholder = 100;
const RECT kPage = {20, 40, 340, 240};

const zeptal::DialogItem kItems[] = {
    {"STATIC", kPlaceholder, "", 0, 4, 4, 20, 20},
};
const zeptal::DialogTemplate kTemplate = {
    WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 240, 180, "", nullptr, "MS Sans Serif", 8, kItems, 1};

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
    host_ = std::make_unique<CDialog>();
    if (!host_->CreateIndirect(&kTemplate)) return;
    MoveWindow(GetDlgItem(host_->m_hWnd, kPlaceholder), kPage.left, kPage.top,
               kPage.right - kPage.left, kPage.bottom - kPage.top, FALSE);
    zeptal::RunUntilIdle();
    panel_ = std::make_unique<CTabPanel>(nullptr, 0);
    for (const char* title : {"General", "Colours", "Fonts", "About"}) panel_->ADDTAB(title);
    panel_->INIT(host_.get(), kPlaceholder);
    panel_->SETSTATUS(TPS_FOCUS);
    panel_->CALCSIZES();
    ok_ = !IsRectEmpty(&panel_->m_rcStrip);
  }
  ~Scene() {
    panel_.reset();
    if (host_ && host_->m_hWnd) host_->DestroyWindow();
    host_.reset();
    zeptal::RunUntilIdle();
  }
  bool ok() const { return ok_; }
  void Repaint() const {
    HDC dc = GetDC(host_->m_hWnd);
    panel_->REDRAWTABPANEL(dc);
    ReleaseDC(host_->m_hWnd, dc);
  }
  void NextTab() const { panel_->SETSELTAB((panel_->m_nSelTab + 1) % panel_->GetTabCount()); }
  RECT Area() const { return panel_->m_rcPanel; }

 private:
  std::unique_ptr<zeptal::System> system_;
  std::unique_ptr<CDialog> host_;
  std::unique_ptr<CTabPanel> panel_;
  bool ok_ = false;
};

zeptal::DisplayKind KindOf(const benchmark::State& state) {
  return state.range(0) ? zeptal::DisplayKind::kPalette8 : zeptal::DisplayKind::kTrueColor;
}

void BM_StripRepaint(benchmark::State& state) {
  Scene scene(KindOf(state));
  if (!scene.ok()) {
    state.SkipWithError("the strip could not be laid out");
    return;
  }
  for (auto _ : state) scene.Repaint();
}

void BM_StripSwitchTab(benchmark::State& state) {
  Scene scene(KindOf(state));
  if (!scene.ok()) {
    state.SkipWithError("the strip could not be laid out");
    return;
  }
  scene.Repaint();
  for (auto _ : state) scene.NextTab();
}

void BM_MemcpyPanelArea(benchmark::State& state) {
  // The panel: the strip of 24 pixels above the page, and the page.
  const RECT r = {kPage.left, static_cast<std::int16_t>(kPage.top - 24), kPage.right, kPage.bottom};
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

BENCHMARK(BM_StripRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StripSwitchTab)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyPanelArea)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!zeptal::bench::InitializeBenchmarks(argc, argv, 5)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double anchor = reporter.Time("BM_MemcpyPanelArea");
  const char* kinds[] = {"true colour", "palette"};
  for (const char* what : {"BM_StripRepaint", "BM_StripSwitchTab"}) {
    std::printf("\n%s / memcpy of the panel's screen area:\n", what);
    for (int i = 0; i < 2; ++i) {
      const double t = reporter.Time(std::string(what) + "/" + std::to_string(i));
      if (t < 0 || anchor <= 0) {
        std::printf("  %-12s -\n", kinds[i]);
        continue;
      }
      std::printf("  %-12s %.1f us / %.2f us = %.1fx\n", kinds[i], t, anchor, t / anchor);
    }
  }
  benchmark::Shutdown();
  return 0;
}
