// CDialog: modal and modeless dialogs tied to their object, and the framework's dialog
// procedure.
#include <zeptal/framework/dialog.h>

#include <zeptal/platform/kernel/scope_guard.h>
#include <zeptal/platform/kernel/tasks.h>
#include <zeptal/framework/app.h>
#include <zeptal/framework/module.h>

#include "framework_state.h"
#include "window_state.h"

// Runs dialogs from templates and ties the window to its CDialog object while it is being made.
// DoModal and the creating calls leave the object in the task's window state as pending, then ask
// the system for the dialog; the first message to reach AfxDlgProc claims that object and
// subclasses the window. WM_INITDIALOG then goes to ONINITDIALOG, which fills the controls, and
// ONOK reads them back before ending the dialog. The remaining methods send dialog messages or
// wrap the system's calls on child controls.
IMPLEMENT_DYNAMIC(CDialog, CWnd)
ZEPTAL_FRAMEWORK_CLASS(CDialog);

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, ONOK)
ON_COMMAND(IDCANCEL, ONCANCEL)
END_MESSAGE_MAP()

BOOL AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
  // Without window state there is no object to find, and FALSE leaves the message to the dialog
  // manager.
  AfxWindowState* state = AfxWindowState::Find();
  if (state == nullptr) return FALSE;
  CWnd* pWnd = state->Permanent(hWnd);
  if (pWnd == nullptr && state->creating != nullptr) {
    // The dialog being made by DoModal or Create: its window takes the framework's
    // procedure, with the dialog class's kept for the dialog manager's processing.
    pWnd = state->creating;
    // Cleared before subclassing, so that another window created from here on cannot claim the
    // same object.
    state->creating = nullptr;
    if (!pWnd->SubclassWindow(hWnd)) return FALSE;
  }
  // The result goes back to the dialog manager: TRUE lets it set the initial focus, FALSE means
  // the handler has set it.
  if (message == WM_INITDIALOG && pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CDialog)))
    return static_cast<CDialog*>(pWnd)->ONINITDIALOG();
  return FALSE;
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  // A numbered template is an integer stored in the pointer, so it must not be read as text. It is
  // kept as it is, and so is null.
  if (lpszTemplateName == nullptr || IS_INTRESOURCE(lpszTemplateName)) {
    m_lpszTemplateName = lpszTemplateName;
  } else {
    // A name is copied and m_lpszTemplateName points at the copy, so the caller's buffer may go
    // away before DoModal.
    m_strTemplateName = lpszTemplateName;
    m_lpszTemplateName = m_strTemplateName;
  }
}

CDialog::~CDialog() = default;

// Without a parent object the task's main window is used. A parent object that has no window gives
// 0.
HWND CDialog::ParentHandle() const {
  if (m_pParentWnd != nullptr) return m_pParentWnd->m_hWnd;
  return zeptal::GetTaskMainWindow(GetCurrentTask());
}

HINSTANCE CDialog::TemplateModule() const {
  // A numbered template may come from a library of the task's chain.
  if (m_lpszTemplateName != nullptr && IS_INTRESOURCE(m_lpszTemplateName))
    return AfxFindResourceHandle(
        RT_DIALOG, static_cast<WORD>(reinterpret_cast<std::uintptr_t>(m_lpszTemplateName)));
  return AfxGetResourceHandle();
}

namespace {

// Makes the dialog with `make`, the object waiting to be tied to it meanwhile.
template <class Make>
auto WithPendingObject(CWnd* pWnd, Make make) {
  AfxWindowState* state = AfxWindowState::Get();
  // The previous pending object is remembered, since one dialog can be started while another is
  // still waiting for its window.
  CWnd* outer = state ? state->creating : nullptr;
  if (state) state->creating = pWnd;
  zeptal::ScopeExit restore([&] {
    // If the object is still pending, no window claimed it, for example because creation failed.
    // Taking it out keeps a later, unrelated dialog from being tied to it. This also runs when
    // make throws.
    if (AfxWindowState* s = AfxWindowState::Find())
      if (s->creating == pWnd) s->creating = outer;
  });
  // For a modal dialog this returns only after the dialog has ended, so the restore above runs
  // that late too.
  return make();
}

}  // namespace

int CDialog::DoModal() {
  // An object that already has a window, or has no template of either kind, gets -1, the value the
  // system also uses when a dialog cannot be made.
  if (m_hWnd != 0 || (m_lpszTemplateName == nullptr && m_lpDialogTemplate == nullptr)) return -1;
  HWND hParent = ParentHandle();
  std::int16_t result = WithPendingObject(this, [&] {
    // A template in memory, set by InitModalIndirect, wins over a named or numbered one.
    if (m_lpDialogTemplate != nullptr)
      return ::DialogBoxIndirectParam(AfxGetInstanceHandle(), m_lpDialogTemplate, hParent,
                                      &AfxDlgProc, 0);
    return ::DialogBoxParam(TemplateModule(), m_lpszTemplateName, hParent, &AfxDlgProc, 0);
  });
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
  if (m_hWnd != 0 || lpszTemplateName == nullptr) return FALSE;
  // Replaces the parent given to the constructor, even with null, which makes ParentHandle fall
  // back to the main window.
  m_pParentWnd = pParentWnd;
  m_lpszTemplateName = lpszTemplateName;
  if (!IS_INTRESOURCE(lpszTemplateName)) {
    m_strTemplateName = lpszTemplateName;
    m_lpszTemplateName = m_strTemplateName;
  }
  HWND hParent = ParentHandle();
  HWND hWnd = WithPendingObject(this, [&] {
    return ::CreateDialogParam(TemplateModule(), m_lpszTemplateName, hParent, &AfxDlgProc, 0);
  });
  if (hWnd == 0) return FALSE;
  // AfxDlgProc has normally tied the window already. If no message reached it during creation, the
  // window is subclassed now.
  return m_hWnd == hWnd || SubclassWindow(hWnd);
}

