// CListBox's members: each sends the list's message and answers what the list answered.
#include <algorithm>
#include <vector>

#include "control_messages.h"

using zeptal::framework::Index;
using zeptal::framework::Text;
using zeptal::framework::Words;

// Turns list box calls into LB_ messages to m_hWnd and casts the answer to the method's type. No
// state is kept here, so the control alone holds the items, the selection and the scroll position.
// Errors come back as the control's negative codes, such as LB_ERR (-1), and callers must test for
// them before using a result as an index or a length.
int CListBox::GetCount() const {
  return static_cast<int>(::SendMessage(m_hWnd, LB_GETCOUNT, 0, 0));
}

// Meant for a list with single selection, where LB_ERR means that nothing is selected.
int CListBox::GetCurSel() const {
  return static_cast<int>(::SendMessage(m_hWnd, LB_GETCURSEL, 0, 0));
}

// An index of -1 clears the selection, and the control then answers LB_ERR although nothing went
// wrong.
int CListBox::SetCurSel(int nSelect) {
  return static_cast<int>(::SendMessage(m_hWnd, LB_SETCURSEL, Index(nSelect), 0));
}

int CListBox::GetSel(int nIndex) const {
  return static_cast<int>(::SendMessage(m_hWnd, LB_GETSEL, Index(nIndex), 0));
}

int CListBox::SetSel(int nIndex, BOOL bSelect) {
  // The new state travels in wParam and the index in lParam, the reverse of LB_GETSEL's use of
  // wParam for the index.
  return static_cast<int>(
      ::SendMessage(m_hWnd, LB_SETSEL, static_cast<WPARAM>(bSelect), Words(nIndex, 0)));
}

int CListBox::GetSelCount() const {
  return static_cast<int>(::SendMessage(m_hWnd, LB_GETSELCOUNT, 0, 0));
}

int CListBox::GetSelItems(int nMaxItems, int* rgIndex) const {
  // Leaves before the vector is sized, since a negative count converted to size_t would ask for a
  // huge buffer.
  if (nMaxItems <= 0) return static_cast<int>(::SendMessage(m_hWnd, LB_GETSELITEMS, 0, 0));
  // The list gives 16-bit indexes.
  std::vector<std::int16_t> items(static_cast<std::size_t>(nMaxItems));
  // The count offered is capped at 0xFFFF to fit 16 bits: for nMaxItems of 70000 the list is told
  // 65535, which the larger buffer still covers.
  auto n = static_cast<int>(::SendMessage(m_hWnd, LB_GETSELITEMS,
                                          static_cast<WPARAM>(std::min(nMaxItems, 0xFFFF)),
                                          reinterpret_cast<LPARAM>(items.data())));
  // An LB_ERR answer gives n = -1, so nothing is copied and the error is returned. With a null
  // rgIndex only the count comes back.
  for (int i = 0; i < n && rgIndex; ++i) rgIndex[i] = items[static_cast<std::size_t>(i)];
  return n;
}

int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
  return static_cast<int>(::SendMessage(m_hWnd, LB_SELITEMRANGE, static_cast<WPARAM>(bSelect),
                                        Words(nFirstItem, nLastItem)));
}

