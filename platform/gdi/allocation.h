// The GDI's own allocations (objects, contexts, surfaces, regions, glyphs, palette entries)
// are counted here first, so that a test can make the nth of them fail as an allocation that
// finds no memory does: by std::bad_alloc, which the API call turns into its failure value.
#pragma once

#include <cstddef>

namespace zeptal::gdi {

// Throws std::bad_alloc when the armed count (FailGdiAlloc) runs out with this allocation, or
// when its size in bytes (when known) is beyond the system's cap (gdi_allocation_cap).
void CountAllocation(std::size_t bytes = 0);

}  // namespace zeptal::gdi
