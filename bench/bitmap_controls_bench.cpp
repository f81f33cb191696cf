// A full repaint of a dialog with DIB buttons and a bitmap area, against copying the same
// screen area.
//
// The dialog is the one a client builds around the bitmap controls: three owner-drawn DIB
// buttons with 8-bit pictures of 16 colours each, a frame whose bitmap area shows an 8-bit
// picture of 200 colours (drawn from the dialog's WM_PAINT), and an OK button. The library is
// loaded and joined by a client task, as an application has it. Each iteration invalidates the
// dialog's frame, client area and every control and paints them now (RedrawWindow with
// RDW_INVALIDATE, RDW_ERASE, RDW_FRAME, RDW_ALLCHILDREN and RDW_UPDATENOW): the dialog's erase
// and paint with the area's ONDRAW, each button's erase and its WM_DRAWITEM through the
// dialog to DRAWITEM. The anchor is a memcpy of the dialog's screen area, row by row, 4 bytes a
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

#include "ratio_reporter.h"

namespace {

using zeptal::bench::RatioReporter;

constexpr std::int16_t kScreenWidth = 640;
constexpr std::int16_t kScreenHeight = 480;
constexpr WORD kFirstButton = 101;
constexpr int kButtons = 3;
constexpr WORD kFrame = 110;

const zeptal::DialogItem kItems[] = {
    {"BUTTON", kFirstButton, "", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 8, 8, 40, 28},
    {"BUTTON", kFirstButton + 1, "", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 8, 40, 40, 28},
    {"BUTTON", kFirstButton + 2, "", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 8, 72, 40, 28},
    {"STATIC", kFrame, "", WS_VISIBLE | SS_BLACKFRAME, 56, 8, 120, 120},
    {"BUTTON", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 8, 112, 40, 14},
};
const zeptal::DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME,
                                          20,
                                          20,
                                          184,
                                          136,
                                          "DIB buttons",
                                          nullptr,
                                          nullptr,
                                          0,
                                          kItems,
                                          5};

// An 8-bit DIB block whose colour table holds `colours` colours of a gradient, the pixels
// running through them across and down.
HDIB GradientDib(LONG width, LONG height, int colours, int seed) {
  const DWORD row = static_cast<DWORD>((width + 3) / 4 * 4);
  const DWORD size = 40 + static_cast<DWORD>(colours) * 4 + row * static_cast<DWORD>(height);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (block == 0) return 0;
  auto* p = static_cast<BYTE*>(GlobalLock(block));
  auto dword = [&](DWORD at, DWORD v) {
    for (int i = 0; i < 4; ++i) p[at + static_cast<DWORD>(i)] = static_cast<BYTE>(v >> (8 * i));
  };
  dword(0, 40);
  dword(4, static_cast<DWORD>(width));
  dword(8, static_cast<DWORD>(height));
  p[12] = 1;
  p[14] = 8;
  dword(32, static_cast<DWORD>(colours));
  for (int i = 0; i < colours; ++i) {
    BYTE* e = p + 40 + i * 4;
    e[0] = static_cast<BYTE>(40 + (i * 7 + seed * 50) % 200);   // blue
    e[1] = static_cast<BYTE>(30 + (i * 13 + seed * 30) % 210);  // green
    e[2] = static_cast<BYTE>(20 + (i * 3 + seed * 70) % 220);   // red
  }
  BYTE* bits = p + 40 + colours * 4;
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x)
      bits[static_cast<DWORD>(y) * row + static_cast<DWORD>(x)] =
          static_cast<BYTE>((x + y) * colours / (width + height));
  GlobalUnlock(block);
  return HDIB(block.Value());
}

// A CDIB with its palette member, as a client has one by assignment.
std::unique_ptr<CDIB> Picture(LONG width, LONG height, int colours, int seed) {
  CDIB source;
  source.ATTACH(GradientDib(width, height, colours, seed));
  auto dib = std::make_unique<CDIB>();
  *dib = source;
  return dib;
}

class CPicturesDialog : public CDialog {
 public:
  CDIBitmapButton m_buttons[kButtons];
  CBitmapArea m_area;
  std::unique_ptr<CDIB> m_pictures[kButtons];
  std::unique_ptr<CDIB> m_photo;
  bool m_bReady = false;

  BOOL ONINITDIALOG() override {
    CDialog::ONINITDIALOG();
    bool ok = true;
    for (int i = 0; i < kButtons; ++i) {
      m_pictures[i] = Picture(48, 32, 16, i);
      ok = ok && m_buttons[i].SUBCLASSBUTTON(kFirstButton + static_cast<UINT>(i), this);
      m_buttons[i].SETDIB(m_pictures[i].get());
    }
    m_photo = Picture(160, 120, 200, 3);
    m_area.INIT(this, kFrame);
    m_area.SETDIB(m_photo.get());
    m_bReady = ok && m_photo->m_hDIB != 0;
    return TRUE;
  }
  void Release() {
    for (CDIBitmapButton& b : m_buttons) b.SETDIB(nullptr);
    m_area.SETDIB(nullptr);
  }

 protected:
  void ONPAINT() {
    CPaintDC dc(this);
    m_area.ONDRAW(&dc);
  }
  BOOL ONQUERYNEWPALETTE() { return m_area.UPDATEPALETTE(FALSE) != 0; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPicturesDialog, CDialog)
ON_WM_PAINT()
ON_WM_QUERYNEWPALETTE()
END_MESSAGE_MAP()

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
    dialog_ = std::make_unique<CPicturesDialog>();
    if (!dialog_->CreateIndirect(&kTemplate)) return;
    zeptal::RunUntilIdle();
    ok_ = dialog_->m_bReady && IsWindowVisible(dialog_->m_hWnd);
  }
  ~Scene() {
    if (dialog_ && dialog_->m_hWnd) {
      dialog_->Release();
      dialog_->DestroyWindow();
    }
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
  // The middle of the area's picture, on the screen.
  POINT PictureMiddle() const {
    const RECT& d = dialog_->m_area.m_rcDraw;
    POINT p{static_cast<std::int16_t>((d.left + d.right) / 2),
            static_cast<std::int16_t>((d.top + d.bottom) / 2)};
    ClientToScreen(dialog_->m_hWnd, &p);
    return p;
  }

 private:
  std::unique_ptr<zeptal::System> system_;
  std::unique_ptr<CPicturesDialog> dialog_;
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
  std::printf("\nFull repaint of the DIB-button dialog / memcpy of its screen area:\n");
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
