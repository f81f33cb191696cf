// The library's operator new and delete: through the current client's allocation routines.
#include <zeptal/platform/kernel.h>

#include "frame/shared_data_segment.h"

namespace zeptal {

void* LibraryAlloc(std::size_t size) {
  // Sizes travel as 16-bit values; nothing larger can come from a client's heap.
  void* block = size <= 0xFFFF ? TaskAlloc(static_cast<WORD>(size)) : nullptr;
  if (!block) AfxThrowMemoryException();
  return block;
}

void LibraryFree(void* block) {
  if (block) TaskFree(block);
}

}  // namespace zeptal
