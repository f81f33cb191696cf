// The gallery's directory dialogs keep to their scratch tree: New makes nothing outside it,
// the tree goes and the current directory comes back however the chooser ends, and a folder
// at the host's place that is not such a tree is left alone.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../../demo/gallery/gallery.h"
#include "support/library_test.h"

namespace {

std::string Cwd() {
  char here[4096];
  return getcwd(here, sizeof here) ? here : "";
}

class DirectoryEntryTest : public zeptal::testing::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    start_ = Cwd();
    ASSERT_EQ(chdir(scratch_.path().c_str()), 0);
    here_ = Cwd();
    task_ = gallery::StartGallery();
    ASSERT_TRUE(task_);
  }
  void TearDown() override {
    gallery::CloseGallery(task_);
    gallery::SetScratchFolder("");
    EXPECT_EQ(chdir(start_.c_str()), 0);
    LibraryTest::TearDown();
  }
  // Presses the entry's button: the chooser opens over a new scratch tree.
  HWND OpenChooser() {
    for (const gallery::Entry* e : gallery::Entries())
      if (std::string(e->id) == "dirs")
        zeptal::InjectClick(Middle(gallery::EntryButton(*e)), VK_LBUTTON);
    zeptal::RunUntilIdle();
    return FindWindow(WC_DIALOG, "Choose Directory");
  }
  static POINT Middle(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return POINT{static_cast<std::int16_t>((r.left + r.right) / 2),
                 static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }
  static void Click(HWND h) {
    zeptal::AdvanceClock(1000);
    zeptal::InjectClick(Middle(h), VK_LBUTTON);
    zeptal::RunUntilIdle();
  }
  std::string start_, here_;
  HTASK task_ = 0;
};

// Moved out of the tree (the drive list, or a path the user went to), New tells why it makes
// nothing; back inside, it offers the create-directory dialog.
TEST_F(DirectoryEntryTest, NewMakesNothingOutsideTheScratchTree) {
  HWND chooser = OpenChooser();
  ASSERT_TRUE(chooser);
  const std::string tree = gallery::ScratchFolder();
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(Cwd(), tree);
  ASSERT_EQ(chdir(here_.c_str()), 0);
  Click(GetDlgItem(chooser, IDC_CHOOSEDIR_NEW));
  EXPECT_FALSE(FindWindow(WC_DIALOG, "Create Directory"));
  HWND box = GetLastActivePopup(chooser);
  ASSERT_TRUE(box && box != chooser);
  char caption[64] = "";
  GetWindowText(box, caption, sizeof caption);
  EXPECT_STREQ(caption, "Choose directory");
  zeptal::InjectKeyPress(VK_RETURN);
  zeptal::RunUntilIdle();
  ASSERT_EQ(chdir((tree + "/Letters").c_str()), 0);
  Click(GetDlgItem(chooser, IDC_CHOOSEDIR_NEW));
  HWND create = FindWindow(WC_DIALOG, "Create Directory");
  ASSERT_TRUE(create);
  zeptal::InjectKeyPress(VK_ESCAPE);
  zeptal::InjectKeyPress(VK_ESCAPE);
  zeptal::RunUntilIdle();
  EXPECT_FALSE(IsWindow(chooser));
  EXPECT_EQ(gallery::LastResult(), "No directory chosen");
  // Nothing was made where the chooser was taken.
  for (const auto& entry : std::filesystem::directory_iterator(here_))
    EXPECT_FALSE(entry.is_directory()) << entry.path();
  EXPECT_FALSE(std::filesystem::exists(tree));
  EXPECT_EQ(Cwd(), here_);
}

// The main window enabled again while the chooser shows (as another window of the gallery
// may do) and its button pressed again: still one chooser over one tree, and none left after.
TEST_F(DirectoryEntryTest, ThePressAgainWhileTheChooserShowsOpensNoSecond) {
  HWND chooser = OpenChooser();
  ASSERT_TRUE(chooser);
  const std::string tree = gallery::ScratchFolder();
  EnableWindow(gallery::MainWindow(), TRUE);
  EXPECT_EQ(OpenChooser(), chooser);
  EXPECT_EQ(gallery::ScratchFolder(), tree);
  EXPECT_EQ(GetActiveWindow(), chooser);
  Click(GetDlgItem(chooser, IDCANCEL));
  EXPECT_FALSE(FindWindow(WC_DIALOG, "Choose Directory"));
  EXPECT_FALSE(std::filesystem::exists(tree));
  EXPECT_EQ(gallery::ScratchFolder(), "");
  EXPECT_EQ(Cwd(), here_);
}

// The gallery ended with the chooser open: the tree goes with its task, and the current
// directory is where it was.
TEST_F(DirectoryEntryTest, EndingTheGalleryWithTheChooserOpenRemovesTheTree) {
  ASSERT_TRUE(OpenChooser());
  const std::string tree = gallery::ScratchFolder();
  ASSERT_TRUE(std::filesystem::is_directory(tree + "/Letters/2026"));
  gallery::CloseGallery(task_);
  task_ = 0;
  EXPECT_FALSE(std::filesystem::exists(tree));
  EXPECT_EQ(gallery::ScratchFolder(), "");
  EXPECT_EQ(Cwd(), here_);
}

// The host's place: made there and gone afterwards; one an earlier run left is made again; a
// folder of someone else's there is not touched, and the tree goes to the temporary
// directory instead.
TEST_F(DirectoryEntryTest, TheHostsPlaceIsUsedOnlyWhenItIsFreeOrTheGallerysOwn) {
  const std::string place = here_ + "/scratch";
  gallery::SetScratchFolder(place);
  for (int round = 0; round < 2; ++round) {
    HWND chooser = OpenChooser();
    ASSERT_TRUE(chooser) << round;
    EXPECT_EQ(gallery::ScratchFolder(), place);
    if (round == 0) {
      // Left behind as a crash would leave it, with a folder made meanwhile.
      ASSERT_EQ(mkdir((place + "/Letters/extra").c_str(), 0755), 0);
      std::filesystem::copy(place, here_ + "/kept", std::filesystem::copy_options::recursive);
    } else {
      EXPECT_FALSE(std::filesystem::exists(place + "/Letters/extra"));
    }
    Click(GetDlgItem(chooser, IDCANCEL));
    EXPECT_FALSE(std::filesystem::exists(place)) << round;
    if (round == 0) std::filesystem::rename(here_ + "/kept", place);
  }
  ASSERT_FALSE(std::filesystem::exists(place));
  ASSERT_EQ(mkdir(place.c_str(), 0755), 0);
  std::ofstream(place + "/mine.txt") << "not the gallery's";
  HWND chooser = OpenChooser();
  ASSERT_TRUE(chooser);
  const std::string tree = gallery::ScratchFolder();
  EXPECT_NE(tree, place);
  EXPECT_EQ(tree.rfind((std::filesystem::temp_directory_path() / "zeptal-gallery-").string(), 0),
            0u)
      << tree;
  Click(GetDlgItem(chooser, IDCANCEL));
  EXPECT_TRUE(std::filesystem::exists(place + "/mine.txt"));
  EXPECT_FALSE(std::filesystem::exists(tree));
}

}  // namespace
