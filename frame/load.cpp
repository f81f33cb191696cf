// The module image and its load routine: start-up, unit initialisers, extension module.
#include <zeptal/platform/kernel.h>
#include <zeptal/tabs/keyboard_filter.h>

#include "controls/dragdrop_segment.h"
#include "frame/shared_data_segment.h"
#include "frame/units.h"
#include "res/resources.h"

namespace zeptal {

namespace {

constexpr WORD kLocalHeapSize = 10240;

std::int16_t LoadRoutine(HINSTANCE instance, WORD data_segment, WORD heap_size, LPCSTR) {
  // Run-time start-up: a fresh data segment and its local heap.
  ResetSharedData();
  ResetDragDropSegment();
  if (!LocalInit(HGLOBAL(data_segment), 0, heap_size)) return 0;

  // Unit initialisers, in unit order.
  InitProgressUnit();
  InitTabUnit();
  InitDibUnit();
  InitObjectListUnit();

  SetZeptalInstance(instance);
  // A failure here is not fatal: the library still serves the clients that join it.
  AfxInitExtensionModule(MutableSharedData().extension_module, instance);
  // The keyboard filter for all tasks; without it the library still works, as plain dialogs.
  INSTALLFILTER(instance, 1);
  return 1;
}

std::int16_t ExitRoutine(std::int16_t exit_type) {
  std::int16_t result = WEP(exit_type);
  SetZeptalInstance(0);
  return result;
}

const ModuleImage kImage = {
    "ZEPTAL", kLocalHeapSize, LoadRoutine, ExitRoutine, kZeptalResources, kZeptalResourceCount,
};

// The image becomes known as soon as the library is mapped into the process.
const bool kRegistered = (RegisterModuleImage(&kImage), true);

}  // namespace

}  // namespace zeptal
