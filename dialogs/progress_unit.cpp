// The progress unit's initialiser: CProgressBar's runtime class, the first the library
// registers.
#include <zeptal/dialogs/progress_bar.h>

#include "frame/units.h"

namespace zeptal {

void InitProgressUnit() {
  AfxClassInit(RUNTIME_CLASS(CProgressBar));
}

}  // namespace zeptal
