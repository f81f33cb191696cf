// CButton, CStatic, CEdit, CListBox and CComboBox, and the passing of owner-draw records to
// the control objects.
#include "control_messages.h"

// Gives five control classes their runtime class records, creates their windows from the system's
// own window classes, and wraps the messages of buttons, statics and edit controls. The Reflect
// functions at the end take an owner-draw record and the control it concerns, find the control's
// kind through those class records and call the matching member. The bodies defined here for those
// members do nothing, so drawing and measuring are left to derived classes.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

#include "framework_state.h"
ZEPTAL_FRAMEWORK_CLASS(CButton);
ZEPTAL_FRAMEWORK_CLASS(CStatic);
ZEPTAL_FRAMEWORK_CLASS(CEdit);
ZEPTAL_FRAMEWORK_CLASS(CListBox);
ZEPTAL_FRAMEWORK_CLASS(CComboBox);

using zeptal::framework::Words;

// ---------------------------------------------------------------------------------------
// CButton

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
  // The low bits of dwStyle choose the kind of button: push button, check box, radio button or
  // group box.
  return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// More than the check: the answer also has bits for the highlight and the focus, so mask it before
// comparing.
UINT CButton::GetState() const {
  return static_cast<UINT>(::SendMessage(m_hWnd, BM_GETSTATE, 0, 0));
}

// Shows the button pressed or released; its check mark is not affected.
void CButton::SetState(BOOL bHighlight) {
  ::SendMessage(m_hWnd, BM_SETSTATE, static_cast<WPARAM>(bHighlight), 0);
}

// 0 is unchecked, 1 checked, and 2 the greyed state of a three-state button.
int CButton::GetCheck() const {
  return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0));
}

// Checking a radio button this way does not uncheck the others of its group; the caller has to do
// that.
void CButton::SetCheck(int nCheck) {
  ::SendMessage(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

// The button kind is in the low byte, under the general window bits: 0x50010009 & 0xFF is 9,
// BS_AUTORADIOBUTTON.
UINT CButton::GetButtonStyle() const {
  return static_cast<UINT>(::GetWindowLong(m_hWnd, GWL_STYLE) & 0xFF);
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
  ::SendMessage(m_hWnd, BM_SETSTYLE, nStyle, bRedraw);
}

void CButton::DRAWITEM(LPDRAWITEMSTRUCT) {}

// ---------------------------------------------------------------------------------------
// CStatic

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

// Answers the icon shown before, which is not destroyed by the change.
HICON CStatic::SetIcon(HICON hIcon) {
  return HICON(static_cast<WORD>(::SendMessage(m_hWnd, STM_SETICON, hIcon.Value(), 0)));
}

HICON CStatic::GetIcon() const {
  return HICON(static_cast<WORD>(::SendMessage(m_hWnd, STM_GETICON, 0, 0)));
}

// ---------------------------------------------------------------------------------------
// CEdit

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CEdit::GetSel() const {
  return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETSEL, 0, 0));
}

// Splits the packed answer: 0x00080003 gives 3 and 8, that is characters 3 to 7. Equal values mean
// a caret with nothing selected. Neither half can go beyond 65535.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD sel = GetSel();
  nStartChar = LOWORD(sel);
  nEndChar = HIWORD(sel);
}

// Takes the positions packed as GetSel answers them, so a saved selection can be put back as it
// is. A nonzero bNoScroll keeps the caret from being scrolled into view.
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  ::SendMessage(m_hWnd, EM_SETSEL, static_cast<WPARAM>(bNoScroll),
                static_cast<LPARAM>(dwSelection));
}

// 0 and -1 select the whole text, the end becoming 0xFFFF; a start of -1 removes the selection.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  ::SendMessage(m_hWnd, EM_SETSEL, static_cast<WPARAM>(bNoScroll), Words(nStartChar, nEndChar));
}

// With nothing selected, the text is inserted at the caret.
void CEdit::ReplaceSel(LPCSTR lpszNewText) {
  ::SendMessage(m_hWnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(lpszNewText));
}

// Limits what the user can enter; text already there, or set by the program, is not cut.
void CEdit::LimitText(int nChars) {
  ::SendMessage(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}

BOOL CEdit::GetModify() const {
  return static_cast<BOOL>(::SendMessage(m_hWnd, EM_GETMODIFY, 0, 0));
}

// The control sets this flag as the user edits; clear it after saving so that GetModify tells of
// later changes.
void CEdit::SetModify(BOOL bModified) {
  ::SendMessage(m_hWnd, EM_SETMODIFY, static_cast<WPARAM>(bModified), 0);
}

BOOL CEdit::CanUndo() const {
  return static_cast<BOOL>(::SendMessage(m_hWnd, EM_CANUNDO, 0, 0));
}

BOOL CEdit::Undo() {
  return static_cast<BOOL>(::SendMessage(m_hWnd, EM_UNDO, 0, 0));
}

void CEdit::EmptyUndoBuffer() {
  ::SendMessage(m_hWnd, EM_EMPTYUNDOBUFFER, 0, 0);
}

// The cast through BYTE keeps a character above 0x7F from being sign-extended: 0xE9 stays 0xE9.
// Zero shows the text as typed again.
void CEdit::SetPasswordChar(char ch) {
  ::SendMessage(m_hWnd, EM_SETPASSWORDCHAR, static_cast<BYTE>(ch), 0);
}

char CEdit::GetPasswordChar() const {
  return static_cast<char>(::SendMessage(m_hWnd, EM_GETPASSWORDCHAR, 0, 0));
}

// Stops the user's typing only; the program can still change the text.
BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  return static_cast<BOOL>(
      ::SendMessage(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(bReadOnly), 0));
}

