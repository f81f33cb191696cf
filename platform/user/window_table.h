// The system's windows by handle: owned in handle order (for walks over every window) and
// also found in one step through an index of the 16-bit handle space, since finding a
// window's record is on every path that runs over many windows (the window under a point,
// the visible region, the z-order).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <zeptal/platform/types.h>

namespace zeptal::user {

struct Window;

class WindowTable {
 public:
  using Map = std::map<HWND, std::unique_ptr<Window>>;

  WindowTable() : index_(std::size_t{1} << 16) {}

  void emplace(HWND h, std::unique_ptr<Window>&& w) {
    Window* p = w.get();
    if (map_.emplace(h, std::move(w)).second) index_[h.Value()] = p;
  }
  void erase(HWND h) {
    index_[h.Value()] = nullptr;
    map_.erase(h);
  }
  void clear() {
    for (auto& [h, w] : map_) index_[h.Value()] = nullptr;
    map_.clear();
  }
  // The record of a handle, or null.
  Window* Lookup(HWND h) const { return index_[h.Value()]; }

  Map::iterator find(HWND h) { return map_.find(h); }
  Map::iterator begin() { return map_.begin(); }
  Map::iterator end() { return map_.end(); }
  Map::const_iterator begin() const { return map_.begin(); }
  Map::const_iterator end() const { return map_.end(); }
  std::size_t size() const { return map_.size(); }

 private:
  Map map_;
  std::vector<Window*> index_;
};

}  // namespace zeptal::user
