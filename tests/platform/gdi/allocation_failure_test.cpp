// The GDI's own allocations failing one after the other: every call gives its failure value,
// leaves no object behind and changes nothing it had not finished.
#include <array>
#include <vector>

#include "platform/gdi/dib_maker.h"
#include "platform/gdi/gdi_fixture.h"

namespace zeptal::testing {
namespace {

class AllocationFailureTest : public GdiTest {
 protected:
  // Runs `call` with the 1st, 2nd, ... GDI allocation from its start failing. A run that
  // meets the failure must give the failure value (`failed`) with the live objects as they
  // were; the first run that meets none must succeed, and `undo` cleans up after it. Returns
  // how many runs met a failure.
  template <class Call, class Failed, class Undo>
  int FailEachAllocation(Call call, Failed failed, Undo undo) {
    for (unsigned nth = 1; nth < 100; ++nth) {
      SCOPED_TRACE(::testing::Message() << "allocation " << nth);
      const LiveCounts before = LiveCounts::Now();
      FailGdiAlloc(nth);
      auto result = call();
      const bool met = FailGdiAlloc(0) == 0;
      if (!met) {
        EXPECT_FALSE(failed(result));
        undo(result);
        return static_cast<int>(nth) - 1;
      }
      EXPECT_TRUE(failed(result));
      EXPECT_EQ(LiveCounts::Now(), before);
    }
    ADD_FAILURE() << "the call never got through";
    return 0;
  }
};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(AllocationFailureTest);

TEST_P(AllocationFailureTest, ObjectsAreMadeWholeOrNotAtAll) {
  const std::array<BYTE, 16> bits = {0xF0, 0, 0x0F, 0, 0xF0, 0, 0x0F, 0,
                                     0xF0, 0, 0x0F, 0, 0xF0, 0, 0x0F, 0};
  auto deleted = [](HGDIOBJ h) { EXPECT_TRUE(DeleteObject(h)); };
  auto none = [](HGDIOBJ h) { return h == nullptr; };
  // The object and its surface.
  EXPECT_GT(FailEachAllocation(
                [&] { return static_cast<HGDIOBJ>(CreateBitmap(8, 8, 1, 1, bits.data())); }, none,
                deleted),
            1);
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits.data());
  ASSERT_NE(pattern, nullptr);
  // The brush and its copy of the pattern.
  EXPECT_GT(FailEachAllocation([&] { return static_cast<HGDIOBJ>(CreatePatternBrush(pattern)); },
                               none, deleted),
            1);
  EXPECT_GT(FailEachAllocation([] { return static_cast<HGDIOBJ>(CreateRectRgn(0, 0, 4, 4)); }, none,
                               deleted),
            0);
  EXPECT_GT(FailEachAllocation([] { return static_cast<HGDIOBJ>(CreatePen(PS_DASH, 1, 0)); }, none,
                               deleted),
            0);
  EXPECT_GT(
      FailEachAllocation([] { return CreateCompatibleDC(0); }, [](HDC dc) { return dc == nullptr; },
                         [](HDC dc) { EXPECT_TRUE(DeleteDC(dc)); }),
      0);
  std::vector<BYTE> record(4 + 4 * 4);
  auto* log = reinterpret_cast<LOGPALETTE*>(record.data());
  log->palVersion = 0x300;
  log->palNumEntries = 4;
  EXPECT_GT(
      FailEachAllocation([&] { return static_cast<HGDIOBJ>(CreatePalette(log)); }, none, deleted),
      1);
  EXPECT_TRUE(DeleteObject(pattern));
  EXPECT_EQ(LiveCounts::Now(), (LiveCounts{0, 0, 0, 0, 0, 0, 0}));
}

TEST_P(AllocationFailureTest, AFailedRegionOrClipChangeLeavesWhatWasThere) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  HRGN dst = CreateRectRgn(1, 2, 3, 4);
  HRGN was = CreateRectRgn(1, 2, 3, 4);
  EXPECT_GT(FailEachAllocation([&] { return CombineRgn(dst, a, b, RGN_XOR); },
                               [&](std::int16_t r) { return r == ERROR && EqualRgn(dst, was); },
                               [](std::int16_t r) { EXPECT_EQ(r, COMPLEXREGION); }),
            0);

