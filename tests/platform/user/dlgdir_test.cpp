// DlgDirList and DlgDirSelect over a scratch folder: the pattern's folder becomes current, the
// list holds the matches, folders and roots, and a selection reads back as a name to use.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "dialog_fixture.h"

namespace zeptal::testing {
namespace {

// Checks the directory-listing dialog calls against real files: SetUp builds a small docs folder
// and an owner window, and the tests list it and then read selections back as names. A successful
// listing also changes the process's current directory, which outlives a test. SetUp therefore
// records the starting folder, and TearDown returns there before the base fixture's own teardown.
// The list and path controls are children of the owner, so destroying the owner removes them too.
class DlgDirTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    char here[4096];
    start_ = getcwd(here, sizeof here) ? here : "/";
    ASSERT_EQ(mkdir(scratch_.File("docs").c_str(), 0755), 0);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a test lists the folder.
    std::ofstream(scratch_.File("docs/one.txt")) << "1";
    std::ofstream(scratch_.File("docs/two.doc")) << "2";
    ASSERT_EQ(mkdir(scratch_.File("docs/inside").c_str(), 0755), 0);
    owner_ = MakeOwner();
    // For a child window the menu argument carries the control ID; the tests pass 10 and 11 to
    // name the list and the path text.
    list_ = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, owner_, HANDLE(10),
                         0, nullptr);
    path_ = CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 110, 100, 12, owner_, HANDLE(11),
                         0, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    EXPECT_EQ(chdir(start_.c_str()), 0);
    DialogTest::TearDown();
  }
  std::string Item(int i) {
    // LB_GETTEXT takes no buffer size, so an item must fit in 260 bytes with its terminator; if
    // nothing is written, the result is empty.
    char text[260] = "";
    SendMessage(list_, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
  }
  std::string start_;
  HWND owner_{}, list_{}, path_{};
};

TEST_F(DlgDirTest, ListsThePatternOfItsFolderAndSelects) {
  char wanted[260];
  std::snprintf(wanted, sizeof wanted, "%s/docs/*.txt", scratch_.path().c_str());
  // The call rewrites its argument: the folder part is stripped and "*.txt" stays, so the buffer
  // must be writable.
  ASSERT_TRUE(DlgDirList(owner_, wanted, 10, 11, DDL_DIRECTORY | DDL_DRIVES));
  EXPECT_STREQ(wanted, "*.txt");
  char here[4096];
  ASSERT_TRUE(getcwd(here, sizeof here));
  EXPECT_EQ(std::string(here), scratch_.File("docs"));
  char shown[260] = "";
  GetWindowText(path_, shown, sizeof shown);
  EXPECT_EQ(std::string(shown), scratch_.File("docs"));
  // The pattern drops two.doc but does not filter folders: one.txt, [..], [inside] and the root
  // [-/-] make four.
  ASSERT_GE(SendMessage(list_, LB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(Item(0), "one.txt");
  EXPECT_EQ(Item(1), "[..]");
  EXPECT_EQ(Item(2), "[inside]");
  EXPECT_EQ(Item(3), "[-/-]");
  struct Case {
    int item;
    const char* name;
    BOOL folder;
  } cases[] = {{0, "one.txt", FALSE}, {2, "inside/", TRUE}, {3, "/", TRUE}};
  for (const Case& c : cases) {
    SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(c.item), 0);
    // The "?" shows that the call really wrote the name.
    char name[128] = "?";
    EXPECT_EQ(DlgDirSelect(owner_, name, 10), c.folder) << c.name;
    EXPECT_STREQ(name, c.name);
  }
  // A name longer than the room is cut, not overrun.
  SendMessage(list_, LB_SETCURSEL, 0, 0);
  // Four bytes hold three characters and the terminator, so "one.txt" becomes "one".
  char small[4] = "";
  EXPECT_FALSE(DlgDirSelectEx(owner_, small, sizeof small, 10));
  EXPECT_STREQ(small, "one");
}

TEST_F(DlgDirTest, AFolderAloneAndAMissingOne) {
  char wanted[260];
  std::snprintf(wanted, sizeof wanted, "%s/docs", scratch_.path().c_str());
  ASSERT_TRUE(DlgDirList(owner_, wanted, 10, 0, DDL_READWRITE));
  EXPECT_STREQ(wanted, "*.*");
  // Without DDL_DIRECTORY the inside folder is left out, leaving one.txt and two.doc.
  EXPECT_EQ(SendMessage(list_, LB_GETCOUNT, 0, 0), 2);
  std::snprintf(wanted, sizeof wanted, "%s/nowhere/*.txt", scratch_.path().c_str());
  EXPECT_FALSE(DlgDirList(owner_, wanted, 10, 11, DDL_READWRITE));
  char here[4096];
  ASSERT_TRUE(getcwd(here, sizeof here));
  EXPECT_EQ(std::string(here), scratch_.File("docs")) << "nothing changed";
  EXPECT_EQ(SendMessage(list_, LB_GETCOUNT, 0, 0), 2);
  // As a 16-bit value 0xFFFF is -1, which clears the selection, so the name comes back empty.
  SendMessage(list_, LB_SETCURSEL, 0xFFFF, 0);
  char name[128] = "?";
  EXPECT_FALSE(DlgDirSelect(owner_, name, 10));
  EXPECT_STREQ(name, "");
}

// The combo box form: the same listing into a drop-down list, and its selection read back.
TEST_F(DlgDirTest, ComboBoxForm) {
  HWND combo = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 130, 100,
                            80, owner_, HANDLE(12), 0, nullptr);
  ASSERT_TRUE(combo);
  char wanted[260];
  std::snprintf(wanted, sizeof wanted, "%s/docs/*.doc", scratch_.path().c_str());
  // Without DDL_DRIVES no roots are added, so the count can be exact.
  ASSERT_TRUE(DlgDirListComboBox(owner_, wanted, 12, 11, DDL_DIRECTORY));
  EXPECT_STREQ(wanted, "*.doc");
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 3);  // two.doc, [..], [inside]
  SendMessage(combo, CB_SETCURSEL, 2, 0);
  char name[128] = "";
  EXPECT_TRUE(DlgDirSelectComboBox(owner_, name, 12));
  EXPECT_STREQ(name, "inside/");
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  EXPECT_FALSE(DlgDirSelectComboBoxEx(owner_, name, sizeof name, 12));
  EXPECT_STREQ(name, "two.doc");
}

}  // namespace
}  // namespace zeptal::testing
