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

PaintState* StateOrNull() {
  return zeptal::GuardedCall(static_cast<PaintState*>(nullptr), [] { return &State(); });
}

}  // namespace

HDC GetDC(HWND window) {
  if (!zeptal::System::Current() || window != 0) return 0;
  PaintState* state = StateOrNull();
  if (!state) return 0;
  HDC dc = zeptal::GuardedCall(HDC{}, [] { return zeptal::CreateDisplayDC(); });
  if (!dc) return 0;
  // A context that cannot be recorded could never be released: it goes again.
  return zeptal::GuardedCall(HDC{}, [&] {
    zeptal::ScopeFail unrecorded([&] { DeleteDC(dc); });
    state->screen_contexts.insert(dc);
    return dc;
  });
}

std::int16_t ReleaseDC(HWND window, HDC dc) {
  if (!zeptal::System::Current() || window != 0) return 0;
  PaintState* found = StateOrNull();
  if (!found) return 0;
  PaintState& state = *found;
  if (state.screen_contexts.erase(dc) == 0) return 0;
  DeleteDC(dc);
  return 1;
}
