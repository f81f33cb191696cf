// The library's data segment: one instance for the whole system.
#include <cstring>

#include "frame/shared_data_segment.h"

namespace zeptal {

namespace {
SharedData g_shared{};
HINSTANCE g_instance = 0;
}  // namespace

const SharedData& GetSharedData() {
  return g_shared;
}
SharedData& MutableSharedData() {
  return g_shared;
}
HINSTANCE GetZeptalInstance() {
  return g_instance;
}
void SetZeptalInstance(HINSTANCE instance) {
  g_instance = instance;
}

void ResetSharedData() {
  g_shared = SharedData{};
  g_instance = 0;
}

}  // namespace zeptal
