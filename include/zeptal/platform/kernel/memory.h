// Global memory: movable blocks behind 16-bit handles, locked for access.
#pragma once

#include <zeptal/platform/types.h>

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_NOCOMPACT = 0x0010;
inline constexpr UINT GMEM_NODISCARD = 0x0020;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_MODIFY = 0x0080;
inline constexpr UINT GMEM_DISCARDABLE = 0x0100;
inline constexpr UINT GMEM_NOT_BANKED = 0x1000;
inline constexpr UINT GMEM_LOWER = GMEM_NOT_BANKED;
inline constexpr UINT GMEM_SHARE = 0x2000;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GMEM_NOTIFY = 0x4000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
// GlobalFlags results.
inline constexpr UINT GMEM_DISCARDED = 0x4000;
inline constexpr UINT GMEM_LOCKCOUNT = 0x00FF;
inline constexpr UINT GMEM_INVALID_HANDLE = 0x8000;

ZEPTAL_EXPORT HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
ZEPTAL_EXPORT HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
// 0 when freed, else the handle.
ZEPTAL_EXPORT HGLOBAL GlobalFree(HGLOBAL mem);
ZEPTAL_EXPORT void* GlobalLock(HGLOBAL mem);
// TRUE while the block stays locked, FALSE once its lock count is 0.
ZEPTAL_EXPORT BOOL GlobalUnlock(HGLOBAL mem);
ZEPTAL_EXPORT DWORD GlobalSize(HGLOBAL mem);
ZEPTAL_EXPORT UINT GlobalFlags(HGLOBAL mem);
inline HGLOBAL GlobalDiscard(HGLOBAL mem) {
  return GlobalReAlloc(mem, 0, GMEM_MOVEABLE);
}
// The local heap of a module's data segment; FALSE when it cannot be made.
ZEPTAL_EXPORT BOOL LocalInit(HGLOBAL segment, UINT start, UINT end);
