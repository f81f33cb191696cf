// The system's 16-bit handle space.
#include "system_state.h"

namespace zeptal {

HANDLE NewHandle(HandleKind kind) {
  System::State* s = CurrentState();
  if (!s || kind == HandleKind::kFree) return 0;
  // Values below 0x100 stay unused: they read as error codes in several calls.
  for (DWORD tries = 0; tries < 0x10000 - 0x100; ++tries) {
    HANDLE h = s->next_handle;
    s->next_handle = static_cast<HANDLE>(h == 0xFFFF ? 0x100 : h + 1);
    if (s->handle_kinds[h] == 0) {
      s->handle_kinds[h] = static_cast<BYTE>(kind);
      return h;
    }
  }
  return 0;
}

void ReleaseHandle(HANDLE handle) {
  if (System::State* s = CurrentState()) s->handle_kinds[handle] = 0;
}

HandleKind KindOfHandle(HANDLE handle) {
  System::State* s = CurrentState();
  return s ? static_cast<HandleKind>(s->handle_kinds[handle]) : HandleKind::kFree;
}

}  // namespace zeptal
