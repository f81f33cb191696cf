// A region USER makes for its own use: kept out of the counts of applications' objects and
// deleted when it goes out of scope. Without memory for it, it stays null and every region
// call on it does nothing, so the work it was for is skipped rather than done wrong.
#pragma once

#include <utility>

#include <zeptal/platform/gdi.h>

namespace zeptal::user {

class OwnRegion {
 public:
  OwnRegion() : OwnRegion(RECT{0, 0, 0, 0}) {}
  explicit OwnRegion(const RECT& r) : rgn_(CreateRectRgnIndirect(&r)) {
    if (rgn_) SetObjectOwnedBySystem(rgn_);
  }
  ~OwnRegion() {
    if (rgn_) DeleteObject(rgn_);
  }
  OwnRegion(const OwnRegion&) = delete;
  OwnRegion& operator=(const OwnRegion&) = delete;

  HRGN get() const { return rgn_; }
  operator HRGN() const { return rgn_; }  // NOLINT(google-explicit-constructor)
  // Hands the region over to whoever keeps it.
  HRGN release() { return std::exchange(rgn_, HRGN{}); }
  bool Empty() const {
    RECT box;
    return !rgn_ || GetRgnBox(rgn_, &box) <= NULLREGION;
  }
  RECT Box() const {
    RECT box{0, 0, 0, 0};
    if (rgn_) GetRgnBox(rgn_, &box);
    return box;
  }

 private:
  HRGN rgn_;
};

// Copies a region into one of USER's.
inline void CopyRegion(OwnRegion& to, HRGN from) {
  CombineRgn(to, from, 0, RGN_COPY);
}

}  // namespace zeptal::user
