// The tab dialog: a full repaint of a four-page tab dialog against Qt rendering a tab widget of
// the same tabs and controls into an image of the same size; and one key through the keyboard
// filter while the active window is no tab dialog, against the same key without the filter.
//
// The tab dialog has four tabs (the last one disabled) over a page of labels, two edit fields,
// two check boxes, a group of three radio buttons and a push button, with OK, Cancel and Apply
// beside it, in the library's client task. Each iteration invalidates the dialog's client area
// and all its children and paints them now (RedrawWindow with RDW_INVALIDATE, RDW_ERASE,
// RDW_ALLCHILDREN and RDW_UPDATENOW): the strip and its frame from WM_PAINT, the page and each
// control. The Qt side (built when Qt 6 Widgets is found) renders a QWidget of the dialog's
// client size holding a QTabWidget of the same four tabs and first page and the three buttons
// into a QImage with QWidget::render, on the offscreen platform, in the same run.
//
// The key: a press and release of a letter injected as the keyboard gives it and retrieved by
// the task that has a plain top-level window active, with the filter installed (it asks the
// active window whether it is a tab dialog and passes the key on) and without it.
//
// Flags are Google Benchmark's; by default every benchmark runs 5 times, interleaved at
// random, and the ratios use the medians.
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include <zeptal/platform/system.h>
#include <zeptal/zeptal.h>

#include "ratio_reporter.h"
#ifdef ZEPTAL_BENCH_QT
#include "qt_tab_widget.h"
#endif

namespace {

using zeptal::bench::RatioReporter;

constexpr WORD kPanel = 100;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kStop = kChild | WS_TABSTOP;

const zeptal::DialogItem kDialogItems[] = {
    {"STATIC", kPanel, "", WS_CHILD, 6, 20, 180, 130},
    {"BUTTON", IDOK, "OK", kStop | WS_GROUP | BS_DEFPUSHBUTTON, 196, 20, 48, 14},
    {"BUTTON", IDCANCEL, "Cancel", kStop | BS_PUSHBUTTON, 196, 38, 48, 14},
    {"BUTTON", 102, "&Apply", kStop | BS_PUSHBUTTON, 196, 56, 48, 14},
};
const zeptal::DialogTemplate kDialogTemplate = {
    WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT,
    10,
    10,
    252,
    158,
    "Tabs",
    nullptr,
    "MS Sans Serif",
    8,
    kDialogItems,
    4};

const zeptal::DialogItem kPageItems[] = {
    {"STATIC", 200, "&Name:", kChild, 4, 4, 30, 8},
    {"EDIT", 201, "Ada Lovelace", kStop | WS_BORDER | WS_GROUP, 40, 4, 90, 12},
    {"STATIC", 202, "&Town:", kChild, 4, 20, 30, 8},
    {"EDIT", 203, "London", kStop | WS_BORDER | WS_GROUP, 40, 20, 90, 12},
    {"BUTTON", 204, "&Remember me", kStop | WS_GROUP | BS_AUTOCHECKBOX, 4, 38, 80, 10},
    {"BUTTON", 205, "&Keep in touch", kStop | BS_AUTOCHECKBOX, 4, 50, 80, 10},
    {"BUTTON", 206, "Size", kChild | BS_GROUPBOX, 4, 64, 120, 50},
    {"BUTTON", 207, "&Small", kStop | WS_GROUP | BS_AUTORADIOBUTTON, 10, 76, 60, 10},
    {"BUTTON", 208, "&Medium", kChild | BS_AUTORADIOBUTTON, 10, 88, 60, 10},
    {"BUTTON", 209, "&Large", kChild | BS_AUTORADIOBUTTON, 10, 100, 60, 10},
    {"BUTTON", 210, "&Browse...", kStop | WS_GROUP | BS_PUSHBUTTON, 136, 4, 40, 14},
};
const zeptal::DialogTemplate kPageTemplate = {
    WS_CHILD | DS_SETFONT, 0, 0, 176, 126, "", nullptr, "MS Sans Serif", 8, kPageItems, 11};

class CFormPage : public CSubDialog {};

class CBenchTabDialog : public CTabDialog {
 public:
  CBenchTabDialog() : CTabDialog(kPanel) {}
  int CREATECHILD(int, CSubDialog*& rpPage) override {
    auto* page = new CFormPage;
    if (!page->CreateIndirect(&kPageTemplate, this)) {
      delete page;
      return 0;
    }
    const RECT& r = m_tabPanel.m_rcPage;
    page->SetWindowPos(nullptr, r.left + 3, r.top + 3, r.right - r.left - 6, r.bottom - r.top - 6,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    page->CheckRadioButton(207, 209, 207);
    rpPage = page;
    return 1;
  }
};

// The system with the library joined by a client task.
class Scene {
 public:
  Scene() {
    system_ = std::make_unique<zeptal::System>();
    if (LoadLibrary("ZEPTAL.DLL") < HINSTANCE_ERROR) return;
    HTASK client = system_->CreateTask("CLIENT");
    if (!system_->SwitchTask(client)) return;
    INITZEPTAL();
    ok_ = true;
  }
  ~Scene() { zeptal::RunUntilIdle(); }
  bool ok() const { return ok_; }

