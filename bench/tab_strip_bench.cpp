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
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "repaint_scene.h"

namespace {

using zeptal::bench::KindOf;
using zeptal::bench::RatioReporter;
constexpr WORD kPlaceholder = 100;
const RECT kPage = {20, 40, 340, 240};

const zeptal::DialogItem kItems[] = {
    {"STATIC", kPlaceholder, "", 0, 4, 4, 20, 20},
};
const zeptal::DialogTemplate kTemplate = {
    WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 240, 180, "", nullptr, "MS Sans Serif", 8, kItems, 1};

class Scene {
 public:
  explicit Scene(zeptal::DisplayKind kind) : system_(kind) {
    if (!system_.joined()) return;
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
  zeptal::bench::ClientSystem system_;
  std::unique_ptr<CDialog> host_;
  std::unique_ptr<CTabPanel> panel_;
  bool ok_ = false;
};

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
  zeptal::bench::CopyScreenArea(state, r);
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
  for (const char* what : {"BM_StripRepaint", "BM_StripSwitchTab"}) {
    std::printf("\n%s / memcpy of the panel's screen area:\n", what);
    zeptal::bench::PrintDisplayRatios(reporter, what, anchor);
  }
  benchmark::Shutdown();
  return 0;
}
