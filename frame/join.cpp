// Joining a client application to the library, and the module's exit routine.
#include <new>

#include "frame/shared_data_segment.h"

void INITZEPTAL() {
  // Each call links one more source into the client's chain; nothing guards a second call.
  void* place = zeptal::LibraryAlloc(sizeof(CDynLinkLibrary));
  try {
    new (place) CDynLinkLibrary(zeptal::MutableSharedData().extension_module);
  } catch (...) {
    zeptal::LibraryFree(place);
    throw;
  }
}

std::int16_t WEP(std::int16_t /*exit_type*/) {
  return 1;
}
