// Drawing: fills, block transfers with raster operations, pixels and lines.
#pragma once

#include <zeptal/platform/types.h>

// Ternary raster operations.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
// Bits 16 to 23 of a code are its truth table over pattern, source and destination. Put 0xF0 for
// the pattern, 0xCC for the source and 0xAA for the destination through the operation to get that
// byte: source OR destination is 0xCC | 0xAA = 0xEE.
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
// Source AND NOT destination: 0xCC & 0x55 = 0x44.
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
// Pattern OR NOT source OR destination, 0xF0 | 0x33 | 0xAA = 0xFB; despite its name it needs a
// source, for which PatBlt has no parameter.
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// The high byte keeps this apart from every plain RGB colour, whose high byte is 0; white is
// 0x00FFFFFF.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

ZEPTAL_EXPORT std::int16_t FillRect(HDC dc, const RECT* rc, HBRUSH brush);
ZEPTAL_EXPORT std::int16_t FrameRect(HDC dc, const RECT* rc, HBRUSH brush);
ZEPTAL_EXPORT void InvertRect(HDC dc, const RECT* rc);
// Dotted rectangle drawn by inversion: drawing it twice removes it.
ZEPTAL_EXPORT void DrawFocusRect(HDC dc, const RECT* rc);
ZEPTAL_EXPORT BOOL PatBlt(HDC dc, std::int16_t x, std::int16_t y, std::int16_t width,
                          std::int16_t height, DWORD rop);
// One width and height serve both sides, so the copy keeps its scale; StretchBlt takes a separate
// source size.
ZEPTAL_EXPORT BOOL BitBlt(HDC dst, std::int16_t x, std::int16_t y, std::int16_t width,
                          std::int16_t height, HDC src, std::int16_t src_x, std::int16_t src_y,
                          DWORD rop);
ZEPTAL_EXPORT BOOL StretchBlt(HDC dst, std::int16_t x, std::int16_t y, std::int16_t width,
                              std::int16_t height, HDC src, std::int16_t src_x, std::int16_t src_y,
                              std::int16_t src_width, std::int16_t src_height, DWORD rop);
// CLR_INVALID outside the clip or the surface.
ZEPTAL_EXPORT COLORREF GetPixel(HDC dc, std::int16_t x, std::int16_t y);
// The colour actually set; CLR_INVALID when nothing was set.
ZEPTAL_EXPORT COLORREF SetPixel(HDC dc, std::int16_t x, std::int16_t y, COLORREF color);
ZEPTAL_EXPORT DWORD MoveTo(HDC dc, std::int16_t x, std::int16_t y);
// Starts at the context's current position, so MoveTo comes first; the end point itself is not
// drawn.
ZEPTAL_EXPORT BOOL LineTo(HDC dc, std::int16_t x, std::int16_t y);
ZEPTAL_EXPORT BOOL Rectangle(HDC dc, std::int16_t left, std::int16_t top, std::int16_t right,
                             std::int16_t bottom);
ZEPTAL_EXPORT BOOL Polyline(HDC dc, const POINT* points, std::int16_t count);
