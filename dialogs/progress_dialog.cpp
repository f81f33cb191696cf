// CProgressDialog: the modeless progress dialog that deletes itself with its window.
#include <zeptal/dialogs/progress_dialog.h>

// Shows a progress window that the constructor creates at once and that frees its own object when
// the window is gone.
BEGIN_MESSAGE_MAP(CProgressDialog, CDialog)
END_MESSAGE_MAP()

CProgressDialog::CProgressDialog(LPCSTR lpszCaption, LPCSTR lpszText, LONG lLower, LONG lUpper,
                                 CWnd* pParentWnd)
    : m_strText(lpszText), m_strCaption(lpszCaption) {
  // The bar has no window yet, so the range is only stored and first painted later.
  m_progressBar.SETRANGE(lLower, lUpper);
  Create(IDD_PROGRESS, pParentWnd);
}

CProgressDialog::~CProgressDialog() = default;

void CProgressDialog::DODATAEXCHANGE(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_PROGRESS_TEXT, m_strText);
  DDX_Control(pDX, IDC_PROGRESS_BAR, m_progressBar);
}

BOOL CProgressDialog::ONINITDIALOG() {
  CDialog::ONINITDIALOG();
  CenterWindow();
  SetWindowText(m_strCaption);
  return TRUE;
}

void CProgressDialog::POSTNCDESTROY() {
  CDialog::POSTNCDESTROY();
  // The object must come from new, and nothing may touch it after this.
  delete this;
}

void CProgressDialog::ONOK() {}

void CProgressDialog::ONCANCEL() {}
