// Mnemonics of the controls of a tab dialog and its page, for the keyboard filter.
#pragma once

#include <zeptal/platform/types.h>

namespace zeptal {

// 1 when the window's text marks the key as its mnemonic (the character after the first "&",
// upper-cased, is the key code's low byte), else 0. Reads the text into the library's shared
// buffer.
int HASMNEMONIC(HWND hWnd, UINT key);

// The control a mnemonic leads to: the first direct child of the page, else of the dialog,
// whose text has the mnemonic, or, when that one takes no focus (a label, a hidden or
// disabled control), the first sibling after it that does; 0 when there is none. *phOwner
// gets the page or dialog that holds the match (0 when nothing matched).
HWND FINDMNEMONIC(HWND hDlg, HWND hPage, UINT key, HWND* phOwner);

}  // namespace zeptal
