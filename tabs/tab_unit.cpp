// The tab unit's initialiser: the message between the tab strip, its dialog and the filter,
// the classes of the strip, the tab dialog and its pages, and the strip's colour cache.
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/registered_messages.h>
#include <zeptal/tabs/tab_dialog.h>
#include <zeptal/tabs/tab_panel.h>

#include "frame/shared_data_segment.h"
#include "frame/units.h"
#include "tabs/tab_paint.h"

namespace zeptal {

void InitTabUnit() {
  // Stored as returned; a failed registration leaves 0.
  MutableSharedData().tab_dialog_message = RegisterWindowMessage("TABDIALOG");
  AfxClassInit(RUNTIME_CLASS(CTabPanel));
  FillTabColourCache();
  AfxClassInit(RUNTIME_CLASS(CTabDialog));
  AfxClassInit(RUNTIME_CLASS(CSubDialog));
}

}  // namespace zeptal
