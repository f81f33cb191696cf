// Dialog data exchange: DODATAEXCHANGE moves values between a window's controls and the
// object's members, in the direction UpdateData asks for, through the DDX_ and DDV_ routines.
//
// Taking values from the controls (m_bSaveAndValidate TRUE), a field that does not hold what
// its member needs tells the user in a message box, gets the focus back (with its text
// selected for an edit field) and stops the exchange: UpdateData answers FALSE and the members
// after the failing one keep their values.
#pragma once

#include <zeptal/framework/string.h>
#include <zeptal/framework/wnd.h>

class ZEPTAL_EXPORT CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: from the controls into the members
  CWnd* m_pDlgWnd;          // the window whose controls are exchanged

  // The control with the id, now the one a failure points at. A window without that control
  // stops the exchange as a failure does (without a message: it is the program's mistake).
  HWND PrepareCtrl(int nIDC);
  // The same for an edit field, whose text a failure selects.
  HWND PrepareEditCtrl(int nIDC);
  // Stops the exchange at the last prepared control: the focus goes back to it and
  // UpdateData answers FALSE. The caller has told the user why.
  [[noreturn]] void Fail();

  HWND m_hWndLastControl = 0;
  BOOL m_bEditLastControl = FALSE;
};

// Texts of edit fields (or any control with a text). The numbers are decimal, blanks around
// them allowed; a text that is no number of the member's range fails with a message.
ZEPTAL_EXPORT void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
ZEPTAL_EXPORT void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
ZEPTAL_EXPORT void DDX_Text(CDataExchange* pDX, int nIDC, std::int16_t& value);
ZEPTAL_EXPORT void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
ZEPTAL_EXPORT void DDX_Text(CDataExchange* pDX, int nIDC, int& value);  // LONG too
ZEPTAL_EXPORT void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
// A check box's state: 0, 1 or 2 (indeterminate).
ZEPTAL_EXPORT void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The group of radio buttons that starts with the control: the index of the checked one
// within the group, -1 for none.
ZEPTAL_EXPORT void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Ties the control to the object the first time (SubclassWindow); later exchanges leave it.
ZEPTAL_EXPORT void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Checks after the DDX_ routine of the same field. DDV_MaxChars also limits the edit field's
// length as the values go into the controls.
ZEPTAL_EXPORT void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
ZEPTAL_EXPORT void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
ZEPTAL_EXPORT void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
ZEPTAL_EXPORT void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
