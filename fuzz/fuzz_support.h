// What the fuzz targets share: a check that stops the run, a scratch directory for the whole
// process, whole-file helpers, and a fresh system per input with the library loaded and
// joined by a client task.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <zeptal/zeptal.h>

// A violated invariant: report it and stop, so that libFuzzer saves the input.
#define FUZZ_CHECK(cond)                                                            \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      __builtin_trap();                                                             \
    }                                                                               \
  } while (0)

// Two texts that must be equal; both are shown when they are not.
#define FUZZ_CHECK_EQ(got, want)                                                                  \
  do {                                                                                            \
    const std::string fuzz_got_ = (got), fuzz_want_ = (want);                                     \
    if (fuzz_got_ != fuzz_want_) {                                                                \
      std::fprintf(stderr, "%s:%d: %s gives \"%s\", expected \"%s\"\n", __FILE__, __LINE__, #got, \
                   fuzz_got_.c_str(), fuzz_want_.c_str());                                        \
      __builtin_trap();                                                                           \
    }                                                                                             \
  } while (0)

namespace zeptal::fuzz {

// Where the scratch directory goes: $ZEPTAL_FUZZ_TMPDIR, else /dev/shm where it can be
// written (the profile is saved with fsync, which costs a disk flush per write elsewhere), else
// the usual temporary directory.
inline std::filesystem::path ScratchBase() {
  if (const char* dir = std::getenv("ZEPTAL_FUZZ_TMPDIR"); dir && *dir) return dir;
  if (::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// One scratch directory for the process, removed at exit. The name outlives every static
// object, so the exit handler may still use it.
inline const std::string& ScratchDir() {
  static const std::string* const dir = [] {
    std::string base = (ScratchBase() / "zeptal-fuzz-XXXXXX").string();
    if (!::mkdtemp(base.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    auto* kept = new std::string(base);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return kept;
  }();
  return *dir;
}

inline std::string ScratchFile(const char* name) {
  return ScratchDir() + "/" + name;
}

inline bool WriteFileBytes(const std::string& path, const void* data, std::size_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0 && size == 0;
}

// The whole file, or nothing when it cannot be opened.
inline std::optional<std::string> ReadFileBytes(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

// The fuzzers' screen: a full-size one costs more to make than most inputs cost to run, and
// nothing they draw needs more.
inline constexpr std::int16_t kScreenSize = 32;

// The fuzzers' systems have the memory of a machine of the era rather than all of this one's:
// a picture whose bitmap would take more than this fails to be made, as it did there, instead
// of being converted at full size (a hundred bytes of runs can claim 64M pixels). The
// allocation failure path this takes is one the checks cover like any other.
inline constexpr std::size_t kGdiAllocationCap = std::size_t{16} << 20;

// A fresh system over a fresh profile, with the library loaded and a client task current,
// as a client application has it after its start-up.
class Session {
 public:
  Session() : system_(Options()) {
    FUZZ_CHECK(LoadLibrary("ZEPTAL.DLL") >= HINSTANCE_ERROR);
    HTASK task = system_.CreateTask("FUZZ");
    FUZZ_CHECK(task != 0 && system_.SwitchTask(task));
    INITZEPTAL();
  }
  System& system() { return system_; }

 private:
  static SystemOptions Options() {
    SystemOptions options;
    options.profile_path = ScratchFile("win.ini");
    options.screen_width = kScreenSize;
    options.screen_height = kScreenSize;
    options.gdi_allocation_cap = kGdiAllocationCap;
    std::remove(options.profile_path.c_str());
    return options;
  }
  System system_;
};

}  // namespace zeptal::fuzz
