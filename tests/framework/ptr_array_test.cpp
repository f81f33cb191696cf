/*
 * Checks how CPtrArray grows, shifts its elements and answers bad indexes. Reading with GetAt
 * outside the array gives null, while SetAt and ElementAt throw std::out_of_range. SetAtGrow and
 * InsertAt accept an index past the end and fill the gap with nulls, but throw on a negative one.
 * The elements are small numbers cast to pointers and not dereferenced, so a value shows where an
 * element went.
 */
#include <stdexcept>

#include "test_classes.h"

namespace {

using PtrArrayTest = zeptal::testing::FreshSystem;

void* P(std::intptr_t n) {
  return reinterpret_cast<void*>(n);
}

TEST_F(PtrArrayTest, GrowsAndKeepsElements) {
  CPtrArray a;
  EXPECT_EQ(a.GetSize(), 0);
  EXPECT_EQ(a.GetUpperBound(), -1);
  // Add returns the index of the new element, one less than the value stored there.
  for (int i = 1; i <= 1000; ++i) EXPECT_EQ(a.Add(P(i)), i - 1);
  ASSERT_EQ(a.GetSize(), 1000);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a[i], P(i + 1));

  a.SetAtGrow(1500, P(7));
  EXPECT_EQ(a.GetSize(), 1501);
  EXPECT_EQ(a.GetAt(1200), nullptr);  // the gap is null
  EXPECT_EQ(a.GetAt(1500), P(7));

  a.SetSize(10);
  EXPECT_EQ(a.GetSize(), 10);
  EXPECT_EQ(a.GetAt(9), P(10));
  a.SetSize(12);
  EXPECT_EQ(a.GetAt(11), nullptr);  // grown again: new elements are null, not old values
  a.FreeExtra();
  EXPECT_EQ(a.GetAt(0), P(1));
  a.RemoveAll();
  EXPECT_EQ(a.GetSize(), 0);
  // A negative size counts as zero and does not throw.
  a.SetSize(-5);
  EXPECT_EQ(a.GetSize(), 0);
}

TEST_F(PtrArrayTest, GrowthStep) {
  CPtrArray a;
  a.SetSize(0, 100);
  a.Add(P(1));
  EXPECT_EQ(a.GetSize(), 1);
  a.SetSize(3, -1);  // keeps the step
  a.SetAt(2, P(3));
  EXPECT_EQ(a.GetAt(2), P(3));
}

TEST_F(PtrArrayTest, InsertAndRemove) {
  CPtrArray a;
  for (int i = 0; i < 5; ++i) a.Add(P(i));  // 0 1 2 3 4
  a.InsertAt(2, P(9), 3);                   // 0 1 9 9 9 2 3 4
  ASSERT_EQ(a.GetSize(), 8);
  EXPECT_EQ(a[1], P(1));
  EXPECT_EQ(a[4], P(9));
  EXPECT_EQ(a[5], P(2));
  EXPECT_EQ(a[7], P(4));
  a.RemoveAt(2, 3);  // 0 1 2 3 4
  EXPECT_EQ(a.GetSize(), 5);
  EXPECT_EQ(a[2], P(2));
  a.RemoveAt(3, 100);  // the part that exists
  EXPECT_EQ(a.GetSize(), 3);
  // A start past the end removes nothing, and does not throw.
  a.RemoveAt(10);
  EXPECT_EQ(a.GetSize(), 3);
  // With 3 elements, indexes 3 to 5 become null and the new one lands at 6, so the size is 7.
  a.InsertAt(6, P(5));  // past the end: grows first
  EXPECT_EQ(a.GetSize(), 7);
  EXPECT_EQ(a[5], nullptr);
  EXPECT_EQ(a[6], P(5));
  a.InsertAt(0, P(8));
  EXPECT_EQ(a[0], P(8));
  EXPECT_EQ(a[1], P(0));
}

TEST_F(PtrArrayTest, BadIndexes) {
  CPtrArray a;
  a.Add(P(1));
  EXPECT_EQ(a.GetAt(5), nullptr);
  EXPECT_EQ(a.GetAt(-1), nullptr);
  // With one element, index 1 is just past the end, and SetAt does not grow the array.
  EXPECT_THROW(a.SetAt(1, P(2)), std::out_of_range);
  EXPECT_THROW(a.ElementAt(-1), std::out_of_range);
  EXPECT_THROW(a.SetAtGrow(-1, P(2)), std::out_of_range);
  EXPECT_THROW(a.InsertAt(-1, P(2)), std::out_of_range);
  a.ElementAt(0) = P(4);
  EXPECT_EQ(a[0], P(4));
  a[0] = P(5);
  EXPECT_EQ(a.GetAt(0), P(5));
}

}  // namespace
