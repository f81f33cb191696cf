// System metrics: sizes of the parts of the display, for the VGA screen of Windows 3.1.
#pragma once

#include <zeptal/platform/types.h>

// Indices to pass to GetSystemMetrics, which answers one 16-bit number per call. CX names ask for
// a width and CY names for a height, while a few, such as SM_MOUSEPRESENT, ask a yes-or-no
// question. Because 0 is also the answer for an unknown index, a caller cannot tell a wrong index
// from an absent feature.
inline constexpr std::int16_t SM_CXSCREEN = 0;
inline constexpr std::int16_t SM_CYSCREEN = 1;
inline constexpr std::int16_t SM_CXVSCROLL = 2;
inline constexpr std::int16_t SM_CYHSCROLL = 3;
inline constexpr std::int16_t SM_CYCAPTION = 4;
inline constexpr std::int16_t SM_CXBORDER = 5;
inline constexpr std::int16_t SM_CYBORDER = 6;
inline constexpr std::int16_t SM_CXDLGFRAME = 7;
inline constexpr std::int16_t SM_CYDLGFRAME = 8;
inline constexpr std::int16_t SM_CYVTHUMB = 9;
inline constexpr std::int16_t SM_CXHTHUMB = 10;
inline constexpr std::int16_t SM_CXICON = 11;
inline constexpr std::int16_t SM_CYICON = 12;
inline constexpr std::int16_t SM_CXCURSOR = 13;
inline constexpr std::int16_t SM_CYCURSOR = 14;
inline constexpr std::int16_t SM_CYMENU = 15;
inline constexpr std::int16_t SM_CXFULLSCREEN = 16;
inline constexpr std::int16_t SM_CYFULLSCREEN = 17;
inline constexpr std::int16_t SM_CYKANJIWINDOW = 18;
inline constexpr std::int16_t SM_MOUSEPRESENT = 19;
// Height of an arrow button on a vertical bar; SM_CXVSCROLL gives its width.
inline constexpr std::int16_t SM_CYVSCROLL = 20;
inline constexpr std::int16_t SM_CXHSCROLL = 21;
inline constexpr std::int16_t SM_DEBUG = 22;
inline constexpr std::int16_t SM_SWAPBUTTON = 23;
// The numbering jumps from 23 to 28, so the values between have no name here.
inline constexpr std::int16_t SM_CXMIN = 28;
inline constexpr std::int16_t SM_CYMIN = 29;
inline constexpr std::int16_t SM_CXSIZE = 30;
inline constexpr std::int16_t SM_CYSIZE = 31;
inline constexpr std::int16_t SM_CXFRAME = 32;
inline constexpr std::int16_t SM_CYFRAME = 33;
inline constexpr std::int16_t SM_CXMINTRACK = 34;
inline constexpr std::int16_t SM_CYMINTRACK = 35;
// With SM_CYDOUBLECLK, bounds how far apart two clicks may fall and still make a double click.
inline constexpr std::int16_t SM_CXDOUBLECLK = 36;
inline constexpr std::int16_t SM_CYDOUBLECLK = 37;
inline constexpr std::int16_t SM_CXICONSPACING = 38;
inline constexpr std::int16_t SM_CYICONSPACING = 39;
inline constexpr std::int16_t SM_MENUDROPALIGNMENT = 40;
inline constexpr std::int16_t SM_PENWINDOWS = 41;
inline constexpr std::int16_t SM_DBCSENABLED = 42;

// 0 for an index that names no metric.
ZEPTAL_EXPORT std::int16_t GetSystemMetrics(std::int16_t index);
