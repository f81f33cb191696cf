/*
 * Builds a modeless three-tab dialog from in-memory templates and records, as text, what its page
 * switches do. Open creates the window and shows page 0 through CREATECHILD, which picks the
 * template by tab number; the overrides append to the one list behind Events, and routed commands
 * reach the fixture's commands_ through g_commands. That pointer is set only between SetUp and
 * TearDown. Open empties both logs last, so a test compares just the entries it caused itself.
 */
#include "tab_dialog_fixture.h"

namespace zeptal::testing {

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kStop = kChild | WS_TABSTOP;

const DialogItem kDialogItems[] = {
    {"STATIC", kPanelId, "", WS_CHILD, 6, 20, 150, 90},
    {"BUTTON", IDOK, "OK", kStop | WS_GROUP | BS_DEFPUSHBUTTON, 166, 20, 44, 14},
    {"BUTTON", IDCANCEL, "Cancel", kStop | BS_PUSHBUTTON, 166, 38, 44, 14},
    {"BUTTON", kApplyId, "&Apply", kStop | BS_PUSHBUTTON, 166, 56, 44, 14},
};
const DialogTemplate kDialogTemplate = {
    WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT,
    10,
    10,
    216,
    116,
    "Tabs",
    nullptr,
    "MS Sans Serif",
    8,
    kDialogItems,
    static_cast<WORD>(std::size(kDialogItems))};

// The radio group starts at Small's WS_GROUP and ends before Browse's; Large has no WS_GROUP,
// which keeps it in Small's group.
const DialogItem kFormItems[] = {
    {"STATIC", kNameLabelId, "&Name:", kChild, 4, 4, 30, 8},
    {"EDIT", kNameId, "", kStop | WS_GROUP | WS_BORDER, 40, 4, 60, 12},
    {"BUTTON", kRememberId, "&Remember", kStop | WS_GROUP | BS_AUTOCHECKBOX, 4, 20, 60, 10},
    {"BUTTON", kSmallId, "&Small", kStop | WS_GROUP | BS_AUTORADIOBUTTON, 4, 32, 40, 10},
    {"BUTTON", kLargeId, "&Large", kChild | BS_AUTORADIOBUTTON, 4, 44, 40, 10},
    {"STATIC", 208, "sizes", kChild, 50, 44, 30, 8},
    {"BUTTON", kBrowseId, "&Browse", kStop | WS_GROUP | BS_PUSHBUTTON, 4, 58, 40, 14},
    {"BUTTON", kPageDefId, "&Find", kStop | BS_DEFPUSHBUTTON, 50, 58, 40, 14},
    {kWantAllClass, kWantAllId, "", kStop, 100, 20, 40, 12},
};
const DialogItem kPlainItems[] = {
    {"EDIT", kNameId, "", kStop | WS_BORDER, 4, 4, 60, 12},
    {"BUTTON", kBrowseId, "&Browse", kStop | BS_PUSHBUTTON, 4, 20, 40, 14},
};
const DialogItem kEmptyItems[] = {
    {"STATIC", kNameLabelId, "Nothing here", kChild, 4, 4, 60, 8},
};
constexpr DWORD kPageStyle = WS_CHILD | DS_SETFONT;
// Indexed by tab number without a check, so the order must match PageKind and the ADDTAB calls in
// Open: tab 1, "Plain", takes kPlainItems.
const DialogTemplate kPageTemplates[] = {
    {kPageStyle, 0, 0, 148, 88, "", nullptr, "MS Sans Serif", 8, kFormItems,
     static_cast<WORD>(std::size(kFormItems))},
    {kPageStyle, 0, 0, 148, 88, "", nullptr, "MS Sans Serif", 8, kPlainItems,
     static_cast<WORD>(std::size(kPlainItems))},
    {kPageStyle, 0, 0, 148, 88, "", nullptr, "MS Sans Serif", 8, kEmptyItems,
     static_cast<WORD>(std::size(kEmptyItems))},
};

LRESULT WantAllProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      // Modifiers are left out of the count: Shift+Tab brings two key-downs but adds 1.
      if (wp == VK_SHIFT || wp == VK_CONTROL || wp == VK_MENU) return 0;
      SetWindowWord(hwnd, 0, static_cast<WORD>(GetWindowWord(hwnd, 0) + 1));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

std::vector<std::string>* g_commands = nullptr;

void LogCommand(const char* who, UINT nID, int nCode, AFX_CMDHANDLERINFO* info) {
  // A non-null info means the framework is only looking for a handler, and control notifications
  // carry another code; neither is a command being carried out.
  if (nCode == CN_COMMAND && info == nullptr && g_commands)
    g_commands->push_back(std::string(who) + " " + std::to_string(nID));
}

}  // namespace

std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

CTestPage::~CTestPage() {
  Events().push_back("delete page " + std::to_string(m_nTab));
}

