// Release of every kind of temporary object at once.
#include <zeptal/framework/temp_maps.h>

#include "temp_map.h"

std::vector<void (*)()>& AfxTempMapReleasers() {
  static std::vector<void (*)()> releasers;
  return releasers;
}

void AfxDeleteTempMaps() {
  for (void (*release)() : AfxTempMapReleasers()) release();
}
