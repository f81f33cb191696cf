// EXTMESSAGEBOX: the system's message box with an owner found for the caller, the
// application's name as the default caption and an icon that suits the buttons.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/user/msgbox.h>
#include <zeptal/framework/wnd.h>

// The pressed button's id, or 0 when the box could not be shown. With no owner, the box
// goes over the last active popup of the application's main window (or the desktop when the
// application has none); a null caption is the application's name; a type without icon bits
// gets the exclamation mark for OK and OK/Cancel, the question mark for Yes/No and
// Yes/No/Cancel.
ZEPTAL_EXPORT int EXTMESSAGEBOX(LPCSTR lpszText, UINT nType, LPCSTR lpszCaption, CWnd* pOwner);
// Text and caption from the string table of the client's resource chain; a string that is
// not there is the empty text.
ZEPTAL_EXPORT int EXTMESSAGEBOX(UINT nIDText, UINT nType, UINT nIDCaption, CWnd* pOwner);
ZEPTAL_EXPORT int EXTMESSAGEBOX(LPCSTR lpszText, UINT nType, UINT nIDCaption, CWnd* pOwner);
