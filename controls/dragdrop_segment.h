// The library's drag-and-drop data segment, as the module's load routine sees it.
#pragma once

namespace zeptal {

// Zero-fills the drag-and-drop record, as a fresh load of the library into a system finds it.
void ResetDragDropSegment();

}  // namespace zeptal
