// The gallery's dialogs in memory: a captioned popup with a modal frame and a system menu, in
// MS Sans Serif 8, holding the items given, as a resource script would have it.
#pragma once

#include <cstddef>

#include <zeptal/zeptal.h>

namespace gallery {

template <std::size_t N>
zeptal::DialogTemplate FramedDialog(std::int16_t x, std::int16_t y, std::int16_t cx,
                                    std::int16_t cy, LPCSTR caption,
                                    const zeptal::DialogItem (&items)[N]) {
  zeptal::DialogTemplate d{
      WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
      x,
      y,
      cx,
      cy,
      caption};
  d.face_name = "MS Sans Serif";
  d.point_size = 8;
  d.items = items;
  d.item_count = static_cast<WORD>(N);
  return d;
}

}  // namespace gallery
