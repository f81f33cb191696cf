// The page switch of a tab dialog and its hooks: the order of the events, a page that refuses
// to accept its data, CREATECHILD refusing or giving no page, OK and Cancel, and the answers
// of the dialog and its page to the "TABDIALOG" codes.
#include "tab_dialog_fixture.h"

namespace {

using namespace zeptal;
using namespace zeptal::testing;
using Log = std::vector<std::string>;

TEST_F(TabDialogTest, SwitchAcceptsTheOldPageCreatesTheNewOneAndOnlyThenDestroysTheOld) {
  Open();
  HWND first = PageWnd();
  ASSERT_TRUE(IsWindow(first));
  EXPECT_EQ(dlg_->CHANGESUBDIALOG(1, TRUE), 1);
  EXPECT_EQ(Events(), (Log{"exchange page 0", "createchild 1 (old page alive)", "accept page 0",
                           "acceptsubdialog page 0 tab 0", "delete page 0"}));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 1);
  ASSERT_NE(dlg_->Page(), nullptr);
  EXPECT_EQ(dlg_->Page()->m_nTab, 1);
  EXPECT_TRUE(IsWindowVisible(PageWnd()));
  EXPECT_EQ(GetParent(PageWnd()), Dlg());
}

TEST_F(TabDialogTest, SwitchWithoutSavingSkipsTheExchangeAndTheHooks) {
  Open();
  EXPECT_EQ(dlg_->CHANGESUBDIALOG(2, FALSE), 1);
  EXPECT_EQ(Events(), (Log{"createchild 2 (old page alive)", "delete page 0"}));
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 2);
}

TEST_F(TabDialogTest, APageThatRefusesItsDataKeepsTheDialogOnItsTab) {
  Open();
  dlg_->Page()->refuse = true;
  HWND page = PageWnd();
  EXPECT_EQ(dlg_->CHANGESUBDIALOG(1, TRUE), 0);
  EXPECT_EQ(Events(), (Log{"exchange page 0"}));
  EXPECT_EQ(PageWnd(), page);
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 0);
  // The failing field has the focus back.
  EXPECT_EQ(GetFocus(), PageItem(kNameId));

  // A click on another tab is refused the same way, and the strip takes the focus.
  Events().clear();
  RECT tab = dlg_->m_tabPanel.GetTab(1)->rcTab;
  POINT pt = {static_cast<std::int16_t>((tab.left + tab.right) / 2),
              static_cast<std::int16_t>((tab.top + tab.bottom) / 2)};
  ClientToScreen(Dlg(), &pt);
  InjectClick(pt, VK_LBUTTON);
  Pump();
  EXPECT_EQ(Events(), (Log{"exchange page 0"}));
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 0);
  EXPECT_EQ(GetFocus(), dlg_->m_hWndTabButton);
  EXPECT_TRUE(dlg_->m_tabPanel.m_wStatus & TPS_FOCUS);
}

TEST_F(TabDialogTest, CreateChildRefusingKeepsTheCurrentPageAndCallsNoHook) {
  Open();
  dlg_->refuse_tab = 1;
  HWND page = PageWnd();
  EXPECT_EQ(dlg_->CHANGESUBDIALOG(1, TRUE), 0);
  // The data were exchanged already; the hooks are not called.
  EXPECT_EQ(Events(), (Log{"exchange page 0", "createchild 1 (old page alive)"}));
  EXPECT_EQ(PageWnd(), page);
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 0);
}

TEST_F(TabDialogTest, CreateChildWithNoPageClosesTheOldOneAndSelectsTheTab) {
  Open();
  dlg_->empty_tab = 1;
  EXPECT_EQ(dlg_->CHANGESUBDIALOG(1, TRUE), 1);
  EXPECT_EQ(Events(), (Log{"exchange page 0", "createchild 1 (old page alive)", "accept page 0",
                           "acceptsubdialog page 0 tab 0", "delete page 0"}));
  EXPECT_EQ(dlg_->m_pSubDialog, nullptr);
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 1);
  EXPECT_EQ(Ask(Dlg(), TD_GETSUBDIALOG), 0);
}

TEST_F(TabDialogTest, DisabledAndUnknownTabsAreRefusedWithoutAnyEvent) {
  Open();
  EXPECT_EQ(dlg_->ENABLETAB(2, FALSE), 0);
  EXPECT_EQ(dlg_->CHANGESUBDIALOG(2, TRUE), 0);
  EXPECT_EQ(dlg_->CHANGESUBDIALOG(7, TRUE), 0);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 0);
  // Closing without a page changes nothing.
  EXPECT_EQ(dlg_->CLOSESUBDIALOG(FALSE), 1);
  Events().clear();
  EXPECT_EQ(dlg_->CHANGESUBDIALOG(-1, FALSE), 1);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 0);
}

TEST_F(TabDialogTest, OkAcceptsThePageThenRunsTheDialogsOk) {
  Open();
  SendMessage(Dlg(), WM_COMMAND, static_cast<WPARAM>(IDOK), 0);
  EXPECT_EQ(Events(), (Log{"exchange page 0", "accept page 0", "acceptsubdialog page 0 tab 0",
                           "delete page 0", "exchange dialog"}));
  EXPECT_EQ(dlg_->m_pSubDialog, nullptr);
}