// The caller's buffer must have room for GetTextLen(nIndex) characters and the terminating null.
int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const {
  return static_cast<int>(
      ::SendMessage(m_hWnd, LB_GETTEXT, Index(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

void CListBox::GetText(int nIndex, CString& rString) const {
  // ItemText gets the length and the text as two callbacks; the inner GetText takes an LPSTR, so
  // it picks the other overload and does not recurse.
  zeptal::framework::ItemText(
      rString, [&] { return GetTextLen(nIndex); }, [&](LPSTR buffer) { GetText(nIndex, buffer); });
}

int CListBox::GetTextLen(int nIndex) const {
  return static_cast<int>(::SendMessage(m_hWnd, LB_GETTEXTLEN, Index(nIndex), 0));
}

int CListBox::AddString(LPCSTR lpszItem) {
  return static_cast<int>(::SendMessage(m_hWnd, LB_ADDSTRING, 0, Text(lpszItem)));
}

int CListBox::InsertString(int nIndex, LPCSTR lpszItem) {
  return static_cast<int>(::SendMessage(m_hWnd, LB_INSERTSTRING, Index(nIndex), Text(lpszItem)));
}

// Answers the number of items left, and the items after the deleted one move down by one index.
int CListBox::DeleteString(UINT nIndex) {
  return static_cast<int>(::SendMessage(m_hWnd, LB_DELETESTRING, nIndex, 0));
}

void CListBox::ResetContent() {
  ::SendMessage(m_hWnd, LB_RESETCONTENT, 0, 0);
}

// Matches items that begin with the text, starting after nStartAfter and wrapping round to the
// top; -1 searches the whole list.
int CListBox::FindString(int nStartAfter, LPCSTR lpszItem) const {
  return static_cast<int>(::SendMessage(m_hWnd, LB_FINDSTRING, Index(nStartAfter), Text(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
  return static_cast<int>(
      ::SendMessage(m_hWnd, LB_FINDSTRINGEXACT, Index(nIndexStart), Text(lpszFind)));
}

int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem) {
  return static_cast<int>(
      ::SendMessage(m_hWnd, LB_SELECTSTRING, Index(nStartAfter), Text(lpszItem)));
}

// LB_ERR cannot be told from item data whose bits are all set.
std::uintptr_t CListBox::GetItemData(int nIndex) const {
  return static_cast<std::uintptr_t>(::SendMessage(m_hWnd, LB_GETITEMDATA, Index(nIndex), 0));
}

int CListBox::SetItemData(int nIndex, std::uintptr_t dwItemData) {
  return static_cast<int>(
      ::SendMessage(m_hWnd, LB_SETITEMDATA, Index(nIndex), static_cast<LPARAM>(dwItemData)));
}

void* CListBox::GetItemDataPtr(int nIndex) const {
  return reinterpret_cast<void*>(GetItemData(nIndex));
}

// The list stores just the pointer's value, so the caller keeps ownership and must keep the target
// alive while the item refers to it.
int CListBox::SetItemDataPtr(int nIndex, void* pData) {
  return SetItemData(nIndex, reinterpret_cast<std::uintptr_t>(pData));
}

int CListBox::GetItemRect(int nIndex, RECT* lpRect) const {
  return static_cast<int>(
      ::SendMessage(m_hWnd, LB_GETITEMRECT, Index(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

int CListBox::GetTopIndex() const {
  return static_cast<int>(::SendMessage(m_hWnd, LB_GETTOPINDEX, 0, 0));
}

int CListBox::SetTopIndex(int nIndex) {
  return static_cast<int>(::SendMessage(m_hWnd, LB_SETTOPINDEX, Index(nIndex), 0));
}

int CListBox::GetCaretIndex() const {
  return static_cast<int>(::SendMessage(m_hWnd, LB_GETCARETINDEX, 0, 0));
}

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
  // bScroll is brought to 1 or 0 first, so a nonzero BOOL cannot lose its meaning when MAKELPARAM
  // keeps 16 bits of it.
  return static_cast<int>(
      ::SendMessage(m_hWnd, LB_SETCARETINDEX, Index(nIndex), MAKELPARAM(bScroll ? 1 : 0, 0)));
}

int CListBox::GetItemHeight(int nIndex) const {
  return static_cast<int>(::SendMessage(m_hWnd, LB_GETITEMHEIGHT, Index(nIndex), 0));
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  return static_cast<int>(
      ::SendMessage(m_hWnd, LB_SETITEMHEIGHT, Index(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

void CListBox::SetColumnWidth(int cxWidth) {
  ::SendMessage(m_hWnd, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(cxWidth), 0);
}

int CListBox::GetHorizontalExtent() const {
  return static_cast<int>(::SendMessage(m_hWnd, LB_GETHORIZONTALEXTENT, 0, 0));
}

void CListBox::SetHorizontalExtent(int cxExtent) {
  ::SendMessage(m_hWnd, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cxExtent), 0);
}

BOOL CListBox::SetTabStops(int nTabStops, const int* rgTabStops) {
  // The stops are copied because the message takes 16-bit values, not ints. The count sent is the
  // vector's size, so it matches the data even when rgTabStops is null: {40, 80} sends 2, null
  // sends 0.
  std::vector<std::int16_t> stops;
  for (int i = 0; i < nTabStops && rgTabStops; ++i)
    stops.push_back(static_cast<std::int16_t>(rgTabStops[i]));
  return static_cast<BOOL>(::SendMessage(m_hWnd, LB_SETTABSTOPS, static_cast<WPARAM>(stops.size()),
                                         reinterpret_cast<LPARAM>(stops.data())));
}

BOOL CListBox::SetTabStops() {
  return static_cast<BOOL>(::SendMessage(m_hWnd, LB_SETTABSTOPS, 0, 0));
}

// Adds the file names that match the pattern and attributes, and answers the index of the last one
// added.
int CListBox::Dir(UINT attr, LPCSTR lpszWildCard) {
  return static_cast<int>(::SendMessage(m_hWnd, LB_DIR, attr, Text(lpszWildCard)));
}
