// The framework's control classes: thin objects over the system's BUTTON, STATIC and EDIT
// controls (each member sends the control's message), and the list and combo box classes with
// the owner-draw operations their parent's owner-draw messages reach.
//
// A parent's WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM go to the control's
// permanent object (CWnd's handlers find it): DRAWITEM of a button, list or combo box, and
// MEASUREITEM, COMPAREITEM and DELETEITEM of a list or combo box.
#pragma once

#include <zeptal/framework/wnd.h>

class ZEPTAL_EXPORT CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  CButton() = default;
  using CWnd::Create;  // the general form stays callable beside this one
  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  UINT GetState() const;
  void SetState(BOOL bHighlight);
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);

  // An owner-drawn button's drawing; the default draws nothing.
  virtual void DRAWITEM(LPDRAWITEMSTRUCT lpDrawItemStruct);
};

class ZEPTAL_EXPORT CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  CStatic() = default;
  using CWnd::Create;  // the general form stays callable beside this one
  BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID = 0xFFFF);

  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
};

class ZEPTAL_EXPORT CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  CEdit() = default;
  using CWnd::Create;  // the general form stays callable beside this one
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  DWORD GetSel() const;
  void GetSel(int& nStartChar, int& nEndChar) const;
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void ReplaceSel(LPCSTR lpszNewText);
  void LimitText(int nChars = 0);
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  BOOL CanUndo() const;
  BOOL Undo();
  void EmptyUndoBuffer();
  void SetPasswordChar(char ch);
  char GetPasswordChar() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  int GetLineCount() const;
  void Clear();
  void Copy();
  void Cut();
  void Paste();
};

class ZEPTAL_EXPORT CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  CListBox() = default;
  using CWnd::Create;  // the general form stays callable beside this one
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // The list's messages (LB_ERR, -1, for an index that names no item).
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  int GetSelItems(int nMaxItems, int* rgIndex) const;
  int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);
  int GetText(int nIndex, LPSTR lpszBuffer) const;
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;
  int AddString(LPCSTR lpszItem);
  int InsertString(int nIndex, LPCSTR lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int FindString(int nStartAfter, LPCSTR lpszItem) const;
  int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCSTR lpszItem);
  std::uintptr_t GetItemData(int nIndex) const;
  int SetItemData(int nIndex, std::uintptr_t dwItemData);
  void* GetItemDataPtr(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData);
  int GetItemRect(int nIndex, RECT* lpRect) const;
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  int GetCaretIndex() const;
  int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);
  int GetItemHeight(int nIndex) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  void SetColumnWidth(int cxWidth);
  int GetHorizontalExtent() const;
  void SetHorizontalExtent(int cxExtent);
  BOOL SetTabStops(int nTabStops, const int* rgTabStops);
  BOOL SetTabStops();
  int Dir(UINT attr, LPCSTR lpszWildCard);

  // Owner drawing; the defaults leave the record as it came (DELETEITEM does nothing,
  // COMPAREITEM answers 0: equal).
  virtual void DRAWITEM(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MEASUREITEM(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int COMPAREITEM(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DELETEITEM(LPDELETEITEMSTRUCT lpDeleteItemStruct);
};

class ZEPTAL_EXPORT CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  CComboBox() = default;
  using CWnd::Create;  // the general form stays callable beside this one
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // The combo box's messages (CB_ERR, -1, for an index that names no item).
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  DWORD GetEditSel() const;
  BOOL LimitText(int nMaxChars);
  BOOL SetEditSel(int nStartChar, int nEndChar);
  std::uintptr_t GetItemData(int nIndex) const;
  int SetItemData(int nIndex, std::uintptr_t dwItemData);
  void* GetItemDataPtr(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData);
  int GetLBText(int nIndex, LPSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  void ShowDropDown(BOOL bShowIt = TRUE);
  BOOL GetDroppedState() const;
  void GetDroppedControlRect(RECT* lprect) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetItemHeight(int nIndex) const;
  int SetExtendedUI(BOOL bExtended = TRUE);
  BOOL GetExtendedUI() const;
  int AddString(LPCSTR lpszString);
  int DeleteString(UINT nIndex);
  int InsertString(int nIndex, LPCSTR lpszString);
  void ResetContent();
  int Dir(UINT attr, LPCSTR lpszWildCard);
  int FindString(int nStartAfter, LPCSTR lpszString) const;
  int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCSTR lpszString);

  virtual void DRAWITEM(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MEASUREITEM(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int COMPAREITEM(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DELETEITEM(LPDELETEITEMSTRUCT lpDeleteItemStruct);
};

namespace zeptal::framework {
// The owner-draw record to the control object's operation; FALSE when the object is null or
// of no class that draws its items.
ZEPTAL_EXPORT BOOL ReflectDrawItem(CWnd* pControl, DRAWITEMSTRUCT* lpDrawItemStruct);
ZEPTAL_EXPORT BOOL ReflectMeasureItem(CWnd* pControl, MEASUREITEMSTRUCT* lpMeasureItemStruct);
ZEPTAL_EXPORT BOOL ReflectCompareItem(CWnd* pControl, COMPAREITEMSTRUCT* lpCompareItemStruct,
                                      int* pResult);
ZEPTAL_EXPORT BOOL ReflectDeleteItem(CWnd* pControl, DELETEITEMSTRUCT* lpDeleteItemStruct);
}  // namespace zeptal::framework
