/*
 * Checks how CArchive moves plain values, strings and byte runs through its buffer to and from a
 * file. Most tests store in an inner block, whose end flushes the archive, then look at the file's
 * bytes or rewind it and load them with a second archive. Where the moment of a transfer matters,
 * a RecordingFile notes the size of each read and write, and a tiny buffer makes the limits easy
 * to reach. The others cover truncated input, the wrong direction, a full disk and a buffer
 * supplied by the caller.
 */
#include <vector>

#include "test_classes.h"
#include "support/recording_file.h"

namespace {

using ArchiveTest = zeptal::testing::FreshSystem;

using zeptal::testing::RecordingFile;

TEST_F(ArchiveTest, ValuesAreLittleEndianAndRoundTrip) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    EXPECT_TRUE(ar.IsStoring());
    // The sizes are 1, 2, 4, 4, 2 and 1 bytes, 14 in all. Negative values are stored in two's
    // complement, so -2 as a LONG becomes FE FF FF FF and -3 in 16 bits becomes FD FF.
    ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<DWORD>(0xDEADBEEF)
       << static_cast<LONG>(-2) << static_cast<std::int16_t>(-3) << 'c';
  }  // the destructor flushes
  EXPECT_EQ(MemFileBytes(file), Bytes({0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF,
                                       0xFF, 0xFD, 0xFF, 'c'}));
  // Storing left the position at the end, so a load without this would find nothing.
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  EXPECT_TRUE(ar.IsLoading());
  BYTE b = 0;
  WORD w = 0;
  DWORD dw = 0;
  LONG l = 0;
  std::int16_t n = 0;
  char c = 0;
  ar >> b >> w >> dw >> l >> n >> c;
  EXPECT_EQ(b, 0xAB);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(dw, 0xDEADBEEFu);
  EXPECT_EQ(l, -2);
  EXPECT_EQ(n, -3);
  EXPECT_EQ(c, 'c');
}

TEST_F(ArchiveTest, DwordStoreFlushesFirstWhenTheBufferHasNoRoom) {
  RecordingFile file;
  {
    CArchive ar(&file, CArchive::store, 8);
    for (int i = 0; i < 6; ++i) ar << static_cast<BYTE>(i);
    ar << static_cast<DWORD>(0x04030201);  // 2 bytes of room: the 6 go out first
    // Checked before Close: the write came from the operator itself, which does not split a value
    // across two writes.
    EXPECT_EQ(file.writes, std::vector<UINT>({6}));
    ar.Close();
  }
  // Close wrote the remaining 4 bytes, and the destructor after it added no write.
  EXPECT_EQ(file.writes, std::vector<UINT>({6, 4}));
  EXPECT_EQ(MemFileBytes(file), Bytes({0, 1, 2, 3, 4, 5, 1, 2, 3, 4}));
}

TEST_F(ArchiveTest, DwordLoadRefillsWhenFewerThanFourRemain) {
  RecordingFile file;
  std::string bytes = Bytes({0, 1, 2, 3, 4, 5, 0x11, 0x22, 0x33, 0x44, 9});
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  // The first read takes 8 of the 11 bytes. Six single bytes leave 0x11 and 0x22, which the refill
  // must keep and join with 0x33 and 0x44 from the second read.
  CArchive ar(&file, CArchive::load, 8);
  BYTE b = 0;
  for (int i = 0; i < 6; ++i) {
    ar >> b;
    EXPECT_EQ(b, i);
  }
  EXPECT_EQ(file.reads.size(), 1u);  // 8 bytes in: 2 left, half a double word
  DWORD dw = 0;
  ar >> dw;
  EXPECT_EQ(dw, 0x44332211u);
  EXPECT_EQ(file.reads.size(), 2u);
  ar >> b;
  EXPECT_EQ(b, 9);
}

