// What USER loads from a module's resources: strings and cursors.
#include <zeptal/platform/kernel/memory.h>
#include <zeptal/platform/kernel/modules.h>
#include <zeptal/platform/user/cursor.h>
#include <zeptal/platform/user/input.h>
#include <zeptal/platform/user/resources.h>

#include "support/fresh_system.h"

namespace {

std::int16_t ResourcesLoad(HINSTANCE, WORD segment, WORD heap, LPCSTR) {
  return LocalInit(HGLOBAL(segment), 0, heap);
}
std::int16_t ResourcesExit(std::int16_t) {
  return 1;
}

// An 8 x 2 cursor with its hot spot at (3, 1): the hot spot, the header (height counting both
// masks), two colours, the XOR rows, then the AND rows, bottom-up, 4 bytes a row.
// clang-format off
const BYTE kCursorBytes[4 + 40 + 8 + 16] = {
    3, 0, 1, 0,                                       // hot spot
    40, 0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0, 1, 0, 1, 0,  // size, width, height, planes, bits
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 255, 255, 255, 0,                     // black, white
    0x0F, 0, 0, 0, 0xF0, 0, 0, 0,                     // XOR: bottom row, top row
    0x00, 0, 0, 0, 0x0F, 0, 0, 0,                     // AND: bottom row, top row
};
// clang-format on
const BYTE kNotACursor[4] = {1, 2, 3, 4};
const zeptal::ResourceEntry kResources[] = {
    {RT_STRING, 100, "Hello, world", 12},
    {RT_STRING, 101, "", 0},
    {RT_GROUP_CURSOR, 7, kCursorBytes, sizeof kCursorBytes},
    {RT_GROUP_CURSOR, 9, kNotACursor, sizeof kNotACursor},
};
const zeptal::ModuleImage kImage = {"USERRES", 512, ResourcesLoad, ResourcesExit, kResources, 4};
const bool kRegistered = (zeptal::RegisterModuleImage(&kImage), true);

class ResourcesTest : public zeptal::testing::FreshSystem {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kRegistered);
    FreshSystem::SetUp();
    module_ = LoadLibrary("USERRES");
    ASSERT_GE(module_, HINSTANCE(32));
  }
  void TearDown() override {
    if (module_ >= HINSTANCE(32)) FreeLibrary(module_);
    FreshSystem::TearDown();
  }
  HINSTANCE module_ = 0;
};

TEST_F(ResourcesTest, StringsAreCutToTheBuffer) {
  char buf[6] = "?????";
  EXPECT_EQ(LoadString(module_, 100, buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "Hello");
  char whole[64];
  EXPECT_EQ(LoadString(module_, 100, whole, sizeof whole), 12);
  EXPECT_STREQ(whole, "Hello, world");
  EXPECT_EQ(LoadString(module_, 101, whole, sizeof whole), 0);
  EXPECT_EQ(LoadString(module_, 999, whole, sizeof whole), 0);
  EXPECT_STREQ(whole, "");
  EXPECT_EQ(LoadString(0, 100, whole, sizeof whole), 0);
  char one[1] = {'?'};
  EXPECT_EQ(LoadString(module_, 100, one, 1), 0);
  EXPECT_EQ(one[0], '\0');
  EXPECT_EQ(LoadString(module_, 100, nullptr, 10), 0);
}

TEST_F(ResourcesTest, CursorsLoadFromTheModulesCursorResources) {
  HCURSOR c = LoadCursor(module_, MAKEINTRESOURCE(7));
  EXPECT_NE(c, nullptr);
  EXPECT_EQ(LoadCursor(module_, MAKEINTRESOURCE(7)), c);
  EXPECT_EQ(LoadCursor(module_, MAKEINTRESOURCE(8)), nullptr);
  EXPECT_EQ(LoadCursor(module_, MAKEINTRESOURCE(9)), nullptr);  // bytes that are no cursor
  // Its picture, laid over the screen with the hot spot at the mouse.
  zeptal::InjectMouseMove(POINT{10, 10});  // over the desktop, which shows the arrow
  SetCursor(c);
  zeptal::CursorPicture picture;
  ASSERT_TRUE(zeptal::CurrentCursorPicture(&picture));
  EXPECT_EQ(picture.place.left, 7);
  EXPECT_EQ(picture.place.top, 9);
  EXPECT_EQ(picture.place.right, 15);
  EXPECT_EQ(picture.place.bottom, 11);
  std::uint32_t colours[2][8];
  for (auto& row : colours)
    for (auto& c : row) c = 0x123456;
  zeptal::OverlayCursor(picture, RECT{7, 9, 15, 11}, &colours[0][0], 8);
  const std::uint32_t kScreen = 0x123456;
  // Top row: AND 0000 1111, XOR 1111 0000: white, then the screen; bottom: AND 0, XOR 0000 1111.
  EXPECT_EQ(colours[0][0], 0xFFFFFFu);
  EXPECT_EQ(colours[0][4], kScreen);
  EXPECT_EQ(colours[1][0], 0u);
  EXPECT_EQ(colours[1][7], 0xFFFFFFu);
  EXPECT_TRUE(DestroyCursor(c));
  EXPECT_EQ(GetCursor(), nullptr);
  EXPECT_FALSE(zeptal::CurrentCursorPicture(&picture));
}

}  // namespace
