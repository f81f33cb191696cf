// DDX_LBString, DDX_LBIndex, DDX_CBString and DDX_CBIndex: the selection of a list or combo
// box to and from a dialog's members.
#include <zeptal/framework/list_exchange.h>

// Moves a list's or combo box's selection between the control and a dialog member, in the
// direction that m_bSaveAndValidate gives: true reads the control, false sets it. PrepareCtrl
// comes first in each function, as it supplies the control's window. The string forms work by text
// and the index forms by position, where -1 stands for no selection.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    auto i = static_cast<int>(::SendMessage(hWnd, LB_GETCURSEL, 0, 0));
    auto n = i < 0
                 ? -1
                 : static_cast<int>(::SendMessage(hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
    if (n < 0) {
      value.Empty();
      return;
    }
    ::SendMessage(hWnd, LB_GETTEXT, static_cast<WPARAM>(i),
                  reinterpret_cast<LPARAM>(value.GetBufferSetLength(n)));
    value.ReleaseBuffer();
    return;
  }
  // A text no item begins with leaves no item selected rather than an old one.
  if (::SendMessage(hWnd, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                    reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value))) == LB_ERR)
    ::SendMessage(hWnd, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    index = static_cast<int>(::SendMessage(hWnd, LB_GETCURSEL, 0, 0));
  } else {
    ::SendMessage(hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // The length leaves out the terminating null, hence n + 1 as the room offered to WM_GETTEXT.
    auto n = static_cast<int>(::SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
    ::SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(n + 1),
                  reinterpret_cast<LPARAM>(value.GetBufferSetLength(n)));
    value.ReleaseBuffer();
    return;
  }
  // The combo box kinds are values in the low two bits, not separate flags: CBS_DROPDOWNLIST is 3,
  // which includes the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2). So the masked value is
  // compared whole.
  bool list_only = (::GetWindowLong(hWnd, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
  if (!list_only) {
    ::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value)));
    return;
  }
  // A drop-down list has no edit field to fill, so an item must be selected; the match is by
  // beginning, so "Pen" can select "Pencil".
  if (::SendMessage(hWnd, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                    reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value))) == CB_ERR)
    ::SendMessage(hWnd, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    index = static_cast<int>(::SendMessage(hWnd, CB_GETCURSEL, 0, 0));
  } else {
    ::SendMessage(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}
