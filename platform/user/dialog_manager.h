// What the dialog units share: the record of a dialog window, and the focus moves of the
// dialog manager.
#pragma once

#include "user_state.h"

namespace zeptal::user {

// The record of a dialog window; made on first use when `make` (a window of a class of its
// own whose procedure calls DefDlgProc), else null for a window that is not a dialog.
DialogRecord* FindDialog(HWND hwnd, bool make = false);

// What a control answers to WM_GETDLGCODE (0 for no window).
UINT DialogCode(HWND control, const MSG* msg = nullptr);
bool IsPushButton(UINT code);

// Gives the focus to a control of the dialog as the dialog manager does: its text selected
// when it asks for that (`select`), and the default push button's look moved onto it when it
// is a push button, back to the default button when it is not.
void DialogSetFocus(HWND dialog, HWND control, bool select);
// The direct child of the dialog that holds the focus, or 0.
HWND DialogFocusedControl(HWND dialog);

}  // namespace zeptal::user
