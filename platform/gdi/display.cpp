// The screen: its bitmap, contexts on it, and the live object counts that tests assert on.
#include "core.h"

namespace zeptal {

HBITMAP GetScreenBitmap() {
  if (!System::Current()) return 0;
  return gdi::State().screen;
}

HDC CreateDisplayDC() {
  if (!System::Current()) return 0;
  return gdi::AddContext(false, gdi::State().screen);
}

DWORD LiveGdiObjects(UINT object_type) {
  if (!System::Current()) return 0;
  gdi::GdiState& state = gdi::State();
  if (object_type == OBJ_DC) return static_cast<DWORD>(state.contexts.size());
  if (object_type == OBJ_MEMDC) {
    DWORD n = 0;
    for (const auto& [h, dc] : state.contexts) n += dc->memory ? 1 : 0;
    return n;
  }
  auto it = state.live.find(object_type);
  return it == state.live.end() ? 0 : it->second;
}

}  // namespace zeptal
