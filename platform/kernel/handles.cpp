// The system's 16-bit handle space.
#include "system_state.h"

namespace zeptal {

namespace {
// Values below 0x100 stay unused: they read as error codes in several calls.
constexpr WORD kFirstHandle = 0x100;
constexpr WORD kLastHandle = 0xFFFF;

// The highest value a kind may take. File handles are signed 16-bit values, so they stay
// positive.
WORD HighestOf(HandleKind kind) {
  return kind == HandleKind::kFile ? WORD{0x7FFF} : kLastHandle;
}

// The first free value from `from` on, wrapping within [kFirstHandle, last]; 0 when none is.
WORD FindFree(const System::State& s, WORD from, WORD last) {
  DWORD span = static_cast<DWORD>(last - kFirstHandle) + 1;
  DWORD at = static_cast<DWORD>(from - kFirstHandle);
  for (DWORD tries = 0; tries < span; ++tries, at = (at + 1) % span) {
    WORD h = static_cast<WORD>(kFirstHandle + at);
    if (s.handle_kinds.IsFree(h)) return h;
  }
  return 0;
}
}  // namespace

HANDLE NewHandle(HandleKind kind) {
  System::State* s = CurrentState();
  if (!s || kind == HandleKind::kFree) return 0;
  // Values come round-robin, so a freed handle is not handed out again soon. A kind with a
  // narrower range follows the rotation while it is within that range, and keeps a rotation of
  // its own while the shared one is past it, rather than failing with free values below.
  const WORD last = HighestOf(kind);
  const bool in_rotation = s->next_handle <= last;
  WORD& cursor = in_rotation ? s->next_handle : s->narrow_next[static_cast<BYTE>(kind)];
  if (cursor < kFirstHandle || cursor > last) cursor = kFirstHandle;
  WORD h = FindFree(*s, cursor, last);
  if (!h) return 0;
  if (!s->handle_kinds.Set(h, static_cast<BYTE>(kind))) return 0;
  if (in_rotation) {
    // The shared rotation runs over the whole space.
    s->next_handle = static_cast<WORD>(h == kLastHandle ? kFirstHandle : h + 1);
  } else {
    cursor = static_cast<WORD>(h == last ? kFirstHandle : h + 1);
  }
  return HANDLE(h);
}

void ReleaseHandle(HANDLE handle) {
  if (System::State* s = CurrentState()) s->handle_kinds.Set(handle.Value(), 0);
}

HandleKind KindOfHandle(HANDLE handle) {
  System::State* s = CurrentState();
  return s ? static_cast<HandleKind>(s->handle_kinds.KindOf(handle.Value())) : HandleKind::kFree;
}

}  // namespace zeptal
