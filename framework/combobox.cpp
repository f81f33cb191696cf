// CComboBox's members: each sends the combo box's message and answers what it answered.
#include "control_messages.h"

using zeptal::framework::Index;
using zeptal::framework::Text;
using zeptal::framework::Words;

int CComboBox::GetCount() const {
  return static_cast<int>(::SendMessage(m_hWnd, CB_GETCOUNT, 0, 0));
}

// CB_ERR (-1) when nothing is selected.
int CComboBox::GetCurSel() const {
  return static_cast<int>(::SendMessage(m_hWnd, CB_GETCURSEL, 0, 0));
}

// An index of -1 clears the selection; the answer is then CB_ERR although the call did its work.
int CComboBox::SetCurSel(int nSelect) {
  return static_cast<int>(::SendMessage(m_hWnd, CB_SETCURSEL, Index(nSelect), 0));
}

// The low word is the start and the high word the end, one past the last character: 0x00050002
// covers characters 2 to 4.
DWORD CComboBox::GetEditSel() const {
  return static_cast<DWORD>(::SendMessage(m_hWnd, CB_GETEDITSEL, 0, 0));
}

BOOL CComboBox::LimitText(int nMaxChars) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, CB_LIMITTEXT, Index(nMaxChars), 0));
}

// An end of -1 becomes 0xFFFF in the high word and selects to the end of the text; a start of -1
// removes the selection.
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
  return static_cast<BOOL>(::SendMessage(m_hWnd, CB_SETEDITSEL, 0, Words(nStartChar, nEndChar)));
}

// A bad index answers CB_ERR, which can't be told from an item whose data is -1.
std::uintptr_t CComboBox::GetItemData(int nIndex) const {
  return static_cast<std::uintptr_t>(::SendMessage(m_hWnd, CB_GETITEMDATA, Index(nIndex), 0));
}

int CComboBox::SetItemData(int nIndex, std::uintptr_t dwItemData) {
  return static_cast<int>(
      ::SendMessage(m_hWnd, CB_SETITEMDATA, Index(nIndex), static_cast<LPARAM>(dwItemData)));
}

// A bad index therefore gives a pointer made from CB_ERR, not null; a null test does not catch it.
void* CComboBox::GetItemDataPtr(int nIndex) const {
  return reinterpret_cast<void*>(GetItemData(nIndex));
}

// The list keeps just the pointer's value; what it points to remains the caller's to free.
int CComboBox::SetItemDataPtr(int nIndex, void* pData) {
  return SetItemData(nIndex, reinterpret_cast<std::uintptr_t>(pData));
}

// No buffer size goes with the message: the caller must provide GetLBTextLen(nIndex) + 1 bytes,
// the last for the terminating null.
int CComboBox::GetLBText(int nIndex, LPSTR lpszText) const {
  return static_cast<int>(
      ::SendMessage(m_hWnd, CB_GETLBTEXT, Index(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  zeptal::framework::ItemText(
      rString, [&] { return GetLBTextLen(nIndex); },
      [&](LPSTR buffer) { GetLBText(nIndex, buffer); });
}

int CComboBox::GetLBTextLen(int nIndex) const {
  return static_cast<int>(::SendMessage(m_hWnd, CB_GETLBTEXTLEN, Index(nIndex), 0));
}

void CComboBox::ShowDropDown(BOOL bShowIt) {
  ::SendMessage(m_hWnd, CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt), 0);
}

BOOL CComboBox::GetDroppedState() const {
  return static_cast<BOOL>(::SendMessage(m_hWnd, CB_GETDROPPEDSTATE, 0, 0));
}

void CComboBox::GetDroppedControlRect(RECT* lprect) const {
  ::SendMessage(m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}

// Index -1 sets the height of the selection field instead of the list items.
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  return static_cast<int>(
      ::SendMessage(m_hWnd, CB_SETITEMHEIGHT, Index(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

int CComboBox::GetItemHeight(int nIndex) const {
  return static_cast<int>(::SendMessage(m_hWnd, CB_GETITEMHEIGHT, Index(nIndex), 0));
}

// Success is CB_OKAY, which is 0, so the answer must not be tested as a BOOL.
int CComboBox::SetExtendedUI(BOOL bExtended) {
  return static_cast<int>(
      ::SendMessage(m_hWnd, CB_SETEXTENDEDUI, static_cast<WPARAM>(bExtended), 0));
}

BOOL CComboBox::GetExtendedUI() const {
  return static_cast<BOOL>(::SendMessage(m_hWnd, CB_GETEXTENDEDUI, 0, 0));
}

// With CBS_SORT the item goes to its sorted place, otherwise to the end; the answer is the index
// it got.
int CComboBox::AddString(LPCSTR lpszString) {
  return static_cast<int>(::SendMessage(m_hWnd, CB_ADDSTRING, 0, Text(lpszString)));
}

// Later items move up one place: after deleting 2, the old 3 is 2. Loops that delete should run
// from the end.
int CComboBox::DeleteString(UINT nIndex) {
  return static_cast<int>(::SendMessage(m_hWnd, CB_DELETESTRING, nIndex, 0));
}

// Index -1 appends. The place given is kept even with CBS_SORT.
int CComboBox::InsertString(int nIndex, LPCSTR lpszString) {
  return static_cast<int>(::SendMessage(m_hWnd, CB_INSERTSTRING, Index(nIndex), Text(lpszString)));
}

void CComboBox::ResetContent() {
  ::SendMessage(m_hWnd, CB_RESETCONTENT, 0, 0);
}

int CComboBox::Dir(UINT attr, LPCSTR lpszWildCard) {
  return static_cast<int>(::SendMessage(m_hWnd, CB_DIR, attr, Text(lpszWildCard)));
}

// Matches the beginning of an item, without regard to case. The search starts after nStartAfter
// and wraps round to it; -1 searches from the top.
int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const {
  return static_cast<int>(
      ::SendMessage(m_hWnd, CB_FINDSTRING, Index(nStartAfter), Text(lpszString)));
}

// Same search, but the whole item must match.
int CComboBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
  return static_cast<int>(
      ::SendMessage(m_hWnd, CB_FINDSTRINGEXACT, Index(nIndexStart), Text(lpszFind)));
}

// Searches as FindString does; when nothing matches, the selection stays as it was.
int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString) {
  return static_cast<int>(
      ::SendMessage(m_hWnd, CB_SELECTSTRING, Index(nStartAfter), Text(lpszString)));
}
