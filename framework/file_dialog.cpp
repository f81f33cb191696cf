// CFileDialog: the system's file dialogs run for an object, through the framework's hook.
#include <zeptal/framework/file_dialog.h>

#include <cstring>

#include <zeptal/platform/kernel/tasks.h>
#include <zeptal/framework/app.h>
#include <zeptal/framework/module.h>

#include "framework_state.h"
#include "window_state.h"

// Runs the system's open and save dialogs for a CFileDialog object. The constructor fills m_ofn
// with pointers into the object's own buffers, and DoModal leaves the object pending and calls the
// system, whose first hooked message ties the dialog window to it. The hook then passes
// initialization, file acceptance and selection changes to the object's handlers. After DoModal
// returns IDOK, the getters cut the path, name, extension and title out of the buffer the system
// filled.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)
ZEPTAL_FRAMEWORK_CLASS(CFileDialog);

UINT AfxFileDlgHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  AfxWindowState* state = AfxWindowState::Find();
  if (state == nullptr) return 0;
  CWnd* pWnd = state->Permanent(hWnd);
  if (pWnd == nullptr && state->creating != nullptr) {
    // The dialog of DoModal: tied to its object from the first message the hook sees.
    pWnd = state->creating;
    state->creating = nullptr;
    if (!pWnd->SubclassWindow(hWnd)) return 0;
  }
  if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CFileDialog))) return 0;
  auto* pDlg = static_cast<CFileDialog*>(pWnd);
  if (message == WM_INITDIALOG) return static_cast<UINT>(pDlg->ONINITDIALOG());
  // The system gives one number per registered string, so looking each up once is enough.
  static const UINT file_ok = RegisterWindowMessage(FILEOKSTRING);
  static const UINT sel_change = RegisterWindowMessage(LBSELCHSTRING);
  // A nonzero answer rejects the chosen name and keeps the dialog open.
  if (message == file_ok) return static_cast<UINT>(pDlg->ONFILENAMEOK());
  if (message == sel_change) {
    auto codes = static_cast<DWORD>(lParam);
    // wParam identifies the control, the low word is the selected item and the high word the kind
    // of selection.
    pDlg->ONLBSELCHANGEDNOTIFY(static_cast<UINT>(wParam), LOWORD(codes), HIWORD(codes));
  }
  return 0;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog) {
  m_pParentWnd = pParentWnd;
  m_szFileTitle[0] = '\0';
  m_szFileName[0] = '\0';
  if (lpszFileName != nullptr) {
    // A longer name is cut to fit, and the next line supplies the terminator that strncpy leaves
    // out in that case.
    std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
    m_szFileName[sizeof m_szFileName - 1] = '\0';
  }
  if (lpszFilter != nullptr) {
    m_filter = lpszFilter;
    // The system wants pairs separated by NULs with two at the end. "Text|*.txt" becomes "Text",
    // NUL, "*.txt"; the added NUL and the string's own terminator close the list, so trailing bars
    // are optional.
    for (char& c : m_filter)
      if (c == '|') c = '\0';
    m_filter.push_back('\0');
  }
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.hInstance = AfxGetInstanceHandle();
  m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  m_ofn.Flags = dwFlags | OFN_ENABLEHOOK;
  // Only the pointer is stored, so the caller's extension text must last until DoModal has
  // finished.
  m_ofn.lpstrDefExt = lpszDefExt;
  m_ofn.lpfnHook = &AfxFileDlgHook;
}

CFileDialog::~CFileDialog() = default;

int CFileDialog::DoModal() {
  if (m_hWnd != 0) return -1;
  m_ofn.hwndOwner =
      m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : zeptal::GetTaskMainWindow(GetCurrentTask());
  // Set again so that changes to m_ofn since construction cannot leave the dialog without its
  // hook.
  m_ofn.Flags |= OFN_ENABLEHOOK;
  m_ofn.lpfnHook = &AfxFileDlgHook;
  AfxWindowState* state = AfxWindowState::Get();
  CWnd* outer = state ? state->creating : nullptr;
  if (state) state->creating = this;
  BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
  // If the object is still pending, no window claimed it; it is taken out so that a later dialog
  // cannot pick it up.
  if (AfxWindowState* s = AfxWindowState::Find(); s && s->creating == this) s->creating = outer;
  // A dialog that failed to open also gives IDCANCEL.
  return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
  return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
  std::size_t length = std::strlen(m_ofn.lpstrFile);
  // The offset is held to the path's length, so the pointer cannot pass the terminator.
  return CString(m_ofn.lpstrFile + (m_ofn.nFileOffset <= length ? m_ofn.nFileOffset : length));
}

CString CFileDialog::GetFileExt() const {
  std::size_t length = std::strlen(m_ofn.lpstrFile);
  // Offset 0 means no extension, and one at or past the end means nothing follows the dot.
  if (m_ofn.nFileExtension == 0 || m_ofn.nFileExtension >= length) return CString();
  return CString(m_ofn.lpstrFile + m_ofn.nFileExtension);
}

// For "C:\DOCS\REPORT.TXT" the name starts at 8 and the extension at 15, so 15 - 8 - 1 = 6
// characters, "REPORT", remain; the 1 is the dot. Without a usable extension the whole name is
// returned.
CString CFileDialog::GetFileTitle() const {
  CString name = GetFileName();
  std::size_t length = std::strlen(m_ofn.lpstrFile);
  if (m_ofn.nFileExtension > m_ofn.nFileOffset && m_ofn.nFileExtension < length)
    return name.Left(static_cast<int>(m_ofn.nFileExtension - m_ofn.nFileOffset - 1));
  return name;
}

BOOL CFileDialog::GetReadOnlyPref() const {
  return (m_ofn.Flags & OFN_READONLY) ? TRUE : FALSE;
}

BOOL CFileDialog::ONFILENAMEOK() {
  return FALSE;
}

void CFileDialog::ONLBSELCHANGEDNOTIFY(UINT, UINT, UINT) {}

// Passes the command on to the system's dialog, which checks the name and closes itself; CDialog's
// version would end the dialog directly.
void CFileDialog::ONOK() {
  Default();
}

void CFileDialog::ONCANCEL() {
  Default();
}
