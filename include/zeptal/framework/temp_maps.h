// Release of the framework's temporary objects (the wrappers that FromHandle makes).
#pragma once

#include <zeptal/platform/types.h>

// Deletes the current task's temporary objects of every kind, as the framework does at idle
// time. Pointers that FromHandle returned before are invalid afterwards; the system objects
// they wrapped stay as they are.
ZEPTAL_EXPORT void AfxDeleteTempMaps();
