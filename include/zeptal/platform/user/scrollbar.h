// Scroll bars: the SCROLLBAR control and the bars a window shows beside its client area with
// WS_VSCROLL and WS_HSCROLL. A bar has a range and a position in it; the user presses its
// arrows, its page areas or drags its thumb, and the bar tells its owner with WM_VSCROLL or
// WM_HSCROLL (wParam an SB_ code, lParam the position in the low word where the code has one
// and the control in the high word, 0 for a window's own bar). The bar never moves its thumb
// itself: the owner sets the new position.
#pragma once

#include <zeptal/platform/types.h>

// Which bar a call means.
inline constexpr std::int16_t SB_HORZ = 0;
inline constexpr std::int16_t SB_VERT = 1;
inline constexpr std::int16_t SB_CTL = 2;  // the SCROLLBAR control given as the window
inline constexpr std::int16_t SB_BOTH = 3;

// What the user did, in WM_VSCROLL and WM_HSCROLL.
inline constexpr WORD SB_LINEUP = 0;
inline constexpr WORD SB_LINELEFT = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_LINERIGHT = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGELEFT = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_PAGERIGHT = 3;
inline constexpr WORD SB_THUMBPOSITION = 4;  // the thumb let go: its position
inline constexpr WORD SB_THUMBTRACK = 5;     // the thumb dragged: where it is now
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_LEFT = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_RIGHT = 7;
inline constexpr WORD SB_ENDSCROLL = 8;  // the button or key that scrolled went up

// Styles of the SCROLLBAR control.
inline constexpr DWORD SBS_HORZ = 0x0000;
inline constexpr DWORD SBS_VERT = 0x0001;
inline constexpr DWORD SBS_TOPALIGN = 0x0002;  // a horizontal bar of the standard height
inline constexpr DWORD SBS_LEFTALIGN = 0x0002;
inline constexpr DWORD SBS_BOTTOMALIGN = 0x0004;
inline constexpr DWORD SBS_RIGHTALIGN = 0x0004;

// EnableScrollBar's arrows.
inline constexpr UINT ESB_ENABLE_BOTH = 0x0000;
inline constexpr UINT ESB_DISABLE_LTUP = 0x0001;
inline constexpr UINT ESB_DISABLE_RTDN = 0x0002;
inline constexpr UINT ESB_DISABLE_BOTH = 0x0003;

// The position moves within the range and is kept inside it; each returns the position
// before. A window's bar hides when its range becomes empty (min == max) and shows again when
// it has one. Redraw FALSE leaves the bar as it is on the screen until it is drawn again.
// 0 (no change) for a window without such a bar.
ZEPTAL_EXPORT std::int16_t SetScrollPos(HWND hwnd, std::int16_t bar, std::int16_t pos, BOOL redraw);
ZEPTAL_EXPORT std::int16_t GetScrollPos(HWND hwnd, std::int16_t bar);
ZEPTAL_EXPORT void SetScrollRange(HWND hwnd, std::int16_t bar, std::int16_t minPos,
                                  std::int16_t maxPos, BOOL redraw);
ZEPTAL_EXPORT void GetScrollRange(HWND hwnd, std::int16_t bar, std::int16_t* minPos,
                                  std::int16_t* maxPos);
// Shows or hides a window's own bars (the client area grows or shrinks), or the control.
ZEPTAL_EXPORT void ShowScrollBar(HWND hwnd, std::int16_t bar, BOOL show);
// Greys one or both arrows (the user cannot press them); FALSE when nothing changed.
ZEPTAL_EXPORT BOOL EnableScrollBar(HWND hwnd, std::int16_t bar, UINT arrows);
