// The run-time library's directory calls over a scratch tree: their answers and the error
// numbers they leave, the current directory read into a buffer that may be too small.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "support/library_test.h"

namespace {

using zeptal::CrtAccess;
using zeptal::CrtErrno;
using zeptal::CrtGetCwd;
using zeptal::CrtMkdir;
using zeptal::testing::LibraryTest;

class DirectoryCallsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    char here[4096];
    start_ = getcwd(here, sizeof here) ? here : "/";
    ASSERT_EQ(chdir(scratch_.path().c_str()), 0);
    ASSERT_EQ(mkdir("dir", 0755), 0);
    std::ofstream("file.txt") << "x";
  }
  void TearDown() override {
    chmod("readonly", 0644);
    EXPECT_EQ(chdir(start_.c_str()), 0);
    LibraryTest::TearDown();
  }
  std::string start_;
};

TEST_F(DirectoryCallsTest, MkdirCreatesOrNumbersTheFailure) {
  struct Case {
    const char* path;
    int answer;
    std::int16_t error;
  };
  const std::string too_long(300, 'n');
  const Case cases[] = {
      {"new", 0, 0},
      {"dir/inner", 0, 0},
      {"dir", -1, zeptal::kCrtAccessDenied},  // exists: access denied, as the run-time says
      {"file.txt", -1, zeptal::kCrtAccessDenied},
      {"missing/child", -1, zeptal::kCrtNoEntry},
      {"file.txt/child", -1, zeptal::kCrtNoEntry},
      {"", -1, zeptal::kCrtNoEntry},
      {too_long.c_str(), -1, zeptal::kCrtInvalid},
  };
  for (const Case& c : cases) {
    zeptal::CrtMkdir("dir");  // a known error number before each call
    EXPECT_EQ(CrtMkdir(c.path), c.answer) << c.path;
    if (c.answer != 0) {
      EXPECT_EQ(CrtErrno(), c.error) << c.path;
    }
  }
  struct stat st {};
  EXPECT_EQ(stat("dir/inner", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(zeptal::GetSharedData().crt_errno, CrtErrno());
}

TEST_F(DirectoryCallsTest, AccessTellsMissingFromReadOnlyAndNotFilesFromDirectories) {
  std::ofstream("readonly") << "x";
  ASSERT_EQ(chmod("readonly", 0444), 0);
  struct Case {
    const char* path;
    int mode, answer;
    std::int16_t error;
  };
  const Case cases[] = {
      {"dir", 6, 0, 0},
      {"file.txt", 6, 0, 0},  // the test does not tell files from directories
      {"readonly", 4, 0, 0},
      {"readonly", 0, 0, 0},
      {"readonly", 6, -1, zeptal::kCrtAccessDenied},  // even for the superuser
      {"missing", 0, -1, zeptal::kCrtNoEntry},
      {"missing/deeper", 6, -1, zeptal::kCrtNoEntry},
      {"", 6, -1, zeptal::kCrtNoEntry},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CrtAccess(c.path, c.mode), c.answer) << c.path << " " << c.mode;
    if (c.answer != 0) {
      EXPECT_EQ(CrtErrno(), c.error) << c.path << " " << c.mode;
    }
  }
}

TEST_F(DirectoryCallsTest, GetCwdFillsTheBufferOnlyWhenTheDirectoryFits) {
  const std::string here = scratch_.path();
  char buffer[260];
  EXPECT_EQ(CrtGetCwd(buffer, sizeof buffer), buffer);
  EXPECT_EQ(std::string(buffer), here);
  ASSERT_EQ(chdir("dir"), 0);
  EXPECT_EQ(std::string(CrtGetCwd(buffer, sizeof buffer)), here + "/dir");
  // Too small: null, and the buffer keeps what it held.
  std::strcpy(buffer, "before");
  EXPECT_EQ(CrtGetCwd(buffer, static_cast<int>(here.size() + 4)), nullptr);
  EXPECT_STREQ(buffer, "before");
  EXPECT_EQ(CrtGetCwd(buffer, static_cast<int>(here.size() + 5)), buffer);
}

}  // namespace
