// The tab unit at load: the runtime classes of the tab dialog and its pages, registered after
// the strip's; the keyboard filter installed by the load routine for every task, and removed
// by WEP.
#include <algorithm>

#include "tab_dialog_fixture.h"

namespace {

using namespace zeptal;
using namespace zeptal::testing;

TEST_F(TabDialogTest, TheDialogAndPageClassesAreRegisteredAfterTheStrips) {
  struct Case {
    CRuntimeClass* record;
    const char* name;
  };
  for (const Case& c : {Case{RUNTIME_CLASS(CTabDialog), "CTabDialog"},
                        Case{RUNTIME_CLASS(CSubDialog), "CSubDialog"}}) {
    EXPECT_STREQ(c.record->m_lpszClassName, c.name);
    EXPECT_EQ(c.record->m_wSchema, 0xFFFF);
    EXPECT_EQ(c.record->m_pBaseClass, RUNTIME_CLASS(CDialog));
    EXPECT_EQ(c.record->m_pfnCreateObject, nullptr);
    EXPECT_EQ(AfxFindRuntimeClass(c.name), c.record);
  }
  const std::vector<CRuntimeClass*> registered = AfxGetRegisteredClasses();
  auto at = std::find(registered.begin(), registered.end(), RUNTIME_CLASS(CTabPanel));
  ASSERT_GE(std::distance(at, registered.end()), 3);
  EXPECT_EQ(at[1], RUNTIME_CLASS(CTabDialog));
  EXPECT_EQ(at[2], RUNTIME_CLASS(CSubDialog));
  Open();
  EXPECT_EQ(dlg_->GETRUNTIMECLASS(), RUNTIME_CLASS(CTabDialog));
  EXPECT_TRUE(dlg_->m_pSubDialog->IsKindOf(RUNTIME_CLASS(CSubDialog)));
}

TEST_F(TabDialogTest, TheFilterFromTheLoadServesEveryTaskUntilWep) {
  // The host loaded the library; the dialog belongs to the client task.
  ASSERT_NE(GetSharedData().keyboard_hook, 0u);
  Open();
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), PageItem(kNameId));
  EXPECT_EQ(WEP(0), 1);
  SetFocus(dlg_->m_hWndTabButton);
  Key(VK_TAB);
  // The dialog manager alone: round to the dialog's first stop, not into the page.
  EXPECT_EQ(GetFocus(), DlgItem(IDOK));
}

}  // namespace
