// Drawing a DIB, or a part of it, onto a device context.
#include <zeptal/dib/dib.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>

#include "dib/dib_layout.h"
#include "dib/dib_lock.h"

std::int16_t PAINTDIB(HDC dc, const RECT* destination, HDIB dib, const RECT* source,
                      HPALETTE palette) {
  if (dib == 0 || !destination || !source) return 0;
  zeptal::DibLock lock(dib);
  const BYTE* p = lock.bytes();
  if (!p || !zeptal::DibPixelsFit(p, lock.size())) return 0;
  const char* c = lock.chars();
  const char* bits = FINDDIBBITS(c);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(p);

  // The caller realises the palette; selecting it lets the rows' colours map through it.
  HPALETTE former = palette ? SelectPalette(dc, palette, FALSE) : 0;
  SetStretchBltMode(dc, COLORONCOLOR);  // deletes rows and columns; left set

  auto width = static_cast<std::int16_t>(destination->right - destination->left);
  auto height = static_cast<std::int16_t>(destination->bottom - destination->top);
  auto src_width = static_cast<std::int16_t>(source->right - source->left);
  auto src_height = static_cast<std::int16_t>(source->bottom - source->top);
  auto dib_height = static_cast<std::int16_t>(DIBHEIGHT(c));
  std::int16_t lines;
  if (width == src_width && height == src_height) {
    // Rows run bottom-up: the source's bottom edge lies dib_height - bottom rows up.
    lines = SetDIBitsToDevice(dc, destination->left, destination->top, width, height, source->left,
                              static_cast<std::int16_t>(dib_height - source->bottom), 0,
                              static_cast<UINT>(dib_height), bits, info, DIB_RGB_COLORS);
  } else {
    lines = StretchDIBits(dc, destination->left, destination->top, width, height, source->left,
                          source->top, src_width, src_height, bits, info, DIB_RGB_COLORS, SRCCOPY);
  }
  if (former) SelectPalette(dc, former, FALSE);
  return lines;
}
