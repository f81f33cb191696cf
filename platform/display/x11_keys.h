// X key symbols as the PC keyboard's virtual keys and scan codes.
#pragma once

#include <zeptal/platform/types.h>

namespace zeptal::display {

struct PcKey {
  UINT virtual_key = 0;  // 0: a key the system has no virtual key for
  UINT scan_code = 0;
  bool extended = false;
};

// The key behind an X key symbol of the key's first level (unshifted: XK_a, XK_1, XK_Left).
PcKey PcKeyFor(unsigned long keysym);

}  // namespace zeptal::display
