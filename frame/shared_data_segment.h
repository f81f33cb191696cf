// Write access to the library's shared data, for the units that own its items.
#pragma once

#include <zeptal/frame/frame.h>

namespace zeptal {

SharedData& MutableSharedData();
void SetZeptalInstance(HINSTANCE instance);
// Zero-fills the data segment, as a freshly loaded module finds it.
void ResetSharedData();

}  // namespace zeptal
