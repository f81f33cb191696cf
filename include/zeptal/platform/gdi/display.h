// What the system shows, and views into the GDI for tests and tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <zeptal/platform/types.h>

namespace zeptal {

// The screen as a bitmap handle of its own (the surface behind GetDC(NULL)).
ZEPTAL_EXPORT HBITMAP GetScreenBitmap();
// A context on the whole screen; released with DeleteDC by whoever made it.
ZEPTAL_EXPORT HDC CreateDisplayDC();

// Writes the bitmap, or the surface a context draws on, as a PNG file; false on failure.
ZEPTAL_EXPORT bool SaveBitmapPng(HBITMAP bitmap, const std::string& path);
// Writes a rectangle of the bitmap (cut to the bitmap) as a PNG file; false when nothing of it
// lies on the bitmap or the file cannot be written.
ZEPTAL_EXPORT bool SaveBitmapPng(HBITMAP bitmap, const RECT& area, const std::string& path);
ZEPTAL_EXPORT bool SaveDCPng(HDC dc, const std::string& path);

// The colours the screen shows in a rectangle, 0x00RRGGBB a pixel, rows top-down `stride`
// pixels apart (on the palette display, through the system palette as it is now). False,
// writing nothing, when the rectangle is empty or not wholly on the screen.
ZEPTAL_EXPORT bool ReadScreenPixels(const RECT& area, std::uint32_t* pixels, std::size_t stride);

// Screen change tracking, for what shows the screen elsewhere. A watcher collects the
// rectangles of the screen that drawing changed since it last took them (at first the whole
// screen; the whole screen again when the system palette changed), merged into a few.
// WatchScreenChanges returns 0 without a system.
ZEPTAL_EXPORT UINT WatchScreenChanges();
ZEPTAL_EXPORT void UnwatchScreenChanges(UINT watcher);
ZEPTAL_EXPORT std::vector<RECT> TakeScreenChanges(UINT watcher);

// Live GDI objects of a kind (OBJ_PEN, OBJ_BRUSH, OBJ_PAL, OBJ_FONT, OBJ_BITMAP, OBJ_REGION,
// OBJ_DC for contexts), stock objects not counted.
ZEPTAL_EXPORT DWORD LiveGdiObjects(UINT object_type);

// Fault injection for tests, like System::FailGlobalAlloc: the nth allocation of the GDI's
// own (objects, contexts, surfaces, regions, glyphs, palette entries) from now fails, and the
// call that made it gives its failure value; 0 disarms. Returns what was left of the count
// armed before (0 when it has run out), so a test can tell whether its call met the failure.
ZEPTAL_EXPORT unsigned FailGdiAlloc(unsigned nth);

}  // namespace zeptal
