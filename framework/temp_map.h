// Temporary wrapper objects: the framework object made for a handle that no object of the
// program owns (FromHandle). Each task keeps its own maps; the objects live until the
// framework releases them at idle time (AfxDeleteTempMaps) or the task ends. A temporary only
// wraps: it never deletes the system object behind its handle.
#pragma once

#include <unordered_map>
#include <vector>

#include <zeptal/framework/object.h>
#include <zeptal/platform/kernel/tasks.h>

// One map of temporaries, for wrappers of class T (a CObject) over handles of type H. The map
// takes the handle from a wrapper (T::Detach) before deleting it, so that the wrapper's
// destructor leaves the system object alone.
template <class T, class H>
class AfxTempMap {
 public:
  AfxTempMap() = default;
  AfxTempMap(const AfxTempMap&) = delete;
  AfxTempMap& operator=(const AfxTempMap&) = delete;
  ~AfxTempMap() { DeleteAll(); }

  T* Find(H handle) const {
    auto it = temps_.find(handle);
    return it == temps_.end() ? nullptr : it->second;
  }

  // Enters a new wrapper for the handle. A wrapper the handle had before may still be in a
  // caller's hands, so it is kept until the next release instead of being deleted now.
  void Add(H handle, T* object) {
    retired_.reserve(retired_.size() + 1);
    auto [it, inserted] = temps_.try_emplace(handle, object);
    if (!inserted) {
      retired_.push_back(it->second);
      it->second = object;
    }
  }

  void DeleteAll() {
    // Detach and delete can reach the allocator, which may not touch the containers: take
    // them over first.
    auto temps = std::move(temps_);
    auto retired = std::move(retired_);
    temps_.clear();
    retired_.clear();
    for (auto& [handle, object] : temps) Release(object);
    for (T* object : retired) Release(object);
  }

  std::size_t Size() const { return temps_.size() + retired_.size(); }

 private:
  static void Release(T* object) {
    object->Detach();
    delete object;
  }

  std::unordered_map<H, T*> temps_;
  std::vector<T*> retired_;
};

// The current task's map of one kind, found by its key; made on first use when `create` is
// set. Null without a task, or when the task has none and none is to be made.
template <class Map>
Map* CurrentTaskTempMap(const void* key, bool create) {
  HTASK task = GetCurrentTask();
  if (task == 0) return nullptr;
  if (create) return zeptal::TaskExtension<Map>(task, zeptal::Layer::kFramework, key);
  return static_cast<Map*>(zeptal::FindTaskExtension(task, key));
}

// Releasers that AfxDeleteTempMaps runs, one per kind of temporary (contexts, GDI objects,
// windows...). Filled by static initialisers in the framework's units.
std::vector<void (*)()>& AfxTempMapReleasers();

struct AfxTempMapReleaser {
  explicit AfxTempMapReleaser(void (*release)()) { AfxTempMapReleasers().push_back(release); }
};
