// The four cached button colours that every shape of the strip is filled with.
#pragma once

#include <zeptal/frame/frame.h>

namespace zeptal {

struct TabColours {
  COLORREF face, highlight, shadow, frame;
};

inline TabColours CachedTabColours() {
  const SharedData& d = GetSharedData();
  return TabColours{d.button_face, d.button_highlight, d.button_shadow, d.window_frame};
}

}  // namespace zeptal
