// DIB blocks whose header, colour table or rows run past the block's end: nothing that
// would read them there may happen. (Blocks hold exactly their size, so that the
// sanitizer build catches a read one byte past them.)
#include <zeptal/framework/dc.h>

#include "dib/dib_display_fixture.h"

namespace {

using namespace zeptal::testing;

std::vector<BYTE> Cut(std::vector<BYTE> b, std::size_t size) {
  b.resize(size);
  return b;
}

// An 8-bit run-length DIB, 10 x 10: each row ten pixels of one colour, then the end of the
// bitmap; biSizeImage says how many bytes that takes.
std::vector<BYTE> Rle8Dib() {
  auto dib = InfoDib(10, 10, 8);
  dib.resize(40 + 1024);
  for (int row = 0; row < 10; ++row) {
    dib.insert(dib.end(), {10, static_cast<BYTE>(row), 0, 0});
  }
  dib.insert(dib.end(), {0, 1});
  PutDword(dib, 16, BI_RLE8);
  PutDword(dib, 20, static_cast<DWORD>(dib.size() - 40 - 1024));
  return dib;
}

struct Case {
  const char* name;
  std::vector<BYTE> block;
  bool header_fits;  // the measuring members read it
  bool table_fits;   // a palette is made
  bool rows_fit;     // the GDI gets it to draw and convert
};

std::vector<Case> Cases() {
  auto with_size_image = [](std::vector<BYTE> b, DWORD size) {
    PutDword(b, 20, size);
    return b;
  };
  auto rle = Rle8Dib();
  auto rle_long = with_size_image(rle, static_cast<DWORD>(rle.size() - 40 - 1024 + 100));
  return {
      {"whole 8-bit DIB", InfoDib(10, 10, 8), true, true, true},
      {"info header past the block", Cut(InfoDib(4, 4, 24), 30), false, false, false},
      {"core header past the block", Cut(CoreDib(4, 4, 24), 8), false, false, false},
      {"first field past the block", Cut(InfoDib(4, 4, 24), 3), false, false, false},
      {"colour table past the block", Cut(InfoDib(4, 4, 8), 40 + 500), true, false, false},
      {"core colour table past the block", Cut(CoreDib(4, 4, 8), 12 + 500), true, false, false},
      {"rows past the block", Cut(InfoDib(10, 10, 8), 40 + 1024 + 110), true, true, false},
      // The GDI reads height x row size bytes of uncompressed rows whatever biSizeImage says.
      {"rows past the block, biSizeImage small", Cut(InfoDib(10, 10, 8, 0, 50), 40 + 1024 + 50),
       true, true, false},
      {"all rows, biSizeImage small", InfoDib(10, 10, 8, 0, 50), true, true, true},
      {"core rows past the block", Cut(CoreDib(10, 10, 8), 12 + 768 + 110), true, true, false},
      {"whole run-length DIB", rle, true, true, true},
      {"run-length data past the block", rle_long, true, true, false},
  };
}

using MalformedDibTest = DibDisplayTest;

TEST_P(MalformedDibTest, NothingIsReadPastTheBlock) {
  MemoryDC surface(32, 32);
  ASSERT_TRUE(surface.ok());
  Baseline();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    HDIB dib = DibBlock(c.block);
    ASSERT_NE(dib, nullptr);

    HPALETTE palette = CREATEDIBPALETTE(dib);
    EXPECT_EQ(palette != 0, c.table_fits);
    if (palette) DeleteObject(palette);

    HBITMAP bitmap = DIBTOBITMAP(dib, 0);
    EXPECT_EQ(bitmap != 0, c.rows_fit);
    if (bitmap) DeleteObject(bitmap);

    FillSolid(surface, 0, 0, 32, 32, RGB(255, 255, 255));
    SetStretchBltMode(surface, BLACKONWHITE);
    RECT source{0, 0, 10, 10}, same{0, 0, 10, 10}, larger{0, 0, 20, 20};
    EXPECT_EQ(PAINTDIB(surface, &same, dib, &source, 0) != 0, c.rows_fit);
    EXPECT_EQ(PAINTDIB(surface, &larger, dib, &source, 0) != 0, c.rows_fit);
    if (!c.rows_fit) {
      // Nothing drawn and nothing about the context changed.
      EXPECT_EQ(Px(surface, 0, 0), RGB(255, 255, 255));
      EXPECT_EQ(GetStretchBltMode(surface), BLACKONWHITE);
    }

    {
      CDIB object;
      object.ATTACH(dib);
      EXPECT_EQ(object.GETWIDTH() != 0, c.header_fits);
      EXPECT_EQ(object.GETDIBSIZE() != 0, c.header_fits);
      EXPECT_LE(object.GETDIBSIZE(), object.GETBUFSIZE());
      CPalette* made = object.GETPALETTE();
      EXPECT_EQ(made != nullptr, c.table_fits);
      if (made) made->DeleteObject();
      CPalette none;
      CBitmap& converted = object.DIBTOCBITMAP(none);
      EXPECT_EQ(converted.GetSafeHandle() != 0, c.rows_fit);
      if (converted.GetSafeHandle()) ::DeleteObject(converted.GetSafeHandle());
      CDC dc;
      dc.Attach(surface);
      object.PAINTDIB(dc, CPoint(0, 0), 0);
      object.PAINTDIB(dc, CRect(0, 0, 20, 20), 0);
      dc.Detach();
      if (!c.rows_fit) {
        EXPECT_EQ(Px(surface, 0, 0), RGB(255, 255, 255));
      }

      // Copies, comparisons and the archive stay within the block too.
      CDIB copy(object);
      CDIB assigned;
      assigned = object;
      EXPECT_TRUE(copy == object);
      EXPECT_TRUE(assigned == object);
      CMemFile file;
      {
        CArchive ar(&file, CArchive::store);
        object.SERIALIZE(ar);
      }
      file.SeekToBegin();
      CDIB loaded;
      {
        CArchive ar(&file, CArchive::load);
        loaded.SERIALIZE(ar);
      }
      EXPECT_TRUE(loaded == object);
    }
    AfxDeleteTempMaps();
    ExpectNoLeaks(c.name);
  }
}

ZEPTAL_GDI_ON_BOTH_DISPLAYS(MalformedDibTest);

}  // namespace
