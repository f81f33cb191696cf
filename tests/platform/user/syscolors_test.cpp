// System colours: the Windows 3.1 defaults, and changes that every application sees.
#include <zeptal/platform/user.h>

#include "support/fresh_system.h"

namespace {

using SysColorsTest = zeptal::testing::FreshSystem;

// Checks the colour table behind GetSysColor: its starting values, what SetSysColors accepts and
// how long a change lasts. The table belongs to the running system and not to a task, so a change
// made by one task shows in another and is gone once the fixture's system_ is replaced. An index
// outside the table reads as 0, the same value as black, so a caller cannot tell the two apart by
// the result.
TEST_F(SysColorsTest, DefaultsAreTheColoursWindowsShippedWith) {
  const struct {
    std::int16_t index;
    COLORREF color;
  } defaults[] = {
      {COLOR_SCROLLBAR, RGB(192, 192, 192)},
      {COLOR_BACKGROUND, RGB(192, 192, 192)},
      {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
      {COLOR_INACTIVECAPTION, RGB(255, 255, 255)},
      {COLOR_MENU, RGB(255, 255, 255)},
      {COLOR_WINDOW, RGB(255, 255, 255)},
      {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
      {COLOR_MENUTEXT, RGB(0, 0, 0)},
      {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
      {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
      {COLOR_ACTIVEBORDER, RGB(192, 192, 192)},
      {COLOR_INACTIVEBORDER, RGB(192, 192, 192)},
      {COLOR_APPWORKSPACE, RGB(255, 255, 255)},
      {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
      {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
      {COLOR_BTNFACE, RGB(192, 192, 192)},
      {COLOR_BTNSHADOW, RGB(128, 128, 128)},
      {COLOR_GRAYTEXT, RGB(128, 128, 128)},
      {COLOR_BTNTEXT, RGB(0, 0, 0)},
      {COLOR_INACTIVECAPTIONTEXT, RGB(0, 0, 0)},
      {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
  };
  for (const auto& d : defaults) EXPECT_EQ(GetSysColor(d.index), d.color) << d.index;
  // COLOR_BTNHIGHLIGHT is 20, so 21 is the first index past the table.
  EXPECT_EQ(GetSysColor(21), 0u);
  EXPECT_EQ(GetSysColor(-1), 0u);
}

TEST_F(SysColorsTest, SetSysColorsChangesThemForTheWholeSystem) {
  // The bad index 99 stands between two good ones: it is passed over together with its colour, and
  // COLOR_WINDOW still takes the third colour, not the second.
  const std::int16_t indices[] = {COLOR_HIGHLIGHT, 99, COLOR_WINDOW};
  const COLORREF colors[] = {RGB(128, 0, 0), RGB(1, 1, 1), RGB(255, 255, 0)};
  SetSysColors(3, indices, colors);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(128, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 0));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));  // the others stay

  // Another task sees the change.
  HTASK task = system().CreateTask("OTHER");
  ASSERT_TRUE(system().SwitchTask(task));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(128, 0, 0));
  SetSysColors(0, indices, colors);  // nothing
  // A null index list is ignored even with a count of 1.
  SetSysColors(1, nullptr, colors);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 0));
}

TEST_F(SysColorsTest, AFreshSystemStartsFromTheDefaults) {
  // Colours changed in one system do not carry over to the next one of the same process.
  const std::int16_t indices[] = {COLOR_HIGHLIGHT, COLOR_WINDOW};
  const COLORREF colors[] = {RGB(128, 0, 0), RGB(255, 255, 0)};
  SetSysColors(2, indices, colors);
  // If the change had not taken hold here, finding the defaults again below would prove nothing.
  ASSERT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(128, 0, 0));

  system_.reset();
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), 0u);  // no system, no colours
  zeptal::SystemOptions options;
  options.profile_path = profile();
  system_ = std::make_unique<zeptal::System>(options);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
}

}  // namespace
