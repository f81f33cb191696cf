// Registered window messages are permanent atoms of the system's atom table: one number per
// string for every task, kept for the life of the system.
#include <zeptal/platform/kernel/atoms.h>
#include <zeptal/platform/user/registered_messages.h>

UINT RegisterWindowMessage(LPCSTR name) {
  return zeptal::AddPermanentAtom(name);
}
