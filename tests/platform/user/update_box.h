// Rectangles, update regions and rows of the screen as text, for comparing them in one line.
#pragma once

#include <string>

#include <zeptal/platform/gdi.h>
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

// A row of the screen from x = from up to to, a letter a pixel as `letter` names its colour.
template <class Letter>
std::string ScreenRow(std::int16_t y, std::int16_t from, std::int16_t to, Letter letter) {
  HDC screen = GetDC(0);
  std::string row;
  for (std::int16_t x = from; x < to; ++x) row += letter(GetPixel(screen, x, y));
  ReleaseDC(0, screen);
  return row;
}

}  // namespace zeptal::testing
