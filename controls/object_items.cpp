// The object items' operations, over the messages of the list box or of the combo box.
#include "controls/object_items.h"

namespace zeptal {

namespace {

WPARAM Index(int nIndex) {
  return static_cast<WPARAM>(static_cast<WORD>(nIndex));
}

}  // namespace

int AddObjectItem(CWnd& control, const ItemMessages& m, CObject* pObject) {
  return static_cast<int>(control.SendMessage(m.add, 0, reinterpret_cast<LPARAM>(pObject)));
}

void InsertObjectItem(CWnd& control, const ItemMessages& m, int nIndex, CObject* pObject) {
  control.SendMessage(m.insert, Index(nIndex), reinterpret_cast<LPARAM>(pObject));
}

void RemoveObjectItem(CWnd& control, const ItemMessages& m, int nIndex) {
  control.SendMessage(m.remove, Index(nIndex), 0);
}

int PopObjectItem(CWnd& control, const ItemMessages& m, int nIndex, CObject** ppObject) {
  const WPARAM index = Index(nIndex);
  const LRESULT data = control.SendMessage(m.get_data, index, 0);
  if (ppObject != nullptr) *ppObject = reinterpret_cast<CObject*>(data);
  const LRESULT answer = control.SendMessage(m.set_data, index, 0);
  control.SendMessage(m.remove, index, 0);  // the delete-item request finds no object now
  return static_cast<int>(answer);
}

void DeleteItemObject(const DELETEITEMSTRUCT* lpDIS) {
  if (lpDIS == nullptr || lpDIS->itemData == 0) return;
  delete reinterpret_cast<CObject*>(lpDIS->itemData);
}

}  // namespace zeptal
