// MessageBeep: the five system sounds, counted per system since nothing can be heard.
#include <array>

#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/msgbox.h>

namespace {

struct Beeps {
  std::array<DWORD, 5> count{};  // default, hand, question, exclamation, asterisk
};

const int kStateKey = 0;

Beeps* State() {
  if (!zeptal::System::Current()) return nullptr;
  return zeptal::GuardedCall(static_cast<Beeps*>(nullptr), [] {
    return &zeptal::SystemExtension<Beeps>(zeptal::Layer::kUser, &kStateKey);
  });
}

// The sound a type makes: its icon, or the default one for anything else.
std::size_t Sound(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return 1;
    case MB_ICONQUESTION:
      return 2;
    case MB_ICONEXCLAMATION:
      return 3;
    case MB_ICONASTERISK:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

void MessageBeep(UINT type) {
  if (Beeps* b = State()) ++b->count[Sound(type)];
}

DWORD MessageBeepCount(UINT type) {
  Beeps* b = State();
  return b ? b->count[Sound(type)] : 0;
}

DWORD MessageBeepCount() {
  Beeps* b = State();
  if (!b) return 0;
  DWORD all = 0;
  for (DWORD n : b->count) all += n;
  return all;
}
