// Logical palettes from a DIB's colour table, and the display's own palette.
#include <zeptal/dib/dib.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>

#include "dib/dib_bytes.h"
#include "dib/dib_layout.h"
#include "dib/dib_lock.h"

namespace {

constexpr WORD kPaletteVersion = 0x300;

// Builds the LOGPALETTE record for `count` entries in a temporary zero-filled global block,
// lets `fill` write the entries and makes the palette from it; 0 when any step fails.
template <class Fill>
HPALETTE CreatePaletteFromRecord(WORD count, Fill fill) {
  // Sized in 32 bits: in 16 bits a count above 16,381 would wrap to a record too small for
  // its entries.
  DWORD size = (static_cast<DWORD>(count) + 2) * 4;
  HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!record) return 0;
  HPALETTE palette = 0;
  {
    zeptal::DibLock lock(record);
    if (BYTE* bytes = lock.bytes()) {
      zeptal::WriteWord(bytes, kPaletteVersion);
      zeptal::WriteWord(bytes + 2, count);
      auto* entries = reinterpret_cast<PALETTEENTRY*>(bytes + 4);
      for (WORD i = 0; i < count; ++i) fill(i, entries[i]);
      palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(bytes));
    }
  }
  GlobalFree(record);
  return palette;
}

}  // namespace

HPALETTE CREATEDIBPALETTE(HDIB dib) {
  if (dib == 0) return 0;
  zeptal::DibLock lock(dib);
  const BYTE* p = lock.bytes();
  HPALETTE palette = 0;
  if (p && zeptal::DibTableFits(p, lock.size())) {
    const char* c = lock.chars();
    WORD count = DIBNUMCOLORS(c);
    // A DIB without a colour table gets no palette, not a default one.
    if (count != 0) {
      bool info = zeptal::ReadDword(p) == zeptal::kInfoHeaderSize;
      // Blue, green, red (, reserved) from byte 40 or, behind a core header, from byte 12.
      const BYTE* table = p + (info ? zeptal::kInfoHeaderSize : zeptal::kCoreHeaderSize);
      std::size_t stride = info ? 4 : 3;
      palette = CreatePaletteFromRecord(count, [&](WORD i, PALETTEENTRY& e) {
        const BYTE* entry = table + i * stride;
        e.peRed = entry[2];
        e.peGreen = entry[1];
        e.peBlue = entry[0];
        e.peFlags = 0;
      });
    }
  }
  return palette;
}

std::int16_t PALENTRIESONDEVICE(HDC dc) {
  std::int16_t entries = GetDeviceCaps(dc, SIZEPALETTE);
  return entries != 0 ? entries : GetDeviceCaps(dc, NUMCOLORS);
}

HPALETTE GETSYSTEMPALETTE() {
  HDC screen = GetDC(0);
  if (!screen) return 0;
  std::int16_t count = PALENTRIESONDEVICE(screen);
  ReleaseDC(0, screen);
  if (count <= 0) return 0;
  return CreatePaletteFromRecord(static_cast<WORD>(count), [](WORD i, PALETTEENTRY& e) {
    // Each entry names system palette entry i by its index.
    e.peRed = static_cast<BYTE>(i);
    e.peGreen = 0;
    e.peBlue = 0;
    e.peFlags = PC_EXPLICIT;
  });
}
