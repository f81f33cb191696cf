// Device contexts: memory contexts, the screen's context, and what a context holds.
#pragma once

#include <zeptal/platform/types.h>

// GetDeviceCaps indices.
inline constexpr std::int16_t DRIVERVERSION = 0;
inline constexpr std::int16_t TECHNOLOGY = 2;
inline constexpr std::int16_t HORZSIZE = 4;
inline constexpr std::int16_t VERTSIZE = 6;
inline constexpr std::int16_t HORZRES = 8;
inline constexpr std::int16_t VERTRES = 10;
inline constexpr std::int16_t BITSPIXEL = 12;
inline constexpr std::int16_t PLANES = 14;
inline constexpr std::int16_t NUMBRUSHES = 16;
inline constexpr std::int16_t NUMPENS = 18;
inline constexpr std::int16_t NUMFONTS = 22;
inline constexpr std::int16_t NUMCOLORS = 24;
inline constexpr std::int16_t ASPECTX = 40;
inline constexpr std::int16_t ASPECTY = 42;
inline constexpr std::int16_t ASPECTXY = 44;
inline constexpr std::int16_t LOGPIXELSX = 88;
inline constexpr std::int16_t LOGPIXELSY = 90;
inline constexpr std::int16_t RASTERCAPS = 38;
inline constexpr std::int16_t SIZEPALETTE = 104;
inline constexpr std::int16_t NUMRESERVED = 106;
inline constexpr std::int16_t COLORRES = 108;

inline constexpr std::int16_t DT_RASDISPLAY = 1;

// RASTERCAPS bits.
inline constexpr UINT RC_BITBLT = 0x0001;
inline constexpr UINT RC_BANDING = 0x0002;
inline constexpr UINT RC_SCALING = 0x0004;
inline constexpr UINT RC_BITMAP64 = 0x0008;
inline constexpr UINT RC_GDI20_OUTPUT = 0x0010;
inline constexpr UINT RC_DI_BITMAP = 0x0080;
inline constexpr UINT RC_PALETTE = 0x0100;
inline constexpr UINT RC_DIBTODEV = 0x0200;
inline constexpr UINT RC_BIGFONT = 0x0400;
inline constexpr UINT RC_STRETCHBLT = 0x0800;
inline constexpr UINT RC_FLOODFILL = 0x1000;
inline constexpr UINT RC_STRETCHDIB = 0x2000;

// Background modes.
inline constexpr std::int16_t TRANSPARENT = 1;
inline constexpr std::int16_t OPAQUE = 2;

// Stretch modes.
inline constexpr std::int16_t BLACKONWHITE = 1;
inline constexpr std::int16_t WHITEONBLACK = 2;
inline constexpr std::int16_t COLORONCOLOR = 3;
inline constexpr std::int16_t STRETCH_ANDSCANS = BLACKONWHITE;
inline constexpr std::int16_t STRETCH_ORSCANS = WHITEONBLACK;
inline constexpr std::int16_t STRETCH_DELETESCANS = COLORONCOLOR;

// Binary raster operations (pens and fills).
inline constexpr std::int16_t R2_BLACK = 1;
inline constexpr std::int16_t R2_NOTMERGEPEN = 2;
inline constexpr std::int16_t R2_MASKNOTPEN = 3;
inline constexpr std::int16_t R2_NOTCOPYPEN = 4;
inline constexpr std::int16_t R2_MASKPENNOT = 5;
inline constexpr std::int16_t R2_NOT = 6;
inline constexpr std::int16_t R2_XORPEN = 7;
inline constexpr std::int16_t R2_NOTMASKPEN = 8;
inline constexpr std::int16_t R2_MASKPEN = 9;
inline constexpr std::int16_t R2_NOTXORPEN = 10;
inline constexpr std::int16_t R2_NOP = 11;
inline constexpr std::int16_t R2_MERGENOTPEN = 12;
inline constexpr std::int16_t R2_COPYPEN = 13;
inline constexpr std::int16_t R2_MERGEPENNOT = 14;
inline constexpr std::int16_t R2_MERGEPEN = 15;
inline constexpr std::int16_t R2_WHITE = 16;

ZEPTAL_EXPORT HDC CreateCompatibleDC(HDC dc);
ZEPTAL_EXPORT BOOL DeleteDC(HDC dc);
ZEPTAL_EXPORT std::int16_t SaveDC(HDC dc);
ZEPTAL_EXPORT BOOL RestoreDC(HDC dc, std::int16_t saved);
ZEPTAL_EXPORT std::int16_t GetDeviceCaps(HDC dc, std::int16_t index);

// The previous object of the same kind; for a region, the region's kind; 0 on failure.
ZEPTAL_EXPORT HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

ZEPTAL_EXPORT COLORREF SetTextColor(HDC dc, COLORREF color);
ZEPTAL_EXPORT COLORREF GetTextColor(HDC dc);
ZEPTAL_EXPORT COLORREF SetBkColor(HDC dc, COLORREF color);
ZEPTAL_EXPORT COLORREF GetBkColor(HDC dc);
ZEPTAL_EXPORT std::int16_t SetBkMode(HDC dc, std::int16_t mode);
ZEPTAL_EXPORT std::int16_t GetBkMode(HDC dc);
ZEPTAL_EXPORT std::int16_t SetStretchBltMode(HDC dc, std::int16_t mode);
ZEPTAL_EXPORT std::int16_t GetStretchBltMode(HDC dc);
ZEPTAL_EXPORT std::int16_t SetROP2(HDC dc, std::int16_t mode);
ZEPTAL_EXPORT std::int16_t GetROP2(HDC dc);
// Window origin (logical point that maps to the context's device origin): DWORD y << 16 | x.
ZEPTAL_EXPORT DWORD SetWindowOrg(HDC dc, std::int16_t x, std::int16_t y);
ZEPTAL_EXPORT DWORD GetWindowOrg(HDC dc);
ZEPTAL_EXPORT DWORD SetViewportOrg(HDC dc, std::int16_t x, std::int16_t y);
ZEPTAL_EXPORT DWORD GetViewportOrg(HDC dc);
ZEPTAL_EXPORT HGDIOBJ GetCurrentObject(HDC dc, UINT object_type);
ZEPTAL_EXPORT DWORD GetCurrentPosition(HDC dc);
