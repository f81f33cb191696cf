// The object list box: a full redraw of its visible items (a 120 x 90 list, five items in
// view, each an image of a strip and a text) when it holds 100,000 items against the same
// list holding 1,000, and adding 100,000 items against adding 1,000; both against Qt 6's
// QListWidget with the same items (an icon and a text) rendered offscreen in the same run.
//
// Flags are Google Benchmark's; by default every benchmark runs 5 times, interleaved at
// random, and the ratios printed at the end use the medians.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <zeptal/platform/system.h>
#include <zeptal/zeptal.h>

#include "client_system.h"
#include "ratio_reporter.h"

#ifdef ZEPTAL_BENCH_QT
#include <QApplication>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#endif

namespace {

using zeptal::bench::RatioReporter;

constexpr std::int16_t kWidth = 120;
constexpr std::int16_t kHeight = 90;
constexpr UINT kStripId = 300;
constexpr UINT kListId = 101;

// Three images of 16 x 18 over their selected band: a square on the key colour.
std::vector<BYTE> StripDib() {
  // A row is 48 * 3 = 144 bytes, already a multiple of four, so the rows of the DIB need no
  // padding. Another width could break the size and offset sums below, which add none.
  const int width = 48;
  const int height = 36;
  BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), width, height, 1, 24, 0, 0, 0, 0, 0, 0};
  std::vector<BYTE> dib(sizeof h + static_cast<std::size_t>(width * 3 * height));
  std::memcpy(dib.data(), &h, sizeof h);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Within each 16 x 18 cell the square takes columns 4 to 11 and rows 5 to 12.
      const bool square = x % 16 >= 4 && x % 16 < 12 && y % 18 >= 5 && y % 18 < 13;
      COLORREF c = y >= 18 ? RGB(255, 0, 255) : RGB(0, 0, 255);
      // The red part tells the three images apart: 0, 80 and 160 for x / 16 of 0, 1 and 2.
      if (square) c = RGB(static_cast<BYTE>(80 * (x / 16)), 160, 40);
      // A positive height in the header means a bottom-up DIB, so the picture's top row goes last:
      // y = 0, x = 0 lands (35 * 48) * 3 = 5040 bytes into the pixels.
      BYTE* p =
          dib.data() + sizeof h + static_cast<std::size_t>(((height - 1 - y) * width + x) * 3);
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  return dib;
}
// Must stay above kResources, which takes its address and size: objects in one source file are
// initialised in the order they are defined. Being const, the vector keeps its buffer and the
// pointer stays good.
const std::vector<BYTE> kStrip = StripDib();
std::int16_t ModuleLoad(HINSTANCE, WORD segment, WORD heap, LPCSTR) {
  return LocalInit(HGLOBAL(segment), 0, heap);
}
const zeptal::ResourceEntry kResources[] = {
    {RT_BITMAP, kStripId, kStrip.data(), static_cast<DWORD>(kStrip.size())}};
const zeptal::ModuleImage kImage = {"BENCHSTRIP", 512, ModuleLoad, nullptr, kResources, 1};
// The comma expression registers the module during static initialisation, before main, and ignores
// what the call returns.
const bool kRegistered = (zeptal::RegisterModuleImage(&kImage), true);

class CItem : public CObject {
 public:
  // Images go round 0, 1, 2, so item 4 is named "Item 4" and shows image 1.
  CItem(int n) : m_name(("Item " + std::to_string(n)).c_str()), m_image(n % 3) {}
  CString m_name;
  int m_image;
};

class CItemList : public CExtListBox {
 public:
  CItemList() : CExtListBox(16) {}
  // The item data is the CItem pointer given to ADDITEM; a zero value draws nothing.
  void DRAWITEM(LPDRAWITEMSTRUCT d) override {
    auto* item = reinterpret_cast<CItem*>(d->itemData);
    if (item) DRAWITEMCONTENTS(d, item->m_image, item->m_name, 0);
  }
};

const zeptal::DialogTemplate kEmpty = {
    WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, "", nullptr, nullptr, 0, nullptr, 0};

// A system with the library joined by a client, a dialog and, in it, an object list.
class Scene {
 public:
  Scene() {
    (void)kRegistered;
    // On an early return ok_ stays false, and the benchmarks skip with an error instead of
    // running.
    if (!system_.joined()) return;
    strip_ = LoadLibrary("BENCHSTRIP");
    // LoadLibrary reports failure with a value below 32, not only with null. The dialog is created
    // only once the strip's module has loaded.
    ok_ = strip_ >= HINSTANCE(32) && dialog_.CreateIndirect(&kEmpty, nullptr);
    zeptal::RunUntilIdle();
  }
  // The list goes before the dialog that is its parent window. system_ is the first member and so
  // is destroyed last, after this body and the other members.
  ~Scene() {
    list_.reset();
    dialog_.DestroyWindow();
    AfxDeleteTempMaps();
  }
  bool ok() const { return ok_; }
  // A new list in place of the one before.
  CItemList* NewList() {
    // The assignment destroys the former list before Create below makes a child with the same id.
    list_ = std::make_unique<CItemList>();
    list_->SETPARAMS(strip_, kStripId, 16);
    const RECT r{10, 10, 10 + kWidth, 10 + kHeight};
    // On failure the caller gets null, while list_ keeps the object until the next NewList,
    // DropList or the destructor.
    if (!list_->Create(
            WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, r,
            &dialog_, kListId))
      return nullptr;
    return list_.get();
  }
  void DropList() { list_.reset(); }

