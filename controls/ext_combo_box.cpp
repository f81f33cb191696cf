// CExtComboBox: the strip and the object items.
#include <zeptal/controls/ext_combo_box.h>

#include <zeptal/platform/user.h>

#include "controls/object_items.h"
#include "controls/strip_image.h"

IMPLEMENT_DYNAMIC(CExtComboBox, CComboBox)

CExtComboBox::CExtComboBox(int nBitmapWidth)
    : m_nBitmapWidth(static_cast<std::int16_t>(nBitmapWidth)) {}

CExtComboBox::~CExtComboBox() {
  // The window goes while this object is still a CExtComboBox, so that the items' delete
  // requests reach DELETEITEM here and the objects are deleted.
  if (m_hWnd != 0 && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
  m_bitmap.DeleteObject();
}

void CExtComboBox::MEASUREITEM(LPMEASUREITEMSTRUCT lpMIS) {
  if (lpMIS != nullptr) lpMIS->itemHeight = EXTLIST_ITEMHEIGHT;
}

void CExtComboBox::DELETEITEM(LPDELETEITEMSTRUCT lpDIS) {
  zeptal::DeleteItemObject(lpDIS);
}

void CExtComboBox::SETPARAMS(HINSTANCE hInst, UINT nIDBitmap, int nBitmapWidth) {
  m_hInstBitmap = hInst;
  m_bBitmap = zeptal::LoadStrip(m_bitmap, hInst, nIDBitmap);
  m_nBitmapWidth = static_cast<std::int16_t>(nBitmapWidth);
}

int CExtComboBox::ADDITEM(CObject* pObject) {
  return zeptal::AddObjectItem(*this, zeptal::kComboBoxItems, pObject);
}

void CExtComboBox::INSERTITEM(int nIndex, CObject* pObject) {
  zeptal::InsertObjectItem(*this, zeptal::kComboBoxItems, nIndex, pObject);
}

void CExtComboBox::REMOVEITEM(int nIndex) {
  zeptal::RemoveObjectItem(*this, zeptal::kComboBoxItems, nIndex);
}

int CExtComboBox::POPITEM(int nIndex, CObject** ppObject) {
  return zeptal::PopObjectItem(*this, zeptal::kComboBoxItems, nIndex, ppObject);
}
