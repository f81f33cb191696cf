// Rectangles and update regions as text, for comparing boxes in one line.
#pragma once

#include <string>

#include <zeptal/platform/user.h>

namespace zeptal::testing {

// "left,top,right,bottom".
inline std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// The box around the window's update region, as text ("0,0,0,0" when there is none).
inline std::string UpdateBox(HWND w) {
  RECT r;
  GetUpdateRect(w, &r, FALSE);
  return Text(r);
}

}  // namespace zeptal::testing
