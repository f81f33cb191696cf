// Conversion between packed DIBs and device-dependent bitmaps compatible with the screen.
#include <algorithm>
#include <cstring>

#include <zeptal/dib/dib.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>

#include "dib/dib_layout.h"
#include "dib/dib_lock.h"

HBITMAP DIBTOBITMAP(HDIB dib, HPALETTE palette) {
  if (dib == 0) return 0;
  zeptal::DibLock lock(dib);
  const BYTE* p = lock.bytes();
  HBITMAP bitmap = 0;
  // The GDI would read header, table and rows wherever the header points.
  if (p && zeptal::DibPixelsFit(p, lock.size())) {
    const char* bits = FINDDIBBITS(lock.chars());
    HDC screen = GetDC(0);
    if (screen) {
      HPALETTE former = palette ? SelectPalette(screen, palette, FALSE) : 0;
      RealizePalette(screen);
      const auto* info = reinterpret_cast<const BITMAPINFO*>(p);
      bitmap = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
      if (former) SelectPalette(screen, former, FALSE);
      ReleaseDC(0, screen);
    }
  }
  return bitmap;
}

namespace {

// Header, colour table and rows of the new DIB: asks the GDI for the header's completion,
// sizes the block for the image and has the GDI fill it. 0 when any step fails.
HDIB ReadBitmap(HDC screen, HBITMAP bitmap, BITMAPINFOHEADER header) {
  const char* as_dib = reinterpret_cast<const char*>(&header);
  DWORD table = PALETTESIZE(as_dib);
  HDIB dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, zeptal::kInfoHeaderSize + table);
  if (!dib) return 0;
  auto lines = static_cast<UINT>(header.biHeight);
  {
    zeptal::DibLock lock(dib);
    BYTE* p = lock.bytes();
    if (!p) {
      GlobalFree(dib);
      return 0;
    }
    std::memcpy(p, &header, sizeof header);
    GetDIBits(screen, bitmap, 0, lines, nullptr, reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS);
    std::memcpy(&header, p, sizeof header);
  }
  table = PALETTESIZE(as_dib);  // as the completed header counts its colours

  // Some drivers leave the image size open; the rows take it by the row-size rule. The
  // block never gets less room than the GDI will write.
  DWORD rows = static_cast<DWORD>(header.biHeight) *
               zeptal::DibRowSize(static_cast<DWORD>(header.biWidth), header.biBitCount);
  if (header.biSizeImage == 0) header.biSizeImage = rows;
  DWORD image = std::max(header.biSizeImage, rows);
  HDIB grown = GlobalReAlloc(dib, zeptal::kInfoHeaderSize + table + image, GMEM_MOVEABLE);
  if (!grown) {
    GlobalFree(dib);
    return 0;
  }
  dib = grown;
  std::int16_t copied = 0;
  {
    zeptal::DibLock lock(dib);
    if (BYTE* p = lock.bytes()) {
      std::memcpy(p, &header, sizeof header);
      copied = GetDIBits(screen, bitmap, 0, lines, p + zeptal::kInfoHeaderSize + table,
                         reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS);
    }
  }
  if (copied == 0) {
    GlobalFree(dib);
    return 0;
  }
  return dib;
}

}  // namespace

HDIB BITMAPTODIB(HBITMAP bitmap, HPALETTE palette) {
  if (bitmap == 0) return 0;
  if (palette == 0) palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  BITMAP description{};
  // Only a bitmap describes itself in the 14-byte record.
  if (GetObject(bitmap, sizeof description, &description) != sizeof description) return 0;

  BITMAPINFOHEADER header{};
  header.biSize = zeptal::kInfoHeaderSize;
  header.biWidth = description.bmWidth;
  header.biHeight = description.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(description.bmPlanes * description.bmBitsPixel);
  header.biCompression = BI_RGB;

  HDC screen = GetDC(0);
  if (!screen) return 0;
  HPALETTE former = SelectPalette(screen, palette, FALSE);
  RealizePalette(screen);
  HDIB dib = ReadBitmap(screen, bitmap, header);
  if (former) SelectPalette(screen, former, TRUE);
  RealizePalette(screen);
  ReleaseDC(0, screen);
  return dib;
}
