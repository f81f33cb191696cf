// The other palette's window: a stripe of each of its colours.
#include "other_palette_window.h"

#include <vector>

namespace gallery {

namespace {

constexpr char kClass[] = "GalleryOtherPalette";
constexpr char kCaption[] = "Another palette";
constexpr int kColours = 236;
constexpr int kStripe = 1;  // pixels a stripe; the stripes fill the client area's width

COLORREF Entry(int i) {
  if (i < 216) {
    auto level = [](int v) { return static_cast<BYTE>(v * 51); };
    return RGB(level(i % 6), level(i / 6 % 6), level(i / 36));
  }
  BYTE grey = static_cast<BYTE>(8 + (i - 216) * 12);
  return RGB(grey, grey, grey);
}

HPALETTE MakePalette() {
  std::vector<BYTE> bytes(sizeof(LOGPALETTE) + kColours * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(bytes.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = kColours;
  for (int i = 0; i < kColours; ++i) {
    COLORREF c = Entry(i);
    lp->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
  }
  return CreatePalette(lp);
}

HPALETTE g_palette = 0;

// Realises the palette on the window (when it becomes active); the number of entries that
// changed. It does not follow other windows' changes: it is the one that takes the colours.
UINT Realize(HWND hwnd) {
  static bool realizing = false;  // a realisation that others answer comes back here
  if (realizing) return 0;
  realizing = true;
  HDC dc = GetDC(hwnd);
  HPALETTE old = SelectPalette(dc, g_palette, FALSE);
  UINT changed = RealizePalette(dc);
  if (old) SelectPalette(dc, old, FALSE);
  ReleaseDC(hwnd, dc);
  realizing = false;
  if (changed) InvalidateRect(hwnd, nullptr, TRUE);
  return changed;
}

int StripeAt(int x) {
  return x / kStripe % kColours;
}

LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_QUERYNEWPALETTE:
      return Realize(hwnd) != 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      HPALETTE old = SelectPalette(dc, g_palette, FALSE);
      RealizePalette(dc);
      RECT client{};
      GetClientRect(hwnd, &client);
      for (int x = 0; x < client.right; x += kStripe) {
        HBRUSH b = CreateSolidBrush(Entry(StripeAt(x)));
        RECT r{static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(x + kStripe),
               client.bottom};
        FillRect(dc, &r, b);
        DeleteObject(b);
      }
      if (old) SelectPalette(dc, old, FALSE);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

BOOL OpenOtherPaletteWindow() {
  if (OtherPaletteWindow()) return TRUE;
  WNDCLASS wc{};
  wc.lpfnWndProc = &Proc;
  wc.lpszClassName = kClass;
  wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
  RegisterClass(&wc);  // once a system; after that it is there already
  if (!g_palette && !(g_palette = MakePalette())) return FALSE;
  HWND w = CreateWindow(kClass, kCaption, WS_POPUP | WS_CAPTION | WS_BORDER, 380, 300, 244, 150, 0,
                        0, 0, nullptr);
  if (!w) {
    DeleteObject(g_palette);
    g_palette = 0;
    return FALSE;
  }
  ShowWindow(w, SW_SHOWNORMAL);
  return TRUE;
}

HWND OtherPaletteWindow() {
  return FindWindow(kClass, kCaption);
}

void CloseOtherPaletteWindow() {
  if (HWND w = OtherPaletteWindow()) DestroyWindow(w);
  if (g_palette) DeleteObject(g_palette);
  g_palette = 0;
}

}  // namespace gallery
