/*
 * Checks reading, writing, seeking and failing on CFile, over real files in a scratch directory,
 * and on CMemFile, over memory. The system's count of open files shows whether a handle was given
 * back, and the disk contents are read again once the file is closed. Failures arrive as a
 * CFileException whose m_cause tells them apart, except that Open returns FALSE and can fill an
 * exception object passed to it. The memory tests cover three kinds of storage: a block the file
 * owns, the caller's writable bytes and the caller's constant bytes.
 */
#include <cstring>

#include "test_classes.h"

namespace {

using FileTest = zeptal::testing::FreshSystem;
using zeptal::testing::ReadFileBytes;
using zeptal::testing::WriteFileBytes;

TEST_F(FileTest, WriteReadSeekAndLength) {
  std::string path = scratch_.File("data.bin");
  {
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write("hello world", 11);
    EXPECT_EQ(f.GetPosition(), 11u);
    EXPECT_EQ(f.GetLength(), 11u);
  }  // closed by the destructor
  EXPECT_EQ(system().OpenFiles(), 0u);
  EXPECT_EQ(ReadFileBytes(path), "hello world");

  CFile f;
  ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
  char buf[32] = {};
  // Seek returns the new position counted from the start of the file; offset 6 is the "w" of
  // "world".
  EXPECT_EQ(f.Seek(6, CFile::begin), 6);
  EXPECT_EQ(f.Read(buf, 3), 3u);
  EXPECT_STREQ(buf, "wor");
  // Two back from the end of 11 bytes is 9, which leaves two bytes for the next read.
  EXPECT_EQ(f.Seek(-2, CFile::end), 9);
  // Short at the end of the file, 0 after it.
  EXPECT_EQ(f.Read(buf, sizeof buf), 2u);
  EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
  f.SeekToBegin();
  EXPECT_EQ(f.GetPosition(), 0u);
  EXPECT_EQ(f.SeekToEnd(), 11u);
  try {
    // The position is 11 after SeekToEnd, so this would land at -89, before the start of the file.
    f.Seek(-100, CFile::current);
    FAIL() << "no exception";
  } catch (CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::badSeek);
  }
  // Writing to a file opened for reading fails and says why.
  try {
    f.Write("x", 1);
    FAIL() << "no exception";
  } catch (CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
  }
  f.Close();
  EXPECT_EQ(f.m_hFile, CFile::hFileNull);
  EXPECT_EQ(system().OpenFiles(), 0u);
}

