// Regions (unions of rectangles) and clipping.
#pragma once

#include <zeptal/platform/types.h>

// Builds, combines and queries regions by handle, and clips a context with them. The calls that
// return std::int16_t answer on one scale of complexity, in which failure is 0 but an empty region
// is 1. Testing such a result for non-zero therefore tells that the call worked, not that there is
// any area left.
inline constexpr std::int16_t ERROR = 0;
inline constexpr std::int16_t NULLREGION = 1;
inline constexpr std::int16_t SIMPLEREGION = 2;
inline constexpr std::int16_t COMPLEXREGION = 3;

inline constexpr std::int16_t RGN_AND = 1;
inline constexpr std::int16_t RGN_OR = 2;
inline constexpr std::int16_t RGN_XOR = 3;
// The one mode where the order of the operands matters: the part of a that is not in b.
inline constexpr std::int16_t RGN_DIFF = 4;
inline constexpr std::int16_t RGN_COPY = 5;

ZEPTAL_EXPORT HRGN CreateRectRgn(std::int16_t left, std::int16_t top, std::int16_t right,
                                 std::int16_t bottom);
ZEPTAL_EXPORT HRGN CreateRectRgnIndirect(const RECT* rc);
ZEPTAL_EXPORT void SetRectRgn(HRGN rgn, std::int16_t left, std::int16_t top, std::int16_t right,
                              std::int16_t bottom);
// The result replaces what dst held, so dst must already be a region, for instance an empty one
// from CreateRectRgn.
ZEPTAL_EXPORT std::int16_t CombineRgn(HRGN dst, HRGN a, HRGN b, std::int16_t mode);
ZEPTAL_EXPORT BOOL EqualRgn(HRGN a, HRGN b);
ZEPTAL_EXPORT std::int16_t OffsetRgn(HRGN rgn, std::int16_t dx, std::int16_t dy);
ZEPTAL_EXPORT std::int16_t GetRgnBox(HRGN rgn, RECT* rc);
ZEPTAL_EXPORT BOOL PtInRegion(HRGN rgn, std::int16_t x, std::int16_t y);
ZEPTAL_EXPORT BOOL RectInRegion(HRGN rgn, const RECT* rc);

// Clipping of a context, in logical coordinates. A null region removes the clip.
ZEPTAL_EXPORT std::int16_t SelectClipRgn(HDC dc, HRGN rgn);
ZEPTAL_EXPORT std::int16_t IntersectClipRect(HDC dc, std::int16_t left, std::int16_t top,
                                             std::int16_t right, std::int16_t bottom);
ZEPTAL_EXPORT std::int16_t ExcludeClipRect(HDC dc, std::int16_t left, std::int16_t top,
                                           std::int16_t right, std::int16_t bottom);
ZEPTAL_EXPORT std::int16_t GetClipBox(HDC dc, RECT* rc);
ZEPTAL_EXPORT BOOL PtVisible(HDC dc, std::int16_t x, std::int16_t y);
ZEPTAL_EXPORT BOOL RectVisible(HDC dc, const RECT* rc);
