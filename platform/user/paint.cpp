// Contexts that USER hands out: GetDC(NULL) gives a context on the screen, made fresh for
// each call, and ReleaseDC takes it back.
#include <set>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/paint.h>

namespace {

struct PaintState {
  std::set<HDC> screen_contexts;  // handed out by GetDC(NULL), not yet released
};

const int kStateKey = 0;

PaintState& State() {
  return zeptal::SystemExtension<PaintState>(zeptal::Layer::kUser, &kStateKey);
}

}  // namespace

HDC GetDC(HWND window) {
  if (!zeptal::System::Current() || window != 0) return 0;
  HDC dc = zeptal::CreateDisplayDC();
  if (dc) State().screen_contexts.insert(dc);
  return dc;
}

std::int16_t ReleaseDC(HWND window, HDC dc) {
  if (!zeptal::System::Current() || window != 0) return 0;
  PaintState& state = State();
  if (state.screen_contexts.erase(dc) == 0) return 0;
  DeleteDC(dc);
  return 1;
}
