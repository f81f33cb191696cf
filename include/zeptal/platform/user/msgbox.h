// Message boxes: the styles and answers of MessageBox, and the system's beeps.
#pragma once

#include <zeptal/platform/types.h>

// The buttons.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;
// The icon, and the sound it makes.
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONMASK = 0x00F0;
// The button that starts as the default.
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;
// What it keeps from working while it shows.
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_MODEMASK = 0x3000;
inline constexpr UINT MB_NOFOCUS = 0x8000;

// Plays the sound of a message box icon (MB_ICONHAND .. MB_ICONASTERISK), or the default
// sound for MB_OK and any other value. There is no loudspeaker: each beep is counted.
ZEPTAL_EXPORT void MessageBeep(UINT type);
// Beeps since the system started that sounded as `type` would (its icon bits choose the
// sound, as in MessageBeep), and all beeps.
ZEPTAL_EXPORT DWORD MessageBeepCount(UINT type);
ZEPTAL_EXPORT DWORD MessageBeepCount();

// Shows a message box owned by `owner` (0: the desktop) with the text, the caption ("Error"
// when null), the buttons, icon and default button of `type`, and waits in a modal loop of
// the calling task until a button is pressed. MB_APPLMODAL disables the owner while it
// shows; MB_TASKMODAL with no owner disables every top-level window of the task;
// MB_SYSTEMMODAL disables every top-level window of every task and keeps the box on top.
// Escape answers IDCANCEL where there is a Cancel button, IDOK in a box with only OK. The id
// of the button pressed; 0 when the box cannot be shown (no system, an owner that is not a
// window, a button set that does not exist, or no memory for it).
ZEPTAL_EXPORT std::int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
