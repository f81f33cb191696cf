// Formatted text in a rectangle: alignment, word wrapping, tabs and the '&' prefix.
#pragma once

#include <zeptal/platform/types.h>

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;  // single lines only
inline constexpr UINT DT_BOTTOM = 0x0008;   // single lines only
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_TABSTOP = 0x0080;  // bits 8-15 give the tab width in characters
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_EXTERNALLEADING = 0x0200;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_INTERNAL = 0x1000;

// Draws the text (count -1: up to its terminating zero) in the rectangle with the context's
// font, colours and background mode. '&' underlines the character after it and "&&" shows one
// '&', unless DT_NOPREFIX. With DT_CALCRECT nothing is drawn: the rectangle's right and
// bottom are set to what the text needs (its width kept with DT_WORDBREAK). The height of the
// text; 0 for a context or rectangle that is not there.
ZEPTAL_EXPORT std::int16_t DrawText(HDC dc, LPCSTR text, std::int16_t count, RECT* rect,
                                    UINT format);
