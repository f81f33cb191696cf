// The object items of the list controls: each item's data is a pointer to an object that the
// control owns. The list box and the combo box keep them alike and differ only in the messages
// that reach their list.
#pragma once

#include <zeptal/framework/controls.h>
#include <zeptal/platform/user.h>

namespace zeptal {

struct ItemMessages {
  UINT add;
  UINT insert;
  UINT remove;
  UINT get_data;
  UINT set_data;
};
inline constexpr ItemMessages kListBoxItems = {LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING,
                                               LB_GETITEMDATA, LB_SETITEMDATA};
inline constexpr ItemMessages kComboBoxItems = {CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING,
                                                CB_GETITEMDATA, CB_SETITEMDATA};

// Appends an item holding the object; the control's answer (the index, -1 or -2).
int AddObjectItem(CWnd& control, const ItemMessages& m, CObject* pObject);
// Inserts before the item at nIndex, at the end for -1.
void InsertObjectItem(CWnd& control, const ItemMessages& m, int nIndex, CObject* pObject);
// Removes the item; the control's delete-item request deletes its object.
void RemoveObjectItem(CWnd& control, const ItemMessages& m, int nIndex);
// Takes the item out with its data cleared first, so that its object survives and goes to
// *ppObject; the answer of the clearing, -1 when the index names no item.
int PopObjectItem(CWnd& control, const ItemMessages& m, int nIndex, CObject** ppObject);

// The object of an item that leaves its control, deleted; none for null data.
void DeleteItemObject(const DELETEITEMSTRUCT* lpDIS);

}  // namespace zeptal
