// The DIB button in a client's dialog: where its picture goes, the same picture in every
// state, what reaches it and its parent in order when the user presses it, and its
// background and palette calls.
#include <zeptal/controls/dib_bitmap_button.h>

#include "controls/bitmap_controls_fixture.h"

namespace {

using namespace zeptal::testing;
using zeptal::InjectKeyPress;
using zeptal::InjectMouseButton;
using zeptal::InjectMouseMove;

using DibButtonTest = BitmapControlsTest;

// The button's client rectangle in the dialog's coordinates.
RECT ButtonArea(HWND button, HWND dialog) {
  RECT r{};
  GetWindowRect(button, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ScreenToClient(dialog, &a);
  ScreenToClient(dialog, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

TEST_P(DibButtonTest, PictureIsCentredOrSqueezedOnEachAxis) {
  struct Case {
    const char* name;
    LONG dib_width, dib_height;
    std::int16_t button_width, button_height;
    RECT picture;  // in the button's client coordinates
  } cases[] = {
      {"32 x 32 on 75 x 23: centred across, squeezed down", 32, 32, 75, 23, {21, 0, 53, 23}},
      {"40 x 20 on 41 x 21: half a pixel rounds down", 40, 20, 41, 21, {0, 0, 40, 20}},
      {"the button's own size", 75, 23, 75, 23, {0, 0, 75, 23}},
      {"wider and higher than the button", 100, 40, 75, 23, {0, 0, 75, 23}},
      {"small, in the middle", 10, 6, 75, 23, {32, 8, 42, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dib = TwoTone(c.dib_width, c.dib_height);
    MoveWindow(button(), kButtonRect.left, kButtonRect.top, c.button_width, c.button_height, TRUE);
    dlg_->m_button.SETDIB(dib.get());
    EXPECT_EQ(dlg_->m_button.m_nWidth, c.dib_width);
    EXPECT_EQ(dlg_->m_button.m_nHeight, c.dib_height);
    Run();
    const RECT area = ButtonArea(button(), dialog());
    std::string wrong;
    for (int y = 0; y < c.button_height; ++y) {
      for (int x = 0; x < c.button_width; ++x) {
        const COLORREF px = DialogPixel(area.left + x, area.top + y);
        const bool inside = x >= c.picture.left && x < c.picture.right && y >= c.picture.top &&
                            y < c.picture.bottom;
        // The picture's first row is its top colour and its last its bottom colour, squeezed
        // or not; the rest of the button is the background.
        COLORREF want = !inside                        ? kFace
                        : y == c.picture.top           ? kWarm
                        : y == c.picture.bottom - 1    ? kCool
                        : (px == kWarm || px == kCool) ? px
                                                       : kWarm;
        if (px != want && wrong.size() < 200)
          wrong += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
      }
    }
    EXPECT_EQ(wrong, "") << DialogPicture(area);
    dlg_->m_button.SETDIB(nullptr);
  }
  DumpOnFailure("button");
}

TEST_P(DibButtonTest, EveryStateShowsTheSamePicture) {
  auto dib = TwoTone(32, 16);
  dlg_->m_button.SETDIB(dib.get());
  Run();
  const RECT area = ButtonArea(button(), dialog());
  const std::vector<COLORREF> up = DialogPixels(area);
  // The picture at (21, 3)-(53, 19), the face around it.
  EXPECT_EQ(DialogPixel(area.left + 21, area.top + 3), kWarm);
  EXPECT_EQ(DialogPixel(area.left + 52, area.top + 18), kCool);
  EXPECT_EQ(DialogPixel(area.left + 20, area.top + 3), kFace);
  EXPECT_EQ(DialogPixel(area.left + 21, area.top + 2), kFace);

  // Focused (from the keyboard), pushed (the mouse held on it), disabled.
  SetFocus(GetDlgItem(dialog(), IDOK));
  Run();
  InjectKeyPress(VK_TAB);
  Run();
  ASSERT_EQ(GetFocus(), button());
  EXPECT_EQ(DialogPixels(area), up) << "focused\n" << DialogPicture(area);
  InjectMouseMove(ScreenOf(dialog(), area.left + 5, area.top + 5));
  InjectMouseButton(VK_LBUTTON, TRUE);
  Run();
  ASSERT_TRUE(SendMessage(button(), BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(DialogPixels(area), up) << "pushed\n" << DialogPicture(area);
  InjectMouseButton(VK_LBUTTON, FALSE);
  Run();
  EnableWindow(button(), FALSE);
  Run();
  EXPECT_EQ(DialogPixels(area), up) << "disabled\n" << DialogPicture(area);
  DumpOnFailure("states");
}

TEST_P(DibButtonTest, PressingTheButtonDrawsItThroughItsParentThenNotifiesIt) {
  auto dib = TwoTone(32, 16);
  dlg_->m_button.SETDIB(dib.get());
  Run();
  const RECT area = ButtonArea(button(), dialog());
  SetFocus(GetDlgItem(dialog(), IDOK));
  Run();
  Log().Watch(true);
  InjectMouseMove(ScreenOf(dialog(), area.left + 5, area.top + 5));
  InjectMouseButton(VK_LBUTTON, TRUE);
  Run();
  EXPECT_EQ(Log().Take(), (Lines{
                              "button WM_LBUTTONDOWN",
                              "ok WM_KILLFOCUS",
                              "button WM_SETFOCUS",
                              "dialog WM_DRAWITEM button focus [focus]",
                              "dialog WM_DRAWITEM button select [selected focus]",
                          }));
  InjectMouseButton(VK_LBUTTON, FALSE);
  Run();
  EXPECT_EQ(Log().Take(), (Lines{
                              "button WM_LBUTTONUP",
                              "dialog WM_DRAWITEM button select [focus]",
                              "dialog WM_COMMAND button BN_CLICKED",
                          }));
  // Disabling takes the focus away and repaints it: its background erased, then its picture.
  EnableWindow(button(), FALSE);
  Run();
  EXPECT_EQ(Log().Take(), (Lines{
                              "button WM_KILLFOCUS",
                              "dialog WM_DRAWITEM button focus [disabled]",
                              "button WM_ENABLE",
                              "button WM_PAINT",
                              "button WM_ERASEBKGND",
                              "dialog WM_DRAWITEM button entire [disabled]",
                          }));
}

TEST_P(DibButtonTest, TheSpaceBarPressesTheFocusedButton) {
  auto dib = TwoTone(32, 16);
  dlg_->m_button.SETDIB(dib.get());
  Run();
  ASSERT_EQ(GetFocus(), button());
  Log().Watch(true);
  zeptal::InjectKey(VK_SPACE, TRUE);
  Run();
  EXPECT_EQ(Log().Take(), (Lines{
                              "button WM_KEYDOWN",
                              "dialog WM_DRAWITEM button select [selected focus]",
                          }));
  zeptal::InjectKey(VK_SPACE, FALSE);
  Run();
  EXPECT_EQ(Log().Take(), (Lines{
                              "button WM_KEYUP",
                              "dialog WM_DRAWITEM button select [focus]",
                              "dialog WM_COMMAND button BN_CLICKED",
                          }));
}

TEST_P(DibButtonTest, SettingAPictureRepaintsTheButtonAndClearingItPaintsTheBackgroundAtOnce) {
  auto dib = TwoTone(32, 16);
  Log().Watch(true);
  dlg_->m_button.SETDIB(dib.get());
  // Its palette realised in the foreground (the top-level windows hear of the change on the
  // palette display), the button only invalidated.
  EXPECT_EQ(Log().Take(),
            palette_display() ? Lines{"dialog WM_PALETTECHANGED from button"} : Lines{});
  Run();
  EXPECT_EQ(Log().Take(), (Lines{
                              "button WM_PAINT",
                              "button WM_ERASEBKGND",
                              "dialog WM_DRAWITEM button entire [focus]",
                          }));
  const RECT area = ButtonArea(button(), dialog());
  EXPECT_EQ(DialogPixel(area.left + 30, area.top + 5), kWarm);

  dlg_->m_button.SETDIB(nullptr);
  EXPECT_EQ(dlg_->m_button.m_nWidth, 0);
  EXPECT_EQ(dlg_->m_button.m_nHeight, 0);
  EXPECT_EQ(DialogPixel(area.left + 30, area.top + 5), kFace);  // before any message
  Run();
  EXPECT_EQ(Log().Take(), Lines{});

  // A CDIB that holds no DIB draws only the background.
  CDIB empty;
  dlg_->m_button.SETDIB(&empty);
  Run();
  EXPECT_EQ(Log().Take(), (Lines{
                              "button WM_PAINT",
                              "button WM_ERASEBKGND",
                              "dialog WM_DRAWITEM button entire [focus]",
                          }));
  std::string face;
  for (int row = 0; row < 23; ++row) face += std::string(75, 'F') + "\n";
  EXPECT_EQ(DialogPicture(area), face);
  dlg_->m_button.SETDIB(nullptr);
}

TEST_P(DibButtonTest, NewButtonColourShowsAtTheNextErase) {
  auto dib = TwoTone(32, 16);
  dlg_->m_button.SETDIB(dib.get());
  Run();
  const RECT area = ButtonArea(button(), dialog());
  const COLORREF teal = RGB(0, 128, 128);
  dlg_->m_button.SETBUTTONCOLOR(teal);
  Run();
  EXPECT_EQ(DialogPixel(area.left + 2, area.top + 2), kFace);  // not repainted yet
  InvalidateRect(button(), nullptr, TRUE);
  Run();
  EXPECT_EQ(DialogPixel(area.left + 2, area.top + 2), teal);
  EXPECT_EQ(DialogPixel(area.left + 30, area.top + 5), kWarm);
  // Without a picture, UPDATEPALETTE paints the background at once and changes nothing.
  dlg_->m_button.SETBUTTONCOLOR(RGB(128, 0, 0));
  dlg_->m_button.m_pDIB = nullptr;
  EXPECT_EQ(dlg_->m_button.UPDATEPALETTE(FALSE), 0u);
  EXPECT_EQ(DialogPixel(area.left + 30, area.top + 5), RGB(128, 0, 0));
  dlg_->m_button.SETDIB(nullptr);
}

TEST_P(DibButtonTest, UpdatingARealisedPaletteChangesNothingButRepaints) {
  auto dib = TwoTone(32, 16);
  dlg_->m_button.SETDIB(dib.get());
  Run();
  Log().Watch(true);
  // Realised when it was set: nothing to map again, no colours to update.
  EXPECT_EQ(dlg_->m_button.UPDATEPALETTE(TRUE), 0u);
  Run();
  EXPECT_EQ(Log().Take(), (Lines{
                              "button WM_PAINT",
                              "button WM_ERASEBKGND",
                              "dialog WM_DRAWITEM button entire [focus]",
                          }));
}

TEST_P(DibButtonTest, SubclassingNeedsTheParentsButton) {
  CDIBitmapButton other;
  EXPECT_FALSE(other.SUBCLASSBUTTON(999, dlg_.get()));
  EXPECT_FALSE(other.SUBCLASSBUTTON(kButtonId, nullptr));
  EXPECT_FALSE(other.SUBCLASSBUTTON(kButtonId, dlg_.get()));  // it has its object already
  EXPECT_EQ(other.m_hWnd, HWND(0));
  // Asked for its class, it answers as the framework's button.
  EXPECT_EQ(dlg_->m_button.GETRUNTIMECLASS(), RUNTIME_CLASS(CButton));
  // A picture set before there is a window shows once the window paints.
  auto dib = TwoTone(8, 8);
  other.SETDIB(dib.get());
  EXPECT_EQ(other.m_nWidth, 8);
  other.SETDIB(nullptr);
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(DibButtonTest);

}  // namespace