TEST_F(TabDialogTest, OkWithInvalidPageDataKeepsTheDialogOnThatPage) {
  Open();
  dlg_->Page()->refuse = true;
  SendMessage(Dlg(), WM_COMMAND, static_cast<WPARAM>(IDOK), 0);
  EXPECT_EQ(Events(), (Log{"exchange page 0"}));
  EXPECT_NE(dlg_->m_pSubDialog, nullptr);
  EXPECT_FALSE(dlg_->ok_exchanged);
}

TEST_F(TabDialogTest, CancelClosesThePageWithoutExchangeOrHooks) {
  Open();
  SendMessage(Dlg(), WM_COMMAND, static_cast<WPARAM>(IDCANCEL), 0);
  EXPECT_EQ(Events(), (Log{"delete page 0"}));
}

TEST_F(TabDialogTest, APagesOkAndCancelAreTheTabDialogs) {
  Open();
  // The page's own OK (Enter on a page without a default button, say) closes it from inside
  // its own command: the page goes while its command is being routed.
  SendMessage(PageWnd(), WM_COMMAND, static_cast<WPARAM>(IDOK), 0);
  EXPECT_EQ(Events(), (Log{"exchange page 0", "accept page 0", "acceptsubdialog page 0 tab 0",
                           "delete page 0", "exchange dialog"}));
  Pump();
  Close();
  Open();
  SendMessage(PageWnd(), WM_COMMAND, static_cast<WPARAM>(IDCANCEL), 0);
  EXPECT_EQ(Events(), (Log{"delete page 0"}));
  Pump();
}

TEST_F(TabDialogTest, ThePageGoesWithTheDialogAndTheDialogForgetsIt) {
  Open();
  HWND page = PageWnd();
  // Ended by other means: the page is destroyed with the dialog and deletes itself.
  dlg_->DestroyWindow();
  EXPECT_FALSE(IsWindow(page));
  EXPECT_EQ(Events(), (Log{"delete page 0"}));
  EXPECT_EQ(dlg_->m_pSubDialog, nullptr);
}

TEST_F(TabDialogTest, TheDialogAndItsPageAnswerTheProtocol) {
  Open();
  HWND page = PageWnd();
  struct Case {
    WPARAM code;
    LRESULT dialog, page;
  };
  const Case cases[] = {
      {TD_QUERY, 1, 2},
      {TD_GETSUBDIALOG, static_cast<LRESULT>(page.Value()), 0},
      {TD_GETDEFBUTTON, static_cast<LRESULT>(PageItem(kPageDefId).Value()), 0},
      {99, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ask(Dlg(), c.code), c.dialog) << "code " << c.code;
    EXPECT_EQ(Ask(page, c.code), c.page) << "code " << c.code;
  }
  // A window of neither class answers the query with 0.
  EXPECT_EQ(Ask(DlgItem(IDOK), TD_QUERY), 0);
}

TEST_F(TabDialogTest, TheFirstFocusIsOnTheStripAndTheFocusMarkFollowsIt) {
  Open(TPS_TOP, false);
  EXPECT_EQ(GetFocus(), dlg_->m_hWndTabButton) << GetDlgCtrlID(GetFocus());
  EXPECT_TRUE(dlg_->m_tabPanel.m_wStatus & TPS_FOCUS);
  EXPECT_EQ(GetDlgCtrlID(dlg_->m_hWndTabButton), static_cast<std::int16_t>(IDC_TABBUTTON));
  // Last in the dialog's child order: the last stop of its tab order.
  EXPECT_EQ(GetWindow(dlg_->m_hWndTabButton, GW_HWNDNEXT), HWND(0));
  SetFocus(DlgItem(IDCANCEL));
  Pump();
  EXPECT_FALSE(dlg_->m_tabPanel.m_wStatus & TPS_FOCUS);
}

TEST_F(TabDialogTest, ArrowsOnTheStripSkipDisabledTabsAndWrapRound) {
  Open();
  dlg_->ENABLETAB(1, FALSE);
  SetFocus(dlg_->m_hWndTabButton);
  Pump();
  Key(VK_RIGHT);
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 2);
  Key(VK_DOWN);
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 0);
  Key(VK_LEFT);
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 2);
  EXPECT_EQ(dlg_->PREVTAB(), 0);
  EXPECT_EQ(dlg_->NEXTTAB(), 0);
  // With one enabled tab, the arrows do nothing.
  dlg_->ENABLETAB(0, FALSE);
  Events().clear();
  EXPECT_EQ(dlg_->NEXTTAB(), 2);
  Key(VK_RIGHT);
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 2);
  EXPECT_TRUE(Events().empty());
}

TEST_F(TabDialogTest, ClickingTheSelectedTabOrBesideTheTabsDoesNotSwitch) {
  Open();
  SetFocus(PageItem(kNameId));
  Pump();
  auto click = [&](int x, int y) {
    POINT pt = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    ClientToScreen(Dlg(), &pt);
    InjectClick(pt, VK_LBUTTON);
    Pump();
  };
  const RECT& page = dlg_->m_tabPanel.m_rcPage;
  // Beside every tab: nothing at all, the focus stays.
  click(page.right + 2, page.top - 4);
  EXPECT_EQ(GetFocus(), PageItem(kNameId));
  // On the selected tab: no switch, the strip gets the focus.
  RECT tab = dlg_->m_tabPanel.GetTab(0)->rcTab;
  click((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(GetFocus(), dlg_->m_hWndTabButton);
  // On another tab: the switch.
  tab = dlg_->m_tabPanel.GetTab(1)->rcTab;
  click((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_EQ(dlg_->m_tabPanel.m_nSelTab, 1);
  EXPECT_EQ(GetFocus(), dlg_->m_hWndTabButton);
}

}  // namespace
