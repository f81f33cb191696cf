// The shared drag-and-drop record: its layout, the initial values and the accessors' rules.
#include <zeptal/controls/dragdrop.h>

#include <cstddef>
#include <memory>

#include <gtest/gtest.h>

#include <zeptal/framework/object.h>
#include <zeptal/platform/kernel.h>

#include "support/library_test.h"

namespace {

::testing::AssertionResult PointIs(POINT p, int x, int y) {
  // Returning an AssertionResult instead of a bool lets a failed check print both the actual and
  // the expected coordinates.
  if (p.x == x && p.y == y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "point is (" << p.x << ", " << p.y << "), expected (" << x << ", " << y << ")";
}

// The library loaded into a fresh system and joined by a client, as a drag finds it.
using DragDropTest = zeptal::testing::LibraryTest;

// A plain TEST without the fixture, since offsets and sizes are fixed at compile time and need no
// loaded library.
TEST(DragDropLayout, FieldsArePackedWithWin16Widths) {
  // Only pObject has the host's pointer size; handles take 2 bytes and points 4. Offsets after
  // pObject are therefore written relative to ptr: with 8-byte pointers nObjectID sits at 28 and
  // the whole record is 38 bytes. Without packing, pObject would be aligned up from 20 to 24
  // there.
  constexpr std::size_t ptr = sizeof(void*);
  EXPECT_EQ(offsetof(DRAGDROPSTRUCT, hwndServer), 0u);
  EXPECT_EQ(offsetof(DRAGDROPSTRUCT, nServerID), 2u);
  EXPECT_EQ(offsetof(DRAGDROPSTRUCT, ptStart), 4u);
  EXPECT_EQ(offsetof(DRAGDROPSTRUCT, hwndClientOld), 8u);
  EXPECT_EQ(offsetof(DRAGDROPSTRUCT, hwndClient), 10u);
  EXPECT_EQ(offsetof(DRAGDROPSTRUCT, ptPrev), 12u);
  EXPECT_EQ(offsetof(DRAGDROPSTRUCT, ptCur), 16u);
  EXPECT_EQ(offsetof(DRAGDROPSTRUCT, pObject), 20u);
  EXPECT_EQ(offsetof(DRAGDROPSTRUCT, nObjectID), 20u + ptr);
  EXPECT_EQ(offsetof(DRAGDROPSTRUCT, wData), 22u + ptr);
  EXPECT_EQ(offsetof(DRAGDROPSTRUCT, lData), 24u + ptr);
  EXPECT_EQ(offsetof(DRAGDROPSTRUCT, wDDFlags), 28u + ptr);
  EXPECT_EQ(sizeof(DRAGDROPSTRUCT), 30u + ptr);
  EXPECT_EQ(sizeof(DRAGDROPSTRUCT::ptStart), 4u);
  EXPECT_EQ(sizeof(DRAGDROPSTRUCT::lData), 4u);
  EXPECT_EQ(DDF_MOVE, 0x0001);
}

// INITDDSTRUCT is deliberately not called here: a freshly loaded record holds (0,0) in its points,
// while an initialised one holds (-1,-1).
TEST_F(DragDropTest, FreshLoadLeavesEveryFieldZero) {
  const DRAGDROPSTRUCT* s = GETDDSTRUCT();
  // No field, padding or point may hold anything before the first drag.
  const auto* bytes = reinterpret_cast<const unsigned char*>(s);
  for (std::size_t i = 0; i < sizeof(DRAGDROPSTRUCT); ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
  EXPECT_TRUE(PointIs(GETDDSTARTPOINT(), 0, 0));
  EXPECT_TRUE(PointIs(GETDDPREVPOINT(), 0, 0));
  EXPECT_TRUE(PointIs(GETDDENDPOINT(), 0, 0));
}

TEST_F(DragDropTest, ReloadIntoAFreshSystemForgetsThePreviousDrag) {
  INITDDSTRUCT();
  SETDDSERVERHWND(HWND(0x1234));
  SETDDLONG(77);
  // The old system must be gone before the new one is built. Assigning make_unique straight to
  // system_ would construct the second while the first still existed.
  system_.reset();

  zeptal::SystemOptions options;
  options.profile_path = profile_;
  system_ = std::make_unique<zeptal::System>(options);
  // LoadLibrary reports failure as a value below HINSTANCE_ERROR, so the test stops here rather
  // than read a record that was not loaded.
  ASSERT_GE(LoadLibrary("ZEPTAL.DLL"), HINSTANCE_ERROR);
  EXPECT_EQ(GETDDSERVERHWND(), nullptr);
  EXPECT_EQ(GETDDLONG(), 0);
  // Zero rather than -1 shows that the record is new: the INITDDSTRUCT call was made in the
  // earlier system.
  EXPECT_TRUE(PointIs(GETDDSTARTPOINT(), 0, 0));
}

// Each field is first given a non-zero value, so a field that the reset misses shows up in the
// checks below.
TEST_F(DragDropTest, InitResetsEverythingAndMarksThePointsUnset) {
  struct Item : CObject {
  } item;
  SETDDSERVERHWND(HWND(1));
  SETDDSERVERID(2);
  SETDDSTARTPOINT(POINT{3, 4});
  SETDDCLIENTHWND(HWND(5));
  // The second call is what fills the previous client: 5 moves there and 6 becomes current. The
  // two SETDDCURPOINT calls likewise leave (7,8) as previous and (9,10) as current.
  SETDDCLIENTHWND(HWND(6));
  SETDDCURPOINT(POINT{7, 8});
  SETDDCURPOINT(POINT{9, 10});
  SETDDOBJECT(&item);
  SETDDOBJECTID(11);
  SETDDWORD(12);
  SETDDLONG(13);
  SETDDFLAG(0xFFFF, 1);

  INITDDSTRUCT();

  EXPECT_EQ(GETDDSERVERHWND(), nullptr);
  EXPECT_EQ(GETDDSERVERID(), 0);
  // Points reset to (-1,-1) and not to zero, because (0,0) is a valid position.
  EXPECT_TRUE(PointIs(GETDDSTARTPOINT(), -1, -1));
  EXPECT_EQ(GETDDCLIENTOLDHWND(), nullptr);
  EXPECT_EQ(GETDDCLIENTHWND(), nullptr);
  EXPECT_TRUE(PointIs(GETDDPREVPOINT(), -1, -1));
  EXPECT_TRUE(PointIs(GETDDENDPOINT(), -1, -1));
  EXPECT_EQ(GETDDOBJECT(), nullptr);
  EXPECT_EQ(GETDDOBJECTID(), 0);
  EXPECT_EQ(GETDDWORD(), 0);
  EXPECT_EQ(GETDDLONG(), 0);
  EXPECT_EQ(GETDDFLAG(0xFFFF), 0);
}

TEST_F(DragDropTest, ClientSetterShiftsTheCurrentClientToThePreviousOne) {
  INITDDSTRUCT();
  SETDDCLIENTHWND(HWND(0x0A));
  EXPECT_EQ(GETDDCLIENTOLDHWND(), nullptr);
  EXPECT_EQ(GETDDCLIENTHWND(), HWND(0x0A));
  SETDDCLIENTHWND(HWND(0x0B));
  EXPECT_EQ(GETDDCLIENTOLDHWND(), HWND(0x0A));
  EXPECT_EQ(GETDDCLIENTHWND(), HWND(0x0B));
  // Setting the same window again still shifts. The setter does not compare, so both fields end up
  // as 0x0B, which is how a drag that stays within one window looks.
  SETDDCLIENTHWND(HWND(0x0B));
  EXPECT_EQ(GETDDCLIENTOLDHWND(), HWND(0x0B));
  EXPECT_EQ(GETDDCLIENTHWND(), HWND(0x0B));
  // Leaving every window: the current client becomes none.
  SETDDCLIENTHWND(0);
  EXPECT_EQ(GETDDCLIENTOLDHWND(), HWND(0x0B));
  EXPECT_EQ(GETDDCLIENTHWND(), nullptr);
}

TEST_F(DragDropTest, SingleClientSettersDoNotShift) {
  INITDDSTRUCT();
  SETDDCLIENTHWND(HWND(0x0A));
  // Replaces the current client only. 0x0A is overwritten and not moved to the previous client,
  // which stays null.
  SETDDCLIENTNEWHWND(HWND(0x0C));
  EXPECT_EQ(GETDDCLIENTOLDHWND(), nullptr);
  EXPECT_EQ(GETDDCLIENTHWND(), HWND(0x0C));
  SETDDCLIENTOLDHWND(HWND(0x0D));
  EXPECT_EQ(GETDDCLIENTOLDHWND(), HWND(0x0D));
  EXPECT_EQ(GETDDCLIENTHWND(), HWND(0x0C));
}

TEST_F(DragDropTest, PointSetterShiftsTheCurrentPointToThePreviousOne) {
  INITDDSTRUCT();
  SETDDCURPOINT(POINT{10, 20});
  // The first point after a reset pushes the unset mark (-1,-1) into the previous point, so a
  // reader of that field must expect it.
  EXPECT_TRUE(PointIs(GETDDPREVPOINT(), -1, -1));
  EXPECT_TRUE(PointIs(GETDDENDPOINT(), 10, 20));
  // Coordinates are 16 bits wide: a negative one must keep its sign, and 32767 is the largest that
  // fits.
  SETDDCURPOINT(POINT{-300, 32767});
  EXPECT_TRUE(PointIs(GETDDPREVPOINT(), 10, 20));
  EXPECT_TRUE(PointIs(GETDDENDPOINT(), -300, 32767));
  // The start point is a field of its own.
  EXPECT_TRUE(PointIs(GETDDSTARTPOINT(), -1, -1));
  SETDDSTARTPOINT(POINT{1, 2});
  EXPECT_TRUE(PointIs(GETDDSTARTPOINT(), 1, 2));
  EXPECT_TRUE(PointIs(GETDDENDPOINT(), -300, 32767));
}

TEST_F(DragDropTest, FlagsSetAndClearOnlyTheGivenBits) {
  struct Step {
    WORD bits;
    std::int16_t set;
    WORD expected;
  };
  // The steps build on each other, so their order matters. From 0, setting 0x0003 gives 3,
  // clearing 0x0001 leaves 2, and an empty mask changes nothing either way. Setting 0x8010 then
  // gives 0x8012, and clearing 0x0012 leaves 0x8000. The values -1 and 2 show that any non-zero
  // argument sets, not just 1.
  const Step steps[] = {
      {0x0003, 1, 0x0003},  {0x0001, 0, 0x0002}, {0x0000, 1, 0x0002}, {0x0000, 0, 0x0002},
      {0x8010, -1, 0x8012}, {0x0012, 0, 0x8000}, {0x0001, 2, 0x8001}, {0xFFFF, 0, 0x0000},
  };
  INITDDSTRUCT();
  for (const Step& step : steps) {
    SETDDFLAG(step.bits, step.set);
    // Compared as a WORD so that a result with bit 15 set, such as 0x8012, is not taken for a
    // negative number.
    EXPECT_EQ(static_cast<WORD>(GETDDFLAG(0xFFFF)), step.expected)
        << "after bits 0x" << std::hex << step.bits << " set " << std::dec << step.set;
  }
}

TEST_F(DragDropTest, FlagQueryYieldsTheMaskedBitsThemselves) {
  INITDDSTRUCT();
  // The flags are now 0x8005. A query returns the stored bits under the mask, so 0x0006 yields 4
  // and not 1; callers should test for non-zero instead of comparing with TRUE.
  SETDDFLAG(0x0004 | DDF_MOVE | 0x8000, 1);
  EXPECT_EQ(GETDDFLAG(0x0004), 4);
  EXPECT_EQ(GETDDFLAG(DDF_MOVE), 1);
  EXPECT_EQ(GETDDFLAG(0x0006), 4);
  EXPECT_EQ(GETDDFLAG(0x0002), 0);
  EXPECT_EQ(static_cast<WORD>(GETDDFLAG(0x8000)), 0x8000);
  EXPECT_EQ(GETDDFLAG(0), 0);
}

TEST_F(DragDropTest, DataFieldsRoundTrip) {
  struct Item : CObject {
  } item;
  INITDDSTRUCT();
  SETDDSERVERHWND(HWND(0xFFFF));
  SETDDSERVERID(-7);
  SETDDOBJECT(&item);
  SETDDOBJECTID(-32768);
  SETDDWORD(0xBEEF);
  // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so negating that
  // literal would not give an int.
  SETDDLONG(-2147483647 - 1);
  EXPECT_EQ(GETDDSERVERHWND(), HWND(0xFFFF));
  EXPECT_EQ(GETDDSERVERID(), -7);
  EXPECT_EQ(GETDDOBJECT(), &item);
  EXPECT_EQ(GETDDOBJECTID(), -32768);
  EXPECT_EQ(GETDDWORD(), 0xBEEF);
  EXPECT_EQ(GETDDLONG(), -2147483647 - 1);
}

// The pointer from GETDDSTRUCT refers to the shared record itself, not a copy. Each field gets its
// own value, so a getter that reads the wrong field fails.
TEST_F(DragDropTest, DirectWritesAreSeenByTheGetters) {
  struct Item : CObject {
  } item;
  INITDDSTRUCT();
  DRAGDROPSTRUCT* s = GETDDSTRUCT();
  s->hwndServer = HWND(0x21);
  s->nServerID = 22;
  s->ptStart = POINT{23, 24};
  s->hwndClientOld = HWND(0x25);
  s->hwndClient = HWND(0x26);
  s->ptPrev = POINT{27, 28};
  s->ptCur = POINT{29, 30};
  s->pObject = &item;
  s->nObjectID = 31;
  s->wData = 32;
  s->lData = 33;
  s->wDDFlags = 0x0022;
  EXPECT_EQ(GETDDSERVERHWND(), HWND(0x21));
  EXPECT_EQ(GETDDSERVERID(), 22);
  EXPECT_TRUE(PointIs(GETDDSTARTPOINT(), 23, 24));
  EXPECT_EQ(GETDDCLIENTOLDHWND(), HWND(0x25));
  EXPECT_EQ(GETDDCLIENTHWND(), HWND(0x26));
  EXPECT_TRUE(PointIs(GETDDPREVPOINT(), 27, 28));
  EXPECT_TRUE(PointIs(GETDDENDPOINT(), 29, 30));
  EXPECT_EQ(GETDDOBJECT(), &item);
  EXPECT_EQ(GETDDOBJECTID(), 31);
  EXPECT_EQ(GETDDWORD(), 32);
  EXPECT_EQ(GETDDLONG(), 33);
  EXPECT_EQ(GETDDFLAG(0xFFFF), 0x0022);
}

// The reverse direction: values go in through the setters and are read from the raw fields,
// including the shifted previous client and point.
TEST_F(DragDropTest, SetterWritesAreSeenThroughTheRecord) {
  struct Item : CObject {
  } item;
  INITDDSTRUCT();
  SETDDSERVERHWND(HWND(0x41));
  SETDDSERVERID(42);
  SETDDSTARTPOINT(POINT{43, 44});
  SETDDCLIENTHWND(HWND(0x45));
  SETDDCLIENTHWND(HWND(0x46));
  SETDDCURPOINT(POINT{47, 48});
  SETDDCURPOINT(POINT{49, 50});
  SETDDOBJECT(&item);
  SETDDOBJECTID(51);
  SETDDWORD(52);
  SETDDLONG(53);
  SETDDFLAG(DDF_MOVE, 1);

  // Copied out field by field: the record is packed, so its fields cannot be bound by reference.
  const DRAGDROPSTRUCT* s = GETDDSTRUCT();
  const HWND server = s->hwndServer;
  const std::int16_t server_id = s->nServerID;
  const POINT start = s->ptStart;
  const HWND old_client = s->hwndClientOld;
  const HWND client = s->hwndClient;
  const POINT prev = s->ptPrev;
  const POINT cur = s->ptCur;
  CObject* const object = s->pObject;
  const std::int16_t object_id = s->nObjectID;
  const WORD word = s->wData;
  const LONG value = s->lData;
  const WORD flags = s->wDDFlags;
  EXPECT_EQ(server, HWND(0x41));
  EXPECT_EQ(server_id, 42);
  EXPECT_TRUE(PointIs(start, 43, 44));
  EXPECT_EQ(old_client, HWND(0x45));
  EXPECT_EQ(client, HWND(0x46));
  EXPECT_TRUE(PointIs(prev, 47, 48));
  EXPECT_TRUE(PointIs(cur, 49, 50));
  EXPECT_EQ(object, &item);
  EXPECT_EQ(object_id, 51);
  EXPECT_EQ(word, 52);
  EXPECT_EQ(value, 53);
  EXPECT_EQ(flags, DDF_MOVE);
}

}  // namespace
