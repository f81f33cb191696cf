// The kind of every value of the 16-bit handle space, kept in pages of 256 values that are
// made when a value in them is first taken. A system uses a few hundred handles, mostly in a
// few pages, so starting one costs a table of page pointers rather than 64 KB of zeros.
#pragma once

#include <array>
#include <memory>
#include <new>

#include <zeptal/platform/types.h>

namespace zeptal {

class HandleTable {
 public:
  // The kind stored for a value; 0 (free) for a value never taken.
  BYTE KindOf(WORD h) const {
    const Page* page = pages_[h >> 8].get();
    return page ? (*page)[h & 0xFF] : BYTE{0};
  }
  bool IsFree(WORD h) const { return KindOf(h) == 0; }

  // Stores a kind; false when the value's page cannot be made.
  bool Set(WORD h, BYTE kind) {
    std::unique_ptr<Page>& page = pages_[h >> 8];
    if (!page) {
      if (kind == 0) return true;
      page.reset(new (std::nothrow) Page{});
      if (!page) return false;
    }
    (*page)[h & 0xFF] = kind;
    return true;
  }

 private:
  using Page = std::array<BYTE, 256>;
  std::array<std::unique_ptr<Page>, 256> pages_{};
};

}  // namespace zeptal
