/*
 * Checks stock cursor loading and the current cursor in one running sequence: each SetCursor
 * answers with the cursor shown before it, so the expectations depend on the order of the calls.
 */
#include <zeptal/platform/user/cursor.h>

#include "support/fresh_system.h"

namespace {

using CursorTest = zeptal::testing::FreshSystem;

TEST_F(CursorTest, StockCursorsAndTheShownOne) {
  HCURSOR arrow = LoadCursor(0, IDC_ARROW);
  HCURSOR wait = LoadCursor(0, IDC_WAIT);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(wait, nullptr);
  EXPECT_NE(arrow, wait);
  EXPECT_EQ(LoadCursor(0, IDC_ARROW), arrow);
  EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(1)), nullptr);
  // Null, because nothing has set a cursor yet.
  EXPECT_EQ(SetCursor(wait), nullptr);
  EXPECT_EQ(SetCursor(arrow), wait);
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_FALSE(DestroyCursor(arrow));            // the system's own
  EXPECT_EQ(SetCursor(HCURSOR(0x1234)), arrow);  // not a cursor: nothing changes
  EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
