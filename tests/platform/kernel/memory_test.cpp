/*
 * Checks the global memory calls through their handles: allocation, locking, resizing, discarding
 * and freeing, and the start of a local heap inside a block. Success and failure are read from the
 * return values, which differ by call: GlobalFree gives null when it worked and the handle when it
 * did not. Several tests end by counting live blocks, so they must free what they allocate.
 * Failures are provoked by arming a countdown on the system.
 */
#include <cstring>

#include "support/fresh_system.h"

namespace {

using MemoryTest = zeptal::testing::FreshSystem;

TEST_F(MemoryTest, ZeroFilledBlockLocksAndCountsLocks) {
  HGLOBAL h = GlobalAlloc(GHND, 100);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 100u);
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], 0);
  EXPECT_EQ(GlobalLock(h), p);
  // Two locks are held, so two unlocks are needed. FALSE means that no lock remains, which is why
  // the second and third unlock look alike to the caller.
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2);
  EXPECT_TRUE(GlobalUnlock(h));   // still locked once
  EXPECT_FALSE(GlobalUnlock(h));  // now unlocked
  EXPECT_FALSE(GlobalUnlock(h));  // nothing left to unlock
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
}

TEST_F(MemoryTest, FreeingALockedOrUnknownBlockFails) {
  HGLOBAL h = GlobalAlloc(GHND, 8);
  GlobalLock(h);
  EXPECT_EQ(GlobalFree(h), h);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(GlobalFree(h), h);  // already freed: the handle comes back
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE);
}

TEST_F(MemoryTest, HandlesAreSixteenBitAndDistinct) {
  HGLOBAL a = GlobalAlloc(GHND, 1), b = GlobalAlloc(GHND, 1);
  EXPECT_NE(a, b);
  EXPECT_GE(a, HGLOBAL(0x100));
  EXPECT_EQ(system().LiveGlobalBlocks(), 2u);
  GlobalFree(a);
  GlobalFree(b);
}

TEST_F(MemoryTest, ReAllocKeepsContentsAndZeroFillsGrowth) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(h), "abcd", 4);
  GlobalUnlock(h);
  // Growing from 4 to 10 bytes must leave "abcd" in place and clear bytes 4 to 9. The handle stays
  // the same.
  ASSERT_EQ(GlobalReAlloc(h, 10, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), 10u);
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  EXPECT_EQ(std::memcmp(p, "abcd\0\0\0\0\0\0", 10), 0);
  // A locked block cannot grow (it would have to move), but it may shrink in place.
  EXPECT_EQ(GlobalReAlloc(h, 20, GMEM_MOVEABLE), nullptr);
  // Shrinking keeps the address, so p is still valid. The lock on the next line is the second one,
  // hence the two unlocks.
  EXPECT_EQ(GlobalReAlloc(h, 2, GMEM_MOVEABLE), h);
  EXPECT_EQ(GlobalLock(h), p);
  GlobalUnlock(h);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST_F(MemoryTest, DiscardedBlockCannotBeLocked) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 16);
  EXPECT_EQ(GlobalDiscard(h), h);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_TRUE(GlobalFlags(h) & GMEM_DISCARDED);
  // A discarded block comes back when reallocated.
  EXPECT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_NE(GlobalLock(h), nullptr);
  GlobalUnlock(h);
  GlobalFree(h);
  // A movable block of size 0 starts discarded; a fixed one cannot be had.
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(GlobalLock(empty), nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0), nullptr);
  GlobalFree(empty);
}

TEST_F(MemoryTest, NthAllocationFails) {
  // The count runs from this call: the second allocation fails, and the third works again.
  system().FailGlobalAlloc(2);
  HGLOBAL a = GlobalAlloc(GHND, 4);
  HGLOBAL b = GlobalAlloc(GHND, 4);
  HGLOBAL c = GlobalAlloc(GHND, 4);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(b, nullptr);
  EXPECT_NE(c, nullptr);
  system().FailGlobalAlloc(1);
  EXPECT_EQ(GlobalReAlloc(a, 400, GMEM_MOVEABLE), nullptr);  // growth counts as an allocation
  // A failed growth leaves the old block and its size untouched.
  EXPECT_EQ(GlobalSize(a), 4u);
  GlobalFree(a);
  GlobalFree(c);
  EXPECT_EQ(system().LiveGlobalBlocks(), 0u);
}

TEST_F(MemoryTest, OversizedRequestFails) {
  // The size is 16 bytes below 4 GiB and must give null, not a smaller block.
  EXPECT_EQ(GlobalAlloc(GHND, 0xFFFFFFF0u), nullptr);
}

TEST_F(MemoryTest, LocalInitGrowsTheSegment) {
  // The block starts at 16 bytes, so a heap ending at 10240 fits only if LocalInit enlarges it.
  // The range from 10 to 10 is empty and is refused.
  HGLOBAL seg = GlobalAlloc(GHND, 16);
  EXPECT_TRUE(LocalInit(seg, 0, 10240));
  EXPECT_GE(GlobalSize(seg), 10240u);
  EXPECT_FALSE(LocalInit(seg, 10, 10));
  GlobalFree(seg);
}

}  // namespace
