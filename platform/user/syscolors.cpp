// System colours, starting from the colours Windows 3.1 shipped with; SetSysColors changes
// them for every application of the system, tells the top-level windows (WM_SYSCOLORCHANGE)
// and has every window painted again in the new colours.
#include <array>

#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/messages.h>
#include <zeptal/platform/user/paint.h>
#include <zeptal/platform/user/syscolors.h>

namespace {

constexpr std::size_t kCount = 21;

constexpr std::array<COLORREF, kCount> kDefaults = {
    RGB(192, 192, 192),  // scroll bar
    RGB(192, 192, 192),  // desktop
    RGB(0, 0, 128),      // active caption
    RGB(255, 255, 255),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(255, 255, 255),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlighted text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grayed text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
};

struct SysColors {
  std::array<COLORREF, kCount> colors = kDefaults;
};

const int kStateKey = 0;

// The colours, or null when the system has none and cannot make them.
SysColors* State() {
  return zeptal::GuardedCall(static_cast<SysColors*>(nullptr), [] {
    return &zeptal::SystemExtension<SysColors>(zeptal::Layer::kUser, &kStateKey);
  });
}

}  // namespace

COLORREF GetSysColor(std::int16_t index) {
  if (!zeptal::System::Current() || index < 0 || static_cast<std::size_t>(index) >= kCount)
    return 0;
  // Until the system's colours can be had, they are the defaults.
  const SysColors* state = State();
  return (state ? state->colors : kDefaults)[static_cast<std::size_t>(index)];
}

void SetSysColors(std::int16_t count, const std::int16_t* indices, const COLORREF* colors) {
  if (!zeptal::System::Current() || count <= 0 || !indices || !colors) return;
  SysColors* found = State();
  if (!found) return;
  SysColors& state = *found;
  for (std::int16_t i = 0; i < count; ++i) {
    std::int16_t index = indices[i];
    if (index < 0 || static_cast<std::size_t>(index) >= kCount) continue;
    // System colours are plain RGB values.
    state.colors[static_cast<std::size_t>(index)] = colors[i] & 0x00FFFFFFu;
  }
  SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
  InvalidateRect(0, nullptr, TRUE);
}
