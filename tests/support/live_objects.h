// What a test leaves alive. The kernel counts global blocks; the layers above it add their own
// kinds (GDI objects, windows) from support files that only the programs of those layers link,
// so a census never reaches above the layer under test.
#pragma once

#include <vector>

#include <zeptal/platform/types.h>

namespace zeptal::testing {

using LiveCount = DWORD (*)();

// Adds a kind of object to every census. Returns true, so that a support file can register its
// kinds from the initializer of a namespace-scope variable.
bool AddLiveKind(const char* kind, LiveCount count);

// The counts of every kind at one moment, and the check against them at another.
class LiveObjects {
 public:
  // Counts what is alive now, as the baseline.
  void Record();
  // Fails the running test once for every kind with more alive than at Record, naming the
  // kind and how many are left.
  void ExpectNoneLeft() const;

 private:
  std::vector<DWORD> baseline_;
};

}  // namespace zeptal::testing
