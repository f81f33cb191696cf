// The default push button across a tab dialog and its page: a focused plain push button of
// either is the default; otherwise the page's default button, else the dialog's; the focus
// button never. Deactivation takes every default look away and activation gives it back.
#include "tab_dialog_fixture.h"

namespace {

using namespace zeptal;
using namespace zeptal::testing;

class DefaultButtonTest : public TabDialogTest {
 protected:
  // The buttons of dialog and page that show the default look, by id.
  std::vector<int> Defaults() {
    std::vector<int> ids;
    for (HWND parent : {Dlg(), PageWnd()}) {
      if (!parent) continue;
      for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (IsDefault(h)) ids.push_back(GetDlgCtrlID(h));
    }
    return ids;
  }
  void Click(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    InjectClick(POINT{static_cast<std::int16_t>((r.left + r.right) / 2),
                      static_cast<std::int16_t>((r.top + r.bottom) / 2)},
                VK_LBUTTON);
    Pump();
  }
  using Ids = std::vector<int>;
};

TEST_F(DefaultButtonTest, TheFocusedPushButtonElseThePagesDefaultElseTheDialogs) {
  Open();
  // The strip has the focus: the page's default button.
  ASSERT_EQ(GetFocus(), dlg_->m_hWndTabButton);
  EXPECT_EQ(Defaults(), (Ids{kPageDefId}));
  // Tab onto a plain push button of the page: it is the default.
  SetFocus(PageItem(kSmallId));
  Key(VK_TAB);
  ASSERT_EQ(GetFocus(), PageItem(kBrowseId));
  EXPECT_EQ(Defaults(), (Ids{kBrowseId}));
  // On to a push button of the dialog.
  SetFocus(PageItem(kWantAllId));
  Key(VK_TAB);
  ASSERT_EQ(GetFocus(), DlgItem(IDOK));
  EXPECT_EQ(Defaults(), (Ids{IDOK}));
  // Back round to the page's last stop, which is no push button: the page's default.
  Key(VK_TAB, true);
  ASSERT_EQ(GetFocus(), PageItem(kWantAllId));
  EXPECT_EQ(Defaults(), (Ids{kPageDefId}));
  // And from the page's first stop back to the strip.
  SetFocus(PageItem(kNameId));
  Key(VK_TAB, true);
  ASSERT_EQ(GetFocus(), dlg_->m_hWndTabButton);
  EXPECT_EQ(Defaults(), (Ids{kPageDefId}));
}

TEST_F(DefaultButtonTest, APageWithoutDefaultLeavesItToTheDialog) {
  Open();
  ASSERT_EQ(dlg_->CHANGESUBDIALOG(kPlainPage, FALSE), 1);
  EXPECT_EQ(Defaults(), (Ids{IDOK}));
  EXPECT_EQ(dlg_->GETDEFBUTTON(), DlgItem(IDOK));
  // A click on the page's push button makes it the default, through the command it sends.
  Click(PageItem(kBrowseId));
  ASSERT_EQ(GetFocus(), PageItem(kBrowseId));
  EXPECT_EQ(Defaults(), (Ids{kBrowseId}));
  EXPECT_EQ(commands_, (std::vector<std::string>{"page 205"}));
}

TEST_F(DefaultButtonTest, DeactivationTakesTheDefaultAwayAndActivationGivesItBack) {
  Open();
  SetFocus(PageItem(kSmallId));
  Key(VK_TAB);
  ASSERT_EQ(Defaults(), (Ids{kBrowseId}));
  HWND other = CreateWindow("STATIC", "other", WS_POPUP | WS_VISIBLE | WS_CAPTION, 400, 300, 80, 40,
                            0, 0, 0, nullptr);
  ASSERT_TRUE(other);
  SetActiveWindow(other);
  Pump();
  EXPECT_TRUE(Defaults().empty());
  SetActiveWindow(Dlg());
  Pump();
  EXPECT_EQ(GetFocus(), PageItem(kBrowseId));
  EXPECT_EQ(Defaults(), (Ids{kBrowseId}));
  DestroyWindow(other);
}

TEST_F(DefaultButtonTest, WithoutAPageTheDefaultsAreTheDialogManagers) {
  Open(TPS_TOP, false);
  EXPECT_EQ(Defaults(), (Ids{IDOK}));
  // The switch to a page with a default button hands the look over.
  ASSERT_EQ(dlg_->CHANGESUBDIALOG(kFormPage, FALSE), 1);
  EXPECT_EQ(Defaults(), (Ids{kPageDefId}));
}

}  // namespace
