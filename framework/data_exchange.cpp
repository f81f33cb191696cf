// CDataExchange and the DDX_/DDV_ routines, and CWnd::UpdateData, which runs the exchange.
#include <zeptal/framework/data_exchange.h>

#include <cinttypes>
#include <cstdio>
#include <limits>

#include <zeptal/framework/message_box.h>
#include <zeptal/framework/exceptions.h>

#include "window_state.h"

// ---------------------------------------------------------------------------------------
// The exchange

void CWnd::DODATAEXCHANGE(CDataExchange*) {}

// TRUE copies the controls into the members and checks them; FALSE fills the controls from the
// members. FALSE as the answer means no window, a failed field or a missing control; fields
// exchanged before the failure keep their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  if (m_hWnd == 0) return FALSE;
  CDataExchange dx(this, bSaveAndValidate);
  // Setting the controls makes them notify (EN_CHANGE...): those notifications are not for
  // the program while its own exchange runs.
  AfxWindowState* state = AfxWindowState::Get();
  // The previous value is put back afterwards rather than zero, so an exchange run inside another
  // one does not end the outer lockout.
  HWND outer = state ? state->lockout_notify : HWND(0);
  if (state) state->lockout_notify = m_hWnd;
  BOOL ok = TRUE;
  try {
    DODATAEXCHANGE(&dx);
  } catch (CUserException&) {
    ok = FALSE;  // a field failed and the user was told
  } catch (CNotSupportedException&) {
    ok = FALSE;  // a control the exchange names is not there
  }
  // Looked up again instead of reusing `state`, as program code has run in between.
  if (AfxWindowState* s = AfxWindowState::Find()) s->lockout_notify = outer;
  return ok;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  // The id is taken as a signed 16-bit number, so 65535 and -1 name the same control.
  HWND hWndCtrl =
      m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, static_cast<std::int16_t>(nIDC)) : HWND(0);
  // Thrown before the last control is recorded, so that still names the one before.
  if (hWndCtrl == 0) AfxThrowNotSupportedException();
  m_hWndLastControl = hWndCtrl;
  m_bEditLastControl = FALSE;
  return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWndCtrl = PrepareCtrl(nIDC);
  // Must follow PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return hWndCtrl;
}

// Does not return: the exception ends the whole exchange and UpdateData answers FALSE. Callers
// tell the user what is wrong first, since nothing is shown here.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl != 0) {
    // Back to the field, its text selected, so that the user can put it right.
    if (m_pDlgWnd != nullptr && ::IsChild(m_pDlgWnd->m_hWnd, m_hWndLastControl))
      ::SendMessage(m_pDlgWnd->m_hWnd, WM_NEXTDLGCTL, m_hWndLastControl.Value(), TRUE);
    else
      ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  }
  AfxThrowUserException();
}

// ---------------------------------------------------------------------------------------
// Texts and numbers

