// GDI objects: pens, brushes, bitmaps and the calls common to every object.
#pragma once

#include <zeptal/platform/types.h>

// Stock objects.
inline constexpr std::int16_t WHITE_BRUSH = 0;
inline constexpr std::int16_t LTGRAY_BRUSH = 1;
inline constexpr std::int16_t GRAY_BRUSH = 2;
inline constexpr std::int16_t DKGRAY_BRUSH = 3;
inline constexpr std::int16_t BLACK_BRUSH = 4;
inline constexpr std::int16_t NULL_BRUSH = 5;
inline constexpr std::int16_t HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr std::int16_t WHITE_PEN = 6;
inline constexpr std::int16_t BLACK_PEN = 7;
inline constexpr std::int16_t NULL_PEN = 8;
inline constexpr std::int16_t OEM_FIXED_FONT = 10;
inline constexpr std::int16_t ANSI_FIXED_FONT = 11;
inline constexpr std::int16_t ANSI_VAR_FONT = 12;
inline constexpr std::int16_t SYSTEM_FONT = 13;
inline constexpr std::int16_t DEVICE_DEFAULT_FONT = 14;
inline constexpr std::int16_t DEFAULT_PALETTE = 15;
inline constexpr std::int16_t SYSTEM_FIXED_FONT = 16;

// Pen styles.
inline constexpr std::int16_t PS_SOLID = 0;
inline constexpr std::int16_t PS_DASH = 1;
inline constexpr std::int16_t PS_DOT = 2;
inline constexpr std::int16_t PS_DASHDOT = 3;
inline constexpr std::int16_t PS_DASHDOTDOT = 4;
inline constexpr std::int16_t PS_NULL = 5;
inline constexpr std::int16_t PS_INSIDEFRAME = 6;

// Brush styles.
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr UINT BS_PATTERN = 3;

// Hatch styles.
inline constexpr std::int16_t HS_HORIZONTAL = 0;
inline constexpr std::int16_t HS_VERTICAL = 1;
inline constexpr std::int16_t HS_FDIAGONAL = 2;
inline constexpr std::int16_t HS_BDIAGONAL = 3;
inline constexpr std::int16_t HS_CROSS = 4;
inline constexpr std::int16_t HS_DIAGCROSS = 5;

// Object types for GetObject and the like.
inline constexpr UINT OBJ_PEN = 1;
inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_DC = 3;
inline constexpr UINT OBJ_PAL = 5;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;
inline constexpr UINT OBJ_REGION = 8;
inline constexpr UINT OBJ_MEMDC = 10;

// Win16 records are packed to 16 bits.
#pragma pack(push, 2)
struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  std::int16_t lbHatch;
};
#pragma pack(pop)
static_assert(sizeof(LOGPEN) == 10);
static_assert(sizeof(LOGBRUSH) == 8);

// The 14-byte device-dependent bitmap description; bmBits is a 32-bit far pointer slot.
#pragma pack(push, 2)
struct BITMAP {
  std::int16_t bmType;
  std::int16_t bmWidth;
  std::int16_t bmHeight;
  std::int16_t bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  DWORD bmBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAP) == 14);

ZEPTAL_EXPORT HGDIOBJ GetStockObject(std::int16_t index);
// FALSE for an object selected into a context or an unknown handle; stock objects stay.
ZEPTAL_EXPORT BOOL DeleteObject(HGDIOBJ object);
// Bytes copied into the buffer; with a null buffer, the bytes the description needs.
ZEPTAL_EXPORT std::int16_t GetObject(HGDIOBJ object, std::int16_t size, void* buffer);
ZEPTAL_EXPORT BOOL UnrealizeObject(HGDIOBJ object);
ZEPTAL_EXPORT BOOL IsGDIObject(HGDIOBJ object);

ZEPTAL_EXPORT HPEN CreatePen(std::int16_t style, std::int16_t width, COLORREF color);
ZEPTAL_EXPORT HPEN CreatePenIndirect(const LOGPEN* pen);
ZEPTAL_EXPORT HBRUSH CreateSolidBrush(COLORREF color);
ZEPTAL_EXPORT HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
ZEPTAL_EXPORT HBRUSH CreateHatchBrush(std::int16_t hatch, COLORREF color);
ZEPTAL_EXPORT HBRUSH CreatePatternBrush(HBITMAP bitmap);

ZEPTAL_EXPORT HBITMAP CreateBitmap(std::int16_t width, std::int16_t height, UINT planes,
                                   UINT bits_per_pixel, const void* bits);
ZEPTAL_EXPORT HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
ZEPTAL_EXPORT HBITMAP CreateCompatibleBitmap(HDC dc, std::int16_t width, std::int16_t height);
ZEPTAL_EXPORT LONG GetBitmapBits(HBITMAP bitmap, LONG bytes, void* bits);
ZEPTAL_EXPORT LONG SetBitmapBits(HBITMAP bitmap, DWORD bytes, const void* bits);
