// Another program's window with a palette of its own, of 236 colours (a colour cube and
// greys), that it realises whenever it becomes active: it takes the palette display's
// entries from whoever had them. It belongs to the task that opens it (the host, in the
// tour).
#pragma once

#include <zeptal/zeptal.h>

namespace gallery {

// Opens the window in the bottom right of the screen, active; FALSE when it cannot.
BOOL OpenOtherPaletteWindow();
// The window; 0 when it is not open.
HWND OtherPaletteWindow();
void CloseOtherPaletteWindow();

}  // namespace gallery
