// AfxMessageBox: a message box over the application's active window, with its name as the
// caption. A box of OK or OK and Cancel without an icon shows the exclamation mark, one with
// Yes and No the question mark. The answer is the pressed button's id; 0 when no box could be
// shown.
#pragma once

#include <zeptal/platform/user/msgbox.h>
#include <zeptal/platform/types.h>

ZEPTAL_EXPORT int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is the string resource with the id, found through the task's chain; 0 when there
// is none.
ZEPTAL_EXPORT int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
