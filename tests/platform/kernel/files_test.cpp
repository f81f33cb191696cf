#include <cstring>
#include <string>
#include <sys/stat.h>

#include "support/file_size_limit.h"
#include "support/fresh_system.h"

namespace {

using zeptal::testing::FileSizeLimit;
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

// Bytes that tell where they were written and by which call.
std::string Pattern(std::size_t n, int seed) {
  std::string b(n, '\0');
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<char>((i * 131 + seed * 17) >> 3);
  return b;
}

// Writes are gathered before they reach the host; every later call, on this handle or any
// other, sees the file as if each write had gone straight through. A model follows the calls.
TEST_F(FilesTest, GatheredWritesAreSeenByEveryLaterCall) {
  OFSTRUCT of;
  HFILE f = OpenFile(path_.c_str(), &of, OF_CREATE | OF_READWRITE);
  ASSERT_NE(f, HFILE_ERROR);
  std::string model;
  std::size_t pos = 0;
  int seed = 0;
  auto write = [&](HFILE h, std::size_t n) {
    std::string b = Pattern(n, ++seed);
    ASSERT_EQ(_hwrite(h, b.data(), static_cast<LONG>(n)), static_cast<LONG>(n));
    if (model.size() < pos + n) model.resize(pos + n, '\0');
    model.replace(pos, n, b);
    pos += n;
  };
  auto seek = [&](HFILE h, std::size_t to) {
    ASSERT_EQ(_llseek(h, static_cast<LONG>(to), 0), static_cast<LONG>(to));
    pos = to;
  };
  auto read = [&](HFILE h, std::size_t n) {
    std::string b(n, '\0');
    std::size_t expect = pos < model.size() ? std::min(n, model.size() - pos) : 0;
    ASSERT_EQ(_hread(h, b.data(), static_cast<LONG>(n)), static_cast<LONG>(expect));
    EXPECT_EQ(b.substr(0, expect), model.substr(pos, expect)) << "at " << pos;
    pos += expect;
  };

  write(f, 14);
  for (int i = 0; i < 40; ++i) write(f, 32767);  // past one gathering's worth
  EXPECT_EQ(_llseek(f, 0, 1), static_cast<LONG>(pos));
  EXPECT_EQ(_filelength(f), static_cast<LONG>(model.size()));
  seek(f, 100);
  write(f, 50);
  read(f, 80);  // behind the bytes just written
  seek(f, (1 << 20) - 7);
  write(f, 20);  // across a gathering's edge
  seek(f, model.size());
  write(f, 3 << 20);  // more than one gathering at once
  write(f, 5);
  seek(f, 0);
  read(f, model.size() + 10);  // all of it, short at the end

  // A second handle sees what the first has gathered, and a later write through it lands
  // after, not under, the first handle's earlier one.
  seek(f, 500);
  write(f, 1000);
  OFSTRUCT of2;
  HFILE g = OpenFile(path_.c_str(), &of2, OF_READWRITE);
  ASSERT_NE(g, HFILE_ERROR);
  std::size_t f_pos = pos;
  pos = 0;
  read(g, model.size());
  seek(g, 700);
  write(g, 100);
  std::size_t g_pos = pos;
  pos = f_pos;
  write(f, 30);
  pos = g_pos;
  write(g, 10);
  EXPECT_EQ(_lclose(g), 0);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(ReadFileBytes(path_), model);
}

// The host refuses bytes that go past the process's file size limit, as a full disk would. A
// gathered write that fails is reported by the call that sent it to the host, or by the next
// call on its own file when another file's call sent it; the bytes after the failure are lost.
TEST_F(FilesTest, AFailedGatheredWriteIsReportedByTheCallThatSentIt) {
  std::string piece = Pattern(30000, 1);
  auto fresh = [&] {
    OFSTRUCT of;
    return OpenFile(path_.c_str(), &of, OF_CREATE | OF_READWRITE);
  };
  FileSizeLimit limit(64 * 1024);
  ASSERT_TRUE(limit.ok());

  HFILE f = fresh();  // by the close
  for (int i = 0; i < 3; ++i) EXPECT_EQ(_lwrite(f, piece.data(), 30000), 30000u);
  EXPECT_EQ(_lclose(f), HFILE_ERROR);
  EXPECT_EQ(system().OpenFiles(), 0u);

  f = fresh();  // by a seek, a read, and then no longer
  for (int i = 0; i < 3; ++i) EXPECT_EQ(_lwrite(f, piece.data(), 30000), 30000u);
  EXPECT_EQ(_llseek(f, 0, 0), HFILE_ERROR);
  EXPECT_EQ(_llseek(f, 0, 0), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(_lwrite(f, piece.data(), 30000), 30000u);
  char b[4];
  EXPECT_EQ(_lread(f, b, 4), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_lclose(f), 0);

  f = fresh();  // by the write that fills the gathering
  UINT result = 0;
  int calls = 0;
  while (result != static_cast<UINT>(HFILE_ERROR) && calls < 100) {
    result = _lwrite(f, piece.data(), 30000);
    ++calls;
  }
  EXPECT_EQ(calls, (1 << 20) / 30000 + 1);
  EXPECT_EQ(_lclose(f), 0);

  f = fresh();  // by its own close, after another file's call sent its bytes
  for (int i = 0; i < 3; ++i) EXPECT_EQ(_lwrite(f, piece.data(), 30000), 30000u);
  WriteFileBytes(scratch_.File("other"), "other");
  OFSTRUCT of;
  HFILE other = OpenFile(scratch_.File("other").c_str(), &of, OF_READ);
  ASSERT_NE(other, HFILE_ERROR);
  EXPECT_EQ(_lread(other, b, 4), 4u);
  EXPECT_EQ(_lclose(other), 0);
  EXPECT_EQ(_lclose(f), HFILE_ERROR);

  f = fresh();  // more than a gathering at once goes to the host as it is, and comes back short
  std::string big = Pattern(2 << 20, 2);
  EXPECT_EQ(_hwrite(f, big.data(), 2 << 20), 64 * 1024);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(system().OpenFiles(), 0u);
}

}  // namespace
