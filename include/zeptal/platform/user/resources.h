// Resources that USER loads from a module: strings (cursors are in cursor.h).
#pragma once

#include <zeptal/platform/types.h>

// Copies string resource id of the module into the buffer, cut to size - 1 characters and
// terminated. Characters copied (without the terminator); 0, with an empty buffer, when the
// string is not there.
ZEPTAL_EXPORT std::int16_t LoadString(HINSTANCE instance, UINT id, LPSTR buffer, std::int16_t size);
