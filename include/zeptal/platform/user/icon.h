// Icons: the system's stock icons, icons of a module, and drawing them through their masks.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/kernel/modules.h>

inline constexpr WORD RT_GROUP_ICON = 14;

inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline const LPCSTR IDI_HAND = MAKEINTRESOURCE(32513);
inline const LPCSTR IDI_QUESTION = MAKEINTRESOURCE(32514);
inline const LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline const LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(32516);

// A stock icon when instance is 0 (named by number, or "#" and a number in text), else the
// module's icon resource (type RT_GROUP_ICON) of that number or name. The resource holds one
// icon image as icon files hold it: a BITMAPINFOHEADER whose height counts both masks (twice
// the icon's), the colour table, the XOR rows, then the AND rows (one bit a pixel), every row
// bottom-up and padded to 4 bytes. The same handle for the same icon until it is destroyed;
// 0 when absent or malformed.
ZEPTAL_EXPORT HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// Draws the icon with its top-left corner at (x, y): where the AND mask is set the screen
// shows through (inverted where the XOR colour is white), elsewhere the icon's colour shows.
ZEPTAL_EXPORT BOOL DrawIcon(HDC dc, std::int16_t x, std::int16_t y, HICON icon);
// Frees an icon loaded from a module; stock icons are the system's and stay (FALSE).
ZEPTAL_EXPORT BOOL DestroyIcon(HICON icon);
