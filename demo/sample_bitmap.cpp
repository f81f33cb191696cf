// The sample bitmap is built as a packed DIB in global memory and saved through SAVEDIB,
// so the demo exercises the same path a client's own pictures take.
#include "sample_bitmap.h"

#include <cstring>

#include <zeptal/zeptal.h>

bool WriteSampleBitmap(const std::string& path) {
  constexpr int kWidth = 32, kHeight = 16, kColours = 256;
  constexpr DWORD kRow = kWidth;  // 8 bits a pixel, already a multiple of 4 bytes
  constexpr DWORD kSize = 40 + kColours * 4 + kRow * kHeight;
  HDIB dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kSize);
  auto* p = dib ? static_cast<BYTE*>(GlobalLock(dib)) : nullptr;
  if (!p) return false;
  BITMAPINFOHEADER h = {};
  h.biSize = 40;
  h.biWidth = kWidth;
  h.biHeight = kHeight;
  h.biPlanes = 1;
  h.biBitCount = 8;
  std::memcpy(p, &h, sizeof h);
  for (int i = 0; i < kColours; ++i) {
    RGBQUAD q = {static_cast<BYTE>(255 - i), static_cast<BYTE>(i), static_cast<BYTE>(i / 2), 0};
    std::memcpy(p + 40 + i * 4, &q, 4);
  }
  BYTE* rows = p + 40 + kColours * 4;
  for (int y = 0; y < kHeight; ++y)
    // Eight entries a column and one more every other row: 0 at the bottom left, 255 at the
    // top right, every index within the table.
    for (int x = 0; x < kWidth; ++x) rows[y * kRow + x] = static_cast<BYTE>(x * 8 + y / 2);
  GlobalUnlock(dib);
  bool ok = SAVEDIB(dib, path.c_str()) == SAVEDIB_OK;
  DESTROYDIB(dib);
  return ok;
}
