// CCreateDirDialog: the name typed is created as it is, below the current directory unless it
// is a full path; a failure is told in a message box and the dialog stays for another try.
#include <zeptal/dialogs/create_dir_dialog.h>

#include <sys/stat.h>

#include <zeptal/platform/user.h>
#include <zeptal/dialogs/directory_calls.h>

BEGIN_MESSAGE_MAP(CCreateDirDialog, CDialog)
END_MESSAGE_MAP()

CCreateDirDialog::CCreateDirDialog(LPCSTR lpszCurrentDir, CWnd* pParentWnd)
    : CDialog(IDD_CREATEDIR, pParentWnd), m_strCurrentDir(lpszCurrentDir) {}

CCreateDirDialog::~CCreateDirDialog() = default;

void CCreateDirDialog::DODATAEXCHANGE(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_CREATEDIR_NAME, m_strName);
  DDX_Text(pDX, IDC_CREATEDIR_CURRENT, m_strCurrentDir);
}

BOOL CCreateDirDialog::ONINITDIALOG() {
  CDialog::ONINITDIALOG();
  CenterWindow();
  return TRUE;
}

void CCreateDirDialog::ONOK() {
  if (!UpdateData(TRUE)) return;
  LPCSTR name = m_strName;
  if (zeptal::CrtMkdir(name) == 0) {
    EndDialog(IDOK);
    return;
  }
  LPCSTR text = "Error";
  switch (zeptal::CrtErrno()) {
    case zeptal::kCrtNoEntry:
      text = "Path not found";
      break;
    case zeptal::kCrtAccessDenied: {
      // The run-time library says access denied both for a name that exists and for a
      // directory the user may not write to; only the first is an existing name.
      struct stat st {};
      text = lstat(name, &st) == 0 ? "A directory of the proposed name already exists."
                                   : "Access denied";
      break;
    }
    default:
      break;
  }
  ::MessageBox(m_hWnd, text, zeptal::kDirBoxCaption, MB_ICONINFORMATION | MB_OK);
}
