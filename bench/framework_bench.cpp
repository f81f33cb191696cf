// The framework's message dispatch against a direct virtual call.
//
// A window object three maps deep (its class over two bases, each with a map of its own) gets
// WM_TIMER through SendMessage; the handler is in the deepest base's map, so the lookup runs
// through the whole chain (once: the answer is remembered per class). The anchor, measured in
// the same run, calls a handler that does the same work through a virtual call the compiler
// cannot see through. A second anchor sends the same message to a window whose procedure makes
// that virtual call itself: what the system's SendMessage costs without the framework.
//
// Flags are Google Benchmark's; by default every benchmark runs 5 times, interleaved at
// random, and the ratios use the medians.
#include <cstdio>

#include <benchmark/benchmark.h>

#include <zeptal/zeptal.h>

#include "ratio_reporter.h"

// The same work behind a virtual call. Outside the unnamed namespace, so that the optimiser
// cannot know every override there is; the override is kept out of line, so that even a
// guess at the object's type still makes a call, as a handler called through its base would.
struct BenchHandler {
  virtual ~BenchHandler() = default;
  virtual void OnTimer(UINT nIDEvent) = 0;
};
struct BenchTimerHandler : BenchHandler {
  std::int64_t ticks = 0;
  [[gnu::noinline]] void OnTimer(UINT nIDEvent) override { ticks += nIDEvent; }
};

namespace {

using zeptal::bench::RatioReporter;

class CDeepestWnd : public CWnd {
 public:
  std::int64_t ticks = 0;

 protected:
  void ONTIMER(UINT nIDEvent) { ticks += nIDEvent; }
  void ONSIZE(UINT, int, int) {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDeepestWnd, CWnd)
ON_WM_TIMER()
ON_WM_SIZE()
END_MESSAGE_MAP()

class CMiddleWnd : public CDeepestWnd {
 protected:
  void ONPAINT() {}
  void ONKEYDOWN(UINT, UINT, UINT) {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMiddleWnd, CDeepestWnd)
ON_WM_PAINT()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class CTopWnd : public CMiddleWnd {
 protected:
  void ONLBUTTONDOWN(UINT, CPoint) {}
  void ONCHAR(UINT, UINT, UINT) {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTopWnd, CMiddleWnd)
ON_WM_LBUTTONDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

BenchHandler* g_plainHandler = nullptr;

LRESULT PlainProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER) {
    g_plainHandler->OnTimer(wParam);
    return 0;
  }
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

void BM_SendMessage_MessageMap(benchmark::State& state) {
  CTopWnd wnd;
  if (!wnd.CreateEx(0, nullptr, "bench", WS_POPUP, 0, 0, 10, 10, 0, 0)) {
    state.SkipWithError("no window");
    return;
  }
  HWND h = wnd.m_hWnd;
  for (auto _ : state) SendMessage(h, WM_TIMER, 1, 0);
  benchmark::DoNotOptimize(wnd.ticks);
  if (wnd.ticks != static_cast<std::int64_t>(state.iterations()))
    state.SkipWithError("handler missed");
  wnd.DestroyWindow();
}

void BM_SendMessage_PlainProcedure(benchmark::State& state) {
  BenchTimerHandler handler;
  g_plainHandler = &handler;
  HWND h = CreateWindow("BenchPlain", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  for (auto _ : state) SendMessage(h, WM_TIMER, 1, 0);
  benchmark::DoNotOptimize(handler.ticks);
  DestroyWindow(h);
}

void BM_DirectVirtualCall(benchmark::State& state) {
  BenchTimerHandler handler;
  // Read back each time through a volatile slot, the pointer says nothing of the object's
  // type, so the call goes through the vtable rather than being folded into the loop.
  BenchHandler* volatile target = &handler;
  for (auto _ : state) target->OnTimer(1);
  benchmark::DoNotOptimize(handler.ticks);
  if (handler.ticks != static_cast<std::int64_t>(state.iterations()))
    state.SkipWithError("handler missed");
}

BENCHMARK(BM_SendMessage_MessageMap);
BENCHMARK(BM_SendMessage_PlainProcedure);
BENCHMARK(BM_DirectVirtualCall);

void PrintRatios(const RatioReporter& r) {
  double map = r.Time("BM_SendMessage_MessageMap");
  double plain = r.Time("BM_SendMessage_PlainProcedure");
  double direct = r.Time("BM_DirectVirtualCall");
  std::printf("\nSendMessage through a message map three maps deep (median):\n");
  if (map > 0 && direct > 0)
    std::printf("  against a direct virtual call:          %6.2fx (goal: at most 10x)\n",
                map / direct);
  if (map > 0 && plain > 0)
    std::printf("  against SendMessage to a plain procedure: %6.2fx\n", map / plain);
}

}  // namespace

int main(int argc, char** argv) {
  if (!zeptal::bench::InitializeBenchmarks(argc, argv, 5)) return 1;
  zeptal::System system;
  WNDCLASS wc{};
  wc.lpfnWndProc = &PlainProc;
  wc.lpszClassName = "BenchPlain";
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
