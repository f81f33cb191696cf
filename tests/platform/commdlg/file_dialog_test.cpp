// The Open and Save As dialogs over a scratch tree: what they list, moving through folders by
// double click and by typing, patterns, the checks of the flags, the result and the current
// folder afterwards.
#include <cstring>

#include "file_dialog_fixture.h"

namespace zeptal::testing {
namespace {

std::string Last(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// The lists at the start: the files of the first type (the hidden one left out, a long name as
// it is), the folders down the path open and those below closed with the current one
// selected, the current folder over them and the first pattern in the name field.
TEST_F(FileDialogTest, ListsTheFilesAndFoldersOfTheStartFolder) {
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  EXPECT_EQ(Items(GetDlgItem(dlg, FD_FILELIST)),
            (std::vector<std::string>{"a long name for a file.text", "a.txt", "B.TXT"}));
  std::vector<std::string> folders = Folders(dlg);
  ASSERT_GE(folders.size(), 4u);
  EXPECT_EQ(folders[0], "0 o /");
  std::size_t depth = folders.size() - 3;
  EXPECT_EQ(folders[depth], std::to_string(depth) + " o " + Last(root_) + " *");
  EXPECT_EQ(folders[depth + 1], std::to_string(depth + 1) + " c sub");
  EXPECT_EQ(folders[depth + 2], std::to_string(depth + 1) + " c zeta");
  EXPECT_EQ(Text(GetDlgItem(dlg, FD_PATH)), root_);
  EXPECT_EQ(Text(GetDlgItem(dlg, FD_FILENAME)), "*.txt;*.text");
  EXPECT_EQ(Cwd(), root_);
  // The labels and buttons of the layout; Help only with OFN_SHOWHELP, the read-only box
  // without OFN_HIDEREADONLY.
  EXPECT_EQ(Text(GetDlgItem(dlg, FD_NAMELABEL)), "File &Name:");
  EXPECT_EQ(Text(GetDlgItem(dlg, FD_TYPESLABEL)), "List Files of &Type:");
  EXPECT_EQ(Text(GetDlgItem(dlg, FD_DRIVESLABEL)), "Dri&ves:");
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, FD_HELP)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(dlg, FD_READONLY)));
  Click(ItemPoint(GetDlgItem(dlg, FD_FILELIST), 1));
  EXPECT_EQ(Text(GetDlgItem(dlg, FD_FILENAME)), "a.txt");
  Key(VK_ESCAPE);
  EXPECT_EQ(Answer(t), 0);
  EXPECT_EQ(error_, 0u);
  EXPECT_EQ(file_[0], '\0');
}

// A double click on a closed folder enters it, on an open one goes back up to it; the current
// folder of the process follows each time and the lists are read again.
TEST_F(FileDialogTest, DoubleClickMovesThroughTheFolders) {
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  HWND folders = GetDlgItem(dlg, FD_DIRLIST);
  auto sub = static_cast<int>(
      SendMessage(folders, LB_FINDSTRINGEXACT, 0xFFFF, reinterpret_cast<LPARAM>("sub")));
  ASSERT_GE(sub, 0);
  DoubleClick(ItemPoint(folders, sub));
  EXPECT_EQ(Cwd(), root_ + "/sub");
  EXPECT_EQ(Text(GetDlgItem(dlg, FD_PATH)), root_ + "/sub");
  EXPECT_EQ(Items(GetDlgItem(dlg, FD_FILELIST)), (std::vector<std::string>{"inner.txt"}));
  std::vector<std::string> now = Folders(dlg);
  EXPECT_EQ(now.back().substr(now.back().find(' ') + 1), "c deeper");
  EXPECT_EQ(now[now.size() - 2].substr(now[now.size() - 2].find(' ') + 1), "o sub *");
  // Up again to the root folder of the tree: the open item above.
  DoubleClick(ItemPoint(folders, static_cast<int>(now.size()) - 3));
  EXPECT_EQ(Cwd(), root_);
  // Enter in the folder list opens the folder selected there.
  auto zeta = SendMessage(folders, LB_FINDSTRINGEXACT, 0xFFFF, reinterpret_cast<LPARAM>("zeta"));
  ASSERT_GE(zeta, 0);
  Click(ItemPoint(folders, static_cast<int>(zeta)));
  Key(VK_RETURN);
  EXPECT_EQ(Cwd(), root_ + "/zeta");
  EXPECT_TRUE(IsWindow(dlg));
  Key(VK_ESCAPE);
  EXPECT_EQ(Answer(t), 0);
  EXPECT_EQ(Cwd(), root_ + "/zeta") << "the process stays where the user went";
}