TEST_F(ArchiveTest, RunsLargerThanTheBuffer) {
  std::vector<BYTE> run(1000);
  for (std::size_t i = 0; i < run.size(); ++i) run[i] = static_cast<BYTE>(i * 7);
  RecordingFile file;
  {
    CArchive ar(&file, CArchive::store, 16);
    ar << static_cast<WORD>(0xBEEF);
    // The word takes 2 of the 16 buffer bytes and the first 14 of the run fill the rest. The other
    // 1000 - 14 = 986 go straight to the file, and the final double word goes out alone when the
    // archive ends.
    ar.Write(run.data(), static_cast<UINT>(run.size()));
    ar << static_cast<DWORD>(0x01020304);
  }
  // The run passes the buffer once it is empty, in one piece.
  EXPECT_EQ(file.writes, std::vector<UINT>({16, 986, 4}));
  ASSERT_EQ(file.GetLength(), 2u + 1000u + 4u);

  file.SeekToBegin();
  CArchive ar(&file, CArchive::load, 16);
  WORD w = 0;
  ar >> w;
  EXPECT_EQ(w, 0xBEEF);
  std::vector<BYTE> back(1000);
  EXPECT_EQ(ar.Read(back.data(), 1000), 1000u);
  EXPECT_EQ(back, run);
  DWORD dw = 0;
  ar >> dw;
  EXPECT_EQ(dw, 0x01020304u);
}

// Three bytes cannot fill a double word. The operators report that with an exception, while Read
// returns a short count, then 0 at the end, so callers of Read must check its result.
TEST_F(ArchiveTest, TruncatedArchive) {
  std::string bytes = Bytes({1, 2, 3});
  CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), 3);
  {
    CArchive ar(&file, CArchive::load);
    DWORD dw = 0;
    try {
      ar >> dw;
      FAIL() << "no exception";
    } catch (CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
  }
  // Read gives what is there and no exception.
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  BYTE buf[10] = {};
  EXPECT_EQ(ar.Read(buf, 10), 3u);
  EXPECT_EQ(buf[2], 3);
  EXPECT_EQ(ar.Read(buf, 10), 0u);
  BYTE b = 0;
  EXPECT_THROW(ar >> b, CArchiveException);
}

// The cause names what the archive is, not what was tried: loading from a storing archive gives
// writeOnly, and storing to a loading one gives readOnly.
TEST_F(ArchiveTest, WrongDirectionIsRefused) {
  CMemFile file;
  CArchive store(&file, CArchive::store);
  BYTE b = 0;
  try {
    store >> b;
    FAIL() << "no exception";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
  }
  CArchive load(&file, CArchive::load);
  try {
    load << b;
    FAIL() << "no exception";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
  }
}

TEST_F(ArchiveTest, AbortAndNoFlushOnDeleteWriteNothing) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << static_cast<DWORD>(1);
    ar.Abort();
  }
  {
    // The flag only stops the flush in the destructor; the last block shows that an explicit Flush
    // still writes.
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar << static_cast<DWORD>(2);
  }
  EXPECT_EQ(file.GetLength(), 0u);
  {
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar << static_cast<DWORD>(3);
    ar.Flush();
  }
  EXPECT_EQ(MemFileBytes(file), Bytes({3, 0, 0, 0}));
}

TEST_F(ArchiveTest, LoadingLeavesTheFileWhereTheArchiveStopped) {
  std::string bytes = Bytes({1, 2, 3, 4, 5, 6, 7, 8});
  CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), 8);
  {
    CArchive ar(&file, CArchive::load);
    WORD w = 0;
    ar >> w;
    EXPECT_EQ(file.GetPosition(), 8u);  // the buffer read ahead
  }
  // Of the 8 bytes read ahead, 2 were used, so closing moves the file back by 6. Code that goes on
  // reading the file itself relies on this.
  EXPECT_EQ(file.GetPosition(), 2u);  // closing gave the unread bytes back
}

