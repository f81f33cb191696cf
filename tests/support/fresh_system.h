// The platform's fixture: every test starts from a fresh system with a profile file of its own.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <zeptal/platform/kernel.h>
#include <zeptal/platform/system.h>

#include "support/live_objects.h"

namespace zeptal::testing {

// A scratch directory that exists for one test.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class FreshSystem : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  System& system() { return *system_; }
  // The display the system drives; a fixture for both kinds overrides it.
  virtual DisplayKind ScreenKind() const { return DisplayKind::kTrueColor; }
  const std::string& profile() const { return profile_; }
  // A test that deliberately ends with objects alive, for the system to free when it ends,
  // says so; tear-down then leaves out its check that nothing is left.
  void LeaveObjectsToSystem() { leave_to_system_ = true; }
  // Takes the baseline of live objects again, for a fixture whose set-up makes what every
  // test of it keeps to the end.
  void RecordLiveObjects() { live_.Record(); }

  ScratchDir scratch_;
  std::string profile_;
  std::unique_ptr<System> system_;

 private:
  LiveObjects live_;
  bool leave_to_system_ = false;
};

// Whole-file helpers.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace zeptal::testing
