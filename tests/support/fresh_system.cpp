/*
 * Gives a test a temporary directory and a System whose profile path lies in it, and compares live
 * objects around the test body. The baseline is taken once the system exists, and the check runs
 * before the system is destroyed, because global blocks are counted through the current system.
 */
#include "support/fresh_system.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zeptal::testing {

ScratchDir::ScratchDir() {
  std::string base = ::testing::TempDir() + "zeptal-XXXXXX";
  char* made = ::mkdtemp(base.data());
  path_ = made ? made : base;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // Owner permissions are added back first: entries of a directory that a test made read-only
  // could not be removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void FreshSystem::SetUp() {
  profile_ = scratch_.File("win.ini");
  SystemOptions options;
  options.profile_path = profile_;
  options.display = ScreenKind();
  system_ = std::make_unique<System>(options);
  live_.Record();
}

// A test that stopped on a fatal failure has skipped its own clean-up, so what it left says
// nothing more.
void FreshSystem::TearDown() {
  if (system_ && !leave_to_system_ && !HasFatalFailure()) live_.ExpectNoneLeft();
  system_.reset();
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace zeptal::testing
