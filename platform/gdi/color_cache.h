// Answers for direct colours kept during one conversion: a colour met before is not matched
// again. One slot per hash value, the newest colour keeping it. The table is sized to the
// picture, since a picture of n pixels has at most n colours and a small one would otherwise
// pay for clearing a table far larger than its colours.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeptal::gdi {

class ColorCache {
 public:
  // Empty, with room for `colors` colours (at least kMinSlots, at most kMaxSlots).
  void Reset(std::uint64_t colors) {
    std::size_t slots = kMinSlots;
    int shift = 32 - kMinBits;
    while (slots < colors && slots < kMaxSlots) {
      slots <<= 1;
      --shift;
    }
    shift_ = shift;
    slots_.assign(slots, Slot{});
  }
  bool Ready() const { return !slots_.empty(); }

  // The value kept for a colour (0x00RRGGBB); false when there is none.
  bool Find(std::uint32_t rgb, std::uint32_t& value) const {
    const Slot& slot = slots_[Index(rgb)];
    if (slot.key != (rgb | kUsed)) return false;
    value = slot.value;
    return true;
  }
  void Put(std::uint32_t rgb, std::uint32_t value) {
    slots_[Index(rgb)] = Slot{rgb | kUsed, value};
  }

 private:
  static constexpr int kMinBits = 4;
  static constexpr std::size_t kMinSlots = std::size_t{1} << kMinBits;
  static constexpr std::size_t kMaxSlots = 4096;
  // Marks a slot in use: a colour has 24 bits, so no key of a used slot is 0.
  static constexpr std::uint32_t kUsed = 0x01000000u;

  struct Slot {
    std::uint32_t key = 0;
    std::uint32_t value = 0;
  };
  std::size_t Index(std::uint32_t rgb) const { return (rgb * 0x9E3779B1u) >> shift_; }

  std::vector<Slot> slots_;
  int shift_ = 32 - kMinBits;
};

}  // namespace zeptal::gdi
