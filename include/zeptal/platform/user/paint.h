// Device contexts handed out by USER: for now the screen's own context.
#pragma once

#include <zeptal/platform/types.h>

// A context on the whole screen for a null window; 0 when none can be made (and, until
// windows exist, for any other window). Give it back with ReleaseDC.
ZEPTAL_EXPORT HDC GetDC(HWND window);
// 1 when the context came from GetDC for that window and is now released, else 0.
ZEPTAL_EXPORT std::int16_t ReleaseDC(HWND window, HDC dc);