 private:
  std::unique_ptr<zeptal::System> system_;
  bool ok_ = false;
};

class TabScene : public Scene {
 public:
  TabScene() {
    if (!ok()) return;
    dialog_ = std::make_unique<CBenchTabDialog>();
    for (const char* title : {"Form", "Pictures", "Options", "About"}) dialog_->ADDTAB(title);
    if (!dialog_->CreateIndirect(&kDialogTemplate, nullptr)) return;
    dialog_->ENABLETAB(3, FALSE);
    ready_ = dialog_->CHANGESUBDIALOG(0, FALSE) == 1 && dialog_->m_pSubDialog != nullptr;
    zeptal::RunUntilIdle();
  }
  ~TabScene() {
    if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
    dialog_.reset();
  }
  bool ready() const { return ready_; }
  void Repaint() const {
    RedrawWindow(dialog_->m_hWnd, nullptr, 0,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  RECT Client() const {
    RECT r{};
    GetClientRect(dialog_->m_hWnd, &r);
    return r;
  }
  // A pixel of the selected tab's face, on the screen.
  COLORREF TabFace() const {
    const RECT& t = dialog_->m_tabPanel.GetTab(0)->rcTab;
    POINT p{static_cast<std::int16_t>(t.left + 4), static_cast<std::int16_t>(t.top + 3)};
    ClientToScreen(dialog_->m_hWnd, &p);
    HDC screen = GetDC(0);
    COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(0, screen);
    return c;
  }

 private:
  std::unique_ptr<CBenchTabDialog> dialog_;
  bool ready_ = false;
};

RECT DialogClient() {
  TabScene scene;
  return scene.ready() ? scene.Client() : RECT{0, 0, 0, 0};
}

void BM_TabDialogRepaint(benchmark::State& state) {
  TabScene scene;
  if (!scene.ready()) {
    state.SkipWithError("the tab dialog could not be made");
    return;
  }
  scene.Repaint();
  if (scene.TabFace() != GetSysColor(COLOR_BTNFACE)) {
    state.SkipWithError("the repaint did not paint the strip");
    return;
  }
  for (auto _ : state) scene.Repaint();
  RECT r = scene.Client();
  state.counters["pixels"] = (r.right - r.left) * (r.bottom - r.top);
}

#ifdef ZEPTAL_BENCH_QT
void BM_QtTabWidgetRender(benchmark::State& state) {
  RECT r = DialogClient();
  zeptal::bench::QtTabScene scene(r.right - r.left, r.bottom - r.top);
  scene.Render();
  for (auto _ : state) scene.Render();
  state.counters["pixels"] = (r.right - r.left) * (r.bottom - r.top);
}
BENCHMARK(BM_QtTabWidgetRender)->Unit(benchmark::kMicrosecond);
#endif

// A plain top-level window that counts the keys it gets.
int g_keys = 0;
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_KEYDOWN) ++g_keys;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void KeyToPlainWindow(benchmark::State& state, bool filter) {
  Scene scene;
  if (!scene.ok()) {
    state.SkipWithError("the library could not be loaded");
    return;
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = &CountingProc;
  wc.lpszClassName = "BenchPlain";
  RegisterClass(&wc);
  HWND plain = CreateWindow("BenchPlain", "plain", WS_POPUP | WS_VISIBLE | WS_CAPTION, 50, 50, 200,
                            100, 0, 0, 0, nullptr);
  SetFocus(plain);
  if (!filter) INSTALLFILTER(0, 0);
  zeptal::RunUntilIdle();
  g_keys = 0;
  for (auto _ : state) {
    zeptal::InjectKey('A', TRUE);
    zeptal::InjectKey('A', FALSE);
    zeptal::RunUntilIdle();
  }
  if (g_keys != static_cast<int>(state.iterations())) state.SkipWithError("keys went missing");
  DestroyWindow(plain);
}

void BM_KeyWithFilter(benchmark::State& state) {
  KeyToPlainWindow(state, true);
}
void BM_KeyWithoutFilter(benchmark::State& state) {
  KeyToPlainWindow(state, false);
}

BENCHMARK(BM_TabDialogRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyWithFilter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyWithoutFilter)->Unit(benchmark::kMicrosecond);

void Ratio(const RatioReporter& reporter, const char* what, const char* a, const char* b,
           double goal) {
  double ta = reporter.Time(a), tb = reporter.Time(b);
  if (ta < 0 || tb <= 0) {
    std::printf("  %-44s -\n", what);
    return;
  }
  std::printf("  %-44s %.2f us / %.2f us = %.2fx (goal at most %.1fx)\n", what, ta, tb, ta / tb,
              goal);
}

}  // namespace

int main(int argc, char** argv) {
  if (!zeptal::bench::InitializeBenchmarks(argc, argv, 5)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  Ratio(reporter, "tab dialog repaint / Qt tab widget render", "BM_TabDialogRepaint",
        "BM_QtTabWidgetRender", 0.5);
  Ratio(reporter, "key with the filter / without it", "BM_KeyWithFilter", "BM_KeyWithoutFilter",
        1.2);
  benchmark::Shutdown();
  return 0;
}
