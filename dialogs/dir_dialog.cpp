// CDirDialog: the file dialog's directory and drive lists move the process's current
// directory, which the field 1041 shows; the hidden name field holds a dummy name so that the
// dialog's own checks let OK through to ONFILENAMEOK, which takes the field instead.
#include <zeptal/dialogs/dir_dialog.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include <zeptal/platform/user.h>
#include <zeptal/dialogs/create_dir_dialog.h>
#include <zeptal/dialogs/directory_calls.h>

BEGIN_MESSAGE_MAP(CDirDialog, CDialog)
ON_COMMAND(IDC_CHOOSEDIR_NEW, ONNEW)
END_MESSAGE_MAP()

namespace {
constexpr UINT kCbnCloseUp = 8;  // the drive list's notice that its list closed up

std::string FieldText(HWND dialog, int id) {
  HWND field = ::GetDlgItem(dialog, static_cast<std::int16_t>(id));
  if (field == 0) return {};
  const LRESULT length = ::SendMessage(field, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(std::min<LRESULT>(length, 0xFFFE)) + 1, '\0');
  const LRESULT got = ::SendMessage(field, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                    reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, length)));
  return text;
}
}  // namespace

CDirDialog::CDirDialog(BOOL bOpenFileDialog, DWORD dwFlags, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, nullptr, nullptr, dwFlags | OFN_ENABLETEMPLATE, nullptr,
                  pParentWnd) {
  m_ofn.hInstance = static_cast<HINSTANCE>(zeptal::GetSharedData().extension_module.hModule);
  m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_CHOOSEDIR);
}

CDirDialog::~CDirDialog() = default;

void CDirDialog::DODATAEXCHANGE(CDataExchange*) {}

// The current directory into the result buffer and the field. The path is shown as the file
// system spells it: its names are case-sensitive here, so they keep their case. When it cannot
// be read, the field shows what the buffer held before.
void CDirDialog::ShowCurrentDirectory() {
  zeptal::CrtGetCwd(m_szFileName, sizeof m_szFileName);
  ::SetDlgItemText(m_hWnd, IDC_CHOOSEDIR_PATH, m_szFileName);
}

BOOL CDirDialog::ONINITDIALOG() {
  CFileDialog::ONINITDIALOG();
  CenterWindow();
  ::SetDlgItemText(m_hWnd, FD_FILENAME, "Junk");
  if (m_bOpenFileDialog)
    if (CWnd* button = GetDlgItem(IDC_CHOOSEDIR_NEW)) button->ShowWindow(SW_HIDE);
  ShowCurrentDirectory();
  return TRUE;
}

void CDirDialog::ONLBSELCHANGEDNOTIFY(UINT nIDBox, UINT, UINT nCode) {
  if (nCode == CD_LBSELCHANGE && nIDBox == static_cast<UINT>(FD_DIRLIST)) ShowCurrentDirectory();
}

BOOL CDirDialog::ONFILENAMEOK() {
  // The field is tested whole: a path longer than the result buffer, cut to fit, could name
  // another directory that exists.
  const std::string typed = FieldText(m_hWnd, IDC_CHOOSEDIR_PATH);
  const bool fits = typed.size() < sizeof m_szFileName;
  if (fits) {
    std::memcpy(m_szFileName, typed.c_str(), typed.size() + 1);
  } else {
    m_szFileName[0] = '\0';
  }
  // The whole result is the directory: its name and extension parts are empty.
  const auto length = static_cast<UINT>(std::strlen(m_szFileName));
  m_ofn.nFileOffset = length;
  m_ofn.nFileExtension = length;
  std::int16_t error = 0;
  if (zeptal::CrtAccess(typed.c_str(), zeptal::kAccessRead | zeptal::kAccessWrite) != 0) {
    error = zeptal::CrtErrno();
  } else {
    // The access test passes files too; a file is no directory to choose.
    struct stat st {};
    if (stat(typed.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      error = zeptal::kCrtNoEntry;
    } else if (!fits) {
      // A directory whose path does not fit the result cannot be given back.
      error = zeptal::kCrtInvalid;
    }
  }
  if (error == 0) return FALSE;
  LPCSTR text = error == zeptal::kCrtNoEntry        ? "Directory not found"
                : error == zeptal::kCrtAccessDenied ? "Access denied"
                                                    : "Error";
  ::MessageBox(m_hWnd, text, zeptal::kDirBoxCaption, MB_ICONINFORMATION | MB_OK);
  return TRUE;
}

void CDirDialog::ONNEW() {
  ShowCurrentDirectory();
  CCreateDirDialog dlg(m_szFileName, this);
  if (dlg.DoModal() == IDOK) {
    HWND drives = ::GetDlgItem(m_hWnd, FD_DRIVES);
    PostMessage(WM_COMMAND, static_cast<WPARAM>(FD_DRIVES),
                MAKELPARAM(drives.Value(), kCbnCloseUp));
  }
}
