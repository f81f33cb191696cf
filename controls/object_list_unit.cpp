// The object-list unit's initialiser: the list classes, then the drop request message of the
// drop list box.
#include <zeptal/controls/drop_list_box.h>
#include <zeptal/controls/ext_combo_box.h>
#include <zeptal/controls/ext_list_box.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/registered_messages.h>

#include "frame/shared_data_segment.h"
#include "frame/units.h"

namespace zeptal {

void InitObjectListUnit() {
  AfxClassInit(RUNTIME_CLASS(CExtListBox));
  AfxClassInit(RUNTIME_CLASS(CExtComboBox));
  AfxClassInit(RUNTIME_CLASS(CDropListBox));
  MutableSharedData().qor_ask_drop_message = RegisterWindowMessage("QOR_ASK_DROP");
}

}  // namespace zeptal
