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
