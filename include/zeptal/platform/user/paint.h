// Painting: the contexts USER hands out, the update regions of windows and the calls that
// bring windows up to date.
//
// Windows draw straight onto the one screen; nothing keeps what a covered window showed.
// What a window must draw again collects in its update region (client coordinates). When a
// task looks for messages and none is posted and no input waits, it gets WM_PAINT for a
// window of its own whose update region is not empty, parents before their children; the
// message stays until the window is painted (BeginPaint, ValidateRect). BeginPaint sends
// WM_NCPAINT when the frame needs drawing and WM_ERASEBKGND when the background does, and
// gives a context that draws only in the update region, within what shows of the window.
#pragma once

#include <zeptal/platform/types.h>

#pragma pack(push, 2)
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;  // TRUE: the background was not erased, the window must do it
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};
#pragma pack(pop)
static_assert(sizeof(PAINTSTRUCT) == 32);

// RedrawWindow flags.
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

// WM_CTLCOLOR: the kind of control in HIWORD(lParam).
inline constexpr WORD CTLCOLOR_MSGBOX = 0;
inline constexpr WORD CTLCOLOR_EDIT = 1;
inline constexpr WORD CTLCOLOR_LISTBOX = 2;
inline constexpr WORD CTLCOLOR_BTN = 3;
inline constexpr WORD CTLCOLOR_DLG = 4;
inline constexpr WORD CTLCOLOR_SCROLLBAR = 5;
inline constexpr WORD CTLCOLOR_STATIC = 6;

// A context on the window's client area, clipped to the part of it that shows (windows above
// it, and its children with WS_CLIPCHILDREN, cut out; nothing while it is hidden); on the
// whole screen for a null window. 0 when none can be made or the window does not exist.
// Give it back with ReleaseDC.
ZEPTAL_EXPORT HDC GetDC(HWND window);
// As GetDC, with the origin at the window's corner and its frame included.
ZEPTAL_EXPORT HDC GetWindowDC(HWND window);
// 1 when the context came from GetDC, GetWindowDC or BeginPaint for that window and is now
// released, else 0.
ZEPTAL_EXPORT std::int16_t ReleaseDC(HWND window, HDC dc);

// Adds a rectangle of the client area (the whole client area for null) to the update region;
// with `erase`, the background is erased before painting. A null window: every window, frames
// and backgrounds at once.
ZEPTAL_EXPORT void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
ZEPTAL_EXPORT void InvalidateRgn(HWND window, HRGN rgn, BOOL erase);
// Takes a rectangle (the whole client area for null) out of the update region.
ZEPTAL_EXPORT void ValidateRect(HWND window, const RECT* rect);
ZEPTAL_EXPORT void ValidateRgn(HWND window, HRGN rgn);
// The bounding box of the update region in client coordinates (empty when there is none);
// TRUE when it is not empty. With `erase`, a background still to erase is erased now.
ZEPTAL_EXPORT BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Copies the update region (client coordinates) into an existing region; its complexity, or
// ERROR for an unknown window or region.
ZEPTAL_EXPORT std::int16_t GetUpdateRgn(HWND window, HRGN rgn, BOOL erase);
// Sends WM_PAINT at once to the window, then to its children, that need painting.
ZEPTAL_EXPORT void UpdateWindow(HWND window);
// Invalidates or validates a rectangle or region (client coordinates; the whole window with
// RDW_FRAME, else the client area, when both are null) of the window and, as the RDW_ flags
// say, of its children, and paints now with RDW_UPDATENOW or RDW_ERASENOW. Without
// RDW_ALLCHILDREN or RDW_NOCHILDREN, children are included when the window does not have
// WS_CLIPCHILDREN (its own painting covers them). FALSE for an unknown window.
ZEPTAL_EXPORT BOOL RedrawWindow(HWND window, const RECT* rect, HRGN rgn, UINT flags);

// Starts painting the window: sends WM_NCPAINT and WM_ERASEBKGND if they are due, hides the
// caret if it is in the window, validates the update region and returns a context clipped to
// it (also in ps->hdc). 0 for an unknown window or a null record.
ZEPTAL_EXPORT HDC BeginPaint(HWND window, PAINTSTRUCT* ps);
// Ends what BeginPaint started: the context goes back and the caret shows again.
ZEPTAL_EXPORT void EndPaint(HWND window, const PAINTSTRUCT* ps);
