/*
 * Checks LOADDIB and SAVEDIB against files in a scratch directory: which bytes reach the block or
 * the file, and that a failure leaves no block, temporary file or damaged target behind. Each test
 * builds DIB bytes, wraps them with AsFile or puts them in a block with DibBlock, makes the call
 * and compares. Failures are forced through limits on system(), and a read or write limit has to
 * be lifted again before a success is expected.
 */
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "support/dib_builder.h"
#include "support/file_size_limit.h"
#include "support/library_test.h"

namespace {

using zeptal::testing::AsFile;
using zeptal::testing::BlockBytes;
using zeptal::testing::CoreDib;
using zeptal::testing::DibBlock;
using zeptal::testing::InfoDib;
using zeptal::testing::ReadFileBytes;
using zeptal::testing::WriteFileBytes;

class DibFilesTest : public zeptal::testing::FreshSystem {
 protected:
  // Open files are counted before the base class's TearDown runs, so each test, including those
  // that fail a call halfway, also proves that its files were closed.
  void TearDown() override {
    EXPECT_EQ(system().OpenFiles(), 0u) << "a file was left open";
    FreshSystem::TearDown();
  }
  std::string Path(const char* name) { return scratch_.File(name); }
  // Files in the scratch directory other than the given one (temporary files left behind).
  int OtherFiles(const std::string& keep) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(scratch_.path()))
      if (e.path() != keep && e.path().filename() != "win.ini") ++n;
    return n;
  }
};

TEST_F(DibFilesTest, LoadTakesEverythingBehindTheFileHeader) {
  auto dib = InfoDib(5, 3, 8);
  std::string file = AsFile(dib);
  WriteFileBytes(Path("a.bmp"), file);
  HDIB h = LOADDIB(Path("a.bmp").c_str());
  ASSERT_NE(h, nullptr);
  // The block is as long as the whole file: the DIB plus 14 zero bytes.
  auto bytes = BlockBytes(h);
  ASSERT_EQ(bytes.size(), file.size());
  EXPECT_TRUE(std::equal(dib.begin(), dib.end(), bytes.begin()));
  for (std::size_t i = dib.size(); i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0);
  EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
  EXPECT_EQ(DESTROYDIB(h), nullptr);
  EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
}

TEST_F(DibFilesTest, LoadRejectsShortOrForeignFiles) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"13 bytes", std::string("BM") + std::string(11, '\0')},
      {"MB", std::string("MB") + AsFile(InfoDib(2, 2, 24)).substr(2)},
      {"empty", ""},
      {"missing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Path(c.name);
    if (std::string(c.name) != "missing") WriteFileBytes(path, c.bytes);
    // With the cursor cleared first, finding the arrow afterwards shows that the failing call set
    // it itself.
    SetCursor(0);
    EXPECT_EQ(LOADDIB(path.c_str()), nullptr);
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
  }
  EXPECT_EQ(LOADDIB(scratch_.path().c_str()), nullptr);  // a directory
  EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
}

