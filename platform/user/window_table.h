// The system's windows by handle: owned in handle order (for walks over every window) and
// also found in one step through an index of the 16-bit handle space, since finding a
// window's record is on every path that runs over many windows (the window under a point,
// the visible region, the z-order). The index is kept in pages of 256 handles, each made
// when a window first takes a handle in it: a system with few windows pays for a few
// pages, not for the whole space, which every new system would otherwise fill with nulls.
#pragma once

#include <array>
#include <map>
#include <memory>

#include <zeptal/platform/types.h>

namespace zeptal::user {

struct Window;

class WindowTable {
 public:
  using Map = std::map<HWND, std::unique_ptr<Window>>;

  void emplace(HWND h, std::unique_ptr<Window>&& w) {
    Window* p = w.get();
    Window*& slot = Slot(h);  // made first: a failure to make it leaves the table as it was
    if (map_.emplace(h, std::move(w)).second) slot = p;
  }
  void erase(HWND h) {
    if (Page* page = pages_[h.Value() >> 8].get()) (*page)[h.Value() & 0xFF] = nullptr;
    map_.erase(h);
  }
  void clear() {
    for (auto& page : pages_) page.reset();
    map_.clear();
  }
  // The record of a handle, or null.
  Window* Lookup(HWND h) const {
    const Page* page = pages_[h.Value() >> 8].get();
    return page ? (*page)[h.Value() & 0xFF] : nullptr;
  }

  Map::iterator find(HWND h) { return map_.find(h); }
  Map::iterator begin() { return map_.begin(); }
  Map::iterator end() { return map_.end(); }
  Map::const_iterator begin() const { return map_.begin(); }
  Map::const_iterator end() const { return map_.end(); }
  std::size_t size() const { return map_.size(); }

 private:
  using Page = std::array<Window*, 256>;
  Window*& Slot(HWND h) {
    std::unique_ptr<Page>& page = pages_[h.Value() >> 8];
    if (!page) page = std::make_unique<Page>(Page{});
    return (*page)[h.Value() & 0xFF];
  }

  Map map_;
  std::array<std::unique_ptr<Page>, 256> pages_;
};

}  // namespace zeptal::user
