// The pictures of the system's stock cursors, in the look of Windows 3.1.
#pragma once

#include <vector>

#include <zeptal/platform/types.h>

namespace zeptal::user {

// A cursor's picture: one byte a pixel, rows top-down, for each of its two masks. Where the
// AND mask is 1 the screen shows through; the XOR mask then inverts it where it is 1. Where
// the AND mask is 0 the XOR mask gives black (0) or white (1).
struct CursorImage {
  std::int16_t width = 0;
  std::int16_t height = 0;
  POINT hot{0, 0};
  std::vector<BYTE> and_mask;
  std::vector<BYTE> xor_mask;
};

// The picture of a stock cursor id (IDC_ARROW .. IDC_UPARROW, IDC_SIZE .. IDC_SIZENS); false
// for any other id.
bool StockCursorImage(WORD id, CursorImage* image);

}  // namespace zeptal::user
