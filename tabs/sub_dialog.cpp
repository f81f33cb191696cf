// CSubDialog: a tab dialog's page. It hands OK and Cancel to the tab dialog, answers the
// "TABDIALOG" query as a page and deletes itself when its window is gone.
#include <zeptal/tabs/tab_dialog.h>

#include "frame/shared_data_segment.h"

IMPLEMENT_DYNAMIC(CSubDialog, CDialog)

BEGIN_MESSAGE_MAP(CSubDialog, CDialog)
ON_WM_MOUSEACTIVATE()
ON_WM_DESTROY()
ON_REGISTERED_MESSAGE(zeptal::MutableSharedData().tab_dialog_message, ONTABDIALOG)
END_MESSAGE_MAP()

CSubDialog::CSubDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

CSubDialog::CSubDialog() = default;

CSubDialog::~CSubDialog() = default;

BOOL CSubDialog::ONCMDMSG(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // OK and Cancel close the page while it is being routed: only the parent's handle is used
  // afterwards.
  HWND hParent = m_hWnd ? ::GetParent(m_hWnd) : HWND(0);
  BOOL routed = CDialog::ONCMDMSG(nID, nCode, pExtra, pHandlerInfo);
  if (nCode == CN_COMMAND && hParent && ::IsWindow(hParent))
    ::PostMessage(hParent, zeptal::GetSharedData().tab_dialog_message, TD_SETDEFBUTTON, 0);
  return routed;
}

BOOL CSubDialog::ONINITDIALOG() {
  CDialog::ONINITDIALOG();
  return FALSE;
}

void CSubDialog::ONOK() {
  ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, static_cast<WPARAM>(IDOK), 0);
}

void CSubDialog::ONCANCEL() {
  ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, static_cast<WPARAM>(IDCANCEL), 0);
}

void CSubDialog::POSTNCDESTROY() {
  CDialog::POSTNCDESTROY();
  delete this;
}

void CSubDialog::ONACCEPT() {}

int CSubDialog::ONMOUSEACTIVATE(CWnd*, UINT, UINT) {
  return static_cast<int>(Default());
}

void CSubDialog::ONDESTROY() {
  Default();
  CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
  if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CTabDialog))) {
    auto* pTabDialog = static_cast<CTabDialog*>(pParent);
    if (pTabDialog->m_pSubDialog == this) pTabDialog->m_pSubDialog = nullptr;
  }
}

LRESULT CSubDialog::ONTABDIALOG(WPARAM wParam, LPARAM) {
  return wParam == TD_QUERY ? 2 : 0;
}
