// What an archive remembers of the objects and classes it has moved, by index.
#pragma once

#include <unordered_map>
#include <vector>

#include <zeptal/framework/archive.h>

struct CArchive::Maps {
  // Largest index: higher ones would collide with the class flag 0x8000.
  static constexpr WORD kMaxIndex = 0x7FFE;

  // Storing: what got which index.
  std::unordered_map<const CObject*, WORD> objects;
  std::unordered_map<const CRuntimeClass*, WORD> classes;
  WORD next = 1;

  // Loading: index -> object or class (index 0 is the null object).
  struct Entry {
    CObject* object;
    CRuntimeClass* cls;
  };
  std::vector<Entry> loaded{Entry{nullptr, nullptr}};

  WORD NextStoreIndex() {
    if (next > kMaxIndex) AfxThrowArchiveException(CArchiveException::badIndex);
    return next++;
  }
  WORD AddLoaded(CObject* object, CRuntimeClass* cls) {
    if (loaded.size() > kMaxIndex) AfxThrowArchiveException(CArchiveException::badIndex);
    loaded.push_back(Entry{object, cls});
    return static_cast<WORD>(loaded.size() - 1);
  }
};
