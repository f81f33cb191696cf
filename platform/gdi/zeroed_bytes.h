// A block of bytes that starts as zeros, taken from calloc. A large block comes from fresh
// pages of the host, which are zero already, so that only the pages a decoder writes or a
// reader reaches cost anything; a std::vector of the same size clears every byte first.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

#include <zeptal/platform/types.h>

namespace zeptal::gdi {

class ZeroedBytes {
 public:
  // `n` zero bytes, replacing what was held; false (and nothing held) when they cannot be had.
  bool Allocate(std::size_t n) {
    data_.reset();
    size_ = 0;
    if (n == 0) return true;
    data_.reset(static_cast<BYTE*>(std::calloc(n, 1)));
    if (!data_) return false;
    size_ = n;
    return true;
  }
  BYTE* data() { return data_.get(); }
  const BYTE* data() const { return data_.get(); }
  std::size_t size() const { return size_; }

 private:
  struct Free {
    void operator()(BYTE* p) const { std::free(p); }
  };
  std::unique_ptr<BYTE[], Free> data_;
  std::size_t size_ = 0;
};

}  // namespace zeptal::gdi
