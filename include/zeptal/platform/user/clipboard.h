// The clipboard: one for the whole system, opened by one window at a time, holding data in
// several formats. Data handed to it belongs to it until it is emptied.
#pragma once

#include <zeptal/platform/types.h>

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_METAFILEPICT = 3;
inline constexpr UINT CF_SYLK = 4;
inline constexpr UINT CF_DIF = 5;
inline constexpr UINT CF_TIFF = 6;
inline constexpr UINT CF_OEMTEXT = 7;
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT CF_PALETTE = 9;

// FALSE while another window has it open.
ZEPTAL_EXPORT BOOL OpenClipboard(HWND window);
// FALSE when it was not open.
ZEPTAL_EXPORT BOOL CloseClipboard();
// Frees what it holds (WM_DESTROYCLIPBOARD to the window that owned it) and makes the window
// that opened it the owner; FALSE when it is not open.
ZEPTAL_EXPORT BOOL EmptyClipboard();
// Puts data in a format, freeing what the format held; a null handle asks the owner for the
// data when it is wanted (WM_RENDERFORMAT). A global block for every format but CF_BITMAP and
// CF_PALETTE, which hold GDI objects. The handle, or 0 when the clipboard is not open.
ZEPTAL_EXPORT HANDLE SetClipboardData(UINT format, HANDLE data);
// The data in a format, still the clipboard's; 0 when it is not open or has none.
ZEPTAL_EXPORT HANDLE GetClipboardData(UINT format);
ZEPTAL_EXPORT BOOL IsClipboardFormatAvailable(UINT format);
ZEPTAL_EXPORT std::int16_t CountClipboardFormats();
// The format after `format` (the first for 0); 0 after the last.
ZEPTAL_EXPORT UINT EnumClipboardFormats(UINT format);
ZEPTAL_EXPORT HWND GetClipboardOwner();
ZEPTAL_EXPORT HWND GetOpenClipboardWindow();
