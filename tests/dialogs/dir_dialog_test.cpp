// CDirDialog over a scratch tree: the library's template on the system's file dialog, the
// chosen directory shown as the lists move the current directory, the typed path checked on
// OK (missing, a file, read-only), the result being the directory alone, and New creating a
// directory that the list then shows.
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "directory_fixture.h"

namespace {

using zeptal::testing::DirectoryTest;
using zeptal::testing::ScenarioApp;

struct Outcome {
  int result = -2;
  std::string path, name, ext;
};

class DirDialogTest : public DirectoryTest {
 protected:
  void SetUp() override {
    DirectoryTest::SetUp();
    // The template's drive and type lists are combo boxes: without them the system cannot
    // make the dialog.
    WNDCLASS wc{};
    if (!GetClassInfo(0, "COMBOBOX", &wc)) GTEST_SKIP() << "the system has no combo box";
    MakeFolder("Sub Dir");
    MakeFolder("other");
    MakeFile("file.txt");
  }
  void TearDown() override {
    chmod((root_ + "/locked").c_str(), 0755);
    DirectoryTest::TearDown();
  }
  HTASK Open(Outcome* out, BOOL open) {
    return StartClient([out, open](ScenarioApp&) {
      CDirDialog dlg(open, OFN_HIDEREADONLY, nullptr);
      out->result = dlg.DoModal();
      out->path = static_cast<LPCSTR>(dlg.GetPathName());
      out->name = static_cast<LPCSTR>(dlg.GetFileName());
      out->ext = static_cast<LPCSTR>(dlg.GetFileExt());
      return 0;
    });
  }
  static HWND Dialog() { return FindWindow("#32770", "Choose Directory"); }
  static HWND Item(int id) { return GetDlgItem(Dialog(), static_cast<std::int16_t>(id)); }
  static std::vector<std::string> Folders() {
    std::vector<std::string> out;
    HWND list = Item(FD_DIRLIST);
    auto n = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char buffer[260] = "";
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
      out.emplace_back(buffer);
    }
    return out;
  }
  static void DoubleClickFolder(const std::string& name) {
    std::vector<std::string> names = Folders();
    int i = 0;
    while (i < static_cast<int>(names.size()) && names[i] != name) ++i;
    ASSERT_LT(i, static_cast<int>(names.size())) << name;
    HWND list = Item(FD_DIRLIST);
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    POINT p{static_cast<std::int16_t>(r.left + 30),
            static_cast<std::int16_t>((r.top + r.bottom) / 2)};
    ClientToScreen(list, &p);
    zeptal::InjectClick(p, VK_LBUTTON);
    zeptal::InjectClick(p, VK_LBUTTON);
    zeptal::RunUntilIdle();
  }
  // Types the path into the field of the chosen directory and presses OK.
  static void Choose(const std::string& path) {
    SetDlgItemText(Dialog(), IDC_CHOOSEDIR_PATH, path.c_str());
    Click(Item(IDOK));
  }
};

TEST_F(DirDialogTest, OffersNewOnlyInASaveDialogAndStartsAtTheCurrentDirectory) {
  for (BOOL open : {TRUE, FALSE}) {
    Outcome out;
    HTASK t = Open(&out, open);
    HWND dlg = Dialog();
    ASSERT_TRUE(dlg) << open;
    EXPECT_EQ(IsWindowVisible(Item(IDC_CHOOSEDIR_NEW)) != FALSE, !open);
    EXPECT_EQ(Text(Item(IDC_CHOOSEDIR_NEW)), "&New");
    // The path keeps its case: the file system's names are case-sensitive.
    EXPECT_EQ(Text(Item(IDC_CHOOSEDIR_PATH)), root_);
    EXPECT_EQ(Text(Item(FD_FILENAME)), "Junk");
    EXPECT_FALSE(IsWindowVisible(Item(FD_FILENAME)));
    EXPECT_FALSE(IsWindowVisible(Item(FD_FILELIST)));
    EXPECT_TRUE(IsWindowVisible(Item(FD_DIRLIST)));
    Click(Item(IDCANCEL));
    EXPECT_EQ(Result(t), 0);
    EXPECT_EQ(out.result, IDCANCEL);
  }
}

