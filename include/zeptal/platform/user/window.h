// Windows: styles, creation and destruction, window fields, properties, text, the tree of
// parents, owners and children in z-order.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/user/messages.h>
#include <zeptal/platform/user/window_class.h>

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_TILED = WS_OVERLAPPED;
inline constexpr DWORD WS_ICONIC = WS_MINIMIZE;
inline constexpr DWORD WS_SIZEBOX = WS_THICKFRAME;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;
inline constexpr DWORD WS_CHILDWINDOW = WS_CHILD;

inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;

// Position or size left for the system to choose (overlapped windows).
inline constexpr std::int16_t CW_USEDEFAULT = static_cast<std::int16_t>(0x8000);

struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HANDLE hMenu;  // the child's id for a child window
  HWND hwndParent;
  std::int16_t cy;
  std::int16_t cx;
  std::int16_t y;
  std::int16_t x;
  DWORD style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// Window fields.
inline constexpr std::int16_t GWL_WNDPROC = -4;
inline constexpr std::int16_t GWW_HINSTANCE = -6;
inline constexpr std::int16_t GWW_HWNDPARENT = -8;
inline constexpr std::int16_t GWW_ID = -12;
inline constexpr std::int16_t GWL_ID = -12;
inline constexpr std::int16_t GWL_STYLE = -16;
inline constexpr std::int16_t GWL_EXSTYLE = -20;

// GetWindow relations.
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// WM_SYSCOMMAND commands (the low four bits are the system's own: the hit-test code or sizing
// edge that started a move or size).
inline constexpr UINT SC_SIZE = 0xF000;
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_NEXTWINDOW = 0xF040;
inline constexpr UINT SC_PREVWINDOW = 0xF050;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_VSCROLL = 0xF070;
inline constexpr UINT SC_HSCROLL = 0xF080;
inline constexpr UINT SC_MOUSEMENU = 0xF090;
inline constexpr UINT SC_KEYMENU = 0xF100;
inline constexpr UINT SC_ARRANGE = 0xF110;
inline constexpr UINT SC_RESTORE = 0xF120;
inline constexpr UINT SC_TASKLIST = 0xF130;
inline constexpr UINT SC_ICON = SC_MINIMIZE;
inline constexpr UINT SC_ZOOM = SC_MAXIMIZE;

// Creates a window: WM_GETMINMAXINFO (windows that can be sized), WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY to the parent of a child, and
// the show messages for WS_VISIBLE. 0 when the class is unknown, a child has no valid
// parent, or WM_NCCREATE or WM_CREATE refuse (the window is destroyed again then).
ZEPTAL_EXPORT HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                  std::int16_t x, std::int16_t y, std::int16_t width,
                                  std::int16_t height, HWND parent, HANDLE menu, HINSTANCE instance,
                                  LPVOID param);
ZEPTAL_EXPORT HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, std::int16_t x,
                                std::int16_t y, std::int16_t width, std::int16_t height,
                                HWND parent, HANDLE menu, HINSTANCE instance, LPVOID param);
// Hides the window, destroys the windows it owns, sends WM_DESTROY to it and then to its
// children (parent first), WM_NCDESTROY to its children and then to it (children first),
// and frees them. FALSE for a window that does not exist or is already being destroyed.
ZEPTAL_EXPORT BOOL DestroyWindow(HWND hwnd);
ZEPTAL_EXPORT BOOL IsWindow(HWND hwnd);
// The desktop: the parent of every top-level window, covering the screen.
ZEPTAL_EXPORT HWND GetDesktopWindow();

// Window fields (GWL_, GWW_) and extra bytes (offsets from 0). SetWindowLong returns the
// former value; 0 for a window or offset that does not exist.
ZEPTAL_EXPORT LONG_PTR GetWindowLong(HWND hwnd, std::int16_t index);
ZEPTAL_EXPORT LONG_PTR SetWindowLong(HWND hwnd, std::int16_t index, LONG_PTR value);
ZEPTAL_EXPORT WORD GetWindowWord(HWND hwnd, std::int16_t index);
ZEPTAL_EXPORT WORD SetWindowWord(HWND hwnd, std::int16_t index, WORD value);
ZEPTAL_EXPORT HTASK GetWindowTask(HWND hwnd);

// Properties: data under a name or an atom (MAKEINTATOM); 0 when absent.
ZEPTAL_EXPORT BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data);
ZEPTAL_EXPORT HANDLE GetProp(HWND hwnd, LPCSTR name);
ZEPTAL_EXPORT HANDLE RemoveProp(HWND hwnd, LPCSTR name);

// Text through WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH.
ZEPTAL_EXPORT void SetWindowText(HWND hwnd, LPCSTR text);
ZEPTAL_EXPORT std::int16_t GetWindowText(HWND hwnd, LPSTR buffer, std::int16_t maxCount);
ZEPTAL_EXPORT std::int16_t GetWindowTextLength(HWND hwnd);

// The default answers to every message, as Windows 3.1 gave them.
ZEPTAL_EXPORT LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The tree. GetParent gives the parent of a child window and the owner of any other.
ZEPTAL_EXPORT HWND GetParent(HWND hwnd);
ZEPTAL_EXPORT HWND SetParent(HWND child, HWND newParent);
ZEPTAL_EXPORT HWND GetWindow(HWND hwnd, UINT relation);
ZEPTAL_EXPORT HWND GetTopWindow(HWND hwnd);
ZEPTAL_EXPORT HWND GetNextWindow(HWND hwnd, UINT relation);
// The popup owned by the window that was active last; the window itself when none.
ZEPTAL_EXPORT HWND GetLastActivePopup(HWND hwnd);
ZEPTAL_EXPORT BOOL IsChild(HWND parent, HWND hwnd);
// Every descendant, depth first in z-order, until the callback gives FALSE.
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
ZEPTAL_EXPORT BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
// Every top-level window in z-order.
ZEPTAL_EXPORT BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
ZEPTAL_EXPORT BOOL EnumTaskWindows(HTASK task, WNDENUMPROC proc, LPARAM lParam);
ZEPTAL_EXPORT HWND FindWindow(LPCSTR className, LPCSTR windowName);

// Enabling: WM_ENABLE when the state changes; the result is TRUE when it was disabled.
ZEPTAL_EXPORT BOOL EnableWindow(HWND hwnd, BOOL enable);
ZEPTAL_EXPORT BOOL IsWindowEnabled(HWND hwnd);
// TRUE when the window and all its ancestors are visible.
ZEPTAL_EXPORT BOOL IsWindowVisible(HWND hwnd);
ZEPTAL_EXPORT BOOL IsIconic(HWND hwnd);
ZEPTAL_EXPORT BOOL IsZoomed(HWND hwnd);

namespace zeptal {
// Windows that exist now, the desktop aside; for tests that check nothing is left behind.
ZEPTAL_EXPORT UINT LiveWindowCount();
}  // namespace zeptal
