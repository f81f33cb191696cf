// Logical palettes and the system palette of a palette device.
#pragma once

#include <zeptal/platform/types.h>

inline constexpr BYTE PC_RESERVED = 0x01;
inline constexpr BYTE PC_EXPLICIT = 0x02;
inline constexpr BYTE PC_NOCOLLAPSE = 0x04;

// GetSystemPaletteUse answers.
inline constexpr UINT SYSPAL_ERROR = 0;
inline constexpr UINT SYSPAL_STATIC = 1;
inline constexpr UINT SYSPAL_NOSTATIC = 2;

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};

constexpr COLORREF PALETTEINDEX(WORD index) {
  return 0x01000000u | index;
}
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) {
  return 0x02000000u | RGB(r, g, b);
}

// 0 unless the version is 0x300 and there is at least one entry.
ZEPTAL_EXPORT HPALETTE CreatePalette(const LOGPALETTE* palette);
// Entries copied; with a null buffer, the palette's number of entries.
ZEPTAL_EXPORT UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count,
                                     PALETTEENTRY* entries);
ZEPTAL_EXPORT UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count,
                                     const PALETTEENTRY* entries);
ZEPTAL_EXPORT BOOL ResizePalette(HPALETTE palette, UINT count);
ZEPTAL_EXPORT void AnimatePalette(HPALETTE palette, UINT start, UINT count,
                                  const PALETTEENTRY* entries);
// 0xFFFF for an unknown palette.
ZEPTAL_EXPORT UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
ZEPTAL_EXPORT COLORREF GetNearestColor(HDC dc, COLORREF color);
// The previous palette of the context; 0 on failure.
ZEPTAL_EXPORT HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL force_background);
// System palette entries whose colour changed; 0 on a device without a palette.
ZEPTAL_EXPORT UINT RealizePalette(HDC dc);
ZEPTAL_EXPORT std::int16_t UpdateColors(HDC dc);
// Entries copied (with a null buffer, the palette's size); 0 on a device without a palette.
ZEPTAL_EXPORT UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);
ZEPTAL_EXPORT UINT GetSystemPaletteUse(HDC dc);
