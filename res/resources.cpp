// The module's one resource table, joined at compile time from the string table and the
// dialog templates.
#include "res/resources.h"

#include <array>
#include <iterator>

#include "res/cursors.h"
#include "res/dialog_templates.h"
#include "res/strings.h"

namespace zeptal {

namespace {

// Gathers strings, dialogs and cursors into one constant array and exports it as a pointer and a
// count. Dialog and cursor entries hold only addresses and sizes, so the table does not depend on
// the order in which other sources initialise their data. A dialog's size is that of the
// DialogTemplate structure, without the items it points to.
constexpr std::array kDialogs = {
    ResourceEntry{RT_DIALOG, 10101, &kEnterStringTemplate, sizeof(DialogTemplate)},
    ResourceEntry{RT_DIALOG, 10102, &kProgressTemplate, sizeof(DialogTemplate)},
    ResourceEntry{RT_DIALOG, 10103, &kCreateDirTemplate, sizeof(DialogTemplate)},
    ResourceEntry{RT_DIALOG, 10104, &kChooseDirTemplate, sizeof(DialogTemplate)},
};

constexpr DWORD kCursorSize = kDragCursorBytes;
constexpr std::array kCursors = {
    ResourceEntry{RT_GROUP_CURSOR, 10001, kCopyGroupCursor.data(), kCursorSize},
    ResourceEntry{RT_GROUP_CURSOR, 10002, kCopyItemCursor.data(), kCursorSize},
    ResourceEntry{RT_GROUP_CURSOR, 10003, kMoveGroupCursor.data(), kCursorSize},
    ResourceEntry{RT_GROUP_CURSOR, 10004, kMoveItemCursor.data(), kCursorSize},
    ResourceEntry{RT_GROUP_CURSOR, 10005, kNoDropCursor.data(), kCursorSize},
};

// 19 strings, 4 dialogs and 5 cursors give 28 entries. Join must fill exactly this many; a new
// group of resources needs both a term here and a loop there.
constexpr std::size_t kCount = std::size(kZeptalStrings) + kDialogs.size() + kCursors.size();

constexpr std::array<ResourceEntry, kCount> Join() {
  std::array<ResourceEntry, kCount> all{};
  std::size_t n = 0;
  for (const ResourceEntry& e : kZeptalStrings) all[n++] = e;
  for (const ResourceEntry& e : kDialogs) all[n++] = e;
  for (const ResourceEntry& e : kCursors) all[n++] = e;
  return all;
}

constexpr std::array<ResourceEntry, kCount> kTable = Join();

}  // namespace

extern const ResourceEntry* const kZeptalResources = kTable.data();
extern const std::size_t kZeptalResourceCount = kTable.size();

}  // namespace zeptal
