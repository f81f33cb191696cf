// Registered window messages: numbers that every task of the system agrees on by name.
#pragma once

#include <zeptal/platform/types.h>

// 0xC000 and up; the same string, in any case, gives the same number; 0 on failure (no name,
// an empty or integer-atom name, one longer than 255 characters, or a full table).
ZEPTAL_EXPORT UINT RegisterWindowMessage(LPCSTR name);
