// The GDI objects a census counts, one kind per object type.
#include <zeptal/platform/gdi.h>

#include "support/live_objects.h"

namespace zeptal::testing {
namespace {

template <UINT kType>
DWORD Live() {
  return LiveGdiObjects(kType);
}

const bool kRegistered =
    AddLiveKind("pens", Live<OBJ_PEN>) && AddLiveKind("brushes", Live<OBJ_BRUSH>) &&
    AddLiveKind("device contexts", Live<OBJ_DC>) && AddLiveKind("palettes", Live<OBJ_PAL>) &&
    AddLiveKind("fonts", Live<OBJ_FONT>) && AddLiveKind("bitmaps", Live<OBJ_BITMAP>) &&
    AddLiveKind("regions", Live<OBJ_REGION>);

}  // namespace
}  // namespace zeptal::testing
