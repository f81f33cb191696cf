// What the window's own scroll bars and the SCROLLBAR control share: where a bar's arrows,
// page areas and thumb lie, drawing them, and following the mouse while a part is pressed.
#pragma once

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>
#include <zeptal/platform/user/scrollbar.h>

#include "user_state.h"

namespace zeptal::user {

enum class BarPart : BYTE { kNone, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };

// A bar's parts along its length (y for a vertical bar, x for a horizontal one). Each arrow
// box and the thumb has a one-pixel outline that it shares with its neighbours.
struct BarLayout {
  RECT rect{};  // the whole bar, outline included
  bool vertical = true;
  int start = 0, end = 0;    // along the length: the bar's first and past-last pixel
  int arrow = 0;             // the length of each arrow box, outlines included
  int thumb = 0;             // the thumb's length; 0 when it does not show
  int thumb_at = 0;          // where the thumb's box starts
  int room = 0;              // how far the thumb can travel
  bool up_disabled = false;  // the arrows greyed
  bool down_disabled = false;
};

// Lays out a bar in `rect` for the range and position; thumb_at >= 0 puts the thumb there
// instead (while it is dragged). `enabled` FALSE greys both arrows and hides the thumb.
BarLayout LayOutBar(const RECT& rect, bool vertical, const ScrollBarInfo& info, bool enabled,
                    int thumb_at = -1);
// The part at a point in the bar's coordinates; kNone outside the bar.
BarPart BarPartAt(const BarLayout& layout, POINT p);
// The position in the range that a thumb at `thumb_at` stands for.
std::int16_t BarPosFromThumb(const BarLayout& layout, const ScrollBarInfo& info, int thumb_at);
// Draws the bar; the pressed part shows pressed in. The shaft is filled with `shaft`.
void DrawBar(HDC dc, const BarLayout& layout, BarPart pressed, HBRUSH shaft);

// The bar of a window (SB_HORZ, SB_VERT) or of a SCROLLBAR control (SB_CTL): its record,
// and where it lies on the screen; null or FALSE for a window without such a bar.
ScrollBarInfo* BarInfo(HWND hwnd, std::int16_t bar);
bool BarVertical(HWND hwnd, std::int16_t bar);
// A window's own bar in its window coordinates (empty when it shows none).
RECT WindowBarRect(const Window* w, std::int16_t bar);
// Draws a bar now, with a part pressed and the thumb where the drag has it.
void DrawBarNow(HWND hwnd, std::int16_t bar, BarPart pressed = BarPart::kNone, int thumb_at = -1);
// Draws a SCROLLBAR control into a context on its client area, in the parent's colours.
void DrawControlBar(HWND hwnd, HDC dc, BarPart pressed = BarPart::kNone, int thumb_at = -1);
// Draws a window's own bars (and the box where they meet) into its window context.
void DrawWindowBars(Window* w, HDC window_dc);
// Tells the bar's owner of a scroll: the window itself for its own bars, the control's
// parent for a SCROLLBAR control.
void NotifyScroll(HWND hwnd, std::int16_t bar, WORD code, std::int16_t pos);

// Follows the mouse from a press at `screen` on the bar until the button goes up: arrows and
// page areas scroll at once and again while held (on a timer), the thumb follows the mouse.
void TrackScrollBar(HWND hwnd, std::int16_t bar, POINT screen);

}  // namespace zeptal::user
