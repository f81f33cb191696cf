// The library's drag cursors, as its module image carries them (RT_GROUP_CURSOR resources).
#pragma once

#include <array>
#include <cstdint>

namespace zeptal {

// The hot spot, a one-bit header, two colours and both 32 x 32 masks.
inline constexpr std::size_t kDragCursorBytes = 4 + 40 + 8 + 2 * 4 * 32;
using DragCursorBytes = std::array<std::uint8_t, kDragCursorBytes>;

extern const DragCursorBytes kCopyGroupCursor;  // 10001
extern const DragCursorBytes kCopyItemCursor;   // 10002
extern const DragCursorBytes kMoveGroupCursor;  // 10003
extern const DragCursorBytes kMoveItemCursor;   // 10004
extern const DragCursorBytes kNoDropCursor;     // 10005

}  // namespace zeptal
