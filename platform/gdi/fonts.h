// Realised fonts: what a logical font becomes on this device (face file, size, metrics).
#pragma once

#include <cstdint>

#include "gdi_state.h"
#include "glyph_cache.h"

namespace zeptal::gdi {

struct RealizedFont {
  FontInstance* instance = nullptr;  // the process-wide face at its size; never null
  TEXTMETRIC metrics{};
  char face[LF_FACESIZE] = {};  // the face name GetTextFace reports
  BYTE quarter_turns = 0;       // of the escapement, counter-clockwise, 0..3
  bool underline = false;
  bool strike_out = false;
  // Lines in rows of the text cell (0 = its top).
  std::int16_t underline_row = 0;
  std::int16_t underline_height = 1;
  std::int16_t strike_row = 0;
  std::int16_t strike_height = 1;
};

// The font a context draws with: its selected font, else the system font.
const RealizedFont& ContextFont(DeviceContext& dc);

}  // namespace zeptal::gdi