TEST_F(DirDialogTest, AFolderEnteredInTheListIsShownAndChosenAsTheWholeResult) {
  Outcome out;
  HTASK t = Open(&out, TRUE);
  ASSERT_TRUE(Dialog());
  DoubleClickFolder("Sub Dir");
  EXPECT_EQ(Cwd(), root_ + "/Sub Dir");
  EXPECT_EQ(Text(Item(IDC_CHOOSEDIR_PATH)), root_ + "/Sub Dir");
  Click(Item(IDOK));
  EXPECT_EQ(Result(t), 0);
  EXPECT_EQ(out.result, IDOK);
  EXPECT_EQ(out.path, root_ + "/Sub Dir");
  EXPECT_EQ(out.name, "");
  EXPECT_EQ(out.ext, "");
  EXPECT_EQ(Cwd(), root_ + "/Sub Dir");
}

TEST_F(DirDialogTest, RefusesAMissingPathAFileAndAReadOnlyDirectoryAndStaysOpen) {
  MakeFolder("locked", 0555);
  struct Case {
    std::string typed, box;
  };
  const Case cases[] = {
      {root_ + "/missing", "Choose directory: Directory not found"},
      {"missing/deeper", "Choose directory: Directory not found"},
      {"file.txt", "Choose directory: Directory not found"},
      {root_ + "/file.txt", "Choose directory: Directory not found"},
      {"", "Choose directory: Directory not found"},
      {root_ + "/locked", "Choose directory: Access denied"},
  };
  Outcome out;
  HTASK t = Open(&out, TRUE);
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  for (const Case& c : cases) {
    Choose(c.typed);
    EXPECT_EQ(CloseBox(dlg), c.box) << c.typed;
    EXPECT_TRUE(IsWindow(dlg)) << c.typed;
  }
  // A directory typed relative to the current one is the result exactly as typed.
  Choose("other");
  EXPECT_EQ(Result(t), 0);
  EXPECT_EQ(out.result, IDOK);
  EXPECT_EQ(out.path, "other");
  EXPECT_EQ(out.name, "");
  EXPECT_EQ(Cwd(), root_);
}

TEST_F(DirDialogTest, NewCreatesADirectoryBelowTheCurrentOneAndTheListShowsIt) {
  Outcome out;
  HTASK t = Open(&out, FALSE);
  ASSERT_TRUE(Dialog());
  DoubleClickFolder("other");
  Click(Item(IDC_CHOOSEDIR_NEW));
  HWND create = FindWindow("#32770", "Create Directory");
  ASSERT_TRUE(create);
  EXPECT_EQ(Text(GetDlgItem(create, IDC_CREATEDIR_CURRENT)), root_ + "/other");
  SetDlgItemText(create, IDC_CREATEDIR_NAME, "made");
  Click(GetDlgItem(create, IDOK));
  EXPECT_FALSE(IsWindow(create));
  EXPECT_TRUE(IsFolder("other/made"));
  std::vector<std::string> folders = Folders();
  EXPECT_NE(std::find(folders.begin(), folders.end(), "made"), folders.end());
  // Cancelled, the New dialog creates nothing and the chooser goes on.
  Click(Item(IDC_CHOOSEDIR_NEW));
  create = FindWindow("#32770", "Create Directory");
  ASSERT_TRUE(create);
  SetDlgItemText(create, IDC_CREATEDIR_NAME, "not made");
  Click(GetDlgItem(create, IDCANCEL));
  EXPECT_FALSE(IsFolder("other/not made"));
  DoubleClickFolder("made");
  Click(Item(IDOK));
  EXPECT_EQ(Result(t), 0);
  EXPECT_EQ(out.result, IDOK);
  EXPECT_EQ(out.path, root_ + "/other/made");
}

// A path longer than the result buffer is tested whole: its first 259 characters may name a
// directory that exists, which must not be taken for it. A directory that exists but does not
// fit is refused too, as the result could not hold it.
TEST_F(DirDialogTest, APathLongerThanTheResultIsTestedWholeAndNotCut) {
  const std::string fits = root_ + "/" + std::string(259 - root_.size() - 1, 'd');
  ASSERT_EQ(fits.size(), 259u);
  ASSERT_EQ(mkdir(fits.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((fits + "/x").c_str(), 0755), 0);
  Outcome out;
  HTASK t = Open(&out, TRUE);
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  Choose(fits + "/missing");
  EXPECT_EQ(CloseBox(dlg), "Choose directory: Directory not found");
  Choose(fits + "/x");
  EXPECT_EQ(CloseBox(dlg), "Choose directory: Error");
  EXPECT_TRUE(IsWindow(dlg));
  Choose(fits);
  EXPECT_EQ(Result(t), 0);
  EXPECT_EQ(out.result, IDOK);
  EXPECT_EQ(out.path, fits);
}

}  // namespace
