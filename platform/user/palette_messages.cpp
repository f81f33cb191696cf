// Palette messages: every top-level window hears when a window is about to realise its
// palette on the screen (WM_PALETTEISCHANGING) and when that changed the system palette
// (WM_PALETTECHANGED), with that window in wParam, so that each can realise its own again.
// Only the active window's family realises palettes in the foreground: the others map theirs
// into what is free and what is shown already, so that two applications that both realise
// on WM_PALETTECHANGED do not take the entries from each other without end.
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

// A window is in the foreground when its top-level window is the active window; the
// desktop's context, and a window already gone, stand for no window.
bool InForeground(HWND window) {
  UserState* s = State();
  if (!s || window == s->desktop) return true;
  Window* w = FindWindowRecord(window);
  if (!w) return true;
  Window* top = TopLevelOf(w);
  return top && top->handle == s->active;
}

}  // namespace

void WatchPaletteRealisations() {
  SetPaletteWatcher(&Tell);
  SetForegroundTest(&InForeground);
}

}  // namespace zeptal::user
