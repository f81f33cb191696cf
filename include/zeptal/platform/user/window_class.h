// Window classes: registration, lookup and the fields of a class.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/user/messages.h>

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_KEYCVTWINDOW = 0x0004;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr UINT CS_CLASSDC = 0x0040;
inline constexpr UINT CS_PARENTDC = 0x0080;
inline constexpr UINT CS_NOKEYCVT = 0x0100;
inline constexpr UINT CS_NOCLOSE = 0x0200;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_BYTEALIGNCLIENT = 0x1000;
inline constexpr UINT CS_BYTEALIGNWINDOW = 0x2000;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  std::int16_t cbClsExtra;
  std::int16_t cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // a brush, or a system colour index + 1
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;  // a name, or an atom through MAKEINTATOM
};

inline LPCSTR MAKEINTATOM(ATOM atom) {
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(atom));
}

// Class fields for GetClassWord/GetClassLong.
inline constexpr std::int16_t GCL_MENUNAME = -8;
inline constexpr std::int16_t GCW_HBRBACKGROUND = -10;
inline constexpr std::int16_t GCW_HCURSOR = -12;
inline constexpr std::int16_t GCW_HICON = -14;
inline constexpr std::int16_t GCW_HMODULE = -16;
inline constexpr std::int16_t GCW_CBWNDEXTRA = -18;
inline constexpr std::int16_t GCW_CBCLSEXTRA = -20;
inline constexpr std::int16_t GCL_WNDPROC = -24;
inline constexpr std::int16_t GCW_STYLE = -26;
inline constexpr std::int16_t GCW_ATOM = -32;

// A pointer-wide value of a window or class field: the procedure fields hold an address.
using LONG_PTR = std::intptr_t;

// Registers a class of the module (of every module with CS_GLOBALCLASS); its atom, or 0 when
// the name is taken in that scope, the fields are unusable or the extra bytes exceed 40.
ZEPTAL_EXPORT ATOM RegisterClass(const WNDCLASS* wc);
// FALSE while windows of the class exist, and for classes of the system.
ZEPTAL_EXPORT BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// Looks the class up as CreateWindow would (the module's, then global, then the system's).
ZEPTAL_EXPORT BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);
// The class name of a window; the number of characters copied.
ZEPTAL_EXPORT std::int16_t GetClassName(HWND hwnd, LPSTR buffer, std::int16_t maxCount);
ZEPTAL_EXPORT WORD GetClassWord(HWND hwnd, std::int16_t index);
ZEPTAL_EXPORT WORD SetClassWord(HWND hwnd, std::int16_t index, WORD value);
ZEPTAL_EXPORT LONG_PTR GetClassLong(HWND hwnd, std::int16_t index);
ZEPTAL_EXPORT LONG_PTR SetClassLong(HWND hwnd, std::int16_t index, LONG_PTR value);

namespace zeptal {
// Registers a class that belongs to the system (the controls, the dialog and desktop
// classes): seen by every module, never unregistered.
ZEPTAL_EXPORT ATOM RegisterSystemClass(const WNDCLASS* wc);
}  // namespace zeptal
