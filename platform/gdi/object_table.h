// Objects by handle (the GDI's objects): a table over the 16-bit handle space in pages of
// 256, each made when an object first takes a handle in it and freed when its last object
// goes. Finding an object is two index steps, and entering one costs no allocation while its
// page stands. An object is owned by the table, or kept elsewhere for the table's whole life
// (the stock objects, made in one block).
#pragma once

#include <array>
#include <bitset>
#include <memory>

#include <zeptal/platform/types.h>

namespace zeptal::gdi {

template <class Handle, class Object>
class ObjectTable {
 public:
  ObjectTable() = default;
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;
  ~ObjectTable() {
    for (auto& page : pages_)
      if (page) Clear(*page);
  }

  Object* Find(Handle handle) const {
    const Page* page = pages_[handle.Value() >> 8].get();
    return page ? page->slots[handle.Value() & 0xFF] : nullptr;
  }
  // Enters an object, taken over, under a handle that holds none. Throws std::bad_alloc,
  // with the table as it was and the object not taken, when the handle's page cannot be made.
  void Insert(Handle handle, std::unique_ptr<Object>& object) {
    Put(handle, object.get(), true);
    object.release();
  }
  // Enters an object that outlives the table and is not destroyed by it.
  void InsertKept(Handle handle, Object* object) { Put(handle, object, false); }

  // Removes the object under a handle, destroying it when the table owns it.
  void Erase(Handle handle) {
    std::unique_ptr<Page>& page = pages_[handle.Value() >> 8];
    if (!page) return;
    const std::size_t i = handle.Value() & 0xFF;
    Object* gone = page->slots[i];
    if (!gone) return;
    const bool owned = page->owned[i];
    page->slots[i] = nullptr;
    page->owned[i] = false;
    if (--page->used == 0) page.reset();
    if (owned) delete gone;
  }

 private:
  struct Page {
    std::array<Object*, 256> slots{};
    std::bitset<256> owned;
    unsigned used = 0;
  };
  void Put(Handle handle, Object* object, bool owned) {
    std::unique_ptr<Page>& page = pages_[handle.Value() >> 8];
    if (!page) page = std::make_unique<Page>();
    const std::size_t i = handle.Value() & 0xFF;
    if (page->slots[i]) {
      if (page->owned[i]) delete page->slots[i];
    } else {
      ++page->used;
    }
    page->slots[i] = object;
    page->owned[i] = owned;
  }
  static void Clear(Page& page) {
    for (std::size_t i = 0; i < page.slots.size(); ++i)
      if (page.owned[i]) delete page.slots[i];
  }
  std::array<std::unique_ptr<Page>, 256> pages_;
};

}  // namespace zeptal::gdi
