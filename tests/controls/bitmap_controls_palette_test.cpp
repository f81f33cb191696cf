// The bitmap controls' colours when another application realises a palette that takes the
// system palette's entries: the client's dialog answers WM_PALETTECHANGED, or, when it is
// activated again, WM_QUERYNEWPALETTE, through the controls' UPDATEPALETTE. The area realises
// its palette in the foreground and gets its exact colours back; the button realises in the
// background and shows the nearest colours the system palette has.
#include <zeptal/controls/bitmap_area.h>
#include <zeptal/controls/dib_bitmap_button.h>

#include "controls/bitmap_controls_fixture.h"

namespace {

using namespace zeptal::testing;

// The button's picture: colours of its own, with near neighbours in the other palette.
constexpr COLORREF kButtonTop = RGB(210, 90, 60);
constexpr COLORREF kButtonBottom = RGB(60, 90, 210);
constexpr COLORREF kNearTop = RGB(211, 90, 60);
constexpr COLORREF kNearBottom = RGB(60, 90, 211);

class ControlsPaletteTest : public BitmapControlsTest {
 protected:
  void SetUp() override {
    BitmapControlsTest::SetUp();
    button_dib_ = TwoTone(32, 16, kButtonTop, kButtonBottom);
    area_dib_ = TwoTone(50, 20);
    dlg_->m_button.SETDIB(button_dib_.get());
    dlg_->m_area.SETDIB(area_dib_.get());
    Run();
  }
  void TearDown() override {
    dlg_->m_button.SETDIB(nullptr);
    dlg_->m_area.SETDIB(nullptr);
    button_dib_.reset();
    area_dib_.reset();
    if (other_window_) {
      system().SwitchTask(other_);
      DestroyWindow(other_window_);
      DeleteObject(other_palette_);
      system().SwitchTask(client_);
    }
    BitmapControlsTest::TearDown();
  }

  // Another application's window, made active, realises in the foreground a palette of 236
  // colours of its own (all but the last two far from the controls' colours), taking every
  // entry the system palette lends; the number of entries it changed.
  UINT OtherRealises() {
    other_ = system().CreateTask("OTHER");
    EXPECT_TRUE(system().SwitchTask(other_));
    other_window_ =
        CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 300, 200, 40, 40, 0, 0, 0, nullptr);
    Log().Name(other_window_, "other");
    SetActiveWindow(other_window_);
    std::vector<BYTE> bytes(4 + 236 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
    log->palVersion = 0x300;
    log->palNumEntries = 236;
    for (int k = 0; k < 234; ++k)
      log->palPalEntry[k] = PALETTEENTRY{static_cast<BYTE>(k), 255, 128, 0};
    log->palPalEntry[234] = PALETTEENTRY{211, 90, 60, 0};
    log->palPalEntry[235] = PALETTEENTRY{60, 90, 211, 0};
    other_palette_ = CreatePalette(log);
    HDC dc = GetDC(other_window_);
    HPALETTE former = SelectPalette(dc, other_palette_, FALSE);
    UINT changed = RealizePalette(dc);
    SelectPalette(dc, former, FALSE);
    ReleaseDC(other_window_, dc);
    EXPECT_TRUE(system().SwitchTask(client_));
    return changed;
  }

  COLORREF ButtonTop() const { return DialogPixel(kButtonRect.left + 30, kButtonRect.top + 5); }
  COLORREF ButtonBottom() const { return DialogPixel(kButtonRect.left + 30, kButtonRect.top + 17); }
  COLORREF AreaTop() const { return DialogPixel(40, 26); }
  COLORREF AreaBottom() const { return DialogPixel(40, 44); }

