/*
 * Checks how a CDIB owns its global memory block and its palette member: what each call takes
 * over, copies, frees or leaves behind, also when an allocation fails. The tests build DIB bytes,
 * put them in a global block through BlockOf and hand it to ATTACH, after which the object is
 * responsible for freeing it. Most of them end in ExpectNoLeaks, which compares the live global
 * blocks and GDI objects with the counts taken in SetUp or by the latest Baseline call. Whatever a
 * living object still holds at that point must therefore be part of the baseline or be released
 * first.
 */
#include <zeptal/framework/temp_maps.h>

#include "dib/dib_display_fixture.h"

namespace {

using namespace zeptal::testing;

using CdibTest = DibTest;

// A block with the DIB's bytes followed by `tail`.
HDIB BlockOf(const std::vector<BYTE>& dib, const std::vector<BYTE>& tail = {}) {
  std::vector<BYTE> all = dib;
  all.insert(all.end(), tail.begin(), tail.end());
  return DibBlock(all);
}

TEST_F(CdibTest, AnEmptyObjectHasNothingToGive) {
  CDIB a, b;
  EXPECT_EQ(a.m_hDIB, nullptr);
  EXPECT_EQ(a.m_palette.GetSafeHandle(), nullptr);
  EXPECT_EQ(a.GETWIDTH(), 0);
  EXPECT_EQ(a.GETHEIGHT(), 0);
  EXPECT_EQ(a.GETBUFSIZE(), 0u);
  EXPECT_EQ(a.GETDIBSIZE(), 0u);
  EXPECT_EQ(a.GETPALETTE(), nullptr);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.DETACH(), nullptr);
  EXPECT_EQ(a.GETRUNTIMECLASS(), &CDIB::CLASSCDIB);
  CDIB copy(a);
  CDIB assigned;
  assigned = a;
  EXPECT_EQ(copy.m_hDIB, nullptr);
  EXPECT_EQ(assigned.m_hDIB, nullptr);
  EXPECT_EQ(assigned.m_palette.GetSafeHandle(), nullptr);
  // The five objects are still alive here, so this also shows that an empty object owns no block
  // and no GDI object.
  ExpectNoLeaks("empty objects");
}

TEST_F(CdibTest, AttachTakesOverAndDetachHandsBack) {
  CDIB a;
  HDIB first = BlockOf(InfoDib(4, 3, 8));
  EXPECT_TRUE(a.ATTACH(first));
  EXPECT_EQ(a.m_hDIB, first);
  EXPECT_EQ(a.GETWIDTH(), 4);
  EXPECT_EQ(a.GETHEIGHT(), 3);
  EXPECT_EQ(a.m_palette.GetSafeHandle(), nullptr);  // attaching makes no palette

  CDIB b;
  // Assignment gives b its own block and builds a palette from the colour table, which ATTACH did
  // not do for a.
  b = a;
  ASSERT_NE(b.m_palette.GetSafeHandle(), nullptr);
  // From here the block belongs to the test, which has to free it itself; b will no longer do so.
  HDIB taken = b.DETACH();
  EXPECT_EQ(b.m_hDIB, nullptr);
  EXPECT_NE(b.m_palette.GetSafeHandle(), nullptr);  // detaching leaves the palette
  EXPECT_FALSE(b.ATTACH(0));                        // releases the palette too
  EXPECT_EQ(b.m_palette.GetSafeHandle(), nullptr);
  EXPECT_EQ(DESTROYDIB(taken), nullptr);

  EXPECT_FALSE(a.ATTACH(0));  // frees the DIB it held
  EXPECT_EQ(a.m_hDIB, nullptr);
  ExpectNoLeaks("attaching 0");
}

