// CEnterStringDialog: one line of text asked for under a prompt, taken back without the
// blanks around it.
#include <zeptal/dialogs/enter_string_dialog.h>

#include <zeptal/platform/user.h>

BEGIN_MESSAGE_MAP(CEnterStringDialog, CDialog)
END_MESSAGE_MAP()

CEnterStringDialog::CEnterStringDialog(LPCSTR lpszCaption, LPCSTR lpszPrompt, LPCSTR lpszValue,
                                       int nMaxLength, CWnd* pParentWnd)
    : CDialog(IDD_ENTERSTRING, pParentWnd),
      m_strValue(lpszValue),
      m_strPrompt(lpszPrompt),
      m_strCaption(lpszCaption),
      m_nMaxLength(static_cast<std::int16_t>(nMaxLength)),
      m_bTrim(1) {}

CEnterStringDialog::~CEnterStringDialog() = default;

void CEnterStringDialog::DODATAEXCHANGE(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_ENTERSTRING_PROMPT, m_strPrompt);
  DDX_Text(pDX, IDC_ENTERSTRING_VALUE, m_strValue);
  if (pDX->m_bSaveAndValidate && m_bTrim) m_strValue = zeptal::TrimBlanks(m_strValue);
}

BOOL CEnterStringDialog::ONINITDIALOG() {
  CDialog::ONINITDIALOG();
  CenterWindow();
  SetWindowText(m_strCaption);
  // The limit counts the terminator; it comes after the initial text, which shows in full
  // even when it is longer.
  if (m_nMaxLength > 0)
    SendDlgItemMessage(IDC_ENTERSTRING_VALUE, EM_LIMITTEXT, WPARAM(m_nMaxLength - 1), 0);
  return TRUE;
}

namespace zeptal {

CString TrimBlanks(const CString& text) {
  int first = 0;
  int end = text.GetLength();
  while (first < end && text[first] == ' ') ++first;
  while (end > first && text[end - 1] == ' ') --end;
  return text.Mid(first, end - first);
}

}  // namespace zeptal
