// Files: OpenFile with its OFSTRUCT and the underscore calls over 16-bit file handles.
#pragma once

#include <zeptal/platform/types.h>

inline constexpr UINT OF_READ = 0x0000;
inline constexpr UINT OF_WRITE = 0x0001;
inline constexpr UINT OF_READWRITE = 0x0002;
inline constexpr UINT OF_SHARE_COMPAT = 0x0000;
inline constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;
inline constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
inline constexpr UINT OF_SHARE_DENY_READ = 0x0030;
inline constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
inline constexpr UINT OF_PARSE = 0x0100;
inline constexpr UINT OF_DELETE = 0x0200;
inline constexpr UINT OF_VERIFY = 0x0400;
inline constexpr UINT OF_CANCEL = 0x0800;
inline constexpr UINT OF_CREATE = 0x1000;
inline constexpr UINT OF_PROMPT = 0x2000;
inline constexpr UINT OF_EXIST = 0x4000;
inline constexpr UINT OF_REOPEN = 0x8000;

inline constexpr int READ = 0;
inline constexpr int WRITE = 1;
inline constexpr int READ_WRITE = 2;

inline constexpr int OFS_MAXPATHNAME = 128;

struct OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  UINT nErrCode;  // DOS error code of the last failure
  BYTE reserved[4];
  char szPathName[OFS_MAXPATHNAME];
};
static_assert(sizeof(OFSTRUCT) == 136);

// DOS error codes that nErrCode carries.
inline constexpr UINT DOSERR_FILE_NOT_FOUND = 2;
inline constexpr UINT DOSERR_PATH_NOT_FOUND = 3;
inline constexpr UINT DOSERR_TOO_MANY_FILES = 4;
inline constexpr UINT DOSERR_ACCESS_DENIED = 5;

ZEPTAL_EXPORT HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT style);
ZEPTAL_EXPORT HFILE _lopen(LPCSTR name, int mode);
ZEPTAL_EXPORT HFILE _lcreat(LPCSTR name, int attribute);
// Bytes moved, or 0xFFFF (HFILE_ERROR as UINT) on error.
ZEPTAL_EXPORT UINT _lread(HFILE file, void* buffer, UINT bytes);
ZEPTAL_EXPORT UINT _lwrite(HFILE file, const void* buffer, UINT bytes);
ZEPTAL_EXPORT LONG _hread(HFILE file, void* buffer, LONG bytes);
ZEPTAL_EXPORT LONG _hwrite(HFILE file, const void* buffer, LONG bytes);
ZEPTAL_EXPORT LONG _llseek(HFILE file, LONG offset, int origin);
ZEPTAL_EXPORT HFILE _lclose(HFILE file);

// The run-time library's file length: position saved, moved to the end, restored. -1 on error.
ZEPTAL_EXPORT LONG _filelength(HFILE file);
