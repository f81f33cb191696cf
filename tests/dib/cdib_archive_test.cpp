/*
 * Tests how a CDIB goes through a CArchive: a four-byte count, then that many bytes of the DIB.
 * Store and Load run one object against a memory file, so a test can compare exact bytes, load
 * them into a second object and check equality. Cases cover large blocks, odd headers and sizes,
 * archives that end early, a failed allocation and objects stored by pointer. CDIBs and archives
 * mostly live in inner scopes, because the leak checks after them count only what outlives those
 * objects.
 */
#include <algorithm>
#include <cstring>

#include "dib/dib_display_fixture.h"
#include "support/recording_file.h"

namespace {

using namespace zeptal::testing;
using namespace std::string_literals;

using CdibArchiveTest = DibTest;

// The length is passed along because DIB bytes contain zeros, at which a plain C string would end.
std::string FileBytes(const CMemFile& file) {
  return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
}

std::string Store(CDIB& dib) {
  CMemFile file;
  {
    // The inner scope ends the archive before the file is read: its destructor flushes the buffer,
    // and without that the last bytes would be absent from the result.
    CArchive ar(&file, CArchive::store);
    dib.SERIALIZE(ar);
  }
  return FileBytes(file);
}

// The file reads straight from the string's own buffer, so bytes must outlive the call. An archive
// exception passes through to the caller, who can then look at the state dib was left in.
void Load(CDIB& dib, const std::string& bytes) {
  CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  dib.SERIALIZE(ar);
}

// The count as the archive holds it, low byte first: 6064 is 0x17B0 and gives B0 17 00 00.
std::string Count(DWORD n) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(n >> (8 * i));
  return s;
}

std::string Str(const std::vector<BYTE>& b) {
  return std::string(b.begin(), b.end());
}

// Nothing here frees the block by hand: after ATTACH it goes with the CDIB, and the leak checks
// depend on that.
HDIB BlockOf(const std::vector<BYTE>& dib, DWORD extra = 0) {
  return DibBlock(dib, extra);
}

using zeptal::testing::RecordingFile;

TEST_F(CdibArchiveTest, StoresTheCountThenTheDibsBytes) {
  // As LOADDIB leaves it: 14 bytes more in the block than the DIB.
  auto bytes = InfoDib(100, 50, 8);
  CDIB dib;
  dib.ATTACH(BlockOf(bytes, 14));
  std::string stored = Store(dib);
  // 40 bytes of header, 256 colours of 4 bytes and 50 rows of 100 bytes make 6064; the 14 extra
  // bytes of the block are not counted.
  EXPECT_EQ(stored.substr(0, 4), Count(6064));
  EXPECT_EQ(stored.substr(4), Str(bytes));

  CDIB loaded;
  Load(loaded, stored);
  EXPECT_TRUE(loaded == dib);
  EXPECT_EQ(loaded.GETBUFSIZE(), 6064u);
  EXPECT_EQ(loaded.m_palette.GetEntryCount(), 256);  // made from the colour table
}

