// The colour cache of the tab painters and the one fill they draw every shape with.
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>

#include "frame/shared_data_segment.h"
#include "tabs/tab_paint.h"

namespace zeptal {

void FillTabColourCache() {
  SharedData& d = MutableSharedData();
  d.button_face = GetSysColor(COLOR_BTNFACE);
  d.button_highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  d.button_shadow = GetSysColor(COLOR_BTNSHADOW);
  d.window_frame = GetSysColor(COLOR_WINDOWFRAME);
}

}  // namespace zeptal

void FILLBOX(HDC hdc, int x, int y, int cx, int cy, COLORREF colour) {
  const RECT box{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                 static_cast<std::int16_t>(x + cx), static_cast<std::int16_t>(y + cy)};
  FILLBOX(hdc, box, colour);
}

void FILLBOX(HDC hdc, const RECT& rc, COLORREF colour) {
  // An opaque output of no characters fills the box with the background colour, and needs
  // no brush; a box of no extent fills nothing.
  SetBkColor(hdc, colour);
  ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rc, "", 0, nullptr);
}
