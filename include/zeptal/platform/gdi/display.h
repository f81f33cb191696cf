// What the system shows, and views into the GDI for tests and tools.
#pragma once

#include <string>

#include <zeptal/platform/types.h>

namespace zeptal {

// The screen as a bitmap handle of its own (the surface behind GetDC(NULL)).
ZEPTAL_EXPORT HBITMAP GetScreenBitmap();
// A context on the whole screen; released with DeleteDC by whoever made it.
ZEPTAL_EXPORT HDC CreateDisplayDC();

// Writes the bitmap, or the surface a context draws on, as a PNG file; false on failure.
ZEPTAL_EXPORT bool SaveBitmapPng(HBITMAP bitmap, const std::string& path);
ZEPTAL_EXPORT bool SaveDCPng(HDC dc, const std::string& path);

// Live GDI objects of a kind (OBJ_PEN, OBJ_BRUSH, OBJ_PAL, OBJ_FONT, OBJ_BITMAP, OBJ_REGION,
// OBJ_DC for contexts), stock objects not counted.
ZEPTAL_EXPORT DWORD LiveGdiObjects(UINT object_type);

}  // namespace zeptal
