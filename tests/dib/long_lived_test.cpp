// A system that has lived long: a paint handler that makes and deletes a brush each time has
// moved the handle rotation far on before a bitmap file is loaded or saved.
#include "support/dib_builder.h"
#include "support/fresh_system.h"

namespace {

using zeptal::testing::AsFile;
using zeptal::testing::InfoDib;
using zeptal::testing::ReadFileBytes;
using zeptal::testing::WriteFileBytes;

using LongLivedDibTest = zeptal::testing::FreshSystem;

TEST_F(LongLivedDibTest, FilesLoadAndSaveAfterManyBrushes) {
  const std::string file = AsFile(InfoDib(5, 3, 8));
  WriteFileBytes(scratch_.File("in.bmp"), file);
  unsigned made = 0;
  for (unsigned total : {33000u, 50000u, 66000u}) {
    SCOPED_TRACE(total);
    for (; made < total; ++made) {
      HBRUSH brush = CreateSolidBrush(RGB(made & 0xFF, 0, 0));
      ASSERT_TRUE(brush);
      ASSERT_TRUE(DeleteObject(brush));
    }
    HDIB dib = LOADDIB(scratch_.File("in.bmp").c_str());
    ASSERT_TRUE(dib);
    const std::string out = scratch_.File("out.bmp");
    EXPECT_EQ(SAVEDIB(dib, out.c_str()), SAVEDIB_OK);
    EXPECT_EQ(ReadFileBytes(out).substr(14), file.substr(14));
    EXPECT_EQ(DESTROYDIB(dib), nullptr);
    EXPECT_EQ(system().OpenFiles(), 0u);
    EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
  }
}

}  // namespace
