// The file dialog's drop-down lists: the drives (the roots a user can choose) and the types of
// the filter, each changing what the dialog lists.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "file_dialog_fixture.h"

namespace zeptal::testing {
namespace {

std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> out;
  auto n = SendMessage(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char text[512] = "";
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    out.emplace_back(text);
  }
  return out;
}

// Chooses item i as the user's selection would, with the notice the dialog hears.
void Choose(HWND dlg, std::int16_t id, int i) {
  HWND combo = GetDlgItem(dlg, id);
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(combo.Value(), CBN_SELCHANGE));
  RunUntilIdle();
}

class FileDialogComboTest : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    const char* home = std::getenv("HOME");
    home_ = home ? home : "";
    had_home_ = home != nullptr;
    setenv("HOME", (root_ + "/zeta").c_str(), 1);
    setenv("ZEPTAL_DRIVES", (root_ + "/sub:" + root_ + "/missing").c_str(), 1);
  }
  void TearDown() override {
    if (had_home_)
      setenv("HOME", home_.c_str(), 1);
    else
      unsetenv("HOME");
    unsetenv("ZEPTAL_DRIVES");
    FileDialogTest::TearDown();
  }
  std::string home_;
  bool had_home_ = false;
};

// The drives: "/", the home folder and the folders of ZEPTAL_DRIVES that exist, the one that
// holds the current folder selected; choosing another enters it and the folder list starts
// at it.
TEST_F(FileDialogComboTest, DrivesAreTheRootsAndChoosingOneEntersIt) {
  ofn_.lpstrInitialDir = nullptr;
  ASSERT_EQ(chdir((root_ + "/sub/deeper").c_str()), 0);
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  HWND drives = GetDlgItem(dlg, FD_DRIVES);
  ASSERT_TRUE(drives);
  EXPECT_EQ(ComboItems(drives), (std::vector<std::string>{"/", root_ + "/zeta", root_ + "/sub"}));
  EXPECT_EQ(SendMessage(drives, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Folders(dlg), (std::vector<std::string>{"0 o " + root_ + "/sub", "1 o deeper *"}));
  Choose(dlg, FD_DRIVES, 1);
  EXPECT_EQ(Cwd(), root_ + "/zeta");
  EXPECT_EQ(Folders(dlg), (std::vector<std::string>{"0 o " + root_ + "/zeta *"}));
  Choose(dlg, FD_DRIVES, 0);
  EXPECT_EQ(Cwd(), "/");
  Key(VK_ESCAPE);
  EXPECT_EQ(Answer(t), 0);
}

// A system given drives of its own offers "/" and those that exist, once each, in the file
// dialog's drive list and as LB_DIR's roots; the environment's drives are not asked.
TEST_F(FileDialogComboTest, ASystemGivenDrivesOffersThoseAlone) {
  system_.reset();
  SystemOptions options;
  options.profile_path = profile_;
  options.drives = {root_ + "/sub", root_ + "/missing", root_ + "/sub", root_ + "/sub/deeper"};
  system_ = std::make_unique<System>(options);
  RecordLiveObjects();
  ofn_.lpstrInitialDir = nullptr;
  ASSERT_EQ(chdir((root_ + "/sub/deeper").c_str()), 0);
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  EXPECT_EQ(ComboItems(GetDlgItem(dlg, FD_DRIVES)),
            (std::vector<std::string>{"/", root_ + "/sub", root_ + "/sub/deeper"}));
  EXPECT_EQ(Folders(dlg), (std::vector<std::string>{"0 o " + root_ + "/sub/deeper *"}));
  HWND list = GetDlgItem(dlg, FD_FILELIST);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  SendMessage(list, LB_DIR, DDL_DRIVES | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*.*"));
  EXPECT_EQ(Items(list), (std::vector<std::string>{"[-/-]", "[-" + root_ + "/sub-]",
                                                   "[-" + root_ + "/sub/deeper-]"}));
  Key(VK_ESCAPE);
  EXPECT_EQ(Answer(t), 0);
}

// The types: the filter's descriptions, the one asked for shown; another type lists its files,
// puts its patterns in the name field and is what the call answers.
TEST_F(FileDialogComboTest, TypesFilterTheFiles) {
  ofn_.nFilterIndex = 3;
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  HWND types = GetDlgItem(dlg, FD_TYPES);
  EXPECT_EQ(ComboItems(types),
            (std::vector<std::string>{"Text Files (*.txt)", "Documents", "All Files"}));
  EXPECT_EQ(SendMessage(types, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Items(GetDlgItem(dlg, FD_FILELIST)).size(), 4u);
  Choose(dlg, FD_TYPES, 1);
  EXPECT_EQ(Items(GetDlgItem(dlg, FD_FILELIST)), (std::vector<std::string>{"c.doc"}));
  EXPECT_EQ(Text(GetDlgItem(dlg, FD_FILENAME)), "*.doc");
  Enter(dlg, "c.doc");
  EXPECT_EQ(Answer(t), 1);
  EXPECT_EQ(ofn_.nFilterIndex, 2u);
}

}  // namespace
}  // namespace zeptal::testing
