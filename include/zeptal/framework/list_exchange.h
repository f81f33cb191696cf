// Dialog data exchange for list and combo boxes: the selected item's text or its index.
#pragma once

#include <zeptal/framework/data_exchange.h>

// Into the dialog: selects the first item that begins with the text (none when no item
// does); out of it: the selected item's text, empty when none is selected.
ZEPTAL_EXPORT void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
// The selected item's index, -1 for none.
ZEPTAL_EXPORT void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// A combo box: into the dialog, the text goes into the edit field (a drop-down list selects
// the first item it begins); out of it, the field's text.
ZEPTAL_EXPORT void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// The selected item's index, -1 for none.
ZEPTAL_EXPORT void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
