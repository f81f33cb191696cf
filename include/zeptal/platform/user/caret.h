// The caret: the one blinking mark of the system that shows where typing goes in the window
// with the focus.
#pragma once

#include <zeptal/platform/types.h>

// Makes the caret for a window, replacing the caret there was: solid for a null bitmap, grey
// for (HBITMAP)1, else the bitmap's picture; a width or height of 0 takes the width or height
// of a window border. It starts hidden, at (0, 0) of the window's client area. FALSE for a
// window that does not exist.
ZEPTAL_EXPORT BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, std::int16_t width, std::int16_t height);
ZEPTAL_EXPORT BOOL DestroyCaret();
// Hiding counts: the caret shows once each HideCaret has had its ShowCaret. A null window
// means the caret wherever it is, when a window of the current task has it. FALSE when the
// window does not have the caret.
ZEPTAL_EXPORT BOOL ShowCaret(HWND hwnd);
ZEPTAL_EXPORT BOOL HideCaret(HWND hwnd);
// In the client coordinates of the caret's window.
ZEPTAL_EXPORT BOOL SetCaretPos(std::int16_t x, std::int16_t y);
ZEPTAL_EXPORT void GetCaretPos(POINT* point);
// The time the caret stays on, and then off, in milliseconds (530 unless the profile's
// [windows] CursorBlinkRate says otherwise).
ZEPTAL_EXPORT void SetCaretBlinkTime(UINT ms);
ZEPTAL_EXPORT UINT GetCaretBlinkTime();
