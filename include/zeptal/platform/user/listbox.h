// The LISTBOX class: a list of items, drawn by the list (text) or by its owner (owner-draw,
// with WM_MEASUREITEM, WM_DRAWITEM, WM_COMPAREITEM and WM_DELETEITEM), with one, several or
// extended selection, scrolled with its own scroll bars. Item indexes in wParam are 16-bit,
// 0xFFFF (-1) meaning none or all; answers are LB_ERR (-1) on a bad index or a message the
// list's kind does not take, LB_ERRSPACE (-2) when memory runs out.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/user/messages.h>

// Styles.
inline constexpr DWORD LBS_NOTIFY = 0x0001;  // the LBN_ notifications to the parent
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_NOREDRAW = 0x0004;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;  // a click toggles an item
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;  // an owner-drawn list keeps texts too
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_MULTICOLUMN = 0x0200;
inline constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;  // WM_VKEYTOITEM, WM_CHARTOITEM
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;        // Shift and Ctrl extend the selection
inline constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;    // the bar stays, greyed, when not needed
inline constexpr DWORD LBS_STANDARD = 0x00A00003;       // notify, sort, WS_VSCROLL and WS_BORDER

// Messages.
inline constexpr UINT LB_ADDSTRING = WM_USER + 1;     // lParam text (or item data)
inline constexpr UINT LB_INSERTSTRING = WM_USER + 2;  // wParam index, -1 the end
inline constexpr UINT LB_DELETESTRING = WM_USER + 3;  // answers the items left
inline constexpr UINT LB_RESETCONTENT = WM_USER + 5;
inline constexpr UINT LB_SETSEL = WM_USER + 6;     // wParam select, lParam index (-1 all)
inline constexpr UINT LB_SETCURSEL = WM_USER + 7;  // wParam index, -1 none
inline constexpr UINT LB_GETSEL = WM_USER + 8;
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;
inline constexpr UINT LB_GETTEXT = WM_USER + 10;  // lParam the buffer; answers the length
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr UINT LB_SELECTSTRING = WM_USER + 13;  // wParam the item to search after
inline constexpr UINT LB_DIR = WM_USER + 14;           // wParam DDL_ flags, lParam a file pattern
inline constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
inline constexpr UINT LB_FINDSTRING = WM_USER + 16;  // the first item the text begins
inline constexpr UINT LB_GETSELCOUNT = WM_USER + 17;
inline constexpr UINT LB_GETSELITEMS = WM_USER + 18;  // wParam room, lParam std::int16_t[]
inline constexpr UINT LB_SETTABSTOPS = WM_USER + 19;  // wParam count, lParam std::int16_t[]
inline constexpr UINT LB_GETHORIZONTALEXTENT = WM_USER + 20;
inline constexpr UINT LB_SETHORIZONTALEXTENT = WM_USER + 21;
inline constexpr UINT LB_SETCOLUMNWIDTH = WM_USER + 22;
inline constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
inline constexpr UINT LB_GETITEMRECT = WM_USER + 25;  // lParam the RECT
inline constexpr UINT LB_GETITEMDATA = WM_USER + 26;
inline constexpr UINT LB_SETITEMDATA = WM_USER + 27;
inline constexpr UINT LB_SELITEMRANGE =
    WM_USER + 28;  // wParam select, lParam MAKELONG(first, last)
inline constexpr UINT LB_SETCARETINDEX = WM_USER + 31;  // lParam TRUE: partly in view is enough
inline constexpr UINT LB_GETCARETINDEX = WM_USER + 32;
inline constexpr UINT LB_SETITEMHEIGHT = WM_USER + 33;  // lParam the height, 1 to 255
inline constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;
inline constexpr UINT LB_FINDSTRINGEXACT = WM_USER + 35;

inline constexpr LRESULT LB_OKAY = 0;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;

// Notifications (with LBS_NOTIFY, except LBN_ERRSPACE, which always goes).
inline constexpr WORD LBN_ERRSPACE = static_cast<WORD>(-2);
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD LBN_SELCANCEL = 3;
inline constexpr WORD LBN_SETFOCUS = 4;
inline constexpr WORD LBN_KILLFOCUS = 5;

// What LB_DIR lists: files of these kinds (read-write files unless DDL_EXCLUSIVE), folders as
// "[name]" and the roots a user can choose as "[-root-]".
inline constexpr UINT DDL_READWRITE = 0x0000;
inline constexpr UINT DDL_READONLY = 0x0001;
inline constexpr UINT DDL_HIDDEN = 0x0002;  // names that begin with a dot
inline constexpr UINT DDL_SYSTEM = 0x0004;
inline constexpr UINT DDL_DIRECTORY = 0x0010;
inline constexpr UINT DDL_ARCHIVE = 0x0020;
inline constexpr UINT DDL_POSTMSGS = 0x2000;
inline constexpr UINT DDL_DRIVES = 0x4000;
inline constexpr UINT DDL_EXCLUSIVE = 0x8000;

// WM_VKEYTOITEM and WM_CHARTOITEM (to the parent of an LBS_WANTKEYBOARDINPUT list): wParam the
// key or character, lParam MAKELONG(list, caret). The answer: -2 handled, -1 the list's own
// handling, or an item for the list's own handling to act on.