TEST_F(CdibArchiveTest, LargeDibsMoveInRunsOf32KB) {
  struct Case {
    const char* name;
    LONG height;  // 4 pixels of 24 bits a row: 12 bytes
    DWORD count;
    std::vector<UINT> runs;
  } cases[] = {
      {"70,000 bytes", 5830, 70000, {32768, 32768, 4464}},
      {"65,536 bytes", 5458, 65536, {32768, 32768}},  // the empty last run moves nothing
      {"under 32 KB", 2727, 32764, {32764}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The heights are chosen to hit the counts: 40 + 5830 x 12 = 70000, 40 + 5458 x 12 = 65536 and
    // 40 + 2727 x 12 = 32764.
    auto bytes = InfoDib(4, c.height, 24);
    ASSERT_EQ(bytes.size(), c.count);
    CDIB dib;
    dib.ATTACH(BlockOf(bytes));
    // A buffer of 4 bytes: the count fills it, each run goes to the file as it comes.
    RecordingFile file;
    {
      CArchive ar(&file, CArchive::store, 4);
      dib.SERIALIZE(ar);
    }
    std::vector<UINT> writes = {4};
    writes.insert(writes.end(), c.runs.begin(), c.runs.end());
    EXPECT_EQ(file.writes, writes);
    EXPECT_EQ(FileBytes(file), Count(c.count) + Str(bytes));

    // Storing leaves the file at its end, so it is wound back before the load. The reads must then
    // match the writes one for one, the count first.
    file.SeekToBegin();
    file.reads.clear();
    CDIB loaded;
    {
      CArchive ar(&file, CArchive::load, 4);
      loaded.SERIALIZE(ar);
    }
    EXPECT_EQ(file.reads, writes);
    EXPECT_TRUE(loaded == dib);
  }
  ExpectNoLeaks("large DIBs");
}

// An 8-bit run-length DIB of 10 x 10: each row ten pixels of one colour.
std::vector<BYTE> Rle8Dib() {
  auto dib = InfoDib(10, 10, 8);
  // Keeps the header and colour table and drops the uncompressed rows, which the run-length rows
  // replace.
  dib.resize(40 + 1024);
  for (int row = 0; row < 10; ++row) dib.insert(dib.end(), {10, static_cast<BYTE>(row), 0, 0});
  dib.insert(dib.end(), {0, 1});
  PutDword(dib, 16, BI_RLE8);
  // The image size is what follows the table: ten rows of 4 bytes and the 2-byte end mark, 42 in
  // all.
  PutDword(dib, 20, static_cast<DWORD>(dib.size() - 40 - 1024));
  return dib;
}

TEST_F(CdibArchiveTest, EveryStoredObjectLoadsBackEqual) {
  // The block cut, or filled up with bytes 0xAB, to the size.
  auto sized = [](std::vector<BYTE> b, std::size_t size) {
    b.resize(size, 0xAB);
    return b;
  };
  // 40 + 0xFFFFFFF8 wraps to 32 in 32 bits, less than the header itself.
  auto wrapped = InfoDib(4, 4, 24, 0, 0xFFFFFFF8u);
  PutDword(wrapped, 16, BI_RLE8);
  struct Case {
    const char* name;
    std::vector<BYTE> block;
    DWORD count;
  } cases[] = {
      // Header, table and height x row size for an uncompressed info-header DIB...
      {"uncompressed", InfoDib(10, 3, 8), 1100},
      {"biSizeImage smaller than the rows", InfoDib(10, 3, 8, 0, 20), 1100},
      // ...and the measured size where that count would lose bytes or overrun the block.
      {"biSizeImage larger than the rows", sized(InfoDib(10, 3, 8, 0, 44), 1108), 1108},
      {"rows cut short", sized(InfoDib(10, 3, 8), 1090), 1090},
      {"core header", CoreDib(10, 3, 8), 12 + 768 + 36},
      {"header of 108 bytes, measured as a core header", CoreDib(4, 2, 24, 108), 108 + 24},
      {"run-length rows", Rle8Dib(), 40 + 1024 + 42},
      {"block too short for its header", sized(InfoDib(4, 4, 24), 20), 0},
      // DIBSIZE wraps to 32: the header still goes whole.
      {"size field wrapped", wrapped, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      CDIB dib;
      dib.ATTACH(BlockOf(c.block));
      std::string stored = Store(dib);
      EXPECT_EQ(stored.substr(0, 4), Count(c.count));
      EXPECT_EQ(stored.size(), 4 + c.count);
      CDIB loaded;
      Load(loaded, stored);
      // This holds for the block of 20 bytes too: it stores a count of 0, and the empty object
      // loaded from it compares equal to the one that still has its short block.
      EXPECT_TRUE(loaded == dib);
      EXPECT_EQ(loaded.m_hDIB != 0, c.count != 0);
    }
    ExpectNoLeaks(c.name);
  }
}

TEST_F(CdibArchiveTest, AnEmptyObjectStoresZeroAndLoadsBackEmpty) {
  CDIB empty;
  std::string stored = Store(empty);
  EXPECT_EQ(stored, Count(0));
  // Loading it into an object that holds a DIB and a palette releases both.
  CDIB source;
  source.ATTACH(BlockOf(InfoDib(4, 4, 8)));
  CDIB loaded;
  loaded = source;
  // With source emptied first, the leak check at the end rests on what loaded held.
  source.DESTROYDIB();
  Load(loaded, stored);
  EXPECT_EQ(loaded.m_hDIB, nullptr);
  EXPECT_EQ(loaded.m_palette.GetSafeHandle(), nullptr);
  EXPECT_TRUE(loaded == empty);
  ExpectNoLeaks("loading an empty object");
}

TEST_F(CdibArchiveTest, ACountTooSmallForAHeaderGivesAnEmptyObject) {
  auto info = InfoDib(4, 4, 24);
  auto core = CoreDib(4, 4, 24);
  // An info header needs 40 bytes and a core header 12; three bytes do not even fill the size
  // field that tells them apart. Twelve bytes are kept although no rows follow.
  struct Case {
    const char* name;
    std::string bytes;
    bool kept;
  } cases[] = {
      {"3 bytes", "\x28\0\0"s, false},
      {"30 bytes of an info header", Str(info).substr(0, 30), false},
      {"8 bytes of a core header", Str(core).substr(0, 8), false},
      {"a whole core header", Str(core).substr(0, 12), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The count is true to the bytes present, so even a rejected DIB must be read to its end;
      // otherwise the trailing word, EF BE for 0xBEEF, would come out wrong.
      std::string bytes = Count(static_cast<DWORD>(c.bytes.size())) + c.bytes + "\xEF\xBE"s;
      CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
      CArchive ar(&file, CArchive::load);
      CDIB loaded;
      loaded.SERIALIZE(ar);
      EXPECT_EQ(loaded.m_hDIB != 0, c.kept);
      // What follows in the archive still reads.
      WORD next = 0;
      ar >> next;
      EXPECT_EQ(next, 0xBEEF);
    }
    ExpectNoLeaks(c.name);
  }
}

TEST_F(CdibArchiveTest, AnArchiveThatEndsEarlyThrows) {
  auto bytes = Str(InfoDib(4, 4, 24));
  // The DIB is 40 + 4 x 12 = 88 bytes, so 87 lacks just the last. When the count itself is cut,
  // the load fails before the former DIB is released; once the count is read, that DIB is gone
  // even though the load throws.
  struct Case {
    const char* name;
    std::string archive;
    bool emptied;  // the object's former DIB is gone
  } cases[] = {
      {"half the DIB", Count(static_cast<DWORD>(bytes.size())) + bytes.substr(0, 50), true},
      {"all but one byte", Count(static_cast<DWORD>(bytes.size())) + bytes.substr(0, 87), true},
      {"half the count", Count(100).substr(0, 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      CDIB dib;
      dib.ATTACH(BlockOf(InfoDib(2, 2, 8)));
      int cause = CArchiveException::none;
      try {
        Load(dib, c.archive);
      } catch (CArchiveException& e) {
        cause = e.m_cause;
      }
      EXPECT_EQ(cause, CArchiveException::endOfFile);
      EXPECT_EQ(dib.m_hDIB == 0, c.emptied);
    }
    ExpectNoLeaks(c.name);
  }
}

TEST_F(CdibArchiveTest, WithoutMemoryTheBytesArePassedOver) {
  auto bytes = Str(InfoDib(30, 30, 8));
  std::string archive = Count(static_cast<DWORD>(bytes.size())) + bytes + "\xEF\xBE"s;
  {
    CMemFile file(reinterpret_cast<const BYTE*>(archive.data()),
                  static_cast<DWORD>(archive.size()));
    CArchive ar(&file, CArchive::load);
    CDIB loaded;
    // Set only now, so that the allocation that fails is one made by SERIALIZE.
    system().FailGlobalAlloc(1);
    loaded.SERIALIZE(ar);
    EXPECT_EQ(loaded.m_hDIB, nullptr);
    WORD next = 0;
    ar >> next;
    EXPECT_EQ(next, 0xBEEF);
  }
  ExpectNoLeaks("a failed allocation");
}

// Objects stored by pointer: the framework's class tag, then the object's own form.
class CdibObjectArchiveTest : public DibTest {
 protected:
  void SetUp() override {
    DibTest::SetUp();
    // Reading an object by its class name needs a task that has joined the library.
    JoinLibrary();
  }
};

TEST_F(CdibObjectArchiveTest, TheClassIsRegisteredAtLoad) {
  auto classes = AfxGetRegisteredClasses();
  EXPECT_NE(std::find(classes.begin(), classes.end(), &CDIB::CLASSCDIB), classes.end());
  const CRuntimeClass& c = CDIB::CLASSCDIB;
  EXPECT_STREQ(c.m_lpszClassName, "CDIB");
  // Schema 0 goes into the class tag; 0xFFFF would mark a class that cannot be serialized.
  EXPECT_EQ(c.m_wSchema, 0);
  EXPECT_EQ(c.m_nObjectSize, sizeof(CDIB));
  EXPECT_EQ(c.m_pBaseClass, &CObject::classCObject);
  EXPECT_EQ(AfxFindRuntimeClass("CDIB"), &CDIB::CLASSCDIB);
  // Made by name on the client's heap, empty.
  DWORD before = system().LiveTaskBlocks(client_);
  CObject* made = CDIB::CLASSCDIB.CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(system().LiveTaskBlocks(client_), before + 1);
  EXPECT_EQ(made->GETRUNTIMECLASS(), &CDIB::CLASSCDIB);
  EXPECT_TRUE(made->IsSerializable());
  EXPECT_EQ(static_cast<CDIB*>(made)->m_hDIB, nullptr);
  delete made;
  EXPECT_EQ(system().LiveTaskBlocks(client_), before);
}

TEST_F(CdibObjectArchiveTest, AStoredPointerComesBackAsANewCdib) {
  auto bytes = InfoDib(6, 4, 8);
  CDIB dib;
  dib.ATTACH(BlockOf(bytes));
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    // The cast picks the operator for object pointers, which writes the class tag before calling
    // the object's own SERIALIZE.
    ar << static_cast<const CObject*>(&dib);
  }
  std::string stored = FileBytes(file);
  // The tag is FF FF for a class not met before, the schema 0, the name's length 4 and the name,
  // each number a 16-bit word with its low byte first.
  EXPECT_EQ(stored,
            "\xFF\xFF\0\0\x04\0CDIB"s + Count(static_cast<DWORD>(bytes.size())) + Str(bytes));

  auto load = [&]() -> CObject* {
    CMemFile in(reinterpret_cast<const BYTE*>(stored.data()), static_cast<DWORD>(stored.size()));
    CArchive ar(&in, CArchive::load);
    // The object outlives both the archive and the file, so it must hold its own copy of the DIB.
    return ar.ReadObject(&CDIB::CLASSCDIB);
  };
  // A task that has not joined the library does not know the class.
  HTASK other = system().CreateTask("OTHER");
  ASSERT_TRUE(system().SwitchTask(other));
  int cause = CArchiveException::none;
  try {
    delete load();
  } catch (CArchiveException& e) {
    cause = e.m_cause;
  }
  EXPECT_EQ(cause, CArchiveException::badClass);

  // Joins the current task, OTHER, to the library; the same bytes that threw badClass now load.
  INITZEPTAL();
  CObject* loaded = load();
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->GETRUNTIMECLASS(), &CDIB::CLASSCDIB);
  auto* loaded_dib = static_cast<CDIB*>(loaded);
  EXPECT_TRUE(*loaded_dib == dib);
  EXPECT_EQ(loaded_dib->m_palette.GetEntryCount(), 256);
  DWORD blocks = system().LiveGlobalBlocks();
  delete loaded;
  // Exactly one global block goes with the object: its DIB.
  EXPECT_EQ(system().LiveGlobalBlocks(), blocks - 1);
}

}  // namespace
