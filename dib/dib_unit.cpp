// The DIB unit's initialiser: CDIB, the library's one class that archives carry.
#include <zeptal/dib/cdib.h>

#include "frame/units.h"

namespace zeptal {

void InitDibUnit() {
  AfxClassInit(&CDIB::CLASSCDIB);
}

}  // namespace zeptal
