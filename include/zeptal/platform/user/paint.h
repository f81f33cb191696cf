// Device contexts handed out by USER.
#pragma once

#include <zeptal/platform/types.h>

// A context on the window's client area, clipped to the part of it that shows (windows above
// it, and its children with WS_CLIPCHILDREN, cut out; nothing while it is hidden); on the
// whole screen for a null window. 0 when none can be made or the window does not exist.
// Give it back with ReleaseDC.
ZEPTAL_EXPORT HDC GetDC(HWND window);
// As GetDC, with the origin at the window's corner and its frame included.
ZEPTAL_EXPORT HDC GetWindowDC(HWND window);
// 1 when the context came from GetDC or GetWindowDC for that window and is now released,
// else 0.
ZEPTAL_EXPORT std::int16_t ReleaseDC(HWND window, HDC dc);