TEST_F(CdibTest, LoadSaveAndCopyThroughFiles) {
  auto bytes = InfoDib(10, 3, 8);
  std::string path = scratch_.File("a.bmp");
  WriteFileBytes(path, AsFile(bytes));
  CDIB a;
  a.LOADDIB(path.c_str());
  ASSERT_NE(a.m_hDIB, nullptr);
  DWORD size = DIBSIZE(reinterpret_cast<const char*>(bytes.data()));
  // 40 bytes of header, 256 table entries of 4 bytes and 3 rows of 10 pixels padded to 12 bytes:
  // 40 + 1024 + 36 = 1100.
  EXPECT_EQ(size, 1100u);
  EXPECT_GE(a.GETBUFSIZE(), size + 14);
  EXPECT_EQ(a.GETDIBSIZE(), size);
  EXPECT_EQ(a.GETWIDTH(), 10);
  EXPECT_EQ(a.GETHEIGHT(), 3);
  EXPECT_EQ(a.m_palette.GetSafeHandle(), nullptr);

  CDIB copy(a);
  EXPECT_TRUE(copy == a);
  EXPECT_EQ(copy.GETBUFSIZE(), a.GETBUFSIZE());  // the whole block, not only the DIB

  std::string saved = scratch_.File("b.bmp");
  a.SAVEDIB(saved.c_str());
  // The first 14 bytes are the BITMAPFILEHEADER. What follows must be the DIB alone, although the
  // block in memory is larger than that.
  EXPECT_EQ(ReadFileBytes(saved).substr(14), std::string(bytes.begin(), bytes.end()));

  // Counted while both a and copy hold a block, so a drop of exactly one shows that the failed
  // load freed a's block and left the copy's alone.
  DWORD blocks = system().LiveGlobalBlocks();
  a.LOADDIB(scratch_.File("missing.bmp").c_str());
  EXPECT_EQ(a.m_hDIB, nullptr);
  EXPECT_EQ(system().LiveGlobalBlocks(), blocks - 1);  // the former DIB is gone
}

TEST_F(CdibTest, CopyTakesTheBlockAssignmentAlsoThePalette) {
  // Bytes past the DIB come along too.
  CDIB source;
  // Rows of 6 pixels are padded to 8 bytes, so the DIB ends at 40 + 1024 + 16 = 1080 and the five
  // extra bytes start there.
  source.ATTACH(BlockOf(InfoDib(6, 2, 8), {1, 2, 3, 4, 5}));
  auto source_bytes = BlockBytes(source.m_hDIB);

  CDIB copy(source);
  EXPECT_NE(copy.m_hDIB, source.m_hDIB);
  EXPECT_EQ(BlockBytes(copy.m_hDIB), source_bytes);
  EXPECT_EQ(copy.m_palette.GetSafeHandle(), nullptr);

  CDIB assigned;
  assigned = source;
  EXPECT_NE(assigned.m_hDIB, source.m_hDIB);
  EXPECT_EQ(BlockBytes(assigned.m_hDIB), source_bytes);
  ASSERT_EQ(assigned.m_palette.GetEntryCount(), 256);
  auto entries = Entries(static_cast<HPALETTE>(assigned.m_palette.GetSafeHandle()));
  EXPECT_EQ(entries[7].peRed, 255 - 7);
  EXPECT_EQ(entries[7].peGreen, 21);
  EXPECT_EQ(entries[7].peBlue, 7);

  // A DIB without a colour table leaves the member empty; the former palette goes.
  CDIB direct;
  direct.ATTACH(BlockOf(InfoDib(6, 2, 24)));
  // Taken while assigned still holds the 256-entry palette, so that its release shows as one
  // fewer.
  DWORD palettes = zeptal::LiveGdiObjects(OBJ_PAL);
  assigned = direct;
  EXPECT_EQ(assigned.m_palette.GetSafeHandle(), nullptr);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_PAL), palettes - 1);
}

TEST_F(CdibTest, AssigningAnObjectToItselfChangesNothing) {
  CDIB source;
  source.ATTACH(BlockOf(InfoDib(6, 2, 8)));
  CDIB a;
  a = source;
  HDIB dib = a.m_hDIB;
  HGDIOBJ palette = a.m_palette.GetSafeHandle();
  auto bytes = BlockBytes(dib);
  // Retaken because source and a keep their blocks and a its palette until the end of the test.
  Baseline();
  CDIB& self = a;
  a = self;
  EXPECT_EQ(a.m_hDIB, dib);
  EXPECT_EQ(a.m_palette.GetSafeHandle(), palette);
  EXPECT_EQ(BlockBytes(a.m_hDIB), bytes);
  ExpectNoLeaks("self-assignment");
}

