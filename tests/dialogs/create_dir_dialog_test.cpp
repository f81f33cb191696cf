// CCreateDirDialog over a scratch tree: its template, the directory created relative to the
// current one or by full path, each failure told with its message while the dialog stays, and
// Cancel creating nothing.
#include <string>

#include "directory_fixture.h"

namespace {

using zeptal::testing::DirectoryTest;
using zeptal::testing::ScenarioApp;

class CreateDirDialogTest : public DirectoryTest {
 protected:
  HTASK Open(int* result, const std::string& shown) {
    return StartClient([result, shown](ScenarioApp&) {
      CCreateDirDialog dlg(shown.c_str(), nullptr);
      *result = dlg.DoModal();
      return 0;
    });
  }
  static HWND Dialog() { return FindWindow("#32770", "Create Directory"); }
  // Types the name and presses OK.
  static void Create(const std::string& name) {
    SetDlgItemText(Dialog(), IDC_CREATEDIR_NAME, name.c_str());
    Click(GetDlgItem(Dialog(), IDOK));
  }
};

TEST_F(CreateDirDialogTest, ShowsItsTemplateWithTheCurrentDirectory) {
  int result = -2;
  HTASK t = Open(&result, "/somewhere/else");
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  EXPECT_EQ(Text(GetDlgItem(dlg, IDC_CREATEDIR_CURRENT)), "/somewhere/else");
  EXPECT_EQ(Text(GetDlgItem(dlg, IDC_CREATEDIR_NAME)), "");
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_CREATEDIR_NAME));
  for (auto [id, text] : {std::pair{1, "OK"}, {2, "Cancel"}, {3, "&Help"}})
    EXPECT_EQ(Text(GetDlgItem(dlg, id)), text);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(dlg, GWL_STYLE)) & WS_SYSMENU, WS_SYSMENU);
  // Help has no handler: the dialog stays and nothing is created.
  Click(GetDlgItem(dlg, 3));
  EXPECT_TRUE(IsWindow(dlg));
  EXPECT_EQ(Box(dlg), "");
  Key(VK_ESCAPE);
  EXPECT_EQ(Result(t), 0);
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(CreateDirDialogTest, CreatesTheNameBelowTheCurrentDirectoryOrByFullPath) {
  MakeFolder("work");
  for (const std::string& name : {std::string("fresh"), root_ + "/work/full"}) {
    int result = -2;
    HTASK t = Open(&result, root_.c_str());
    Create(name);
    EXPECT_EQ(Result(t), 0);
    EXPECT_EQ(result, IDOK) << name;
  }
  EXPECT_TRUE(IsFolder("fresh"));
  EXPECT_TRUE(IsFolder("work/full"));
  EXPECT_EQ(Cwd(), root_);
}

TEST_F(CreateDirDialogTest, TellsEachFailureAndStaysOpen) {
  MakeFolder("taken");
  MakeFile("file.txt");
  struct Case {
    std::string name, box;
  };
  const std::string exists = "Choose directory: A directory of the proposed name already exists.";
  const Case cases[] = {
      {"", "Choose directory: Path not found"},
      {"missing/child", "Choose directory: Path not found"},
      {"file.txt/child", "Choose directory: Path not found"},
      {"taken", exists},
      {"file.txt", exists},
      {".", exists},
      {std::string(300, 'n'), "Choose directory: Error"},
  };
  int result = -2;
  HTASK t = Open(&result, root_.c_str());
  HWND dlg = Dialog();
  for (const Case& c : cases) {
    Create(c.name);
    EXPECT_EQ(CloseBox(dlg), c.box) << c.name;
    EXPECT_TRUE(IsWindow(dlg)) << c.name;
  }
  // A name that works after the failures still ends the dialog.
  Create("at last");
  EXPECT_EQ(Result(t), 0);
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(IsFolder("at last"));
  EXPECT_FALSE(IsFolder("missing"));
}

// Running as root, the system lets every directory be written: the refusal cannot be made
// there, and the test says it skipped.
TEST_F(CreateDirDialogTest, ADirectoryThatMayNotBeWrittenIsAccessDeniedNotAnExistingName) {
  if (Superuser()) GTEST_SKIP() << "the superuser may write to any directory";
  MakeFolder("locked", 0555);
  int result = -2;
  HTASK t = Open(&result, root_.c_str());
  HWND dlg = Dialog();
  Create("locked/inner");
  EXPECT_EQ(CloseBox(dlg), "Choose directory: Access denied");
  Key(VK_ESCAPE);
  EXPECT_EQ(Result(t), 0);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(IsFolder("locked/inner"));
  chmod((root_ + "/locked").c_str(), 0755);
}

TEST_F(CreateDirDialogTest, CancelCreatesNothing) {
  int result = -2;
  HTASK t = Open(&result, root_.c_str());
  SetDlgItemText(Dialog(), IDC_CREATEDIR_NAME, "never");
  Click(GetDlgItem(Dialog(), IDCANCEL));
  EXPECT_EQ(Result(t), 0);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(IsFolder("never"));
}

}  // namespace