TEST_F(FileTest, OpenFailuresCarryTheCause) {
  std::string missing = scratch_.File("missing.bin");
  // One object serves several attempts: a failed Open leaves its handle at hFileNull, so it can be
  // opened again.
  CFile f;
  CFileException e;
  EXPECT_FALSE(f.Open(missing.c_str(), CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(e.m_lOsError, 2);
  EXPECT_EQ(f.m_hFile, CFile::hFileNull);

  std::string badPath = scratch_.File("no/such/dir/file.bin");
  EXPECT_FALSE(f.Open(badPath.c_str(), CFile::modeCreate | CFile::modeWrite, &e));
  EXPECT_NE(e.m_cause, CFileException::none);

  try {
    CFile thrown(missing.c_str(), CFile::modeRead);
    FAIL() << "no exception";
  } catch (CFileException& ex) {
    EXPECT_EQ(ex.m_cause, CFileException::fileNotFound);
  }

  WriteFileBytes(scratch_.File("gone.bin"), "x");
  CFile::Remove(scratch_.File("gone.bin").c_str());
  // With no exception object given, a failed Open still reports by its result. Remove has no
  // result to check and throws.
  EXPECT_FALSE(f.Open(scratch_.File("gone.bin").c_str(), CFile::modeRead));
  EXPECT_THROW(CFile::Remove(scratch_.File("gone.bin").c_str()), CFileException);
}

TEST_F(FileTest, ShortWriteIsDiskFull) {
  std::string path = scratch_.File("full.bin");
  CFile f(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
  // The system now takes 5 of the 10 bytes, and a count lower than asked for is reported as a full
  // disk.
  system().LimitFileWrites(5);
  try {
    f.Write("0123456789", 10);
    FAIL() << "no exception";
  } catch (CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
  }
}

TEST_F(FileTest, AttachedHandleStaysOpen) {
  std::string path = scratch_.File("attached.bin");
  WriteFileBytes(path, "abc");
  OFSTRUCT of;
  HFILE h = OpenFile(path.c_str(), &of, OF_READ);
  ASSERT_NE(h, HFILE_ERROR);
  {
    // A CFile built on an existing handle does not own it. Its destructor leaves the handle open,
    // so the count stays at 1 and the caller must close it.
    CFile f(h);
    char c = 0;
    EXPECT_EQ(f.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'a');
  }
  EXPECT_EQ(system().OpenFiles(), 1u);
  EXPECT_EQ(_lclose(h), 0);
}

TEST_F(FileTest, SetLengthExtendsWithZeros) {
  std::string path = scratch_.File("len.bin");
  CFile f(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
  f.Write("ab", 2);
  // The file grows from 2 to 5 bytes while the position stays at 2. Shortening it, as tried below,
  // is not supported and throws.
  f.SetLength(5);
  EXPECT_EQ(f.GetLength(), 5u);
  EXPECT_EQ(f.GetPosition(), 2u);
  EXPECT_THROW(f.SetLength(1), CNotSupportedException);
  f.Close();
  // The length is given because the text holds zeros; without it the string would stop after "ab".
  EXPECT_EQ(ReadFileBytes(path), std::string("ab\0\0\0", 5));
}

TEST_F(FileTest, MemFileGrowsAndSeeks) {
  CMemFile f(16);
  for (int i = 0; i < 100; ++i) {
    // Each byte equals its own offset, so the reads below can tell where they started.
    BYTE b = static_cast<BYTE>(i);
    f.Write(&b, 1);
  }
  EXPECT_EQ(f.GetLength(), 100u);
  f.Seek(10, CFile::begin);
  BYTE buf[200];
  EXPECT_EQ(f.Read(buf, 5), 5u);
  EXPECT_EQ(buf[0], 10);
  EXPECT_EQ(buf[4], 14);
  EXPECT_EQ(f.Seek(-10, CFile::end), 90);
  EXPECT_EQ(f.Read(buf, sizeof buf), 10u);
  EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
  EXPECT_THROW(f.Seek(-1, CFile::begin), CFileException);

  // Writing past the end fills the gap with zeros.
  f.Seek(104, CFile::begin);
  // The length was 100, so offsets 100 to 103 become zeros, "z" lands at 104 and the new length is
  // 105.
  f.Write("z", 1);
  EXPECT_EQ(f.GetLength(), 105u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.GetData()) + 100, 5),
            std::string("\0\0\0\0z", 5));

  f.SetLength(50);
  EXPECT_EQ(f.GetLength(), 50u);
  // The length has to be taken before Detach, which leaves the file empty.
  UINT n = static_cast<UINT>(f.GetLength());
  // Detach hands the block to the caller, who must release it with free. The cut to 50 kept the
  // first bytes, so the last one, at 49, is still 49.
  BYTE* owned = f.Detach();
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned[49], 49);
  std::free(owned);
  EXPECT_EQ(f.GetLength(), 0u);
  EXPECT_EQ(n, 50u);
}

TEST_F(FileTest, MemFileOverCallersBytes) {
  BYTE bytes[4] = {1, 2, 3, 4};
  {
    // Fixed: the bytes are the file, written in place, and it cannot grow.
    CMemFile f(bytes, sizeof bytes);
    EXPECT_EQ(f.GetLength(), 4u);
    f.Seek(1, CFile::begin);
    f.Write("\x09", 1);
    EXPECT_EQ(bytes[1], 9);
    // One byte of room is left at offset 3 and two are asked for.
    f.Seek(3, CFile::begin);
    try {
      f.Write("ab", 2);
      FAIL() << "no exception";
    } catch (CFileException& e) {
      EXPECT_EQ(e.m_cause, CFileException::diskFull);
    }
  }
  EXPECT_EQ(bytes[0], 1);  // never freed nor cleared

  {
    // Growable: an empty file in the caller's room that moves out when it outgrows it.
    CMemFile f(bytes, sizeof bytes, 8);
    EXPECT_EQ(f.GetLength(), 0u);
    f.Write("ab", 2);
    EXPECT_EQ(f.GetData(), bytes);
    // 2 + 6 = 8 bytes do not fit in the caller's 4, so the contents move to another block. The
    // caller's array keeps the "ab" written earlier.
    f.Write("cdefgh", 6);
    EXPECT_EQ(MemFileBytes(f), "abcdefgh");
    EXPECT_NE(f.GetData(), bytes);
    EXPECT_EQ(std::memcmp(bytes, "ab", 2), 0);
  }

  const BYTE ro[3] = {7, 8, 9};
  // A pointer to constant bytes gives a file that can be read but refuses writes, with
  // accessDenied and not diskFull.
  CMemFile f(ro, sizeof ro);
  BYTE got[3];
  EXPECT_EQ(f.Read(got, 3), 3u);
  EXPECT_EQ(got[2], 9);
  try {
    f.Write("x", 1);
    FAIL() << "no exception";
  } catch (CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
  }
}

}  // namespace