// Typed names act as they did: a folder is entered, "..", a pattern filters, a folder with a
// pattern does both; the name field then shows the pattern.
TEST_F(FileDialogTest, TypedFoldersAndPatterns) {
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  HWND files = GetDlgItem(dlg, FD_FILELIST);
  struct Step {
    std::string typed;
    std::string folder;
    std::vector<std::string> files;
    const char* field;
  } steps[] = {
      {"sub", root_ + "/sub", {"inner.txt"}, "*.txt;*.text"},
      {"deeper", root_ + "/sub/deeper", {"deep.txt"}, "*.txt;*.text"},
      {"../..", root_, {"a long name for a file.text", "a.txt", "B.TXT"}, "*.txt;*.text"},
      {"*.doc", root_, {"c.doc"}, "*.doc"},
      {"sub/*.*", root_ + "/sub", {"inner.txt"}, "*.*"},
      {root_ + "/*.TXT", root_, {"a.txt", "B.TXT"}, "*.TXT"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.typed);
    Enter(dlg, s.typed);
    ASSERT_TRUE(IsWindow(dlg));
    EXPECT_EQ(Cwd(), s.folder);
    EXPECT_EQ(Items(files), s.files);
    EXPECT_EQ(Text(GetDlgItem(dlg, FD_FILENAME)), s.field);
  }
  // A file: chosen, with its path, name and extension.
  Enter(dlg, "sub/inner.txt");
  EXPECT_EQ(Answer(t), 1);
  EXPECT_EQ(std::string(file_), root_ + "/sub/inner.txt");
  EXPECT_EQ(std::string(file_ + ofn_.nFileOffset), "inner.txt");
  EXPECT_EQ(std::string(file_ + ofn_.nFileExtension), "txt");
  EXPECT_EQ(std::string(title_), "inner.txt");
  EXPECT_EQ(ofn_.nFilterIndex, 1u);
}

// OFN_FILEMUSTEXIST and OFN_PATHMUSTEXIST refuse with a message and the dialog stays;
// without them a new name is taken as it is.
TEST_F(FileDialogTest, MustExistChecks) {
  ofn_.Flags = OFN_FILEMUSTEXIST;
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  struct Case {
    const char* typed;
    const char* says;
  } cases[] = {{"missing.txt", "File not found"}, {"nowhere/x.txt", "Path not found"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Enter(dlg, c.typed);
    std::string said = BoxText(dlg);
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    Key(VK_RETURN);  // the box's OK
    EXPECT_TRUE(IsWindow(dlg));
    EXPECT_EQ(TaskExitCode(t), -1) << "the dialog still runs";
  }
  Enter(dlg, "a.txt");
  EXPECT_EQ(Answer(t), 1);
  EXPECT_EQ(std::string(file_), root_ + "/a.txt");
}

TEST_F(FileDialogTest, NewNameWithoutChecksAndDefaultExtension) {
  ofn_.lpstrDefExt = "txt";
  HTASK t = Open(true);
  HWND dlg = Dialog("Save As");
  ASSERT_TRUE(dlg);
  Enter(dlg, "fresh");
  EXPECT_EQ(Answer(t), 1);
  EXPECT_EQ(std::string(file_), root_ + "/fresh.txt");
  EXPECT_EQ(std::string(file_ + ofn_.nFileExtension), "txt");
}

// Saving over a file asks first with OFN_OVERWRITEPROMPT: No keeps the dialog, Yes takes it.
TEST_F(FileDialogTest, OverwritePrompt) {
  ofn_.Flags = OFN_OVERWRITEPROMPT;
  HTASK t = Open(true);
  HWND dlg = Dialog("Save As");
  ASSERT_TRUE(dlg);
  Enter(dlg, "c.doc");
  EXPECT_NE(BoxText(dlg).find("already exists"), std::string::npos);
  Key('N');
  EXPECT_TRUE(IsWindow(dlg));
  Enter(dlg, "c.doc");
  Key('Y');
  EXPECT_EQ(Answer(t), 1);
  EXPECT_EQ(std::string(file_), root_ + "/c.doc");
}

// OFN_NOCHANGEDIR puts the process back where it was, whatever the user went through.
TEST_F(FileDialogTest, NoChangeDirKeepsTheCurrentFolder) {
  ASSERT_EQ(chdir(root_.c_str()), 0);
  ASSERT_EQ(chdir("zeta"), 0);
  ofn_.Flags = OFN_NOCHANGEDIR;
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  Enter(dlg, "sub");
  EXPECT_EQ(Cwd(), root_ + "/sub");
  Enter(dlg, "inner.txt");
  EXPECT_EQ(Answer(t), 1);
  EXPECT_EQ(std::string(file_), root_ + "/sub/inner.txt");
  EXPECT_EQ(Cwd(), root_ + "/zeta");
}

// A result that does not fit the client's buffer is not cut: the call fails and tells the size
// it needs.
TEST_F(FileDialogTest, BufferTooSmall) {
  ofn_.nMaxFile = 8;
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  Enter(dlg, "a.txt");
  EXPECT_EQ(Answer(t), 0);
  EXPECT_EQ(error_, FNERR_BUFFERTOOSMALL);
  WORD need = 0;
  std::memcpy(&need, file_, sizeof need);
  EXPECT_EQ(need, root_.size() + 7);
}

TEST_F(FileDialogTest, BadRecordsFail) {
  OPENFILENAME bad = ofn_;
  bad.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileName(&bad));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  bad = ofn_;
  bad.Flags = OFN_ENABLEHOOK;
  EXPECT_FALSE(GetSaveFileName(&bad));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_NOHOOK);
  EXPECT_FALSE(GetOpenFileName(nullptr));
  EXPECT_EQ(Cwd(), start_);
}

}  // namespace
}  // namespace zeptal::testing
