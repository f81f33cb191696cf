// Contexts that USER hands out: GetDC(NULL) gives a context on the whole screen; GetDC and
// GetWindowDC of a window give one placed on the window's client area or whole window and
// clipped to the part of it that shows; BeginPaint's is clipped to the update region too.
// Each call makes a fresh context, ReleaseDC takes it back, and contexts still out are placed
// anew whenever windows move, show or hide.
#include <algorithm>
#include <optional>
#include <vector>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/paint.h>

#include "own_region.h"
#include "user_state.h"

namespace zeptal::user {

namespace {

struct OutDC {
  HDC dc;
  HWND window;  // null for the screen's
  bool client;
  HRGN clip;  // client coordinates; null when only what shows clips it
};

struct PaintState {
  std::vector<OutDC> out;  // handed out, not yet released
};

const int kStateKey = 0;

PaintState& Paint() {
  return SystemExtension<PaintState>(Layer::kUser, &kStateKey);
}

void Place(const OutDC& d) {
  Window* w = FindWindowRecord(d.window);
  if (!w) {
    // The window went: the context keeps drawing nowhere until it is released.
    HRGN none = CreateRectRgn(0, 0, 0, 0);
    PlaceDC(d.dc, 0, 0, none, d.window);
    DeleteObject(none);
    return;
  }
  RECT r = d.client ? ScreenClientRect(w) : ScreenRect(w);
  HRGN visible = VisibleRegion(w, d.client);
  if (visible && d.clip) {
    OwnRegion clip;
    CopyRegion(clip, d.clip);
    POINT origin = ClientOrigin(w);
    OffsetRgn(clip, origin.x, origin.y);
    CombineRgn(visible, visible, clip, RGN_AND);
  }
  PlaceDC(d.dc, r.left, r.top, visible, d.window);
  DeleteObject(visible);
}

HDC Hand(HWND window, bool client, HRGN clip) {
  if (!State()) return nullptr;
  if (window && !FindWindowRecord(window)) return nullptr;
  if (window == State()->desktop) window = nullptr;
  return GuardedCall(HDC{}, [&] {
    HDC dc = CreateDisplayDC();
    if (!dc) return dc;
    // A context that cannot be recorded could never be released: it goes again.
    ScopeFail unrecorded([&] { DeleteDC(dc); });
    OutDC d{dc, window, client, HRGN{}};
    std::optional<OwnRegion> own;
    if (clip && window) {
      own.emplace();
      if (!own->get()) {
        DeleteDC(dc);
        return HDC{};
      }
      CopyRegion(*own, clip);
      d.clip = own->get();
    }
    Paint().out.push_back(d);
    if (own) own->release();
    if (window) Place(d);
    return dc;
  });
}

}  // namespace

HDC WindowDC(HWND window, bool client, HRGN clip) {
  return Hand(window, client, clip);
}

void RefreshWindowDCs() {
  GuardedCall([] {
    for (const OutDC& d : Paint().out)
      if (d.window) Place(d);
  });
}

}  // namespace zeptal::user

using namespace zeptal::user;

HDC GetDC(HWND window) {
  return Hand(window, true, nullptr);
}

HDC GetWindowDC(HWND window) {
  return Hand(window, false, nullptr);
}

std::int16_t ReleaseDC(HWND window, HDC dc) {
  UserState* s = State();
  if (!s) return 0;
  if (window == s->desktop) window = nullptr;
  auto* found =
      zeptal::GuardedCall(static_cast<std::vector<OutDC>*>(nullptr), [] { return &Paint().out; });
  if (!found) return 0;
  auto& out = *found;
  auto it = std::find_if(out.begin(), out.end(),
                         [&](const OutDC& d) { return d.dc == dc && d.window == window; });
  if (it == out.end()) return 0;
  HRGN clip = it->clip;
  out.erase(it);
  if (clip) DeleteObject(clip);
  DeleteDC(dc);
  return 1;
}
