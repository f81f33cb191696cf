// The keyboard focus and the active window.
#pragma once

#include <zeptal/platform/types.h>

// WM_MOUSEACTIVATE answers.
inline constexpr LRESULT MA_ACTIVATE = 1;
inline constexpr LRESULT MA_ACTIVATEANDEAT = 2;
inline constexpr LRESULT MA_NOACTIVATE = 3;

// Gives the keyboard focus to a window: WM_KILLFOCUS to the window that had it, then
// WM_SETFOCUS to the new one. The window's top-level window is activated first when it is not
// the active one; a null window takes the focus away. Returns the window that had the focus;
// 0 when the window does not exist, or cannot have the focus (it is disabled, or its
// top-level window cannot be made active).
ZEPTAL_EXPORT HWND SetFocus(HWND hwnd);
ZEPTAL_EXPORT HWND GetFocus();
// Makes a visible, enabled top-level window the active one: WM_NCACTIVATE and WM_ACTIVATE
// (WA_INACTIVE) to the one that was active, WM_QUERYNEWPALETTE to the new one, which comes to
// the top, WM_ACTIVATEAPP to the top-level windows of both tasks when the task changes, then
// WM_NCACTIVATE and WM_ACTIVATE (WA_ACTIVE) to the new one. Returns the window that was
// active; 0 when the window cannot be activated.
ZEPTAL_EXPORT HWND SetActiveWindow(HWND hwnd);
ZEPTAL_EXPORT HWND GetActiveWindow();