// Every block that LOADDIB hands out can be measured: its header and colour table lie within
// what the file held. Only the pixel rows may be cut short.
TEST_F(DibFilesTest, LoadRefusesAFileCutShortBeforeItsPixelRows) {
  auto info8 = InfoDib(4, 4, 8);     // 40 + 1024 + 16 bytes
  auto core4 = CoreDib(8, 2, 4);     // 12 + 48 + 8 bytes
  auto v4 = CoreDib(3, 1, 24, 108);  // measured as a core header of 108 bytes
  auto at = [](const std::vector<BYTE>& d, std::size_t n) {
    return std::vector<BYTE>(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(n));
  };
  // Only the size field at offset 0 changes; the other bytes stay those of info8. 0x10000 + 12 has
  // 12 as its low 16 bits, so a loader that cut the field to a word would take it for a whole core
  // header.
  auto sized = [&](DWORD header_size) {
    auto d = info8;
    zeptal::testing::PutDword(d, 0, header_size);
    return d;
  };
  struct Case {
    const char* name;
    std::vector<BYTE> dib;
    bool loads;
  } cases[] = {
      {"no header at all", {}, false},
      {"size field only", at(info8, 4), false},
      {"info header cut short", at(info8, 39), false},
      {"info header, no table", at(info8, 40), false},
      {"colour table cut short", at(info8, 40 + 1023), false},
      {"colour table whole, no rows", at(info8, 40 + 1024), true},
      {"rows cut short", at(info8, 40 + 1024 + 5), true},
      {"whole", info8, true},
      {"core header cut short", at(core4, 11), false},
      {"core table cut short", at(core4, 12 + 47), false},
      {"core rows cut short", at(core4, 12 + 48 + 1), true},
      {"long header cut short", at(v4, 107), false},
      {"long header whole", v4, true},
      {"header size below its kind", sized(8), false},
      {"header size past the file", sized(0x10000 + 12), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(Path("cut.bmp"), AsFile(c.dib));
    HDIB h = LOADDIB(Path("cut.bmp").c_str());
    EXPECT_EQ(h != 0, c.loads);
    if (h) {
      auto bytes = BlockBytes(h);
      EXPECT_EQ(bytes.size(), c.dib.size() + 14);
      EXPECT_TRUE(std::equal(c.dib.begin(), c.dib.end(), bytes.begin()));
      // The measuring functions stay within the block (the sanitizers watch).
      auto* p = static_cast<const char*>(GlobalLock(h));
      // The cast turns a negative offset into a huge one, so a pointer before the block fails too.
      // With the table whole and no rows the offset equals the size, 1064, hence less or equal.
      EXPECT_LE(static_cast<DWORD>(FINDDIBBITS(p) - p), c.dib.size());
      EXPECT_NE(DIBNUMCOLORS(p) + DIBWIDTH(p) + DIBHEIGHT(p) + DIBSIZE(p), 0u);
      GlobalUnlock(h);
      DESTROYDIB(h);
    }
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
  }
  EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
}

TEST_F(DibFilesTest, LoadIgnoresOffBitsAndValidatesNothingElse) {
  // Two junk bytes between colour table and rows: they count as the rows' first bytes.
  auto dib = InfoDib(4, 1, 24);
  std::string file = AsFile(dib);
  // The bytes go in behind the 14-byte file header and the 40-byte info header; this 24-bit DIB
  // has no colour table. The file header's offset then says 56, but the rows must still be found
  // at DIB offset 40, where 0xAA now stands.
  file.insert(14 + 40, "\xAA\xBB", 2);
  file[10] = static_cast<char>(14 + 40 + 2);
  WriteFileBytes(Path("gap.bmp"), file);
  HDIB h = LOADDIB(Path("gap.bmp").c_str());
  ASSERT_NE(h, nullptr);
  auto* p = static_cast<const char*>(GlobalLock(h));
  EXPECT_EQ(static_cast<BYTE>(*FINDDIBBITS(p)), 0xAA);
  GlobalUnlock(h);
  DESTROYDIB(h);
}

TEST_F(DibFilesTest, LoadFailuresFreeEverything) {
  auto dib = InfoDib(200, 200, 24);  // 120 KB: several pieces
  WriteFileBytes(Path("big.bmp"), AsFile(dib));
  // The file is 14 + 40 + 200 rows of 600 = 120054 bytes, so this limit lets the headers and about
  // a third of the rows through before the load has to fail.
  system().LimitFileReads(14 + 40000);  // a later piece comes back short
  EXPECT_EQ(LOADDIB(Path("big.bmp").c_str()), nullptr);
  system().LimitFileReads(0xFFFFFFFF);
  system().FailGlobalAlloc(1);
  EXPECT_EQ(LOADDIB(Path("big.bmp").c_str()), nullptr);
  EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
  EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
  // The forced allocation failure was used up by the load before, so the same file must now load
  // whole.
  HDIB h = LOADDIB(Path("big.bmp").c_str());
  ASSERT_NE(h, nullptr);
  auto bytes = BlockBytes(h);
  EXPECT_TRUE(std::equal(dib.begin(), dib.end(), bytes.begin()));
  DESTROYDIB(h);
}

TEST_F(DibFilesTest, SaveWritesHeaderAndDibAndLoadsBackEqual) {
  auto dib = InfoDib(100, 50, 8);
  HDIB h = DibBlock(dib, 30);  // the block may be longer than the DIB
  ASSERT_EQ(SAVEDIB(h, Path("s.bmp").c_str()), SAVEDIB_OK);
  std::string file = ReadFileBytes(Path("s.bmp"));
  // 40 + 1024 + 50 rows of 100 = 6064 DIB bytes give a file of 6078; the 30 spare bytes of the
  // block must not be written.
  ASSERT_EQ(file.size(), 14 + dib.size());
  // Reads a little-endian value. Each char goes through BYTE because a signed char would spread
  // its sign over the upper bits: the size 6078 is 0x17BE, and its first byte 0xBE would otherwise
  // come out negative.
  auto u32 = [&](int at) {
    return static_cast<DWORD>(static_cast<BYTE>(file[at]) | static_cast<BYTE>(file[at + 1]) << 8 |
                              static_cast<BYTE>(file[at + 2]) << 16 |
                              static_cast<BYTE>(file[at + 3]) << 24);
  };
  EXPECT_EQ(file.substr(0, 2), "BM");
  EXPECT_EQ(u32(2), 14 + dib.size());
  EXPECT_EQ(u32(6), 0u);  // both reserved words
  EXPECT_EQ(u32(10), 1078u);
  EXPECT_EQ(file.substr(14), std::string(dib.begin(), dib.end()));
  HDIB back = LOADDIB(Path("s.bmp").c_str());
  auto bytes = BlockBytes(back);
  EXPECT_TRUE(std::equal(dib.begin(), dib.end(), bytes.begin()));
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0);
  DESTROYDIB(back);
  DESTROYDIB(h);
  EXPECT_EQ(OtherFiles(Path("s.bmp")), 0);
}

