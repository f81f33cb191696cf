// The platform's fixture: every test starts from a fresh system with a profile file of its own.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <zeptal/platform/kernel.h>
#include <zeptal/platform/system.h>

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

  ScratchDir scratch_;
  std::string profile_;
  std::unique_ptr<System> system_;
};

// Whole-file helpers.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace zeptal::testing
