// Palette messages: every top-level window hears when a window is about to realise its
// palette on the screen (WM_PALETTEISCHANGING) and when that changed the system palette
// (WM_PALETTECHANGED), with that window in wParam, so that each can realise its own again.
#include <vector>

#include <zeptal/platform/gdi.h>

#include "user_state.h"

namespace zeptal::user {

namespace {

void Tell(HWND window, PaletteEvent event) {
  UserState* s = State();
  Window* desk = s ? Desktop() : nullptr;
  if (!desk) return;
  UINT msg = event == PaletteEvent::kChanging ? WM_PALETTEISCHANGING : WM_PALETTECHANGED;
  // The desktop's own context stands for no window.
  if (window == s->desktop) window = 0;
  std::vector<HWND> tops = desk->children;
  for (HWND top : tops)
    if (FindWindowRecord(top)) SendMessage(top, msg, window.Value(), 0);
}

}  // namespace

void WatchPaletteRealisations() {
  SetPaletteWatcher(&Tell);
}

}  // namespace zeptal::user
