// A modal tab dialog from a template of the application's resources, run in a task of its own
// by the system's dialog loop: the filter serves it there, and Enter and Escape end it.
#include "tab_dialog_fixture.h"

namespace {

using namespace zeptal;
using namespace zeptal::testing;

constexpr WORD kTemplateId = 310;
const DialogItem kItems[] = {
    {"STATIC", kPanelId, "", WS_CHILD, 6, 20, 150, 90},
    {"BUTTON", IDOK, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 166, 20, 44, 14},
    {"BUTTON", IDCANCEL, "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 166, 38, 44, 14},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT,
                                  10,
                                  10,
                                  216,
                                  116,
                                  "Modal tabs",
                                  nullptr,
                                  "MS Sans Serif",
                                  8,
                                  kItems,
                                  3};

std::int16_t ModuleLoad(HINSTANCE, WORD segment, WORD heap, LPCSTR) {
  return LocalInit(HGLOBAL(segment), 0, heap);
}
const ResourceEntry kResources[] = {
    {RT_DIALOG, kTemplateId, &kTemplate, sizeof kTemplate},
};
const ModuleImage kImage = {"TABTPL", 512, ModuleLoad, nullptr, kResources, 1};
const bool kRegistered = (RegisterModuleImage(&kImage), true);

// The tab dialog of a template id, showing its first page as it opens.
class CModalTabDialog : public CTabDialog {
 public:
  CModalTabDialog() : CTabDialog(kPanelId, kTemplateId, nullptr) {
    ADDTAB("Form");
    ADDTAB("Plain");
  }

 protected:
  BOOL ONINITDIALOG() override {
    CTabDialog::ONINITDIALOG();
    CHANGESUBDIALOG(0, FALSE);
    return FALSE;
  }
  int CREATECHILD(int nTab, CSubDialog*& rpPage) override {
    auto* page = new CTestPage(nTab);
    if (!page->Make(this)) {
      delete page;
      return 0;
    }
    rpPage = page;
    return 1;
  }
};

class ModalTabDialogTest : public TabDialogTest {
 protected:
  // Runs the dialog in a task of its own until it waits for the user.
  HTASK Start(int* result) {
    (void)kRegistered;
    HTASK t = StartTask("APP", [result] {
      HINSTANCE module = LoadLibrary("TABTPL");
      AfxSetResourceHandle(module);
      INITZEPTAL();
      {
        CModalTabDialog dlg;
        *result = dlg.DoModal();
      }
      FreeLibrary(module);
      return 0;
    });
    RunUntilIdle();
    return t;
  }
  static void Press(UINT vk) {
    InjectKeyPress(vk);
    RunUntilIdle();
  }
};

TEST_F(ModalTabDialogTest, TheFilterServesTheModalLoopAndEscapeEndsTheDialog) {
  int result = 0;
  HTASK task = Start(&result);
  HWND dlg = FindWindow(WC_DIALOG, "Modal tabs");
  ASSERT_TRUE(dlg);
  HWND button = GetDlgItem(dlg, static_cast<std::int16_t>(IDC_TABBUTTON));
  EXPECT_EQ(GetFocus(), button);
  // Tab from the strip into the page, then Escape: the dialog's Cancel closes the page first.
  Press(VK_TAB);
  HWND focus = GetFocus();
  ASSERT_TRUE(focus);
  HWND page = GetParent(focus);
  EXPECT_NE(page, dlg);
  EXPECT_EQ(GetParent(page), dlg);
  EXPECT_EQ(GetDlgCtrlID(focus), static_cast<std::int16_t>(kNameId));
  Press(VK_ESCAPE);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(IsWindow(dlg));
  EXPECT_EQ(Events(), (std::vector<std::string>{"delete page 0"}));
  EXPECT_EQ(TaskExitCode(task), 0);
}

TEST_F(ModalTabDialogTest, EnterOnThePlainPageReachesTheDialogsOk) {
  int result = 0;
  Start(&result);
  HWND dlg = FindWindow(WC_DIALOG, "Modal tabs");
  ASSERT_TRUE(dlg);
  Press(VK_RIGHT);  // the strip has the focus: the second tab, a page without default
  Press(VK_TAB);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), static_cast<std::int16_t>(kNameId));
  Press(VK_RETURN);
  EXPECT_EQ(result, IDOK);
  EXPECT_FALSE(IsWindow(dlg));
  // The switch accepted the first page; OK accepted the second before the dialog ended.
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"exchange page 0", "accept page 0", "delete page 0",
                                      "exchange page 1", "accept page 1", "delete page 1"}));
}

}  // namespace
