// The screen as its user sees it: the screen's pixels with the cursor laid over them. The
// cursor is never part of the screen itself (GetPixel and BitBlt from the screen never see
// it); presenters add it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <zeptal/export.h>
#include <zeptal/platform/types.h>

namespace zeptal {

// The screen's colours (0x00RRGGBB, rows top-down) with the cursor over them; empty without
// a system.
ZEPTAL_EXPORT std::vector<std::uint32_t> ScreenColorsWithCursor();
// Writes the screen with the cursor over it as a PNG file; false without a system or when
// the file cannot be written.
ZEPTAL_EXPORT bool SaveScreenPngWithCursor(const std::string& path);

}  // namespace zeptal