  MemoryDC dc(20, 20);
  ASSERT_TRUE(dc.ok());
  IntersectClipRect(dc, 2, 2, 18, 18);
  auto box_is = [&](RECT want) {
    RECT box{};
    GetClipBox(dc, &box);
    return box.left == want.left && box.top == want.top && box.right == want.right &&
           box.bottom == want.bottom;
  };
  EXPECT_GT(FailEachAllocation([&] { return SelectClipRgn(dc, dst); },
                               [&](std::int16_t r) {
                                 return r == ERROR && box_is(RECT{2, 2, 18, 18});
                               },
                               [&](std::int16_t r) {
                                 EXPECT_EQ(r, COMPLEXREGION);
                                 EXPECT_TRUE(box_is(RECT{0, 0, 15, 15}));
                               }),
            0);
  // A placed context keeps its placement when a new one cannot be computed.
  HRGN visible = CreateRectRgn(4, 4, 8, 8);
  EXPECT_GT(FailEachAllocation([&] { return PlaceDC(dc, 1, 1, visible, nullptr); },
                               [&](std::int16_t r) { return r == ERROR && GetDCOrg(dc) == 0; },
                               [&](std::int16_t r) { EXPECT_EQ(r, COMPLEXREGION); }),
            0);
  for (HRGN r : {a, b, dst, was, visible}) EXPECT_TRUE(DeleteObject(r));
}

TEST_P(AllocationFailureTest, TextWhoseGlyphsCannotBeMadeFailsAndDrawsLaterAsEver) {
  // Glyphs are cached for the whole process: a size no other test uses (one for each display
  // kind), so that they are made here.
  const std::int16_t height = palette_device() ? -29 : -31;
  HFONT font = CreateFont(height, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  ASSERT_NE(font, nullptr);
  MemoryDC dc(120, 40), reference(120, 40);
  ASSERT_TRUE(dc.ok() && reference.ok());
  for (HDC d : {dc.dc(), reference.dc()}) {
    FillSolid(d, 0, 0, 120, 40, RGB(255, 255, 255));
    SelectObject(d, font);
  }
  EXPECT_GT(FailEachAllocation([&] { return TextOut(dc, 2, 2, "Wq", 2); },
                               [](BOOL ok) { return ok == FALSE; }, [](BOOL) {}),
            1);
  FillSolid(dc, 0, 0, 120, 40, RGB(255, 255, 255));
  ASSERT_TRUE(TextOut(dc, 2, 2, "Wq", 2));
  ASSERT_TRUE(TextOut(reference, 2, 2, "Wq", 2));
  EXPECT_EQ(Picture(dc, 120, 40), Picture(reference, 120, 40));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SelectObject(reference, GetStockObject(SYSTEM_FONT));
  EXPECT_TRUE(DeleteObject(font));
}

// A system with little memory: a bitmap whose pixels would take more than the cap is refused
// with the failure value and leaves nothing, while one within it is made as usual.
class AllocationCapTest : public GdiTest {
 protected:
  static constexpr std::size_t kCap = 64 * 1024;
  void SetUp() override {
    SystemOptions options;
    options.profile_path = scratch_.File("win.ini");
    options.display = display();
    options.gdi_allocation_cap = kCap;
    system_ = std::make_unique<System>(options);
  }
};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(AllocationCapTest);

TEST_P(AllocationCapTest, ABitmapBeyondTheCapIsRefusedAndLeavesNothing) {
  const LiveCounts none{0, 0, 0, 0, 0, 0, 0};
  // The GDI keeps a pixel in 4 bytes: 128 x 128 fills the cap exactly.
  HBITMAP within = CreateBitmap(128, 128, 1, 1, nullptr);
  EXPECT_NE(within, nullptr);
  EXPECT_TRUE(DeleteObject(within));
  EXPECT_EQ(CreateBitmap(129, 128, 1, 1, nullptr), nullptr);
  HDC screen = CreateDisplayDC();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(screen, 1000, 1000), nullptr);
  // A few bytes of runs claiming a large picture: nothing is made for it.
  const TestDib rle = MakeRleDib(1000, 1000, 8, kVga, {0, 1});
  EXPECT_EQ(CreateDIBitmap(screen, &rle.info()->bmiHeader, CBM_INIT, rle.bits.data(), rle.info(),
                           DIB_RGB_COLORS),
            nullptr);
  EXPECT_TRUE(DeleteDC(screen));
  EXPECT_EQ(LiveCounts::Now(), none);
}

}  // namespace
}  // namespace zeptal::testing
