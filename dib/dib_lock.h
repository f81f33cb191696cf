// A DIB block locked for the length of one scope, unlocked on every way out.
#pragma once

#include <zeptal/platform/kernel.h>

namespace zeptal {

class DibLock {
 public:
  explicit DibLock(HGLOBAL block)
      : block_(block), bytes_(block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr) {}
  ~DibLock() {
    if (bytes_) GlobalUnlock(block_);
  }
  DibLock(const DibLock&) = delete;
  DibLock& operator=(const DibLock&) = delete;

  // The block's first byte; null when there is no block or it cannot be locked.
  BYTE* bytes() const { return bytes_; }
  const char* chars() const { return reinterpret_cast<const char*>(bytes_); }
  DWORD size() const { return bytes_ ? GlobalSize(block_) : 0; }

 private:
  HGLOBAL block_;
  BYTE* bytes_;
};

}  // namespace zeptal