TEST_F(DibFilesTest, SaveOfLargeDibsPastSixtyFourKilobytes) {
  // 32767 and 32768 lie on either side of the signed 16-bit limit, and 70000 lies past the
  // unsigned one. For 70000 the image field is 70000 - 1064 = 68936.
  for (DWORD size : {32767u, 32768u, 70000u}) {
    SCOPED_TRACE(size);
    // An 8-bit DIB whose image field makes DIBSIZE exactly `size`.
    auto dib = InfoDib(4, 1, 8, 0, size - 40 - 1024);
    dib.resize(size, 0x5A);
    HDIB h = DibBlock(dib);
    ASSERT_EQ(SAVEDIB(h, Path("l.bmp").c_str()), SAVEDIB_OK);
    EXPECT_EQ(ReadFileBytes(Path("l.bmp")).substr(14), std::string(dib.begin(), dib.end()));
    DESTROYDIB(h);
  }
}

TEST_F(DibFilesTest, SaveWithoutDibIsThreeAndTouchesNothing) {
  EXPECT_EQ(SAVEDIB(0, ""), SAVEDIB_NO_DIB);
  EXPECT_EQ(SAVEDIB(0, Path("none.bmp").c_str()), SAVEDIB_NO_DIB);
  EXPECT_FALSE(std::filesystem::exists(Path("none.bmp")));
}

