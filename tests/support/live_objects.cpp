/*
 * Keeps one list of object kinds with their counting functions, and compares the counts at two
 * moments. Baselines match kinds by position, so the list only grows.
 */
#include "support/live_objects.h"

#include <string>

#include <gtest/gtest.h>

#include <zeptal/platform/system.h>

namespace zeptal::testing {
namespace {

struct LiveKind {
  const char* name;
  LiveCount count;
};

// Built on the first call, so static initializers of other files can register kinds in whatever
// order they run.
std::vector<LiveKind>& Kinds() {
  static std::vector<LiveKind> kinds;
  return kinds;
}

DWORD GlobalBlocks() {
  System* s = System::Current();
  return s ? s->LiveGlobalBlocks() : 0;
}

const bool kGlobalBlocks = AddLiveKind("global blocks", GlobalBlocks);

}  // namespace

bool AddLiveKind(const char* kind, LiveCount count) {
  Kinds().push_back({kind, count});
  return true;
}

void LiveObjects::Record() {
  baseline_.clear();
  for (const LiveKind& k : Kinds()) baseline_.push_back(k.count());
}

void LiveObjects::ExpectNoneLeft() const {
  const std::vector<LiveKind>& kinds = Kinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    const DWORD before = i < baseline_.size() ? baseline_[i] : 0;
    const DWORD now = kinds[i].count();
    // With 3 before and 5 now, 2 are reported; a drop below the baseline passes.
    if (now > before) {
      ADD_FAILURE() << kinds[i].name << " left alive: " << (now - before) << " (" << now << " now, "
                    << before << " at set-up)";
    }
  }
}

}  // namespace zeptal::testing
