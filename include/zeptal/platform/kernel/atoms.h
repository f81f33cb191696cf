// Atoms and registered window messages: one table per system, shared by every task.
#pragma once

#include <zeptal/platform/types.h>

// 0xC000 and up; the same string, in any case, gives the same number; 0 on failure.
ZEPTAL_EXPORT UINT RegisterWindowMessage(LPCSTR name);
ZEPTAL_EXPORT ATOM GlobalAddAtom(LPCSTR name);
ZEPTAL_EXPORT ATOM GlobalFindAtom(LPCSTR name);
ZEPTAL_EXPORT ATOM GlobalDeleteAtom(ATOM atom);
ZEPTAL_EXPORT UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, std::int16_t size);
