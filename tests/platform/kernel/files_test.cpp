#include <cstring>
#include <sys/stat.h>

#include "support/fresh_system.h"

namespace {

using zeptal::testing::ReadFileBytes;
using zeptal::testing::WriteFileBytes;

class FilesTest : public zeptal::testing::FreshSystem {
 protected:
  std::string path_ = scratch_.File("data.bin");
};

TEST_F(FilesTest, CreateWriteSeekReadClose) {
  OFSTRUCT of;
  HFILE f = OpenFile(path_.c_str(), &of, OF_CREATE | OF_READWRITE);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(of.cBytes, sizeof(OFSTRUCT));
  EXPECT_NE(std::strstr(of.szPathName, "data.bin"), nullptr);
  EXPECT_EQ(_lwrite(f, "hello world", 11), 11);
  EXPECT_EQ(_filelength(f), 11);
  EXPECT_EQ(_llseek(f, 6, 0), 6);
  char buf[16] = {};
  EXPECT_EQ(_lread(f, buf, 16), 5);  // short at the end
  EXPECT_STREQ(buf, "world");
  EXPECT_EQ(_llseek(f, -5, 2), 6);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(_lclose(f), HFILE_ERROR);
  EXPECT_EQ(system().OpenFiles(), 0u);
}

TEST_F(FilesTest, FileLengthRestoresThePosition) {
  WriteFileBytes(path_, std::string(100, 'x'));
  OFSTRUCT of;
  HFILE f = OpenFile(path_.c_str(), &of, OF_READ);
  _llseek(f, 30, 0);
  EXPECT_EQ(_filelength(f), 100);
  EXPECT_EQ(_llseek(f, 0, 1), 30);
  _lclose(f);
}

TEST_F(FilesTest, CreateCutsAnExistingFile) {
  WriteFileBytes(path_, "old contents");
  OFSTRUCT of;
  HFILE f = OpenFile(path_.c_str(), &of, OF_CREATE | OF_READWRITE);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_filelength(f), 0);
  _lclose(f);
}

TEST_F(FilesTest, FailuresCarryDosErrorCodes) {
  OFSTRUCT of;
  EXPECT_EQ(OpenFile(scratch_.File("missing").c_str(), &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, DOSERR_FILE_NOT_FOUND);
  EXPECT_EQ(OpenFile(scratch_.path().c_str(), &of, OF_READ), HFILE_ERROR);  // a directory
  EXPECT_EQ(of.nErrCode, DOSERR_ACCESS_DENIED);
  EXPECT_EQ(OpenFile("", &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lread(1234, nullptr, 0), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_llseek(1234, 0, 0), HFILE_ERROR);
}

TEST_F(FilesTest, ExistAndDeleteLeaveNoHandleOpen) {
  WriteFileBytes(path_, "x");
  OFSTRUCT of;
  EXPECT_NE(OpenFile(path_.c_str(), &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(system().OpenFiles(), 0u);
  EXPECT_NE(OpenFile(path_.c_str(), &of, OF_DELETE), HFILE_ERROR);
  EXPECT_EQ(OpenFile(path_.c_str(), &of, OF_EXIST), HFILE_ERROR);
}

TEST_F(FilesTest, ReadOnlyHandleRefusesWrites) {
  WriteFileBytes(path_, "abc");
  OFSTRUCT of;
  HFILE f = OpenFile(path_.c_str(), &of, OF_READ);
  EXPECT_EQ(_lwrite(f, "zz", 2), static_cast<UINT>(HFILE_ERROR));
  _lclose(f);
  EXPECT_EQ(ReadFileBytes(path_), "abc");
}

TEST_F(FilesTest, LimitsMakeTransfersComeBackShort) {
  OFSTRUCT of;
  HFILE f = OpenFile(path_.c_str(), &of, OF_CREATE | OF_READWRITE);
  system().LimitFileWrites(5);
  EXPECT_EQ(_lwrite(f, "abc", 3), 3);
  EXPECT_EQ(_lwrite(f, "defg", 4), 2);
  EXPECT_EQ(_lwrite(f, "h", 1), 0);
  system().LimitFileWrites(0xFFFFFFFF);
  _llseek(f, 0, 0);
  system().LimitFileReads(3);
  char buf[8] = {};
  EXPECT_EQ(_lread(f, buf, 2), 2);
  EXPECT_EQ(_lread(f, buf, 2), 1);
  _lclose(f);
  EXPECT_EQ(ReadFileBytes(path_), "abcde");
}

TEST_F(FilesTest, HugeTransfersPassThroughHread) {
  std::string big(200000, 'q');
  OFSTRUCT of;
  HFILE f = OpenFile(path_.c_str(), &of, OF_CREATE | OF_READWRITE);
  EXPECT_EQ(_hwrite(f, big.data(), 200000), 200000);
  _llseek(f, 0, 0);
  std::string back(200000, '\0');
  EXPECT_EQ(_hread(f, back.data(), 200000), 200000);
  EXPECT_EQ(back, big);
  _lclose(f);
}

TEST_F(FilesTest, ReadOnlyFilesRefuseChangeEvenToPrivilegedUsers) {
  WriteFileBytes(path_, "keep");
  ::chmod(path_.c_str(), 0444);
  OFSTRUCT of;
  for (UINT style :
       {OF_WRITE, OF_READWRITE, static_cast<UINT>(OF_CREATE | OF_READWRITE), OF_DELETE}) {
    SCOPED_TRACE(style);
    EXPECT_EQ(OpenFile(path_.c_str(), &of, style), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, DOSERR_ACCESS_DENIED);
  }
  HFILE f = OpenFile(path_.c_str(), &of, OF_READ);
  EXPECT_NE(f, HFILE_ERROR);
  _lclose(f);
  EXPECT_EQ(ReadFileBytes(path_), "keep");
}

}  // namespace