TEST_F(CdibTest, EqualWhenTheMeasuredBytesAre) {
  auto dib = InfoDib(5, 3, 8);
  auto pixel_changed = dib;
  // A row of five 8-bit pixels takes 8 bytes, so the last byte is row padding; the comparison has
  // to cover it too.
  pixel_changed.at(pixel_changed.size() - 1) ^= 1;
  auto colour_changed = dib;
  // Byte 40 starts the colour table, so this is the green value of entry 0.
  colour_changed[41] ^= 1;
  struct Case {
    const char* name;
    HDIB a, b;
    bool equal;
  } cases[] = {
      {"same bytes", BlockOf(dib), BlockOf(dib), true},
      {"blocks differ past the DIB", BlockOf(dib, {1, 2}), BlockOf(dib, {3, 4, 5}), true},
      {"one block longer", BlockOf(dib), BlockOf(dib, {9}), true},
      {"a pixel differs", BlockOf(dib), BlockOf(pixel_changed), false},
      {"a colour differs", BlockOf(dib), BlockOf(colour_changed), false},
      {"sizes differ", BlockOf(dib), BlockOf(InfoDib(5, 4, 8)), false},
      {"one empty", BlockOf(dib), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDIB a, b;
    // Each block is used in one round only: a and b take it over here and free it when the round
    // ends.
    a.ATTACH(c.a);
    b.ATTACH(c.b);
    EXPECT_EQ(a == b, c.equal);
    EXPECT_EQ(b == a, c.equal);
  }
  {
    // Palette members are not compared.
    CDIB source;
    source.ATTACH(BlockOf(dib));
    CDIB copy(source), assigned;
    assigned = source;
    EXPECT_TRUE(copy == assigned);
  }
  ExpectNoLeaks("comparisons");
}

TEST_F(CdibTest, CreateDibJoinsHeaderTableAndRows) {
  struct Case {
    const char* name;
    std::vector<BYTE> dib;
    std::size_t rows_at;
  } cases[] = {
      {"8 bits with a table", InfoDib(10, 3, 8), 1064},
      // Rows past 64 KB; biSizeImage is copied as it stands.
      {"24 bits, 72,000 bytes of rows", InfoDib(200, 120, 24, 0, 12345), 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Header with table and rows go into separate buffers, so CREATEDIB can't rely on their being
    // adjacent. For 8 bits the rows start at 40 + 256 * 4 = 1064.
    std::vector<BYTE> head(c.dib.begin(), c.dib.begin() + static_cast<std::ptrdiff_t>(c.rows_at));
    std::vector<BYTE> rows(c.dib.begin() + static_cast<std::ptrdiff_t>(c.rows_at), c.dib.end());
    CDIB a;
    a.ATTACH(BlockOf(InfoDib(2, 2, 24)));  // released first
    a.CREATEDIB(reinterpret_cast<const BITMAPINFO*>(head.data()), rows.data());
    EXPECT_EQ(BlockBytes(a.m_hDIB), c.dib);
    EXPECT_EQ(a.m_palette.GetSafeHandle(), nullptr);
    // Without a header nothing is made, yet the DIB from the call before is still released.
    a.CREATEDIB(nullptr, rows.data());
    EXPECT_EQ(a.m_hDIB, nullptr);
  }
  ExpectNoLeaks("CREATEDIB");
}

TEST_F(CdibTest, ConversionsToAndFromFrameworkBitmaps) {
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(8, 4, 1, 1, nullptr));
  CPalette none;
  CDIB a;
  a.CBITMAPTODIB(bitmap, none);  // the default palette
  ASSERT_NE(a.m_hDIB, nullptr);
  EXPECT_EQ(a.GETWIDTH(), 8);
  EXPECT_EQ(a.GETHEIGHT(), 4);
  EXPECT_EQ(BlockBytes(a.m_hDIB)[14], 1);  // the bitmap's own depth

  CBitmap& converted = a.DIBTOCBITMAP(none);
  HGDIOBJ handle = converted.GetSafeHandle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(&converted, CBitmap::FromHandle(HBITMAP(handle)));  // the task's temporary object
  BITMAP description{};
  converted.GetBitmap(&description);
  EXPECT_EQ(description.bmWidth, 8);
  EXPECT_EQ(description.bmHeight, 4);
  EXPECT_TRUE(::DeleteObject(handle));  // the bitmap is the caller's

  // Converting a bitmap object without a handle also drops the DIB that a held.
  CBitmap empty;
  a.CBITMAPTODIB(empty, none);
  EXPECT_EQ(a.m_hDIB, nullptr);
  AfxDeleteTempMaps();
  // Done by hand because the object lives until the end of the test, after the leak check.
  bitmap.DeleteObject();
  ExpectNoLeaks("conversions");
}

TEST_F(CdibTest, AFailedConversionGivesABitmapObjectWithoutBitmap) {
  CDIB empty;
  CPalette none;
  CBitmap& first = empty.DIBTOCBITMAP(none);
  EXPECT_EQ(first.GetSafeHandle(), nullptr);
  // One such object per task; it outlives the temporaries.
  AfxDeleteTempMaps();
  CBitmap& second = empty.DIBTOCBITMAP(none);
  EXPECT_EQ(&second, &first);
  EXPECT_EQ(second.GetSafeHandle(), nullptr);
  ExpectNoLeaks("failed conversions");
}

TEST_F(CdibTest, EachPaletteIsNewAndTheCallers) {
  CDIB a;
  a.ATTACH(BlockOf(InfoDib(3, 3, 4)));
  CPalette* one = a.GETPALETTE();
  CPalette* two = a.GETPALETTE();
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_NE(one->GetSafeHandle(), two->GetSafeHandle());
  EXPECT_EQ(one->GetEntryCount(), 16);
  EXPECT_EQ(one, CPalette::FromHandle(static_cast<HPALETTE>(one->GetSafeHandle())));
  EXPECT_EQ(a.m_palette.GetSafeHandle(), nullptr);
  // The palettes are deleted through the temporary objects, so this has to come before
  // AfxDeleteTempMaps discards those.
  EXPECT_TRUE(one->DeleteObject());
  EXPECT_TRUE(two->DeleteObject());
  AfxDeleteTempMaps();
  a.DESTROYDIB();
  ExpectNoLeaks("palettes");
}

TEST_F(CdibTest, NoBlockLeavesTheObjectEmpty) {
  CDIB source;
  source.ATTACH(BlockOf(InfoDib(4, 4, 8)));
  Baseline();
  {
    // The argument says which coming allocation fails; 1 is the next one, here the copy's block.
    system().FailGlobalAlloc(1);
    CDIB copy(source);
    EXPECT_EQ(copy.m_hDIB, nullptr);
  }
  {
    CDIB assigned;
    // This first assignment succeeds, so that the failing one below has a block and a palette to
    // release.
    assigned = source;
    system().FailGlobalAlloc(1);
    assigned = source;  // the former DIB and palette go all the same
    EXPECT_EQ(assigned.m_hDIB, nullptr);
    EXPECT_EQ(assigned.m_palette.GetSafeHandle(), nullptr);
  }
  {
    auto dib = InfoDib(4, 4, 8);
    CDIB made;
    system().FailGlobalAlloc(1);
    made.CREATEDIB(reinterpret_cast<const BITMAPINFO*>(dib.data()), dib.data() + 1064);
    EXPECT_EQ(made.m_hDIB, nullptr);
  }
  system().FailGlobalAlloc(0);
  ExpectNoLeaks("failed allocations");
}

TEST_F(CdibTest, ObjectsLiveOnTheTasksHeap) {
  HTASK task = GetCurrentTask();
  DWORD before = system().LiveTaskBlocks(task);
  CDIB* dib = new CDIB;
  EXPECT_EQ(system().LiveTaskBlocks(task), before + 1);
  delete dib;
  EXPECT_EQ(system().LiveTaskBlocks(task), before);
  system().FailTaskAlloc(task, 1);
  // The exception comes from new, so delete is not reached and nothing is left to free.
  EXPECT_THROW(delete new CDIB, CMemoryException);
  system().FailTaskAlloc(task, 1);
  // CreateObject reports the same shortage with a null pointer instead of an exception. The
  // failure is used up by this one call, so the next succeeds without a reset.
  EXPECT_EQ(CDIB::CLASSCDIB.CreateObject(), nullptr);
  CObject* made = CDIB::CLASSCDIB.CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(&CDIB::CLASSCDIB));
  EXPECT_EQ(static_cast<CDIB*>(made)->m_hDIB, nullptr);
  delete made;
  EXPECT_EQ(system().LiveTaskBlocks(task), before);
}

TEST_F(CdibTest, DestructionFreesTheBlockAndThePalette) {
  CDIB source;
  source.ATTACH(BlockOf(InfoDib(4, 4, 8)));
  // source keeps its block throughout, so the counts below show only what assigned adds: one block
  // and one palette.
  Baseline();
  {
    CDIB assigned;
    assigned = source;
    EXPECT_EQ(system().LiveGlobalBlocks(), blocks_ + 1);
    EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_PAL), gdi_.palettes + 1);
  }
  ExpectNoLeaks("destruction");
}

}  // namespace
