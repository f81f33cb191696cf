// Atoms: one table per system, shared by every task.
#pragma once

#include <zeptal/platform/types.h>

ZEPTAL_EXPORT ATOM GlobalAddAtom(LPCSTR name);
ZEPTAL_EXPORT ATOM GlobalFindAtom(LPCSTR name);
ZEPTAL_EXPORT ATOM GlobalDeleteAtom(ATOM atom);
ZEPTAL_EXPORT UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, std::int16_t size);

namespace zeptal {
// A string atom of the same table that keeps its number for the life of the system, whatever
// GlobalDeleteAtom is asked (USER's registered window messages). 0xC000 and up; the same
// string, in any case, gives the same atom; 0 for an integer name or on failure.
ZEPTAL_EXPORT ATOM AddPermanentAtom(LPCSTR name);
}  // namespace zeptal