TEST_F(DibFilesTest, FailedSaveNeverLosesTheExistingFile) {
  const std::string target = Path("keep.bmp");
  const std::string old = "previous contents";
  auto dib = InfoDib(64, 64, 24);
  HDIB h = DibBlock(dib);

  // A write that comes back short.
  WriteFileBytes(target, old);
  // The whole file would take 14 + 40 + 64 rows of 192 = 12342 bytes, so the write stops after the
  // headers and part of the rows.
  system().LimitFileWrites(14 + 5000);
  EXPECT_EQ(SAVEDIB(h, target.c_str()), SAVEDIB_NOT_CREATED);
  system().LimitFileWrites(0xFFFFFFFF);
  EXPECT_EQ(ReadFileBytes(target), old);
  EXPECT_EQ(OtherFiles(target), 0);

  // A block that cannot be locked.
  HDIB gone = DibBlock(dib);
  GlobalDiscard(gone);
  // The handle is not null, so the result differs from SAVEDIB_NO_DIB, which answers a null
  // handle.
  EXPECT_EQ(SAVEDIB(gone, target.c_str()), SAVEDIB_NOT_CREATED);
  EXPECT_EQ(ReadFileBytes(target), old);
  DESTROYDIB(gone);

  // A header that claims more bytes than the block holds.
  auto lying = InfoDib(64, 64, 24);
  // One byte is missing: the header claims 12328 and the block holds 12327, so writing what it
  // claims would read past the end.
  lying.resize(lying.size() - 1);
  HDIB bad = DibBlock(lying);
  EXPECT_EQ(SAVEDIB(bad, target.c_str()), SAVEDIB_NOT_CREATED);
  EXPECT_EQ(ReadFileBytes(target), old);
  DESTROYDIB(bad);

  // A place where no file can be made.
  EXPECT_EQ(SAVEDIB(h, Path("no/such/dir/x.bmp").c_str()), SAVEDIB_NOT_CREATED);
  EXPECT_EQ(SAVEDIB(h, scratch_.path().c_str()), SAVEDIB_NOT_CREATED);  // a directory
  EXPECT_EQ(OtherFiles(target), 0);
  DESTROYDIB(h);
  EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
}

// Every piece is taken, but the file layer still holds them when the host runs out of room:
// the failure comes with the close, and the save fails with it.
TEST_F(DibFilesTest, AFailedCloseIsAFailedSave) {
  const std::string target = Path("full.bmp");
  WriteFileBytes(target, "previous contents");
  HDIB h = DibBlock(InfoDib(200, 200, 24));  // 120 KB
  {
    // The file needs 120054 bytes and may have 65536. The limit is scoped to these braces because
    // the save after them must succeed with the same handle and target.
    zeptal::testing::FileSizeLimit limit(64 * 1024);
    ASSERT_TRUE(limit.ok());
    EXPECT_EQ(SAVEDIB(h, target.c_str()), SAVEDIB_NOT_CREATED);
  }
  EXPECT_EQ(ReadFileBytes(target), "previous contents");
  EXPECT_EQ(OtherFiles(target), 0);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0);
  EXPECT_EQ(SAVEDIB(h, target.c_str()), SAVEDIB_OK);
  DESTROYDIB(h);
}

TEST_F(DibFilesTest, ReadOnlyTargetIsNotReplaced) {
  const std::string target = Path("ro.bmp");
  WriteFileBytes(target, "read only");
  ::chmod(target.c_str(), 0444);
  HDIB h = DibBlock(InfoDib(2, 2, 24));
  // On POSIX a rename asks for write permission on the directory, not on the file replaced, so a
  // save that swaps in a new file has to look at the target's mode itself to refuse here.
  EXPECT_EQ(SAVEDIB(h, target.c_str()), SAVEDIB_NOT_CREATED);
  EXPECT_EQ(ReadFileBytes(target), "read only");
  DESTROYDIB(h);
}

TEST_F(DibFilesTest, ReplacingKeepsTheTargetsPermissions) {
  const std::string target = Path("perm.bmp");
  WriteFileBytes(target, "x");
  ::chmod(target.c_str(), 0640);
  HDIB h = DibBlock(InfoDib(2, 2, 24));
  ASSERT_EQ(SAVEDIB(h, target.c_str()), SAVEDIB_OK);
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds. 0640 is neither 0644 nor 0600, the
  // modes new files usually get, so a match points to the old file's mode being carried over.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  DESTROYDIB(h);
}

}  // namespace
