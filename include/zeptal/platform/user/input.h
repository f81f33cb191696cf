// Mouse and keyboard: the hardware events that feed the system's input, the mouse capture,
// the state of the keys and the position and visibility of the cursor.
#pragma once

#include <zeptal/platform/types.h>

// Keys and buttons held, in the wParam of mouse messages.
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

// Sends all mouse input to a window (in its client coordinates, wherever the mouse is) until
// ReleaseCapture; returns the window that had it. 0 for a window that does not exist.
ZEPTAL_EXPORT HWND SetCapture(HWND hwnd);
ZEPTAL_EXPORT void ReleaseCapture();
ZEPTAL_EXPORT HWND GetCapture();

// The state of a key now, whatever the messages retrieved so far say: the high bit set
// while it is down, the low bit when it went down since the last call asked.
ZEPTAL_EXPORT std::int16_t GetAsyncKeyState(std::int16_t vk);

// The cursor's position on the screen; SetCursorPos moves it as the mouse would (a mouse
// move goes into the input).
ZEPTAL_EXPORT void GetCursorPos(POINT* point);
ZEPTAL_EXPORT void SetCursorPos(std::int16_t x, std::int16_t y);
// Keeps the mouse within a rectangle of the screen (moving it inside at once); null frees it.
// GetClipCursor gives the rectangle, the whole screen when free.
ZEPTAL_EXPORT void ClipCursor(const RECT* rect);
ZEPTAL_EXPORT void GetClipCursor(RECT* rect);
// Counts showings: the cursor shows while the count is 0 or more (it starts at 0). Returns
// the new count.
ZEPTAL_EXPORT std::int16_t ShowCursor(BOOL show);

// The longest time between two button presses that make a double click (452 ms unless the
// profile's [windows] DoubleClickSpeed says otherwise).
ZEPTAL_EXPORT UINT GetDoubleClickTime();
ZEPTAL_EXPORT void SetDoubleClickTime(UINT ms);

// Translations of the US keyboard: code 0 gives the scan code of a virtual key, 1 the virtual
// key of a scan code, 2 the unshifted character of a virtual key; 0 when there is none.
ZEPTAL_EXPORT UINT MapVirtualKey(UINT code, UINT mapType);

namespace zeptal {

// Hardware input, as a mouse or keyboard driver gives it: each event goes into the system's
// input in order and takes the road live input takes (WM_NCHITTEST, WM_SETCURSOR, activation,
// then the mouse or key message to the task that owns its window, when that task retrieves
// its messages). Buttons are VK_LBUTTON, VK_RBUTTON and VK_MBUTTON; a button or key goes down
// or up with the mouse where it is.
ZEPTAL_EXPORT void InjectMouseMove(POINT screen);
ZEPTAL_EXPORT void InjectMouseButton(UINT button, BOOL down);
// A key by virtual key, with the US keyboard's scan code (and extended flag) for it.
ZEPTAL_EXPORT void InjectKey(UINT vk, BOOL down);
// A key with the scan code the keyboard sent, for live keyboards.
ZEPTAL_EXPORT void InjectKey(UINT vk, UINT scanCode, BOOL extended, BOOL down);
// Conveniences made of the calls above: a move then a press and release of a button; a
// press and release of a key.
ZEPTAL_EXPORT void InjectClick(POINT screen, UINT button);
ZEPTAL_EXPORT void InjectKeyPress(UINT vk);
// Hardware events not yet taken by any task.
ZEPTAL_EXPORT UINT PendingInputCount();

}  // namespace zeptal
