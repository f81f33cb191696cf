// System colours: the colours of the parts of the display, shared by every application.
#pragma once

#include <zeptal/platform/types.h>

inline constexpr std::int16_t COLOR_SCROLLBAR = 0;
inline constexpr std::int16_t COLOR_BACKGROUND = 1;
inline constexpr std::int16_t COLOR_ACTIVECAPTION = 2;
inline constexpr std::int16_t COLOR_INACTIVECAPTION = 3;
inline constexpr std::int16_t COLOR_MENU = 4;
inline constexpr std::int16_t COLOR_WINDOW = 5;
inline constexpr std::int16_t COLOR_WINDOWFRAME = 6;
inline constexpr std::int16_t COLOR_MENUTEXT = 7;
inline constexpr std::int16_t COLOR_WINDOWTEXT = 8;
inline constexpr std::int16_t COLOR_CAPTIONTEXT = 9;
inline constexpr std::int16_t COLOR_ACTIVEBORDER = 10;
inline constexpr std::int16_t COLOR_INACTIVEBORDER = 11;
inline constexpr std::int16_t COLOR_APPWORKSPACE = 12;
inline constexpr std::int16_t COLOR_HIGHLIGHT = 13;
inline constexpr std::int16_t COLOR_HIGHLIGHTTEXT = 14;
inline constexpr std::int16_t COLOR_BTNFACE = 15;
inline constexpr std::int16_t COLOR_BTNSHADOW = 16;
inline constexpr std::int16_t COLOR_GRAYTEXT = 17;
inline constexpr std::int16_t COLOR_BTNTEXT = 18;
inline constexpr std::int16_t COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr std::int16_t COLOR_BTNHIGHLIGHT = 20;

// The colour of a display element; 0 for an index that names none.
ZEPTAL_EXPORT COLORREF GetSysColor(std::int16_t index);
// Sets count elements at once, for the whole system; indices that name no element are
// skipped.
ZEPTAL_EXPORT void SetSysColors(std::int16_t count, const std::int16_t* indices,
                                const COLORREF* colors);
