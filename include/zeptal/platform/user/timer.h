// Timers and the system clock.
#pragma once

#include <zeptal/platform/types.h>

using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

// Makes (or, for an existing window and id, restarts) a timer that comes due every elapse
// milliseconds. Due timers give WM_TIMER (wParam the id, lParam the callback) when the queue
// holds nothing else; DispatchMessage calls the callback when there is one, else the window
// procedure. Without a window the timer gets an id of its own, which is returned and which
// KillTimer takes with a null window. 0 when no timer can be made.
ZEPTAL_EXPORT UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);
ZEPTAL_EXPORT BOOL KillTimer(HWND hwnd, UINT id);

// Milliseconds since the system started, on the system clock.
ZEPTAL_EXPORT DWORD GetTickCount();
ZEPTAL_EXPORT DWORD GetCurrentTime();