namespace {

constexpr char kParseInt[] = "Please enter an integer.";
constexpr char kParseUInt[] = "Please enter a positive integer.";

void GetText(HWND hWnd, CString& value) {
  CWnd::FromHandle(hWnd)->GetWindowText(value);
}

// A decimal number with blanks around it and, when `sign`, a leading minus; FALSE for
// anything else, or a number outside [lo, hi].
bool ParseNumber(const char* s, bool sign, std::int64_t lo, std::int64_t hi, std::int64_t* out) {
  while (*s == ' ' || *s == '\t') ++s;
  bool negative = false;
  // Without `sign` a minus is not skipped, so "-5" fails at the digit test below.
  if (*s == '-' && sign) {
    negative = true;
    ++s;
  } else if (*s == '+') {
    ++s;
  }
  // At least one digit is needed: an empty field is an error, not zero.
  if (*s < '0' || *s > '9') return false;
  std::int64_t v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    v = v * 10 + (*s - '0');
    // A coarse bound, loose enough for the negative end. For a BYTE it is 255 - 0 + 1 = 256, so
    // "300" stops here; for 16 signed bits it is 65536, and "-32768" gets through as 32768 to be
    // negated. The exact test comes after the sign is applied.
    if (v > hi - lo + 1) return false;  // far beyond any range: stop before it overflows
  }
  while (*s == ' ' || *s == '\t') ++s;
  // Anything after the number and its blanks refuses it, as in "12a".
  if (*s != '\0') return false;
  if (negative) v = -v;
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

template <class T>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  constexpr bool kSigned = std::numeric_limits<T>::is_signed;
  if (pDX->m_bSaveAndValidate) {
    CString text;
    GetText(hWnd, text);
    std::int64_t v = 0;
    if (!ParseNumber(text, kSigned, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                     &v)) {
      AfxMessageBox(kSigned ? kParseInt : kParseUInt);
      // Throws, so the member keeps its old value when the text is not a number.
      pDX->Fail();
    }
    value = static_cast<T>(v);
  } else {
    // Room for the longest 64-bit number, 20 characters with its sign, and the null.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%" PRId64, static_cast<std::int64_t>(value));
    ::SetWindowText(hWnd, buffer);
  }
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    GetText(hWnd, value);
  else
    ::SetWindowText(hWnd, value);
}

// A BYTE is exchanged as a number, not a character: 65 shows as "65".
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
  ExchangeNumber(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, std::int16_t& value) {
  ExchangeNumber(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  ExchangeNumber(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeNumber(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) {
  ExchangeNumber(pDX, nIDC, value);
}

// ---------------------------------------------------------------------------------------
// Buttons and controls

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessage(hWnd, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(hWnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  // nIDC must be the first button of the group. The value is the position among its radio buttons:
  // with the second of three checked it is 1, and -1 stands for none.
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  // The group: this control and the ones after it up to the next that starts a group.
  int index = 0;
  for (HWND h = hWnd; h != 0; h = ::GetWindow(h, GW_HWNDNEXT)) {
    // The first control normally starts the group itself, so its own WS_GROUP must not end the
    // walk.
    if (h != hWnd && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP)) break;
    // Other controls among the buttons are passed over without taking a position.
    if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      // The first checked button counts; later ones do not replace it.
      if (value == -1 && ::SendMessage(h, BM_GETCHECK, 0, 0) != 0) value = index;
    } else {
      ::SendMessage(h, BM_SETCHECK, index == value ? 1 : 0, 0);
    }
    ++index;
  }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // The first exchange, in either direction, ties the object to its control; later ones find it
  // tied and do nothing.
  if (rControl.m_hWnd != 0) return;  // tied already
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWnd)) AfxThrowNotSupportedException();
}

// ---------------------------------------------------------------------------------------
// Checks

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  // Call this right after the DDX_ routine of the same field: Fail and the limit below both act on
  // the last control prepared.
  if (pDX->m_bSaveAndValidate) {
    // Exactly nChars characters are still accepted.
    if (value.GetLength() > nChars) {
      char text[80];
      std::snprintf(text, sizeof text, "Please enter no more than %d characters.", nChars);
      AfxMessageBox(text);
      pDX->Fail();
    }
  } else if (pDX->m_hWndLastControl != 0 && pDX->m_bEditLastControl) {
    ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
  }
}

namespace {

template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* what) {
  if (!pDX->m_bSaveAndValidate) return;  // the members' values are the program's business
  // Both ends belong to the range.
  if (value >= minVal && value <= maxVal) return;
  char text[96];
  // Printed through 64 bits, so a large unsigned limit does not appear as a negative number.
  std::snprintf(text, sizeof text, "Please enter %s between %" PRId64 " and %" PRId64 ".", what,
                static_cast<std::int64_t>(minVal), static_cast<std::int64_t>(maxVal));
  AfxMessageBox(text);
  pDX->Fail();
}

}  // namespace

// Like DDV_MaxChars, the range checks rely on the field's DDX_ call coming just before, so that
// the focus returns to the right control.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "an integer");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "an integer");
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
  CheckRange(pDX, value, minVal, maxVal, "an integer");
}
