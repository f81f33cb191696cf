// Joining a client application to the library, and the module's exit routine.
#include <new>

#include <zeptal/platform/kernel/scope_guard.h>
#include <zeptal/tabs/keyboard_filter.h>

#include "frame/shared_data_segment.h"

void INITZEPTAL() {
  // Each call links one more source into the client's chain; nothing guards a second call.
  void* place = zeptal::LibraryAlloc(sizeof(CDynLinkLibrary));
  zeptal::ScopeFail release([place] { zeptal::LibraryFree(place); });
  new (place) CDynLinkLibrary(zeptal::MutableSharedData().extension_module);
}

std::int16_t WEP(std::int16_t /*exit_type*/) {
  INSTALLFILTER(0, 0);
  return 1;
}
