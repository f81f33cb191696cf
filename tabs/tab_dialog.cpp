// CTabDialog: one page at a time under a tab strip, the default push button kept right across
// the dialog and its page, and the dialog's side of the "TABDIALOG" protocol.
#include <zeptal/framework/module.h>
#include <zeptal/framework/window_dcs.h>
#include <zeptal/tabs/tab_dialog.h>

#include "frame/shared_data_segment.h"
#include "tabs/tab_paint.h"

// Keeps one page window at a time under a strip of tabs and swaps it as the selection moves.
// Clicks, the arrow keys that the focus button posts as TD_PREVTAB and TD_NEXTTAB, OK and Cancel
// all end in CHANGESUBDIALOG, which can refuse and leave page and tab as they were. m_pSubDialog
// is the current page or null; the selected index lives in m_tabPanel. Commands and activation
// lead to UPDATEDEFBUTTON, mostly through a posted TD_SETDEFBUTTON, so that it runs once the
// handler is done.
IMPLEMENT_DYNAMIC(CTabDialog, CDialog)

BEGIN_MESSAGE_MAP(CTabDialog, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_ACTIVATE()
ON_WM_MOUSEACTIVATE()
ON_WM_SYSCOLORCHANGE()
ON_REGISTERED_MESSAGE(zeptal::MutableSharedData().tab_dialog_message, ONTABDIALOG)
END_MESSAGE_MAP()

namespace {

// Created with no extent, the button is never seen, yet it needs WS_VISIBLE to take the focus.
constexpr DWORD kTabButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;

UINT TabDialogMessage() {
  return zeptal::GetSharedData().tab_dialog_message;
}

UINT DialogCode(HWND hWnd) {
  return static_cast<UINT>(::SendMessage(hWnd, WM_GETDLGCODE, 0, 0));
}

// The control of a dialog that its DM_GETDEFID names, or 0.
HWND DefaultButtonOf(HWND hDlg) {
  if (!hDlg) return 0;
  DWORD answer = static_cast<DWORD>(::SendMessage(hDlg, DM_GETDEFID, 0, 0));
  // Without this test an answer of 0, no default button, would be looked up as control 0.
  if (HIWORD(answer) != DC_HASDEFID) return 0;
  // Ids are sign-extended from 16 bits: 0xFFFF is looked up as -1.
  return ::GetDlgItem(hDlg, static_cast<std::int16_t>(LOWORD(answer)));
}

// Every push button among a window's direct children loses the default style.
void ClearDefaultStyles(HWND hParent) {
  if (!hParent) return;
  // Direct children only, so the page's own buttons need a second call with the page's window.
  for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    if (DialogCode(h) & DLGC_DEFPUSHBUTTON) ::SendMessage(h, BM_SETSTYLE, BS_PUSHBUTTON, 1);
}

}  // namespace

CTabDialog::CTabDialog(UINT nPanelID, UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nPanelID(nPanelID), m_tabPanel(nullptr, 0) {}

CTabDialog::CTabDialog(UINT nPanelID) : m_nPanelID(nPanelID), m_tabPanel(nullptr, 0) {}

CTabDialog::~CTabDialog() = default;

// An override returns 0 to refuse the change, or 1 with rpPage set; 1 with a null page selects the
// tab with nothing under it.
int CTabDialog::CREATECHILD(int, CSubDialog*& rpPage) {
  rpPage = nullptr;
  return 1;
}

void CTabDialog::ONACCEPTSUBDIALOG(CSubDialog*, int) {}

BOOL CTabDialog::ONINITDIALOG() {
  // The colours may have changed while no tab dialog was there to hear of it.
  zeptal::FillTabColourCache();
  m_tabPanel.INIT(this, m_nPanelID);
  m_hWndTabButton =
      ::CreateWindow("BUTTON", "", kTabButtonStyle, 0, 0, 0, 0, m_hWnd,
                     HANDLE(static_cast<WORD>(IDC_TABBUTTON)), AfxGetResourceHandle(), nullptr);
  if (m_hWndTabButton) {
    // Saved before the procedure is replaced: TABBUTTONPROC passes messages on through this slot
    // and answers 0 while it is empty.
    zeptal::MutableSharedData().tab_button_proc =
        reinterpret_cast<WNDPROC>(::GetWindowLong(m_hWndTabButton, GWL_WNDPROC));
    ::SetWindowLong(m_hWndTabButton, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&TABBUTTONPROC));
    // Last among the dialog's children: the last stop of its tab order.
    ::SetWindowPos(m_hWndTabButton, HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  CDialog::ONINITDIALOG();
  CenterWindow();
  m_tabPanel.CALCSIZES();
  if (m_hWndTabButton) ::SetFocus(m_hWndTabButton);
  // FALSE keeps the dialog manager from moving the focus off the button.
  return FALSE;
}

// Returns 1 when the change is made, 0 when it is refused; -1 closes the page without opening
// another. Every refusal comes before the old page is accepted or destroyed.
int CTabDialog::CHANGESUBDIALOG(int nTab, int bSave) {
  if (nTab >= 0 && !m_tabPanel.ISTABENABLED(nTab)) return 0;
  // The page that is left has the say first: wrong data keep it, and the tab with it.
  if (bSave && m_pSubDialog != nullptr && !m_pSubDialog->UpdateData(TRUE)) return 0;
  CSubDialog* pNew = nullptr;
  if (nTab >= 0 && !CREATECHILD(nTab, pNew)) return 0;
  CSubDialog* pOld = m_pSubDialog;
  if (bSave) {
    if (pOld != nullptr) pOld->ONACCEPT();
    // Runs while the old page still exists and m_nSelTab still names its tab; pOld may be null.
    ONACCEPTSUBDIALOG(pOld, m_tabPanel.m_nSelTab);
  }
  // The new page exists before the old one goes; the old one deletes itself.
  if (pOld != nullptr) pOld->DestroyWindow();
  // pOld is dangling from here on, and the page's ONDESTROY may already have cleared m_pSubDialog.
  m_pSubDialog = nTab >= 0 ? pNew : nullptr;
  if (m_pSubDialog != nullptr) m_pSubDialog->ShowWindow(SW_SHOWNORMAL);
  if (nTab >= 0) {
    m_tabPanel.SETSELTAB(nTab);
    if (m_pSubDialog != nullptr) UPDATEDEFBUTTON(m_hWndTabButton, TRUE);
  }
  return 1;
}

int CTabDialog::CLOSESUBDIALOG(int bSave) {
  return CHANGESUBDIALOG(-1, bSave);
}

int CTabDialog::ADDTAB(LPCSTR title) {
  return m_tabPanel.ADDTAB(title);
}

int CTabDialog::ENABLETAB(int nTab, int bEnable) {
  return m_tabPanel.ENABLETAB(nTab, bEnable);
}

void CTabDialog::SETTABFOCUS(int bFocus) {
  int selected = m_tabPanel.m_nSelTab;
  if (bFocus) {
    m_tabPanel.SETSTATUS(TPS_FOCUS);
  } else {
    m_tabPanel.CLEARSTATUS(TPS_FOCUS);
  }
  m_tabPanel.SETSELTAB(selected);
}

// The nearest enabled tab before the selected one, wrapping round. Of 4 tabs with 1 selected it
// tries 0, then 3, 2 and 1 itself; -1 when none is enabled.
int CTabDialog::PREVTAB() {
  int n = m_tabPanel.GetTabCount();
  int s = m_tabPanel.m_nSelTab;
  if (n == 0) return -1;
  for (int i = s - 1; i >= 0; --i)
    if (m_tabPanel.ISTABENABLED(i)) return i;
  for (int i = n - 1; i >= s; --i)
    if (m_tabPanel.ISTABENABLED(i)) return i;
  return -1;
}

// The mirror of PREVTAB: of 4 tabs with 2 selected it tries 3, then 0, 1 and 2.
int CTabDialog::NEXTTAB() {
  int n = m_tabPanel.GetTabCount();
  int s = m_tabPanel.m_nSelTab;
  if (n == 0) return -1;
  for (int i = s + 1; i < n; ++i)
    if (m_tabPanel.ISTABENABLED(i)) return i;
  for (int i = 0; i <= s && i < n; ++i)
    if (m_tabPanel.ISTABENABLED(i)) return i;
  return -1;
}

void CTabDialog::CHANGESELTAB(int nTab) {
  if (nTab >= 0 && nTab != m_tabPanel.m_nSelTab) CHANGESUBDIALOG(nTab, TRUE);
}

// The page's default button goes before the dialog's own.
HWND CTabDialog::GETDEFBUTTON() {
  HWND button = m_pSubDialog != nullptr ? DefaultButtonOf(m_pSubDialog->m_hWnd) : HWND(0);
  if (!button) button = DefaultButtonOf(m_hWnd);
  return button;
}

// Clears the default style in both windows before setting it on one button, so that two never show
// it together. With bSet false none keeps it, as when the dialog is deactivated.
void CTabDialog::UPDATEDEFBUTTON(HWND hWndFocus, BOOL bSet) {
  HWND target = GETDEFBUTTON();
  ClearDefaultStyles(m_hWnd);
  if (m_pSubDialog != nullptr) ClearDefaultStyles(m_pSubDialog->m_hWnd);
  if (!bSet) return;
  // A focused plain push button is the default; an owner-drawn one (the focus button) never.
  if (hWndFocus && (DialogCode(hWndFocus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) &&
      (::GetWindowLong(hWndFocus, GWL_STYLE) & 0x0B) == 0)
    target = hWndFocus;
  if (target) ::SendMessage(target, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
}

void CTabDialog::ONDRAW(CDC* pDC) {
  RECT clip = {0, 0, 0, 0};
  pDC->GetClipBox(&clip);
  if (m_tabPanel.RECTINPANEL(&clip) == 1) return;
  m_tabPanel.REDRAWTABPANEL(pDC->GetSafeHdc());
}

BOOL CTabDialog::ONCMDMSG(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The handler may end the dialog; only the handle is used afterwards.
  HWND hWnd = m_hWnd;
  BOOL routed = CDialog::ONCMDMSG(nID, nCode, pExtra, pHandlerInfo);
  // Posted, not sent, so the focus is read after the handler has finished moving it.
  if (nCode == CN_COMMAND && hWnd && ::IsWindow(hWnd))
    ::PostMessage(hWnd, TabDialogMessage(), TD_SETDEFBUTTON, 0);
  return routed;
}

void CTabDialog::ONOK() {
  // A page whose data are refused keeps the dialog open.
  if (CLOSESUBDIALOG(TRUE) == 1) CDialog::ONOK();
}

void CTabDialog::ONCANCEL() {
  // Without saving, nothing in CHANGESUBDIALOG can refuse -1, so Cancel always gets through.
  if (CLOSESUBDIALOG(FALSE) == 1) CDialog::ONCANCEL();
}

void CTabDialog::ONPAINT() {
  CPaintDC dc(this);
  ONDRAW(&dc);
}

void CTabDialog::ONLBUTTONDOWN(UINT, CPoint point) {
  int i = m_tabPanel.GETTABINDEXFROMPOINT(point);
  if (i < 0) return;
  if (i != m_tabPanel.m_nSelTab) CHANGESUBDIALOG(i, TRUE);
  // A click on the tab already selected also brings the focus to the strip.
  if (m_hWndTabButton) ::SetFocus(m_hWndTabButton);
}

void CTabDialog::ONACTIVATE(UINT nState, CWnd*, BOOL) {
  // Default processing comes first, since it may restore the focus that GetFocus then reads.
  Default();
  if (m_pSubDialog != nullptr) UPDATEDEFBUTTON(::GetFocus(), nState != WA_INACTIVE);
}

int CTabDialog::ONMOUSEACTIVATE(CWnd*, UINT, UINT) {
  int r = static_cast<int>(Default());
  if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT)
    ::PostMessage(m_hWnd, TabDialogMessage(), TD_SETDEFBUTTON, 0);
  return r;
}

void CTabDialog::ONSYSCOLORCHANGE() {
  Default();
  // The painters read only the cache, so it is refilled before the strip is redrawn.
  zeptal::FillTabColourCache();
  CClientDC dc(this);
  m_tabPanel.REDRAWTABPANEL(dc.GetSafeHdc());
}

LRESULT CTabDialog::ONTABDIALOG(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case TD_QUERY:
      // A page answers the same query with 2, which tells the two kinds apart.
      return 1;
    case TD_GETSUBDIALOG:
      return m_pSubDialog != nullptr ? static_cast<LRESULT>(m_pSubDialog->m_hWnd.Value()) : 0;
    case TD_GETDEFBUTTON:
      return static_cast<LRESULT>(GETDEFBUTTON().Value());
    case TD_SETDEFBUTTON: {
      // The low word of lParam may name the window to treat as focused; the posts in this class
      // send 0, which means the real focus.
      HWND w(LOWORD(static_cast<DWORD>(lParam)));
      UPDATEDEFBUTTON(w ? w : ::GetFocus(), TRUE);
      return 0;
    }
    case TD_PREVTAB:
    case TD_NEXTTAB: {
      int i = wParam == TD_PREVTAB ? PREVTAB() : NEXTTAB();
      // When the selected tab is the only enabled one, the search returns it and the page is not
      // rebuilt.
      if (i >= 0 && i != m_tabPanel.m_nSelTab) CHANGESUBDIALOG(i, TRUE);
      return 0;
    }
    case TD_SETFOCUS:
      SETTABFOCUS(TRUE);
      return 0;
    case TD_KILLFOCUS:
      SETTABFOCUS(FALSE);
      return 0;
    default:
      return 0;
  }
}
