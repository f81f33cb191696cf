// CExtComboBox: an item drawn whole whatever the request, on both kinds of display; the closed
// field and the dropped list drawn alike on a real combo box; the objects it owns and gives
// back, also when the list has no room; its item height.
#include <algorithm>

#include "controls/object_list_fixture.h"
#include "support/failing_new.h"
#include "support/failing_new_impl.h"

namespace zeptal::testing {
namespace {

constexpr UINT kComboId = 204;
constexpr POINT kOrigin = {20, 20};
// A drop-down list: its field 24 high (the item's 18 and the frame), five items when dropped.
constexpr RECT kComboRect = {10, 10, 130, 10 + 24 + 5 * 18 + 2};
constexpr DWORD kComboStyle = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED;

class ExtComboTest : public ObjectListTest, public ::testing::WithParamInterface<DisplayKind> {
 protected:
  DisplayKind ScreenKind() const override { return GetParam(); }
  void TearDown() override {
    combo_.reset();
    dialog_.reset();
    ObjectListTest::TearDown();
  }
  // The combo box in a dialog, with its strip, made by the object.
  void Open(DWORD style = kComboStyle) {
    dialog_ = MakeDialog(kOrigin, 0);
    ASSERT_TRUE(dialog_);
    ::DestroyWindow(dialog_->List(kListA));
    combo_ = std::make_unique<CTestCombo>(kCell);
    combo_->SETPARAMS(strip_module_, kStripId, kCell);
    ASSERT_TRUE(combo_->Create(style, kComboRect, dialog_.get(), kComboId));
    RunUntilIdle();
    TakeEvents();
  }
  int Count() { return static_cast<int>(combo_->SendMessage(CB_GETCOUNT)); }
  // The items' objects by name, top to bottom.
  std::string Names() {
    std::string names;
    for (int i = 0; i < Count(); ++i) {
      auto* thing = static_cast<CThing*>(combo_->GetItemDataPtr(i));
      names += (i ? " " : "") + std::string(thing ? static_cast<LPCSTR>(thing->m_name) : "-");
    }
    return names;
  }
  static COLORREF ScreenPixel(POINT p) {
    HDC dc = ::GetDC(0);
    COLORREF c = ::GetPixel(dc, p.x, p.y);
    ::ReleaseDC(0, dc);
    return c;
  }
  // A point of the dropped list's item i, x pixels from its left edge.
  POINT InDroppedItem(int i, int x, int y) {
    RECT r{};
    combo_->SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
    return POINT{static_cast<std::int16_t>(r.left + 1 + x),
                 static_cast<std::int16_t>(r.top + 1 + 18 * i + y)};
  }
  // A colour as the display shows it: the nearest of the palette display's.
  static COLORREF Shown(COLORREF c) {
    HDC dc = ::GetDC(0);
    COLORREF shown = ::GetNearestColor(dc, c);
    ::ReleaseDC(0, dc);
    return shown;
  }
  static bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  std::unique_ptr<CListDialog> dialog_;
  std::unique_ptr<CTestCombo> combo_;
};

TEST_P(ExtComboTest, EveryRequestDrawsTheWholeItemOverWhatWasThere) {
  const ItemCase cases[] = {
      {true, 0, 0, ODA_DRAWENTIRE, 0},
      {true, 1, 5, ODA_DRAWENTIRE, ODS_SELECTED},
      {true, 2, 3, ODA_SELECT, ODS_SELECTED | ODS_FOCUS},
      {true, 1, 0, ODA_SELECT, 0},
      // A focus change: the item anew, the frame only with the focus.
      {true, 2, 0, ODA_FOCUS, ODS_FOCUS},
      {true, 0, 4, ODA_FOCUS, 0},
      {true, 1, 2, ODA_FOCUS, ODS_SELECTED},
      // The closed field.
      {true, 2, 6, ODA_DRAWENTIRE, ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS},
      {true, 0, 0, ODA_DRAWENTIRE, ODS_COMBOBOXEDIT},
      // No strip: text only, from the indent.
      {false, 0, 7, ODA_DRAWENTIRE, ODS_SELECTED},
      {false, 0, 3, ODA_FOCUS, 0},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(CaseName(c));
    // Over an earlier focus frame, which must not survive.
    EXPECT_EQ(DrawnItem<CTestCombo>(strip_module_, c, true, ODT_COMBOBOX), ExpectedItem(c));
  }
}

TEST_P(ExtComboTest, AFocusFrameDrawnTwiceStaysAndGoesWithTheFocus) {
  CTestCombo combo(kCell);
  combo.SETPARAMS(strip_module_, kStripId, kCell);
  ItemCanvas canvas;
  CString text("Thing");
  DRAWITEMSTRUCT focus = ItemRecord(canvas.dc(), ODA_FOCUS, ODS_FOCUS);
  combo.DRAWITEMCONTENTS(&focus, 1, text, 0);
  combo.DRAWITEMCONTENTS(&focus, 1, text, 0);
  EXPECT_EQ(canvas.Pixels(), ExpectedItem(true, 1, 0, false, true, "Thing"))
      << "no toggling: the frame is there after two drawings with the focus";
  DRAWITEMSTRUCT lost = ItemRecord(canvas.dc(), ODA_FOCUS, 0);
  combo.DRAWITEMCONTENTS(&lost, 1, text, 0);
  EXPECT_EQ(canvas.Pixels(), ExpectedItem(true, 1, 0, false, false, "Thing"));
}

TEST_P(ExtComboTest, AStripThatCannotBeLoadedLeavesTextOnlyUntilOneIs) {
  CTestCombo combo(kCell);
  combo.SETPARAMS(strip_module_, kMissingStripId, kCell);
  EXPECT_FALSE(combo.m_bBitmap);
  EXPECT_EQ(combo.m_hInstBitmap, strip_module_);
  EXPECT_NE(AfxGetResourceHandle(), strip_module_) << "the client's resources again";
  ItemCanvas canvas;
  DRAWITEMSTRUCT d = ItemRecord(canvas.dc(), ODA_DRAWENTIRE, ODS_SELECTED, 0,
                                RECT{0, 0, kItemWidth, kItemHeight}, ODT_COMBOBOX);
  CString text("Thing");
  combo.DRAWITEMCONTENTS(&d, 1, text, 4);
  EXPECT_EQ(canvas.Pixels(), ExpectedItem(false, 1, 4, true, false, "Thing"));
  // Given twice more: each strip before the last is released (the tear-down finds none left).
  for (int width : {kCell, 12}) combo.SETPARAMS(strip_module_, kStripId, width);
  EXPECT_TRUE(combo.m_bBitmap);
  EXPECT_EQ(combo.m_nBitmapWidth, 12);
}

TEST_P(ExtComboTest, TheClosedFieldAndTheDroppedListShowTheirItemsAlike) {
  Open();
  combo_->ADDITEM(new CThing("zero", 0));
  combo_->ADDITEM(new CThing("one", 1, 6));
  combo_->ADDITEM(new CThing("two", 2));
  EXPECT_EQ(combo_->SendMessage(CB_GETITEMHEIGHT, 0xFFFF), 18) << "the field";
  EXPECT_EQ(combo_->SendMessage(CB_GETITEMHEIGHT, 0), 18) << "the list's items";
  combo_->SetCurSel(1);
  RunUntilIdle();
  EXPECT_EQ(TakeEvents(), (Lines{"draw 1 ENTIRE field"}));
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // The field's item: 18 rows in the frame's inside, from row 3; item 1 indented by 6.
  HWND h = combo_->m_hWnd;
  EXPECT_EQ(Pixel(h, 1 + 6 + kSquare.left, 3 + kSquare.top), Shown(kUnselectedSquare[1]));
  EXPECT_EQ(Pixel(h, 1 + 6 + 1, 3 + 1), window) << "key pixels in the window colour";
  ::SetFocus(combo_->m_hWnd);
  RunUntilIdle();
  EXPECT_TRUE(Has(TakeEvents(), "draw 1 ENTIRE sel focus field"));
  EXPECT_EQ(Pixel(h, 1 + 6 + kSquare.left, 3 + kSquare.top), Shown(kSelectedSquare[1]));
  EXPECT_EQ(Pixel(h, 1 + 6 + 1, 3 + 1), highlight);
  EXPECT_EQ(Pixel(h, 2, 3 + 1), highlight) << "under the indent too";

  // Dropped: the choice in the selected band, the others in the unselected one.
  InjectKeyPress(VK_F1 + 3);
  RunUntilIdle();
  ASSERT_TRUE(combo_->GetDroppedState());
  Lines dropped = TakeEvents();
  EXPECT_TRUE(Has(dropped, "draw 0 ENTIRE"));
  EXPECT_TRUE(Has(dropped, "draw 1 ENTIRE sel"));
  EXPECT_TRUE(Has(dropped, "draw 2 ENTIRE"));
  EXPECT_EQ(ScreenPixel(InDroppedItem(0, kSquare.left, kSquare.top)), Shown(kUnselectedSquare[0]));
  EXPECT_EQ(ScreenPixel(InDroppedItem(1, 6 + kSquare.left, kSquare.top)),
            Shown(kSelectedSquare[1]));
  EXPECT_EQ(ScreenPixel(InDroppedItem(1, 6 + 1, 1)), highlight);
  EXPECT_EQ(ScreenPixel(InDroppedItem(2, kSquare.left, kSquare.top)), Shown(kUnselectedSquare[2]));

  // Down moves the choice in the list; Enter keeps it and the field shows it.
  InjectKeyPress(VK_DOWN);
  RunUntilIdle();
  Lines moved = TakeEvents();
  EXPECT_TRUE(Has(moved, "draw 2 SELECT sel"));
  EXPECT_TRUE(Has(moved, "draw 1 SELECT"));
  EXPECT_EQ(ScreenPixel(InDroppedItem(1, 6 + kSquare.left, kSquare.top)),
            Shown(kUnselectedSquare[1]));
  EXPECT_EQ(ScreenPixel(InDroppedItem(2, kSquare.left, kSquare.top)), Shown(kSelectedSquare[2]));
  InjectKeyPress(VK_RETURN);
  RunUntilIdle();
  EXPECT_FALSE(combo_->GetDroppedState());
  EXPECT_TRUE(Has(TakeEvents(), "draw 2 ENTIRE sel focus field"));
  EXPECT_EQ(Pixel(h, 1 + kSquare.left, 3 + kSquare.top), Shown(kSelectedSquare[2]));
}

TEST_P(ExtComboTest, TheComboBoxOwnsItsObjectsUntilTheyAreRemovedOrTakenBack) {
  Open();
  auto* b = new CThing("b", 1);
  EXPECT_EQ(combo_->ADDITEM(new CThing("a", 0)), 0);
  EXPECT_EQ(combo_->ADDITEM(b), 1);
  combo_->INSERTITEM(1, new CThing("c", 2));
  combo_->INSERTITEM(-1, new CThing("d", 0));
  combo_->INSERTITEM(9, nullptr);  // no place 9
  EXPECT_EQ(Names(), "a c b d");

  combo_->REMOVEITEM(0);
  EXPECT_EQ(CThing::Live(), 3) << "removing deletes the object";
  CObject* taken = nullptr;
  EXPECT_NE(combo_->POPITEM(1, &taken), CB_ERR);
  EXPECT_EQ(taken, b);
  EXPECT_EQ(CThing::Live(), 3) << "taking back does not";
  delete b;
  // Indexes that name no item change nothing.
  for (int bad : {7, 2, -1}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(combo_->POPITEM(bad, &taken), CB_ERR);
    combo_->REMOVEITEM(bad);
  }
  EXPECT_EQ(Names(), "c d");
  EXPECT_EQ(CThing::Live(), 2);
  // The window's end deletes the rest, each once (the fixture finds none alive, none twice).
  combo_->DestroyWindow();
  EXPECT_EQ(CThing::Live(), 0);
}

TEST_P(ExtComboTest, DeleteItemSkipsAnItemWithoutAnObject) {
  CTestCombo combo(kCell);
  DELETEITEMSTRUCT d{};
  d.CtlType = ODT_COMBOBOX;
  combo.DELETEITEM(&d);
  d.itemData = reinterpret_cast<std::uintptr_t>(new CThing("a", 0));
  combo.DELETEITEM(&d);
  EXPECT_EQ(CThing::Live(), 0);
  MEASUREITEMSTRUCT m{};
  m.itemID = 0xFFFF;
  m.itemWidth = 77;
  combo.MEASUREITEM(&m);
  EXPECT_EQ(m.itemHeight, 18u);
  EXPECT_EQ(m.itemWidth, 77u) << "the width stays";
}

TEST_P(ExtComboTest, AnItemThatFindsNoRoomStaysTheCallersAndTheParentHears) {
  Open();
  combo_->ADDITEM(new CThing("first", 0));
  RunUntilIdle();
  TakeEvents();
  // The list's storage grows now and then: add until an allocation is needed, and fail it.
  int answer = 0;
  for (int i = 0; i < 64 && answer != CB_ERRSPACE; ++i) {
    const int before = Count();
    auto* thing = new CThing("more", 1);
    FailNthNew(1);
    answer = combo_->ADDITEM(thing);
    const bool failed = NewFailed();
    FailNthNew(0);
    if (!failed) {
      ASSERT_EQ(answer, before);  // the combo box's now
      continue;
    }
    EXPECT_EQ(answer, CB_ERRSPACE);
    EXPECT_EQ(Count(), before) << "the list as it was";
    EXPECT_EQ(CThing::Live(), before + 1);
    delete thing;
  }
  ASSERT_EQ(answer, CB_ERRSPACE) << "no allocation failed";
  RunUntilIdle();
  EXPECT_TRUE(Has(TakeEvents(), "dialog got 204 " + std::to_string(CBN_ERRSPACE)));
}

INSTANTIATE_TEST_SUITE_P(Displays, ExtComboTest,
                         ::testing::Values(DisplayKind::kPalette8, DisplayKind::kTrueColor),
                         [](const ::testing::TestParamInfo<DisplayKind>& info) {
                           return info.param == DisplayKind::kPalette8 ? "Palette8" : "TrueColor";
                         });

}  // namespace
}  // namespace zeptal::testing
