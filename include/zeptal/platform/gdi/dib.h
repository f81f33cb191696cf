// Device-independent bitmaps handed to and taken from the GDI.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/gdi/bitmap_types.h>

inline constexpr DWORD CBM_INIT = 4;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

// A bitmap compatible with the context, initialised from the DIB when CBM_INIT is given.
ZEPTAL_EXPORT HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init,
                                     const void* bits, const BITMAPINFO* info, UINT usage);
// Without bits: completes the info header (image size included). With bits: fills the colour
// table and the rows [start, start + lines). Rows copied, 0 on failure.
ZEPTAL_EXPORT std::int16_t GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits,
                                     BITMAPINFO* info, UINT usage);
ZEPTAL_EXPORT std::int16_t SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines,
                                     const void* bits, const BITMAPINFO* info, UINT usage);
// Scan lines drawn, 0 on failure.
ZEPTAL_EXPORT std::int16_t SetDIBitsToDevice(HDC dc, std::int16_t x, std::int16_t y,
                                             std::int16_t width, std::int16_t height,
                                             std::int16_t src_x, std::int16_t src_y, UINT start,
                                             UINT lines, const void* bits, const BITMAPINFO* info,
                                             UINT usage);
ZEPTAL_EXPORT std::int16_t StretchDIBits(HDC dc, std::int16_t x, std::int16_t y, std::int16_t width,
                                         std::int16_t height, std::int16_t src_x,
                                         std::int16_t src_y, std::int16_t src_width,
                                         std::int16_t src_height, const void* bits,
                                         const BITMAPINFO* info, UINT usage, DWORD rop);
