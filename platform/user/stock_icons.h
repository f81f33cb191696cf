// The pictures of the system's stock icons, drawn in the look of Windows 3.1.
#pragma once

#include <array>
#include <string>

#include <zeptal/platform/types.h>

namespace zeptal::user {

inline constexpr int kStockIconSize = 32;

// One character a pixel, rows from the top: '.' lets the screen show through, the others name
// a colour of the 16-colour VGA set (see StockIconColour).
using IconPicture = std::array<std::string, kStockIconSize>;

// The picture of IDI_APPLICATION .. IDI_ASTERISK; false for any other id.
bool StockIconPicture(WORD id, IconPicture* picture);
// The VGA colour index a picture's character stands for; -1 for '.' (transparent).
int StockIconColour(char c);

}  // namespace zeptal::user
