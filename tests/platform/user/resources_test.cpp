// What USER loads from a module's resources: strings and cursors.
#include <zeptal/platform/kernel/memory.h>
#include <zeptal/platform/kernel/modules.h>
#include <zeptal/platform/user/cursor.h>
#include <zeptal/platform/user/resources.h>

#include "support/fresh_system.h"

namespace {

std::int16_t ResourcesLoad(HINSTANCE, WORD segment, WORD heap, LPCSTR) {
  return LocalInit(HGLOBAL(segment), 0, heap);
}
std::int16_t ResourcesExit(std::int16_t) {
  return 1;
}

const BYTE kCursorBytes[4] = {1, 2, 3, 4};
const zeptal::ResourceEntry kResources[] = {
    {RT_STRING, 100, "Hello, world", 12},
    {RT_STRING, 101, "", 0},
    {RT_GROUP_CURSOR, 7, kCursorBytes, sizeof kCursorBytes},
};
const zeptal::ModuleImage kImage = {"USERRES", 512, ResourcesLoad, ResourcesExit, kResources, 3};
const bool kRegistered = (zeptal::RegisterModuleImage(&kImage), true);

class ResourcesTest : public zeptal::testing::FreshSystem {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kRegistered);
    FreshSystem::SetUp();
    module_ = LoadLibrary("USERRES");
    ASSERT_GE(module_, HINSTANCE(32));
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
  EXPECT_EQ(LoadCursor(module_, MAKEINTRESOURCE(8)), nullptr);
}

}  // namespace
