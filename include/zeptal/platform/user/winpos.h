// Placing windows: position, size, z-order and showing; geometry and hit testing.
#pragma once

#include <zeptal/platform/types.h>

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  std::int16_t x;
  std::int16_t y;
  std::int16_t cx;
  std::int16_t cy;
  UINT flags;
};

struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];  // new window rect (the new client rect on return), old window, old client
  WINDOWPOS* lppos;
};

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOCOPYBITS = 0x0100;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline constexpr UINT SWP_DRAWFRAME = SWP_FRAMECHANGED;
inline constexpr UINT SWP_NOREPOSITION = SWP_NOOWNERZORDER;

inline const HWND HWND_TOP = HWND(0);
inline const HWND HWND_BOTTOM = HWND(1);
inline const HWND HWND_TOPMOST = HWND(0xFFFF);
inline const HWND HWND_NOTOPMOST = HWND(0xFFFE);

inline constexpr std::int16_t SW_HIDE = 0;
inline constexpr std::int16_t SW_SHOWNORMAL = 1;
inline constexpr std::int16_t SW_NORMAL = 1;
inline constexpr std::int16_t SW_SHOWMINIMIZED = 2;
inline constexpr std::int16_t SW_SHOWMAXIMIZED = 3;
inline constexpr std::int16_t SW_MAXIMIZE = 3;
inline constexpr std::int16_t SW_SHOWNOACTIVATE = 4;
inline constexpr std::int16_t SW_SHOW = 5;
inline constexpr std::int16_t SW_MINIMIZE = 6;
inline constexpr std::int16_t SW_SHOWMINNOACTIVE = 7;
inline constexpr std::int16_t SW_SHOWNA = 8;
inline constexpr std::int16_t SW_RESTORE = 9;

// WM_NCHITTEST answers.
inline constexpr std::int16_t HTERROR = -2;
inline constexpr std::int16_t HTTRANSPARENT = -1;
inline constexpr std::int16_t HTNOWHERE = 0;
inline constexpr std::int16_t HTCLIENT = 1;
inline constexpr std::int16_t HTCAPTION = 2;
inline constexpr std::int16_t HTSYSMENU = 3;
inline constexpr std::int16_t HTSIZE = 4;
inline constexpr std::int16_t HTGROWBOX = 4;
inline constexpr std::int16_t HTMENU = 5;
inline constexpr std::int16_t HTHSCROLL = 6;
inline constexpr std::int16_t HTVSCROLL = 7;
inline constexpr std::int16_t HTMINBUTTON = 8;
inline constexpr std::int16_t HTREDUCE = 8;
inline constexpr std::int16_t HTMAXBUTTON = 9;
inline constexpr std::int16_t HTZOOM = 9;
inline constexpr std::int16_t HTLEFT = 10;
inline constexpr std::int16_t HTRIGHT = 11;
inline constexpr std::int16_t HTTOP = 12;
inline constexpr std::int16_t HTTOPLEFT = 13;
inline constexpr std::int16_t HTTOPRIGHT = 14;
inline constexpr std::int16_t HTBOTTOM = 15;
inline constexpr std::int16_t HTBOTTOMLEFT = 16;
inline constexpr std::int16_t HTBOTTOMRIGHT = 17;
inline constexpr std::int16_t HTBORDER = 18;

// Moves, sizes, orders, shows or hides a window in one step: WM_WINDOWPOSCHANGING (which may
// change the request), WM_NCCALCSIZE when the frame moved or changed size, then
// WM_WINDOWPOSCHANGED, whose default sends WM_MOVE and WM_SIZE. insertAfter is a sibling,
// HWND_TOP, HWND_BOTTOM, HWND_TOPMOST or HWND_NOTOPMOST.
ZEPTAL_EXPORT BOOL SetWindowPos(HWND hwnd, HWND insertAfter, std::int16_t x, std::int16_t y,
                                std::int16_t cx, std::int16_t cy, UINT flags);
ZEPTAL_EXPORT BOOL MoveWindow(HWND hwnd, std::int16_t x, std::int16_t y, std::int16_t width,
                              std::int16_t height, BOOL repaint);
ZEPTAL_EXPORT BOOL BringWindowToTop(HWND hwnd);
// Shows, hides, minimises, maximises or restores; the result is TRUE when it was visible.
ZEPTAL_EXPORT BOOL ShowWindow(HWND hwnd, std::int16_t cmdShow);

// Rectangles: the window's on the screen; the client area's from (0, 0).
ZEPTAL_EXPORT void GetWindowRect(HWND hwnd, RECT* rect);
ZEPTAL_EXPORT void GetClientRect(HWND hwnd, RECT* rect);
ZEPTAL_EXPORT void ClientToScreen(HWND hwnd, POINT* point);
ZEPTAL_EXPORT void ScreenToClient(HWND hwnd, POINT* point);
// Converts points from one window's client coordinates to another's (null: the screen).
ZEPTAL_EXPORT void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// The deepest visible window under a screen point: a disabled child gives its parent.
ZEPTAL_EXPORT HWND WindowFromPoint(POINT point);
// The child (hidden and disabled ones too) under a point of the parent's client area; the
// parent when no child is there; 0 when the point is outside the parent.
ZEPTAL_EXPORT HWND ChildWindowFromPoint(HWND parent, POINT point);
