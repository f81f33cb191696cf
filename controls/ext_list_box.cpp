// CExtListBox: the strip, the object items and the selection calls that tell the parent.
#include <zeptal/controls/ext_list_box.h>

#include <zeptal/platform/user.h>

#include "controls/object_items.h"
#include "controls/strip_image.h"

IMPLEMENT_DYNAMIC(CExtListBox, CListBox)

CExtListBox::CExtListBox(int nBitmapWidth)
    : m_nBitmapWidth(static_cast<std::int16_t>(nBitmapWidth)) {}

CExtListBox::~CExtListBox() {
  // The window goes while this object is still a CExtListBox, so that the list's
  // WM_DELETEITEM for each item reaches DELETEITEM here and the objects are deleted.
  if (m_hWnd != 0 && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
  m_bitmap.DeleteObject();
}

void CExtListBox::SETPARAMS(HINSTANCE hInst, UINT nIDBitmap, int nBitmapWidth) {
  m_hInstBitmap = hInst;
  m_bBitmap = zeptal::LoadStrip(m_bitmap, hInst, nIDBitmap);
  m_nBitmapWidth = static_cast<std::int16_t>(nBitmapWidth);
}

int CExtListBox::ADDITEM(CObject* pObject) {
  return zeptal::AddObjectItem(*this, zeptal::kListBoxItems, pObject);
}

void CExtListBox::INSERTITEM(int nIndex, CObject* pObject) {
  zeptal::InsertObjectItem(*this, zeptal::kListBoxItems, nIndex, pObject);
}

void CExtListBox::REMOVEITEM(int nIndex) {
  zeptal::RemoveObjectItem(*this, zeptal::kListBoxItems, nIndex);
}

int CExtListBox::POPITEM(int nIndex, CObject** ppObject) {
  return zeptal::PopObjectItem(*this, zeptal::kListBoxItems, nIndex, ppObject);
}

void CExtListBox::PostSelChange() {
  HWND parent = ::GetParent(m_hWnd);
  const auto id = static_cast<WORD>(::GetDlgCtrlID(m_hWnd));
  ::PostMessage(parent, WM_COMMAND, id, MAKELPARAM(m_hWnd.Value(), LBN_SELCHANGE));
}

int CExtListBox::SETSELITEMS(int nIndex, int bSelect) {
  const LRESULT answer = SendMessage(LB_SETSEL, bSelect != 0 ? TRUE : FALSE,
                                     static_cast<LPARAM>(static_cast<std::int32_t>(nIndex)));
  PostSelChange();
  return static_cast<int>(answer);
}

int CExtListBox::SETCURSELITEM(int nIndex) {
  const LRESULT answer =
      SendMessage(LB_SETCURSEL, static_cast<WPARAM>(static_cast<WORD>(nIndex)), 0);
  PostSelChange();
  return static_cast<int>(answer);
}

void CExtListBox::MEASUREITEM(LPMEASUREITEMSTRUCT lpMIS) {
  if (lpMIS != nullptr) lpMIS->itemHeight = EXTLIST_ITEMHEIGHT;
}

void CExtListBox::DELETEITEM(LPDELETEITEMSTRUCT lpDIS) {
  zeptal::DeleteItemObject(lpDIS);
}

void DDX_LBOBJECT(CDataExchange* pDX, int nIDC, CObject** ppObject) {
  HWND list = pDX->PrepareCtrl(nIDC);
  // Loading leaves the list as it is: no item is looked for by its object.
  if (!pDX->m_bSaveAndValidate || ppObject == nullptr) return;
  const LRESULT selected = ::SendMessage(list, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) {
    *ppObject = nullptr;
    return;
  }
  *ppObject = reinterpret_cast<CObject*>(
      ::SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
}
