// LOADDIB and SAVEDIB of a 64 MiB 24-bit bitmap file, each against plain host calls that move
// the same bytes, on one or more file systems in the same run:
//   LOADDIB against open/read/close into a fresh zero-filled buffer of the file's size;
//   SAVEDIB against the same safe replace done plainly: the bytes in one write to a new file
//   beside the target, closed and renamed over the target;
//   SAVEDIB also against one plain write over the target (open with O_TRUNC, write, close).
// The ratios are printed at the end of the run.
//
// --dir=PATH (repeatable) chooses where the files go; by default a scratch directory under
// the temporary directory and, when it is another file system, one under /dev/shm. Other flags
// are Google Benchmark's; by default every benchmark runs 9 times, interleaved at random, and
// the ratios use the medians (the ratio of the fastest repetitions is shown too: on a busy
// machine it is the steadier figure).
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <zeptal/zeptal.h>

#include "ratio_reporter.h"

namespace {

using zeptal::bench::RatioReporter;

// 4096 x 5461 pixels at 24 bits: rows of 12,288 bytes, 67,104,768 bytes of pixels (64 MiB).
constexpr LONG kWidth = 4096;
constexpr LONG kHeight = 5461;
constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kRowSize = ((kWidth * 24 + 31) / 32) * 4;
constexpr DWORD kDibSize = kInfoHeaderSize + kRowSize * kHeight;
constexpr DWORD kFileSize = kFileHeaderSize + kDibSize;

void Put16(BYTE* p, unsigned v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}
void Put32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

// Everything the benchmarks of one directory share: the files, the bitmap file's bytes and
// the DIB that LOADDIB made of it.
struct Fixture {
  std::string label;  // the file system's kind, as the ratios name it
  std::string dir;
  std::string source;       // the bitmap file that is read
  std::string saved;        // where SAVEDIB writes
  std::string written;      // where the plain write goes
  std::string replaced;     // the plain safe replace's target
  std::string temporary;    // and the file it writes first
  std::vector<BYTE> bytes;  // the bitmap file, as the plain calls send it
  HDIB dib = 0;
};

bool WriteAll(int fd, const BYTE* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool ReadAll(int fd, BYTE* p, std::size_t n) {
  while (n > 0) {
    ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
  }
  return true;
}

std::vector<BYTE> MakeBitmapFile() {
  std::vector<BYTE> file(kFileSize);
  BYTE* f = file.data();
  f[0] = 'B';
  f[1] = 'M';
  Put32(f + 2, kFileSize);
  Put32(f + 10, kFileHeaderSize + kInfoHeaderSize);
  BYTE* h = f + kFileHeaderSize;
  Put32(h, kInfoHeaderSize);
  Put32(h + 4, static_cast<DWORD>(kWidth));
  Put32(h + 8, static_cast<DWORD>(kHeight));
  Put16(h + 12, 1);
  Put16(h + 14, 24);
  Put32(h + 20, kRowSize * kHeight);
  // Pixels that are not all alike, so no layer can take a short cut over them.
  DWORD x = 0x12345678;
  for (BYTE* p = h + kInfoHeaderSize; p < f + kFileSize; ++p) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    *p = static_cast<BYTE>(x);
  }
  return file;
}

std::string FileSystemName(const std::string& dir) {
  struct statfs st;
  if (::statfs(dir.c_str(), &st) != 0) return "unknown";
  switch (static_cast<unsigned long>(st.f_type)) {
    case 0xEF53:
      return "ext4";
    case 0x01021994:
      return "tmpfs";
    case 0x58465342:
      return "xfs";
    case 0x9123683E:
      return "btrfs";
    case 0x794C7630:
      return "overlay";
    default:
      return "fs-" + std::to_string(static_cast<unsigned long>(st.f_type));
  }
}

bool SetUp(Fixture& fx, const std::string& parent) {
  std::string base = parent + "/zeptal-bench-XXXXXX";
  if (!::mkdtemp(base.data())) {
    std::perror("mkdtemp");
    return false;
  }
  fx.dir = base;
  fx.source = fx.dir + "/source.bmp";
  fx.saved = fx.dir + "/saved.bmp";
  fx.written = fx.dir + "/written.bmp";
  fx.replaced = fx.dir + "/replaced.bmp";
  fx.temporary = fx.dir + "/replaced.bmp.tmp";
  fx.bytes = MakeBitmapFile();
  int fd = ::open(fx.source.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || !WriteAll(fd, fx.bytes.data(), fx.bytes.size())) {
    std::perror(fx.source.c_str());
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  // The DIB that SAVEDIB writes, and a check that LOADDIB reads what the plain read reads.
  fx.dib = LOADDIB(fx.source.c_str());
  if (!fx.dib) {
    std::fprintf(stderr, "LOADDIB of %s failed\n", fx.source.c_str());
    return false;
  }
  const auto* p = static_cast<const BYTE*>(GlobalLock(fx.dib));
  bool same = p && GlobalSize(fx.dib) == kFileSize &&
              std::memcmp(p, fx.bytes.data() + kFileHeaderSize, kDibSize) == 0 &&
              DIBSIZE(reinterpret_cast<const char*>(p)) == kDibSize;
  GlobalUnlock(fx.dib);
  if (!same) {
    std::fprintf(stderr, "LOADDIB of %s did not give the file's bytes\n", fx.source.c_str());
    return false;
  }
  return true;
}

void TearDown(Fixture& fx) {
  if (fx.dib) DESTROYDIB(fx.dib);
  fx.dib = 0;
  std::error_code ec;
  if (!fx.dir.empty()) std::filesystem::remove_all(fx.dir, ec);
}

void BM_LOADDIB(benchmark::State& state, const Fixture* fx) {
  for (auto _ : state) {
    HDIB dib = LOADDIB(fx->source.c_str());
    if (!dib) {
      state.SkipWithError("LOADDIB failed");
      break;
    }
    benchmark::DoNotOptimize(dib);
    DESTROYDIB(dib);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFileSize);
}

// The same bytes read with one host call into a fresh zero-filled buffer as large as the file,
// as LOADDIB allocates its block.
void BM_PlainRead(benchmark::State& state, const Fixture* fx) {
  for (auto _ : state) {
    int fd = ::open(fx->source.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) {
      state.SkipWithError("open failed");
      break;
    }
    auto size = static_cast<std::size_t>(st.st_size);
    auto* buffer = static_cast<BYTE*>(std::calloc(size, 1));
    bool ok = buffer && ReadAll(fd, buffer, size);
    ::close(fd);
    benchmark::DoNotOptimize(buffer);
    std::free(buffer);
    if (!ok) {
      state.SkipWithError("read failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFileSize);
}

void BM_SAVEDIB(benchmark::State& state, const Fixture* fx) {
  for (auto _ : state) {
    if (SAVEDIB(fx->dib, fx->saved.c_str()) != SAVEDIB_OK) {
      state.SkipWithError("SAVEDIB failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFileSize);
}

// What SAVEDIB does, done plainly: file header and DIB in one write to a new file beside the
// target, then renamed over the target (which exists after the first round, as SAVEDIB's).
void BM_PlainSafeReplace(benchmark::State& state, const Fixture* fx) {
  for (auto _ : state) {
    int fd = ::open(fx->temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      state.SkipWithError("open failed");
      break;
    }
    bool ok = WriteAll(fd, fx->bytes.data(), fx->bytes.size());
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(fx->temporary.c_str(), fx->replaced.c_str()) == 0;
    if (!ok) {
      std::remove(fx->temporary.c_str());
      state.SkipWithError("write or rename failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFileSize);
}

// The same bytes in one write over the target, created or cut to length 0: not safe (a failed
// write loses the file that was there), shown for comparison.
void BM_PlainWrite(benchmark::State& state, const Fixture* fx) {
  for (auto _ : state) {
    int fd = ::open(fx->written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      state.SkipWithError("open failed");
      break;
    }
    bool ok = WriteAll(fd, fx->bytes.data(), fx->bytes.size());
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFileSize);
}

void Register(const Fixture* fx) {
  using Fn = void (*)(benchmark::State&, const Fixture*);
  for (auto [name, fn] : {std::pair<const char*, Fn>{"BM_LOADDIB", BM_LOADDIB},
                          {"BM_PlainRead", BM_PlainRead},
                          {"BM_SAVEDIB", BM_SAVEDIB},
                          {"BM_PlainSafeReplace", BM_PlainSafeReplace},
                          {"BM_PlainWrite", BM_PlainWrite}}) {
    benchmark::RegisterBenchmark((std::string(name) + "/" + fx->label).c_str(), fn, fx)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
}

bool PrintRatio(const RatioReporter& r, const char* label, const char* ours, const char* anchor) {
  double a = r.Time(ours);
  double b = r.Time(anchor);
  if (a < 0 || b <= 0) return false;
  std::printf("ratio %s = %.2f  (%.2f ms / %.2f ms; fastest runs: %.2f)\n", label, a / b, a, b,
              r.Fastest(ours) / r.Fastest(anchor));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Our own flag first; the rest are Google Benchmark's.
  std::vector<std::string> dirs;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--dir=", 0) == 0)
      dirs.push_back(arg.substr(6));
    else
      rest.push_back(argv[i]);
  }
  if (dirs.empty()) {
    dirs.push_back(std::filesystem::temp_directory_path().string());
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) &&
        FileSystemName("/dev/shm") != FileSystemName(dirs.front()))
      dirs.push_back("/dev/shm");
  }
  int rest_count = static_cast<int>(rest.size());
  if (!zeptal::bench::InitializeBenchmarks(rest_count, rest.data(), 9)) return 2;

  std::vector<std::unique_ptr<Fixture>> fixtures;
  int rc = 1;
  {
    std::string profile_dir =
        (std::filesystem::temp_directory_path() / "zeptal-bench-profile-XXXXXX").string();
    if (!::mkdtemp(profile_dir.data())) {
      std::perror("mkdtemp");
      return 1;
    }
    zeptal::SystemOptions options;
    options.profile_path = profile_dir + "/win.ini";
    zeptal::System sys(options);
    if (LoadLibrary("ZEPTAL.DLL") >= HINSTANCE_ERROR) {
      HTASK task = sys.CreateTask("BENCH");
      sys.SwitchTask(task);
      INITZEPTAL();
      bool ready = true;
      for (const std::string& dir : dirs) {
        auto fx = std::make_unique<Fixture>();
        fx->label = FileSystemName(dir);
        for (const auto& other : fixtures)
          if (other->label == fx->label)
            fx->label.append(1, '-').append(std::to_string(fixtures.size()));
        ready = SetUp(*fx, dir) && ready;
        fixtures.push_back(std::move(fx));
      }
      if (ready) {
        for (const auto& fx : fixtures) Register(fx.get());
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        std::printf("\n");
        rc = 0;
        for (const auto& fx : fixtures) {
          std::printf("%s (%s):\n", fx->label.c_str(), fx->dir.c_str());
          std::string l = "/" + fx->label;
          bool load = PrintRatio(reporter, "LOADDIB/read", ("BM_LOADDIB" + l).c_str(),
                                 ("BM_PlainRead" + l).c_str());
          bool save = PrintRatio(reporter, "SAVEDIB/safe-replace", ("BM_SAVEDIB" + l).c_str(),
                                 ("BM_PlainSafeReplace" + l).c_str());
          PrintRatio(reporter, "SAVEDIB/write-over", ("BM_SAVEDIB" + l).c_str(),
                     ("BM_PlainWrite" + l).c_str());
          if (!load && !save) rc = 1;
        }
      }
      for (const auto& fx : fixtures) TearDown(*fx);
    } else {
      std::fprintf(stderr, "ZEPTAL.DLL did not load\n");
    }
    std::error_code ec;
    std::filesystem::remove_all(profile_dir, ec);
  }
  benchmark::Shutdown();
  return rc;
}