BOOL CDialog::CreateIndirect(const zeptal::DialogTemplate* lpDialogTemplate, CWnd* pParentWnd) {
  if (m_hWnd != 0 || lpDialogTemplate == nullptr) return FALSE;
  m_pParentWnd = pParentWnd;
  HWND hParent = ParentHandle();
  HWND hWnd = WithPendingObject(this, [&] {
    return ::CreateDialogIndirectParam(AfxGetInstanceHandle(), lpDialogTemplate, hParent,
                                       &AfxDlgProc, 0);
  });
  if (hWnd == 0) return FALSE;
  return m_hWnd == hWnd || SubclassWindow(hWnd);
}

BOOL CDialog::InitModalIndirect(const zeptal::DialogTemplate* lpDialogTemplate) {
  if (lpDialogTemplate == nullptr) return FALSE;
  // Only the pointer is kept, so the template must stay valid until DoModal has used it.
  m_lpDialogTemplate = lpDialogTemplate;
  return TRUE;
}

// The result is cut to 16 bits and DoModal returns it signed: EndDialog(40000) comes back as 40000
// - 65536 = -25536. Keep results within -32768 to 32767.
void CDialog::EndDialog(int nResult) {
  ::EndDialog(m_hWnd, static_cast<std::int16_t>(nResult));
}

BOOL CDialog::ONINITDIALOG() {
  // FALSE moves data from the object to the controls; ONOK uses TRUE for the opposite direction.
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::ONOK() {
  if (!UpdateData(TRUE)) return;  // the user was told; the dialog stays
  EndDialog(IDOK);
}

void CDialog::ONCANCEL() {
  EndDialog(IDCANCEL);
}

// Only keyboard messages for this dialog or a window inside it are offered to the dialog manager,
// which handles keys such as Tab, Enter and Esc. TRUE means the message has been processed, so the
// caller must not dispatch it again.
BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (m_hWnd == 0 || pMsg == nullptr) return FALSE;
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  return ::IsDialogMessage(m_hWnd, pMsg);
}

// The low word holds the identifier and the high word DC_HASDEFID if there is a default button, so
// compare the words separately.
DWORD CDialog::GetDefID() const {
  return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::SetDefID(UINT nID) {
  ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0);
}

// With lParam 0, wParam is a direction: 0 goes to the next control and 1, as in PrevDlgCtrl, to
// the previous one.
void CDialog::NextDlgCtrl() const {
  ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const {
  ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

// TRUE in lParam says that wParam is a window handle and not a direction.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl == nullptr) return;
  ::SendMessage(m_hWnd, WM_NEXTDLGCTL, pWndCtrl->m_hWnd.Value(), TRUE);
}

// Converts dialog units to pixels in place, using this dialog's font.
void CDialog::MapDialogRect(LPRECT lpRect) const {
  ::MapDialogRect(m_hWnd, lpRect);
}

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck) {
  ::CheckDlgButton(m_hWnd, static_cast<std::int16_t>(nIDButton), nCheck);
}

UINT CDialog::IsDlgButtonChecked(int nIDButton) const {
  return ::IsDlgButtonChecked(m_hWnd, static_cast<std::int16_t>(nIDButton));
}

// Checks one button and clears the others in the identifier range from first to last.
void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  ::CheckRadioButton(m_hWnd, static_cast<std::int16_t>(nIDFirstButton),
                     static_cast<std::int16_t>(nIDLastButton),
                     static_cast<std::int16_t>(nIDCheckButton));
}

void CDialog::SetDlgItemText(int nID, LPCSTR lpszString) {
  ::SetDlgItemText(m_hWnd, static_cast<std::int16_t>(nID), lpszString);
}

int CDialog::GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const {
  return ::GetDlgItemText(m_hWnd, static_cast<std::int16_t>(nID), lpStr,
                          static_cast<std::int16_t>(nMaxCount));
}

int CDialog::GetDlgItemText(int nID, CString& rString) const {
  CWnd* pItem = GetDlgItem(nID);
  if (pItem == nullptr) {
    // A missing control empties the string, so the caller never sees text left from an earlier
    // call.
    rString.Empty();
    return 0;
  }
  pItem->GetWindowText(rString);
  return rString.GetLength();
}

void CDialog::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  ::SetDlgItemInt(m_hWnd, static_cast<std::int16_t>(nID), nValue, bSigned);
}

// 0 can be a real value or a failed conversion; lpTrans, when given, tells the two apart.
UINT CDialog::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  return ::GetDlgItemInt(m_hWnd, static_cast<std::int16_t>(nID), lpTrans, bSigned);
}
