// CExtListBox: the strip, the object items and the selection calls that tell the parent.
#include <zeptal/controls/ext_list_box.h>

#include <zeptal/framework/module.h>
#include <zeptal/platform/user.h>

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
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(hInst);
  // A strip given before is released, not leaked.
  m_bitmap.DeleteObject();
  m_bBitmap = m_bitmap.LoadBitmap(nIDBitmap);
  AfxSetResourceHandle(previous);
  m_nBitmapWidth = static_cast<std::int16_t>(nBitmapWidth);
}

int CExtListBox::ADDITEM(CObject* pObject) {
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pObject)));
}

void CExtListBox::INSERTITEM(int nIndex, CObject* pObject) {
  SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(static_cast<WORD>(nIndex)),
              reinterpret_cast<LPARAM>(pObject));
}

void CExtListBox::REMOVEITEM(int nIndex) {
  SendMessage(LB_DELETESTRING, static_cast<WPARAM>(static_cast<WORD>(nIndex)), 0);
}

int CExtListBox::POPITEM(int nIndex, CObject** ppObject) {
  const auto index = static_cast<WPARAM>(static_cast<WORD>(nIndex));
  const LRESULT data = SendMessage(LB_GETITEMDATA, index, 0);
  if (ppObject != nullptr) *ppObject = reinterpret_cast<CObject*>(data);
  const LRESULT answer = SendMessage(LB_SETITEMDATA, index, 0);
  SendMessage(LB_DELETESTRING, index, 0);  // DELETEITEM finds no object now
  return static_cast<int>(answer);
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
  if (lpDIS == nullptr || lpDIS->itemData == 0) return;
  delete reinterpret_cast<CObject*>(lpDIS->itemData);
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
