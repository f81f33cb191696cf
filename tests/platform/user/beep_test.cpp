// MessageBeep: each sound is counted by the icon that chooses it.
#include <zeptal/platform/user.h>

#include "support/fresh_system.h"

namespace {

using BeepTest = zeptal::testing::FreshSystem;

TEST_F(BeepTest, EachTypeCountsAsItsSound) {
  EXPECT_EQ(MessageBeepCount(), 0u);
  struct Case {
    UINT type;
    UINT sounds_as;
  };
  const Case cases[] = {
      {MB_OK, MB_OK},
      {MB_ICONHAND, MB_ICONHAND},
      {MB_ICONQUESTION, MB_ICONQUESTION},
      {MB_ICONEXCLAMATION, MB_ICONEXCLAMATION},
      {MB_ICONASTERISK, MB_ICONASTERISK},
      // The buttons and other bits of a message box's type do not change the sound.
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, MB_ICONQUESTION},
      {MB_SYSTEMMODAL | MB_ICONHAND, MB_ICONHAND},
      // Values that name no icon make the default sound.
      {0x0050, MB_OK},
      {0xFFFF, MB_OK},
  };
  DWORD total = 0;
  for (const Case& c : cases) {
    DWORD before = MessageBeepCount(c.sounds_as);
    MessageBeep(c.type);
    ++total;
    EXPECT_EQ(MessageBeepCount(c.sounds_as), before + 1) << std::hex << c.type;
    EXPECT_EQ(MessageBeepCount(), total);
  }
  EXPECT_EQ(MessageBeepCount(MB_OK), 3u);
  EXPECT_EQ(MessageBeepCount(MB_ICONHAND), 2u);
}

TEST_F(BeepTest, EverySystemStartsSilent) {
  MessageBeep(MB_ICONASTERISK);
  system_.reset();
  EXPECT_EQ(MessageBeepCount(), 0u);  // no system: nothing to count, nothing to crash
  MessageBeep(MB_OK);
  zeptal::SystemOptions options;
  options.profile_path = profile_;
  system_ = std::make_unique<zeptal::System>(options);
  EXPECT_EQ(MessageBeepCount(MB_ICONASTERISK), 0u);
}

}  // namespace