 private:
  zeptal::bench::ClientSystem system_;
  HINSTANCE strip_ = 0;
  CDialog dialog_;
  std::unique_ptr<CItemList> list_;
  bool ok_ = false;
};

// The time of an addition includes allocating the item and formatting its name, as it does in
// QtFill.
void Fill(CItemList* list, int n) {
  for (int i = 0; i < n; ++i) list->ADDITEM(new CItem(i));
}

void BM_Redraw(benchmark::State& state) {
  Scene scene;
  CItemList* list = scene.ok() ? scene.NewList() : nullptr;
  if (!list) {
    state.SkipWithError("no list");
    return;
  }
  Fill(list, static_cast<int>(state.range(0)));
  // Selects the third item, one of those in view, so each redraw includes a selected item. The Qt
  // list selects the same row.
  list->SendMessage(LB_SETCURSEL, 2);
  // Handles what filling and selecting left pending, so that it doesn't fall into the first timed
  // iteration.
  zeptal::RunUntilIdle();
  for (auto _ : state) {
    InvalidateRect(list->m_hWnd, nullptr, TRUE);
    // Paints at once instead of waiting for the message loop, which keeps the whole redraw inside
    // the iteration.
    UpdateWindow(list->m_hWnd);
  }
}
BENCHMARK(BM_Redraw)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Add(benchmark::State& state) {
  Scene scene;
  if (!scene.ok()) {
    state.SkipWithError("no scene");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Only the filling is timed: making the list here and dropping it below happen with the clock
    // stopped, and every iteration starts from an empty list.
    state.PauseTiming();
    CItemList* list = scene.NewList();
    state.ResumeTiming();
    Fill(list, n);
    state.PauseTiming();
    scene.DropList();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Add)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

#ifdef ZEPTAL_BENCH_QT
QIcon Icon(int n) {
  QPixmap pixmap(16, 18);
  pixmap.fill(QColor(80 * n, 160, 40));
  return QIcon(pixmap);
}

// The list widget takes ownership of each item added, so nothing here deletes them.
void QtFill(QListWidget& list, int n, const QIcon* icons) {
  for (int i = 0; i < n; ++i)
    list.addItem(new QListWidgetItem(icons[i % 3], QString("Item %1").arg(i)));
}

void BM_QtRedraw(benchmark::State& state) {
  const QIcon icons[3] = {Icon(0), Icon(1), Icon(2)};
  QListWidget list;
  list.setFixedSize(kWidth, kHeight);
  // Lets the view take one item's size for all of them instead of measuring each, a fair match for
  // the fixed-height items of the other list.
  list.setUniformItemSizes(true);
  QtFill(list, static_cast<int>(state.range(0)), icons);
  list.setCurrentRow(2);
  list.show();
  QApplication::processEvents();
  // repaint() draws before it returns; update() would only schedule the drawing and leave it out
  // of the time.
  for (auto _ : state) list.viewport()->repaint();
}
BENCHMARK(BM_QtRedraw)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_QtAdd(benchmark::State& state) {
  const QIcon icons[3] = {Icon(0), Icon(1), Icon(2)};
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<QListWidget>();
    list->setUniformItemSizes(true);
    state.ResumeTiming();
    QtFill(*list, n, icons);
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QtAdd)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
#endif

// Prints a / b, so 12 against 10 gives 1.20x. A time that isn't above zero prints a dash, which
// also avoids dividing by zero.
void Ratio(const char* what, double a, double b, const char* goal) {
  if (a > 0 && b > 0) {
    std::printf("  %s: %.3f / %.3f = %.2fx (goal: %s)\n", what, a, b, a / b, goal);
  } else {
    std::printf("  %s: -\n", what);
  }
}

}  // namespace

int main(int argc, char** argv) {
#ifdef ZEPTAL_BENCH_QT
  // Must come before the QApplication, which chooses its platform plugin when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A count of 1 shows Qt the program name alone and leaves the benchmark flags for the call
  // below. QApplication keeps a reference to this variable, so it must outlive app.
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
#endif
  if (!zeptal::bench::InitializeBenchmarks(argc, argv, 5)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nObject list box, %d x %d:\n", kWidth, kHeight);
  // The names looked up are the function's name and its Arg, and must change together with the
  // BENCHMARK lines.
  Ratio("redraw, 100,000 items / 1,000 (us)", reporter.Time("BM_Redraw/100000"),
        reporter.Time("BM_Redraw/1000"), "at most 1.2");
  // Cost in proportion to the number of items would give 100, so the goal of 110 leaves a tenth
  // for growth in the cost per item.
  Ratio("adding 100,000 items / 1,000 (ms)", reporter.Time("BM_Add/100000"),
        reporter.Time("BM_Add/1000"), "at most 110");
#ifdef ZEPTAL_BENCH_QT
  Ratio("redraw of 100,000 items / QListWidget's (us)", reporter.Time("BM_Redraw/100000"),
        reporter.Time("BM_QtRedraw/100000"), "at most 1.0");
  Ratio("adding 100,000 items / QListWidget's (ms)", reporter.Time("BM_Add/100000"),
        reporter.Time("BM_QtAdd/100000"), "reported");
  Ratio("QListWidget: redraw, 100,000 items / 1,000 (us)", reporter.Time("BM_QtRedraw/100000"),
        reporter.Time("BM_QtRedraw/1000"), "reported");
#else
  std::printf("  (Qt 6 not found: no comparison)\n");
#endif
  benchmark::Shutdown();
  return 0;
}