// An empty control still counts one line.
int CEdit::GetLineCount() const {
  return static_cast<int>(::SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0));
}

// Deletes the selection, not the whole text, and leaves the clipboard alone; Cut puts the
// selection there first.
void CEdit::Clear() {
  ::SendMessage(m_hWnd, WM_CLEAR, 0, 0);
}

void CEdit::Copy() {
  ::SendMessage(m_hWnd, WM_COPY, 0, 0);
}

void CEdit::Cut() {
  ::SendMessage(m_hWnd, WM_CUT, 0, 0);
}

void CEdit::Paste() {
  ::SendMessage(m_hWnd, WM_PASTE, 0, 0);
}

// ---------------------------------------------------------------------------------------
// CListBox and CComboBox

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::DRAWITEM(LPDRAWITEMSTRUCT) {}
void CListBox::MEASUREITEM(LPMEASUREITEMSTRUCT) {}
// 0 calls any two items equal, so a sorted owner-draw list needs a comparison of its own to get a
// meaningful order.
int CListBox::COMPAREITEM(LPCOMPAREITEMSTRUCT) {
  return 0;
}
void CListBox::DELETEITEM(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::DRAWITEM(LPDRAWITEMSTRUCT) {}
void CComboBox::MEASUREITEM(LPMEASUREITEMSTRUCT) {}
int CComboBox::COMPAREITEM(LPCOMPAREITEMSTRUCT) {
  return 0;
}
void CComboBox::DELETEITEM(LPDELETEITEMSTRUCT) {}

// ---------------------------------------------------------------------------------------
// Owner-draw records to their control

BOOL zeptal::framework::ReflectDrawItem(CWnd* pControl, DRAWITEMSTRUCT* lpDIS) {
  // FALSE tells the caller that no member took the record. TRUE means one was called, even if it
  // was an empty default.
  if (pControl == nullptr) return FALSE;
  // IsKindOf also accepts derived classes, and it is what makes the cast on the next line valid.
  if (pControl->IsKindOf(RUNTIME_CLASS(CButton))) {
    static_cast<CButton*>(pControl)->DRAWITEM(lpDIS);
  } else if (pControl->IsKindOf(RUNTIME_CLASS(CListBox))) {
    static_cast<CListBox*>(pControl)->DRAWITEM(lpDIS);
  } else if (pControl->IsKindOf(RUNTIME_CLASS(CComboBox))) {
    static_cast<CComboBox*>(pControl)->DRAWITEM(lpDIS);
  } else {
    return FALSE;
  }
  return TRUE;
}

BOOL zeptal::framework::ReflectMeasureItem(CWnd* pControl, MEASUREITEMSTRUCT* lpMIS) {
  if (pControl == nullptr) return FALSE;
  // Buttons are not asked: they have no items to measure, compare or delete.
  if (pControl->IsKindOf(RUNTIME_CLASS(CListBox))) {
    static_cast<CListBox*>(pControl)->MEASUREITEM(lpMIS);
  } else if (pControl->IsKindOf(RUNTIME_CLASS(CComboBox))) {
    static_cast<CComboBox*>(pControl)->MEASUREITEM(lpMIS);
  } else {
    return FALSE;
  }
  return TRUE;
}

// The result is written only when the answer is TRUE; on FALSE the caller's variable is untouched.
BOOL zeptal::framework::ReflectCompareItem(CWnd* pControl, COMPAREITEMSTRUCT* lpCIS, int* pResult) {
  if (pControl == nullptr) return FALSE;
  if (pControl->IsKindOf(RUNTIME_CLASS(CListBox))) {
    *pResult = static_cast<CListBox*>(pControl)->COMPAREITEM(lpCIS);
  } else if (pControl->IsKindOf(RUNTIME_CLASS(CComboBox))) {
    *pResult = static_cast<CComboBox*>(pControl)->COMPAREITEM(lpCIS);
  } else {
    return FALSE;
  }
  return TRUE;
}

// Tells the control that an item is going, the moment for a derived class to free what its item
// data points to.
BOOL zeptal::framework::ReflectDeleteItem(CWnd* pControl, DELETEITEMSTRUCT* lpDIS) {
  if (pControl == nullptr) return FALSE;
  if (pControl->IsKindOf(RUNTIME_CLASS(CListBox))) {
    static_cast<CListBox*>(pControl)->DELETEITEM(lpDIS);
  } else if (pControl->IsKindOf(RUNTIME_CLASS(CComboBox))) {
    static_cast<CComboBox*>(pControl)->DELETEITEM(lpDIS);
  } else {
    return FALSE;
  }
  return TRUE;
}
