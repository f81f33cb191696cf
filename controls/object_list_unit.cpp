// The object-list unit's initialiser: the drop request message of the drop list box.
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/registered_messages.h>

#include "frame/shared_data_segment.h"
#include "frame/units.h"

namespace zeptal {

void InitObjectListUnit() {
  MutableSharedData().qor_ask_drop_message = RegisterWindowMessage("QOR_ASK_DROP");
}

}  // namespace zeptal