// A length under 255 takes one byte. 0xFF marks a longer form, so 255 itself needs it: the mark,
// then a word, as in 300 = 0x012C. 0xFFFF in that word marks the next form, a double word, as in
// 70000 = 0x00011170.
TEST_F(ArchiveTest, StringsCarryTheirLengthPrefix) {
  struct Case {
    int length;
    std::string prefix;
  } cases[] = {
      {0, Bytes({0})},
      {254, Bytes({254})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {300, Bytes({0xFF, 0x2C, 0x01})},
      {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const Case& c : cases) {
    CString s;
    for (int i = 0; i < c.length; ++i) s += static_cast<char>('a' + i % 26);
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      ar << s << CString("next");
    }
    std::string bytes = MemFileBytes(file);
    // The 5 is the second string: one length byte and four letters. Loading it correctly shows
    // that the first string used exactly its own bytes.
    ASSERT_EQ(bytes.size(), c.prefix.size() + static_cast<std::size_t>(c.length) + 5) << c.length;
    EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CString back, next;
    ar >> back >> next;
    EXPECT_TRUE(back == s) << c.length;
    EXPECT_STREQ(next, "next");
  }
}

TEST_F(ArchiveTest, TruncatedStringThrowsAndEmptiesTheString) {
  std::string bytes = Bytes({5, 'a', 'b'});
  CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), 3);
  CArchive ar(&file, CArchive::load);
  CString s("old");
  try {
    ar >> s;
    FAIL() << "no exception";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
  // Neither the old text nor the two characters that were there remain.
  EXPECT_TRUE(s.IsEmpty());

  // A huge length with nothing behind it fails without taking its size in memory.
  std::string huge = Bytes({0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'x'});
  CMemFile hugeFile(reinterpret_cast<const BYTE*>(huge.data()), static_cast<DWORD>(huge.size()));
  CArchive hugeAr(&hugeFile, CArchive::load);
  // The prefix claims 0x7FFFFFF0 characters, but a single byte follows.
  EXPECT_THROW(hugeAr >> s, CArchiveException);
}

TEST_F(ArchiveTest, ThroughARealFile) {
  std::string path = scratch_.File("archive.bin");
  std::vector<BYTE> run(5000);
  for (std::size_t i = 0; i < run.size(); ++i) run[i] = static_cast<BYTE>(i % 251);
  {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    // With 64 bytes of buffer, the double words and the run cross many buffer ends. Being declared
    // after file, the archive is also destroyed before it, while the file is still open.
    CArchive ar(&file, CArchive::store, 64);
    for (DWORD i = 0; i < 100; ++i) ar << i;
    ar << CString("middle");
    ar.Write(run.data(), static_cast<UINT>(run.size()));
    ar << static_cast<WORD>(0xCAFE);
    ar.Close();
  }
  CFile file(path.c_str(), CFile::modeRead);
  // 100 double words make 400 bytes, "middle" 7 with its length byte, then come the run and one
  // word.
  EXPECT_EQ(file.GetLength(), 400u + 7u + 5000u + 2u);
  CArchive ar(&file, CArchive::load, 64);
  for (DWORD i = 0; i < 100; ++i) {
    DWORD v = 0;
    ar >> v;
    ASSERT_EQ(v, i);
  }
  CString s;
  ar >> s;
  EXPECT_STREQ(s, "middle");
  std::vector<BYTE> back(5000);
  EXPECT_EQ(ar.Read(back.data(), 5000), 5000u);
  EXPECT_EQ(back, run);
  WORD w = 0;
  ar >> w;
  EXPECT_EQ(w, 0xCAFE);
  BYTE b;
  // Everything stored has been read, so even one more byte is past the end.
  EXPECT_THROW(ar >> b, CArchiveException);
}

TEST_F(ArchiveTest, CloseReportsAFullDisk) {
  std::string path = scratch_.File("full.bin");
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  // Three bytes are one too few for the double word. Storing it only fills the buffer, so the
  // error first shows when Close writes it out.
  system().LimitFileWrites(3);
  CArchive ar(&file, CArchive::store);
  ar << static_cast<DWORD>(7);
  try {
    ar.Close();
    FAIL() << "no exception";
  } catch (CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
  }
}

TEST_F(ArchiveTest, CallersBuffer) {
  BYTE buffer[16];
  CMemFile file;
  {
    // The buffer is declared outside the block because it must outlive the archive, which still
    // flushes from it at the end.
    CArchive ar(&file, CArchive::store, sizeof buffer, buffer);
    ar << static_cast<DWORD>(0x11223344);
    EXPECT_EQ(buffer[0], 0x44);  // the archive works in the caller's bytes
  }
  EXPECT_EQ(MemFileBytes(file), Bytes({0x44, 0x33, 0x22, 0x11}));
}

}  // namespace
