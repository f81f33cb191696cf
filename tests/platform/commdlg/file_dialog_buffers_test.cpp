// The client's buffers and what a user may type: a start name that fills its buffer without a
// terminator, a buffer of no room, a typed path of several hundred characters, a pattern with
// a bracket.
#include <cstring>
#include <memory>

#include "file_dialog_fixture.h"

namespace zeptal::testing {
namespace {

class FileDialogBuffersTest : public FileDialogTest {};

// The start name is read within nMaxFile: a buffer filled to its end without a terminator
// shows what it holds, one of no room shows the patterns.
TEST_F(FileDialogBuffersTest, TheStartNameIsReadWithinItsBuffer) {
  auto full = std::make_unique<char[]>(8);
  std::memset(full.get(), 'x', 8);
  ofn_.lpstrFile = full.get();
  ofn_.nMaxFile = 8;
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  EXPECT_EQ(Text(GetDlgItem(dlg, FD_FILENAME)), "xxxxxxxx");
  Key(VK_ESCAPE);
  EXPECT_EQ(Answer(t), 0);
  char stale[] = "stale.txt";
  ofn_.lpstrFile = stale;
  ofn_.nMaxFile = 0;
  t = Open();
  dlg = Dialog();
  ASSERT_TRUE(dlg);
  EXPECT_EQ(Text(GetDlgItem(dlg, FD_FILENAME)), "*.txt;*.text");
  // A name cannot be given back into no room.
  Enter(dlg, "a.txt");
  EXPECT_EQ(Answer(t), 0);
  EXPECT_EQ(error_, FNERR_BUFFERTOOSMALL);
  EXPECT_STREQ(stale, "stale.txt");
}

// A path typed longer than 511 characters is taken whole: into a buffer that holds it, or, into
// one that does not, the size it needs is told.
TEST_F(FileDialogBuffersTest, ALongTypedPathIsTakenWhole) {
  const std::string typed =
      std::string(200, 'a') + "/" + std::string(200, 'b') + "/" + std::string(200, 'c') + ".txt";
  std::string wanted = root_ + "/" + typed;
  auto big = std::make_unique<char[]>(2048);
  big[0] = '\0';
  ofn_.lpstrFile = big.get();
  ofn_.nMaxFile = 2048;
  HTASK t = Open(true);
  HWND dlg = Dialog("Save As");
  ASSERT_TRUE(dlg);
  Enter(dlg, typed);
  EXPECT_EQ(Answer(t), 1);
  EXPECT_EQ(std::string(big.get()), wanted);
  EXPECT_EQ(std::string(big.get() + ofn_.nFileOffset), std::string(200, 'c') + ".txt");

  ofn_.lpstrFile = file_;
  ofn_.nMaxFile = sizeof file_;
  t = Open(true);
  dlg = Dialog("Save As");
  ASSERT_TRUE(dlg);
  Enter(dlg, typed);
  EXPECT_EQ(Answer(t), 0);
  EXPECT_EQ(error_, FNERR_BUFFERTOOSMALL);
  WORD need = 0;
  std::memcpy(&need, file_, sizeof need);
  EXPECT_EQ(need, wanted.size() + 1);
}

// A pattern typed with a bracket lists the files whose names hold it: only * and ? are
// wildcards.
TEST_F(FileDialogBuffersTest, APatternWithABracketListsTheNamesThatHoldIt) {
  MakeFile("photo[1].txt");
  MakeFile("photo1.txt");
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  Enter(dlg, "photo[1]*");
  EXPECT_EQ(Items(GetDlgItem(dlg, FD_FILELIST)), (std::vector<std::string>{"photo[1].txt"}));
  Key(VK_ESCAPE);
  EXPECT_EQ(Answer(t), 0);
}

}  // namespace
}  // namespace zeptal::testing
