// Packed DIBs in global memory: measurement, files, and (with the GDI) palettes and painting.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/gdi/bitmap_types.h>

// A movable, zero-filled global block holding one packed DIB; 0 means none.
using HDIB = HGLOBAL;

// Measurement of a locked packed DIB (header first). Pure reads of the header.
ZEPTAL_EXPORT LPSTR FINDDIBBITS(LPSTR dib);
ZEPTAL_EXPORT LPCSTR FINDDIBBITS(LPCSTR dib);
ZEPTAL_EXPORT LONG DIBWIDTH(LPCSTR dib);
ZEPTAL_EXPORT LONG DIBHEIGHT(LPCSTR dib);
ZEPTAL_EXPORT WORD DIBNUMCOLORS(LPCSTR dib);
ZEPTAL_EXPORT WORD PALETTESIZE(LPCSTR dib);
ZEPTAL_EXPORT DWORD DIBSIZE(LPCSTR dib);

// Bitmap files.
inline constexpr WORD SAVEDIB_OK = 0;
inline constexpr WORD SAVEDIB_NOT_CREATED = 1;
inline constexpr WORD SAVEDIB_NO_DIB = 3;

ZEPTAL_EXPORT HDIB LOADDIB(LPCSTR file_name);
ZEPTAL_EXPORT WORD SAVEDIB(HDIB dib, LPCSTR file_name);
ZEPTAL_EXPORT HGLOBAL DESTROYDIB(HDIB dib);

// Palettes, conversion between DIBs and device bitmaps, and painting. Palettes and bitmaps
// that these return belong to the caller. A DIB whose header, colour table or pixel rows do
// not fit its block is not handed to the GDI: it gives no palette, no bitmap, no drawing.
ZEPTAL_EXPORT HPALETTE CREATEDIBPALETTE(HDIB dib);
ZEPTAL_EXPORT std::int16_t PALENTRIESONDEVICE(HDC dc);
// A palette whose entries name the entries of the system palette by index (PC_EXPLICIT).
ZEPTAL_EXPORT HPALETTE GETSYSTEMPALETTE();
ZEPTAL_EXPORT HBITMAP DIBTOBITMAP(HDIB dib, HPALETTE palette);
// An uncompressed DIB of the bitmap's own depth; palette 0 means the default palette.
ZEPTAL_EXPORT HDIB BITMAPTODIB(HBITMAP bitmap, HPALETTE palette);
// Draws the source rectangle of the DIB onto the destination rectangle of the context,
// stretching when their sizes differ. Scan lines drawn; 0 when nothing was drawn.
ZEPTAL_EXPORT std::int16_t PAINTDIB(HDC dc, const RECT* destination, HDIB dib, const RECT* source,
                                    HPALETTE palette);
