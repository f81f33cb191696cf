// The handle space of a system that has lived long: many handles made and freed before a file
// is opened, as a program that makes and deletes an object on every paint does.
#include <vector>

#include "support/fresh_system.h"

namespace {

using zeptal::HandleKind;

class HandlesTest : public zeptal::testing::FreshSystem {
 protected:
  // Makes and frees `count` handles, one at a time, so that the rotation moves on.
  static void Churn(unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
      HANDLE h = zeptal::NewHandle(HandleKind::kOther);
      ASSERT_TRUE(h);
      zeptal::ReleaseHandle(h);
    }
  }
  HFILE Create() {
    OFSTRUCT of;
    return OpenFile(scratch_.File("data.bin").c_str(), &of, OF_CREATE | OF_READWRITE);
  }
};

TEST_F(HandlesTest, FilesOpenWhereverTheRotationStands) {
  // Past 0x7FFF the shared rotation holds no value a file may take.
  for (unsigned churn : {100u, 33000u, 50000u, 66000u, 131072u}) {
    SCOPED_TRACE(churn);
    Churn(churn);
    HFILE a = Create();
    HFILE b = Create();
    ASSERT_NE(a, HFILE_ERROR);
    ASSERT_NE(b, HFILE_ERROR);
    EXPECT_GE(a, 0x100);
    EXPECT_GE(b, 0x100);
    EXPECT_NE(a, b);
    EXPECT_EQ(_lwrite(a, "abc", 3), 3);
    EXPECT_EQ(_lclose(a), 0);
    // A freed file handle is not the next one handed out.
    HFILE c = Create();
    ASSERT_NE(c, HFILE_ERROR);
    EXPECT_NE(c, a);
    EXPECT_EQ(_lclose(b), 0);
    EXPECT_EQ(_lclose(c), 0);
    EXPECT_EQ(system().OpenFiles(), 0u);
    // Other kinds still come from the whole space.
    HANDLE other = zeptal::NewHandle(HandleKind::kOther);
    EXPECT_TRUE(other);
    zeptal::ReleaseHandle(other);
  }
}

TEST_F(HandlesTest, AFileTakesTheLastFreeValueInItsRange) {
  // Everything a file may take is in use but one value.
  std::vector<HANDLE> held;
  for (;;) {
    HANDLE h = zeptal::NewHandle(HandleKind::kOther);
    ASSERT_TRUE(h);
    held.push_back(h);
    if (h == HANDLE(0x7FFF)) break;
  }
  HANDLE freed = held[1234];
  zeptal::ReleaseHandle(freed);
  Churn(1000);  // the rotation is now above the files' range
  HFILE f = Create();
  ASSERT_EQ(HANDLE(f), freed);
  // None left: the open fails and leaves nothing open.
  EXPECT_EQ(Create(), HFILE_ERROR);
  EXPECT_EQ(system().OpenFiles(), 1u);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(system().OpenFiles(), 0u);
  for (HANDLE h : held)
    if (h != freed) zeptal::ReleaseHandle(h);
}

TEST_F(HandlesTest, TheSpaceEndsAtItsLastValue) {
  std::vector<HANDLE> held;
  while (HANDLE h = zeptal::NewHandle(HandleKind::kOther)) held.push_back(h);
  EXPECT_EQ(held.size(), 0x10000u - 0x100u - 1u);  // the host task holds one
  EXPECT_FALSE(zeptal::NewHandle(HandleKind::kGlobal));
  EXPECT_EQ(Create(), HFILE_ERROR);
  zeptal::ReleaseHandle(held.back());
  EXPECT_EQ(zeptal::NewHandle(HandleKind::kOther), held.back());
  for (HANDLE h : held) zeptal::ReleaseHandle(h);
}

}  // namespace