  std::unique_ptr<CDIB> button_dib_, area_dib_;
  HTASK other_ = 0;
  HWND other_window_ = 0;
  HPALETTE other_palette_ = 0;
};

TEST_P(ControlsPaletteTest, BothShowTheirExactColoursWhileTheirPalettesAreRealised) {
  EXPECT_EQ(ButtonTop(), kButtonTop);
  EXPECT_EQ(ButtonBottom(), kButtonBottom);
  EXPECT_EQ(AreaTop(), kWarm);
  EXPECT_EQ(AreaBottom(), kCool);
  DumpOnFailure("realised");
}

TEST_P(ControlsPaletteTest, PaletteChangedFromAnotherApplication) {
  Log().Watch(true);
  const UINT changed = OtherRealises();
  Run();
  if (!palette_display()) {
    // Nothing to realise on a true-colour display: no entry changes, nobody hears of it.
    EXPECT_EQ(changed, 0u);
    EXPECT_EQ(Log().Take(), (Lines{
                                "button WM_KILLFOCUS",
                                "dialog WM_DRAWITEM button focus []",
                                "other WM_PAINT",
                                "other WM_ERASEBKGND",
                            }));
    EXPECT_EQ(ButtonTop(), kButtonTop);
    EXPECT_EQ(AreaTop(), kWarm);
    return;
  }
  EXPECT_EQ(changed, 236u);
  EXPECT_EQ(Log().Take(), (Lines{
                              // The other window, activated, takes the focus.
                              "button WM_KILLFOCUS",
                              "dialog WM_DRAWITEM button focus []",
                              // Its palette taken in: every top-level window hears.
                              "other WM_PALETTECHANGED from other",
                              "dialog WM_PALETTECHANGED from other",
                              // The dialog is not active: the area's palette is mapped into
                              // what the other shows, taking no entry back.
                              "dialog: UPDATEPALETTE area 0, button 0",
                              // The picture and the button painted again.
                              "dialog WM_PAINT",
                              "dialog WM_ERASEBKGND",
                              "dialog: area ONDRAW",
                              "button WM_PAINT",
                              "button WM_ERASEBKGND",
                              "dialog WM_DRAWITEM button entire []",
                              "other WM_PAINT",
                              "other WM_ERASEBKGND",
                          }));
  // Both pictures show the nearest colours the other's palette holds.
  EXPECT_NE(AreaTop(), kWarm);
  EXPECT_NE(AreaBottom(), kCool);
  EXPECT_EQ(ButtonTop(), kNearTop);
  EXPECT_EQ(ButtonBottom(), kNearBottom);
  DumpOnFailure("changed");
}

TEST_P(ControlsPaletteTest, QueryNewPaletteWhenTheDialogIsActivatedAgain) {
  dlg_->m_bFollowChanges = FALSE;
  OtherRealises();
  Run();
  if (palette_display()) {
    // The other palette holds the entries the pictures were drawn with.
    EXPECT_NE(AreaTop(), kWarm);
    EXPECT_NE(ButtonTop(), kButtonTop);
  }
  Log().Watch(true);
  zeptal::InjectClick(ScreenOf(dialog(), 5, 5), VK_LBUTTON);
  Run();
  ASSERT_EQ(GetActiveWindow(), dialog());
  // Activation asks for the dialog's palette first; the click's focus and buttons follow,
  // then the painting that UPDATEPALETTE asked for.
  Lines expected = {"dialog WM_QUERYNEWPALETTE"};
  if (palette_display()) {
    // The area's palette maps afresh in the foreground, taking two entries back.
    expected.insert(expected.end(),
                    {"other WM_PALETTECHANGED from dialog", "dialog WM_PALETTECHANGED from dialog",
                     "dialog: UPDATEPALETTE area 2, button 0"});
  } else {
    expected.push_back("dialog: UPDATEPALETTE area 0, button 0");
  }
  expected.insert(expected.end(), {
                                      "other WM_KILLFOCUS",
                                      "button WM_SETFOCUS",
                                      "dialog WM_DRAWITEM button focus [focus]",
                                      "dialog WM_LBUTTONDOWN",
                                      "dialog WM_LBUTTONUP",
                                      "dialog WM_PAINT",
                                      "dialog WM_ERASEBKGND",
                                      "dialog: area ONDRAW",
                                      "button WM_PAINT",
                                      "button WM_ERASEBKGND",
                                      "dialog WM_DRAWITEM button entire [focus]",
                                  });
  EXPECT_EQ(Log().Take(), expected);
  EXPECT_EQ(ButtonTop(), palette_display() ? kNearTop : kButtonTop);
  EXPECT_EQ(ButtonBottom(), palette_display() ? kNearBottom : kButtonBottom);
  EXPECT_EQ(AreaTop(), kWarm);
  EXPECT_EQ(AreaBottom(), kCool);
  DumpOnFailure("query");
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(ControlsPaletteTest);

}  // namespace
