// The windows a census counts.
#include <zeptal/platform/user.h>

#include "support/live_objects.h"

namespace zeptal::testing {
namespace {

DWORD Windows() {
  return LiveWindowCount();
}

const bool kRegistered = AddLiveKind("windows", Windows);

}  // namespace
}  // namespace zeptal::testing
