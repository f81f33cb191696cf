// CExtListBox: the drawing of an item with and without a strip, in both bands, the focus
// frame; the objects it owns; the selection calls that post to the parent; DDX_LBOBJECT.
#include "controls/object_list_fixture.h"

namespace zeptal::testing {
namespace {

constexpr int kWidth = kItemWidth;
constexpr int kHeight = kItemHeight;

DRAWITEMSTRUCT Record(CDC* dc, UINT action, UINT state, UINT item = 0,
                      RECT rc = RECT{0, 0, kWidth, kHeight}) {
  return ItemRecord(dc, action, state, item, rc);
}

using ExtListDrawTest = ObjectListTest;

TEST_F(ExtListDrawTest, AnItemIsBackgroundImageTextAndFocusAtTheIndent) {
  const ItemCase cases[] = {
      {false, 0, 0, ODA_DRAWENTIRE, 0},
      {false, 0, 7, ODA_DRAWENTIRE, ODS_SELECTED},
      {true, 0, 0, ODA_DRAWENTIRE, 0},
      {true, 1, 5, ODA_DRAWENTIRE, ODS_SELECTED},
      {true, 2, 3, ODA_SELECT, ODS_SELECTED | ODS_FOCUS},
      {true, 2, 0, ODA_SELECT, ODS_FOCUS},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(CaseName(c));
    EXPECT_EQ(DrawnItem<CTestList>(strip_module_, c, false), ExpectedItem(c));
  }
}

TEST_F(ExtListDrawTest, AStripThatCannotBeLoadedLeavesTextOnlyFromTheIndent) {
  CTestList list(kCell);
  list.SETPARAMS(strip_module_, kMissingStripId, kCell);
  EXPECT_FALSE(list.m_bBitmap);
  EXPECT_EQ(list.m_hInstBitmap, strip_module_);
  ItemCanvas canvas;
  DRAWITEMSTRUCT d = Record(canvas.dc(), ODA_DRAWENTIRE, 0);
  CString text("Thing");
  list.DRAWITEMCONTENTS(&d, 0, text, 4);
  EXPECT_EQ(canvas.Pixels(), ExpectedItem(false, 0, 4, false, false, "Thing"));
  // The resource module is the client's again.
  EXPECT_NE(AfxGetResourceHandle(), strip_module_);
}

TEST_F(ExtListDrawTest, AFocusChangeTogglesTheFrameAndAnEmptyListGetsOneItemHigh) {
  CTestList list(kCell);
  ItemCanvas canvas;
  const std::vector<COLORREF> before = canvas.Pixels();
  CString none;
  // The empty list's caret: item -1 with a rectangle of no height.
  DRAWITEMSTRUCT d = Record(canvas.dc(), ODA_FOCUS, ODS_FOCUS, 0xFFFF, RECT{0, 0, kWidth, 0});
  list.DRAWITEMCONTENTS(&d, 0, none, 0);
  ItemCanvas expected;
  RECT frame{0, 0, kWidth, kHeight};
  expected.dc()->DrawFocusRect(&frame);
  EXPECT_EQ(canvas.Pixels(), expected.Pixels());
  list.DRAWITEMCONTENTS(&d, 0, none, 0);
  EXPECT_EQ(canvas.Pixels(), before) << "a second focus drawing takes the frame away";
  // Other actions draw nothing.
  DRAWITEMSTRUCT other = Record(canvas.dc(), 0x8, 0);
  list.DRAWITEMCONTENTS(&other, 0, none, 0);
  EXPECT_EQ(canvas.Pixels(), before);
}

TEST_F(ExtListDrawTest, ImagesDrawnOnceKeepTheirFillAfterTheColoursChange) {
  CTestList list(kCell);
  list.SETPARAMS(strip_module_, kStripId, kCell);
  CString text("");
  const COLORREF first = GetSysColor(COLOR_HIGHLIGHT);
  {
    ItemCanvas canvas;
    DRAWITEMSTRUCT d = Record(canvas.dc(), ODA_DRAWENTIRE, ODS_SELECTED);
    list.DRAWITEMCONTENTS(&d, 1, text, 0);
    EXPECT_EQ(canvas.dc()->GetPixel(0, 0), first);
  }
  const std::int16_t index = COLOR_HIGHLIGHT;
  const COLORREF second = RGB(0, 128, 0);
  SetSysColors(1, &index, &second);
  ItemCanvas canvas;
  DRAWITEMSTRUCT d = Record(canvas.dc(), ODA_DRAWENTIRE, ODS_SELECTED);
  list.DRAWITEMCONTENTS(&d, 1, text, 0);
  EXPECT_EQ(canvas.dc()->GetPixel(0, 0), first) << "the cell's key pixels hold the old fill";
  EXPECT_EQ(canvas.dc()->GetPixel(kCell + 2, 0), second) << "the background is the new colour";
  EXPECT_EQ(canvas.dc()->GetPixel(kSquare.left, kSquare.top), kSelectedSquare[1]);
  // A cell past the strip's end draws nothing over the background.
  ItemCanvas past;
  DRAWITEMSTRUCT p = Record(past.dc(), ODA_DRAWENTIRE, 0);
  list.DRAWITEMCONTENTS(&p, 3, text, 0);
  EXPECT_EQ(past.dc()->GetPixel(kSquare.left, kSquare.top), GetSysColor(COLOR_WINDOW));
}

TEST_F(ExtListDrawTest, AStripGivenAgainReleasesTheOneBefore) {
  CTestList list(kCell);
  list.SETPARAMS(strip_module_, kStripId, kCell);
  const HGDIOBJ first = list.m_bitmap.m_hObject;
  ASSERT_NE(first, nullptr);
  list.SETPARAMS(strip_module_, kStripId, 12);
  EXPECT_TRUE(list.m_bBitmap);
  EXPECT_EQ(list.m_nBitmapWidth, 12);
  BITMAP bm{};
  EXPECT_EQ(GetObject(first, sizeof bm, &bm), 0) << "the first strip is deleted";
  // The fixture's tear-down finds no GDI object left once the list is gone.
}

}  // namespace
}  // namespace zeptal::testing
