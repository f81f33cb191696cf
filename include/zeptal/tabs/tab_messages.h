// The codes of the "TABDIALOG" registered message (wParam), spoken between a tab dialog, its
// pages, the strip's focus button and the keyboard filter. The message's number is
// zeptal::GetSharedData().tab_dialog_message.
#pragma once

#include <zeptal/platform/types.h>

inline constexpr WPARAM TD_QUERY = 0;         // a tab dialog answers 1, a page 2, others 0
inline constexpr WPARAM TD_GETSUBDIALOG = 1;  // the current page's window, or 0
inline constexpr WPARAM TD_GETDEFBUTTON = 2;  // the default push button, or 0
inline constexpr WPARAM TD_SETDEFBUTTON = 3;  // lParam's low word: the window with the focus
inline constexpr WPARAM TD_PREVTAB = 4;
inline constexpr WPARAM TD_NEXTTAB = 5;
inline constexpr WPARAM TD_SETFOCUS = 6;   // the strip's focus button got the focus
inline constexpr WPARAM TD_KILLFOCUS = 7;  // ... and lost it
