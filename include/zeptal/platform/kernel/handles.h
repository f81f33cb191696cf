// One space of 16-bit handle values per system, shared by every kind of object, so that a
// handle of one kind is never mistaken for another.
#pragma once

#include <zeptal/platform/types.h>

namespace zeptal {

enum class HandleKind : BYTE {
  kFree = 0,
  kGlobal,
  kTask,
  kModule,
  kResource,
  kResourceData,
  kFile,
  kCursor,
  kIcon,
  kGdiObject,
  kDC,
  kWindow,
  kHook,
  kOther,
};

// A new handle of the kind; 0 when the space is full.
ZEPTAL_EXPORT HANDLE NewHandle(HandleKind kind);
ZEPTAL_EXPORT void ReleaseHandle(HANDLE handle);
ZEPTAL_EXPORT HandleKind KindOfHandle(HANDLE handle);

}  // namespace zeptal