BOOL CTestPage::Make(CTabDialog* pParent) {
  if (!CreateIndirect(&kPageTemplates[m_nTab], pParent)) return FALSE;
  const RECT& r = pParent->m_tabPanel.m_rcPage;
  // Two pixels stay free on each side: a page area from 10 to 210 gives left 12 and width 196.
  SetWindowPos(nullptr, r.left + 2, r.top + 2, r.right - r.left - 4, r.bottom - r.top - 4,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL CTestPage::ONCMDMSG(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) {
  LogCommand("page", nID, nCode, pInfo);
  return CSubDialog::ONCMDMSG(nID, nCode, pExtra, pInfo);
}

BOOL CTestTabDialog::ONCMDMSG(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) {
  LogCommand("dialog", nID, nCode, pInfo);
  return CTabDialog::ONCMDMSG(nID, nCode, pExtra, pInfo);
}

void CTestPage::DODATAEXCHANGE(CDataExchange* pDX) {
  if (!pDX->m_bSaveAndValidate) return;
  Events().push_back("exchange page " + std::to_string(m_nTab));
  if (refuse) {
    // PrepareCtrl names the control that gets the focus back when Fail throws; the empty page has
    // no edit field, so its label is named instead.
    pDX->PrepareCtrl(m_nTab == kEmptyPage ? kNameLabelId : kNameId);
    pDX->Fail();
  }
}

void CTestPage::ONACCEPT() {
  Events().push_back("accept page " + std::to_string(m_nTab));
}

int CTestTabDialog::CREATECHILD(int nTab, CSubDialog*& rpPage) {
  std::string e = "createchild " + std::to_string(nTab);
  // m_pSubDialog is still the old page here, so the suffix tells whether its window exists when
  // the new page is asked for; without an old page there is no suffix.
  if (m_pSubDialog) e += IsWindow(m_pSubDialog->m_hWnd) ? " (old page alive)" : " (old page gone)";
  Events().push_back(e);
  if (nTab == refuse_tab) return 0;
  // Success with rpPage untouched means a tab without a page, whereas the 0 above stops the
  // switch.
  if (nTab == empty_tab) return 1;
  auto* page = new CTestPage(nTab);
  if (!page->Make(this)) {
    delete page;
    return 0;
  }
  rpPage = page;
  return 1;
}

void CTestTabDialog::ONACCEPTSUBDIALOG(CSubDialog* pPage, int nTab) {
  std::string who = pPage ? "page " + std::to_string(static_cast<CTestPage*>(pPage)->m_nTab)
                          : std::string("no page");
  Events().push_back("acceptsubdialog " + who + " tab " + std::to_string(nTab));
}

void CTestTabDialog::DODATAEXCHANGE(CDataExchange* pDX) {
  if (pDX->m_bSaveAndValidate) {
    ok_exchanged = true;
    Events().push_back("exchange dialog");
  }
}

void TabDialogTest::SetUp() {
  LibraryTest::SetUp();
  WNDCLASS wc{};
  wc.lpfnWndProc = &WantAllProc;
  wc.cbWndExtra = 2;
  wc.lpszClassName = kWantAllClass;
  wc.style = CS_GLOBALCLASS;  // the pages of every task have it
  ASSERT_NE(RegisterClass(&wc), 0);
  Events().clear();
  g_commands = &commands_;
  // The client's messages go through the dialog manager, as a modeless dialog's loop has it.
  SetTaskMessageHandler(client_, [this](MSG& m) {
    // A message the dialog manager has handled must not be dispatched again. The null checks
    // matter because Close pumps after dlg_ is reset.
    if (dlg_ && dlg_->m_hWnd && IsDialogMessage(dlg_->m_hWnd, &m)) return;
    TranslateMessage(&m);
    DispatchMessage(&m);
  });
}

void TabDialogTest::TearDown() {
  // Closing comes first: it still pumps through the handler and may log commands, so both must
  // outlast it.
  Close();
  g_commands = nullptr;
  SetTaskMessageHandler(client_, nullptr);
  AfxDeleteTempMaps();
  LibraryTest::TearDown();
}

void TabDialogTest::Open(WORD side, bool first_page) {
  dlg_ = std::make_unique<CTestTabDialog>();
  dlg_->m_tabPanel.SETSTATUS(side);
  dlg_->ADDTAB("Form");
  dlg_->ADDTAB("Plain");
  dlg_->ADDTAB("Empty");
  ASSERT_TRUE(dlg_->CreateIndirect(&kDialogTemplate, nullptr));
  if (first_page) {
    ASSERT_EQ(dlg_->CHANGESUBDIALOG(0, FALSE), 1);
  }
  Pump();
  Events().clear();
  commands_.clear();
}

void TabDialogTest::Close() {
  // The window goes while the object is whole, so the teardown can still reach CTestTabDialog's
  // overrides; a base destructor could not.
  if (dlg_ && dlg_->m_hWnd) dlg_->DestroyWindow();
  dlg_.reset();
  Pump();
}

void TabDialogTest::Pump() {
  RunUntilIdle();
}

void TabDialogTest::Key(UINT vk, bool shift, bool ctrl, bool alt) {
  // Modifiers go down before the key and come up in reverse order, all injected before Pump runs.
  if (shift) InjectKey(VK_SHIFT, TRUE);
  if (ctrl) InjectKey(VK_CONTROL, TRUE);
  if (alt) InjectKey(VK_MENU, TRUE);
  InjectKeyPress(vk);
  if (alt) InjectKey(VK_MENU, FALSE);
  if (ctrl) InjectKey(VK_CONTROL, FALSE);
  if (shift) InjectKey(VK_SHIFT, FALSE);
  Pump();
}

}  // namespace zeptal::testing
