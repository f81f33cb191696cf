// The run-time library's directory calls that the directory dialogs make, over the real file
// system. A failing call answers -1 (or null) and leaves its error number in the library's
// shared data, numbered as the run-time library numbers them.
#pragma once

#include <zeptal/platform/types.h>

namespace zeptal {

// The run-time library's error numbers.
inline constexpr std::int16_t kCrtNoEntry = 2;        // no such file or directory
inline constexpr std::int16_t kCrtAccessDenied = 13;  // access denied
inline constexpr std::int16_t kCrtInvalid = 22;       // anything else the system refuses
// The access test's modes, as bits: 2 write, 4 read; 0 asks only whether the path exists.
inline constexpr int kAccessExists = 0;
inline constexpr int kAccessWrite = 2;
inline constexpr int kAccessRead = 4;

// The process's current directory into the buffer of size characters (terminator included):
// the buffer, or null when the directory does not fit (the buffer is then left as it was) or
// cannot be read.
ZEPTAL_EXPORT LPSTR CrtGetCwd(LPSTR buffer, int size);
// Creates the directory: 0, or -1. A name that exists already fails with access denied, as the
// run-time library reports it; a missing or non-directory part of the path with no such file
// or directory.
ZEPTAL_EXPORT int CrtMkdir(LPCSTR path);
// Whether the path exists and allows the access asked for: 0, or -1 with no such file or
// directory for a missing path and access denied for one that is read-only (no write bit for
// anyone, or not writable by this process) when writing is asked. Files and directories alike.
ZEPTAL_EXPORT int CrtAccess(LPCSTR path, int mode);
// The error number of the last failing call.
ZEPTAL_EXPORT std::int16_t CrtErrno();

}  // namespace zeptal
