// USER's per-system state: made with the host's stack of control, the system classes and
// the desktop; at the end, whatever windows remain are freed without messages.
#include <cstdio>
#include <memory>

#include "user_state.h"

namespace zeptal::user {

namespace {
const int kStateKey = 0;
}  // namespace

LastState g_last_state{nullptr, nullptr};

UserState::UserState() {
  auto host = std::make_unique<Context>();
  host->running = true;
  host->task = System::Current()->HostTask();
  contexts.push_back(std::move(host));
  running = contexts.front().get();
}

UserState::~UserState() {
  if (g_last_state.state == this) g_last_state = {nullptr, nullptr};
  for (auto& [h, w] : windows) ReleaseHandle(h);
  windows.clear();
  for (auto& c : contexts) {
    if (!c->thread.joinable()) continue;
    if (c->finished) {
      c->thread.join();
    } else {
      c->thread.detach();  // cannot happen: every task has ended before USER goes
    }
  }
}

UserState* ExistingState() {
  System* sys = System::Current();
  return sys ? static_cast<UserState*>(sys->FindExtension(&kStateKey)) : nullptr;
}

UserState* FindOrMakeState() {
  System* sys = System::Current();
  if (!sys) return nullptr;
  if (void* p = sys->FindExtension(&kStateKey)) {
    g_last_state = {sys, static_cast<UserState*>(p)};
    return g_last_state.state;
  }
  // Made whole before the system holds it, so that memory running out leaves no half-made
  // state behind: the call that needed it fails and the next one tries again.
  UserState* made = GuardedCall(static_cast<UserState*>(nullptr), [&] {
    auto s = std::make_unique<UserState>();
    RegisterStockClasses(*s);
    RegisterDialogClass(*s);
    sys->AddExtension(Layer::kUser, &kStateKey, s.get(), [](void* p) {
      delete static_cast<UserState*>(p);
      g_last_state = {nullptr, nullptr};  // in case the teardown looked it up
    });
    return s.release();
  });
  if (made) GuardedCall([] { StartScreen(); });
  return made;
}

void StartScreen() {
  // The screen starts as the desktop, and USER hears of palettes realised on it.
  PaintDesktop(nullptr);
  WatchPaletteRealisations();
}

RECT RectOf(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b) {
  return RECT{l, t, r, b};
}

}  // namespace zeptal::user
