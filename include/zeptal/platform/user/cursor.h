// Cursors: the system's stock cursors and the one cursor shown at a time.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/kernel/modules.h>

inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline const LPCSTR IDC_UPARROW = MAKEINTRESOURCE(32516);
inline const LPCSTR IDC_SIZE = MAKEINTRESOURCE(32640);
inline const LPCSTR IDC_ICON = MAKEINTRESOURCE(32641);
inline const LPCSTR IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline const LPCSTR IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline const LPCSTR IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline const LPCSTR IDC_SIZENS = MAKEINTRESOURCE(32645);

// A stock cursor when instance is 0, else a cursor resource of the module; 0 when absent.
ZEPTAL_EXPORT HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// Shows the cursor and returns the one shown before.
ZEPTAL_EXPORT HCURSOR SetCursor(HCURSOR cursor);
ZEPTAL_EXPORT HCURSOR GetCursor();
ZEPTAL_EXPORT BOOL DestroyCursor(HCURSOR cursor);
