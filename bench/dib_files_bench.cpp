// LOADDIB and SAVEDIB of a 64 MiB 24-bit bitmap file, each against the plain host calls that
// move the same bytes (open/read/close into a fresh buffer of the same size; open with
// O_CREAT|O_TRUNC, write, close). The ratios of the two are printed at the end of the run.
//
// The platform moves at most 32,767 bytes per read or write. Two more anchors make the same
// plain calls in pieces of that size, so that the cost of the piece rule itself (which
// depends on the host's file system) shows apart from the cost of our own code.
//
// Flags are Google Benchmark's; by default every benchmark runs 9 times, interleaved at
// random, and the ratios use the medians (the ratio of the fastest repetitions is shown too:
// on a busy machine it is the steadier figure).
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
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

// Everything the benchmarks share: the scratch directory, the bitmap file's bytes and the
// DIB that LOADDIB made of it.
struct Fixture {
  std::string dir;
  std::string source;       // the bitmap file that is read
  std::string saved;        // where SAVEDIB writes
  std::string written;      // where the plain write goes
  std::vector<BYTE> bytes;  // the bitmap file, as the plain write sends it
  HDIB dib = 0;
};

Fixture* g_fixture = nullptr;

bool WriteAll(int fd, const BYTE* p, std::size_t n, std::size_t piece = SIZE_MAX) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, std::min(n, piece));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// What the platform moves per call at most.
constexpr std::size_t kPiece = 0x7FFF;

bool ReadAll(int fd, BYTE* p, std::size_t n, std::size_t piece = SIZE_MAX) {
  while (n > 0) {
    ssize_t r = ::read(fd, p, std::min(n, piece));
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

bool SetUp(Fixture& fx) {
  std::string base = (std::filesystem::temp_directory_path() / "zeptal-bench-XXXXXX").string();
  if (!::mkdtemp(base.data())) {
    std::perror("mkdtemp");
    return false;
  }
  fx.dir = base;
  fx.source = fx.dir + "/source.bmp";
  fx.saved = fx.dir + "/saved.bmp";
  fx.written = fx.dir + "/written.bmp";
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

void BM_LOADDIB(benchmark::State& state) {
  for (auto _ : state) {
    HDIB dib = LOADDIB(g_fixture->source.c_str());
    if (!dib) {
      state.SkipWithError("LOADDIB failed");
      break;
    }
    benchmark::DoNotOptimize(dib);
    DESTROYDIB(dib);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFileSize);
}

// The anchor: the same bytes read with the host's calls into a fresh zero-filled buffer as
// large as the file, as LOADDIB allocates its block. The argument is the most that one read
// asks for (0: all at once).
void BM_PosixRead(benchmark::State& state) {
  const std::size_t piece = state.range(0) ? static_cast<std::size_t>(state.range(0)) : SIZE_MAX;
  for (auto _ : state) {
    int fd = ::open(g_fixture->source.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) {
      state.SkipWithError("open failed");
      break;
    }
    auto size = static_cast<std::size_t>(st.st_size);
    auto* buffer = static_cast<BYTE*>(std::calloc(size, 1));
    bool ok = buffer && ReadAll(fd, buffer, size, piece);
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

void BM_SAVEDIB(benchmark::State& state) {
  for (auto _ : state) {
    if (SAVEDIB(g_fixture->dib, g_fixture->saved.c_str()) != SAVEDIB_OK) {
      state.SkipWithError("SAVEDIB failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFileSize);
}

// The anchor: the same bytes (file header and DIB) written with the host's calls to a file in
// the same directory, created or cut to length 0. The argument is the most that one write
// moves (0: all at once).
void BM_PosixWrite(benchmark::State& state) {
  const std::size_t piece = state.range(0) ? static_cast<std::size_t>(state.range(0)) : SIZE_MAX;
  for (auto _ : state) {
    int fd = ::open(g_fixture->written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      state.SkipWithError("open failed");
      break;
    }
    bool ok = WriteAll(fd, g_fixture->bytes.data(), g_fixture->bytes.size(), piece);
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFileSize);
}

BENCHMARK(BM_LOADDIB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PosixRead)->Arg(0)->Arg(kPiece)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SAVEDIB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PosixWrite)->Arg(0)->Arg(kPiece)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  if (!zeptal::bench::InitializeBenchmarks(argc, argv, 9)) return 2;

  Fixture fx;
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
    if (LoadLibrary("ZEPTAL.DLL") >= 32) {
      HTASK task = sys.CreateTask("BENCH");
      sys.SwitchTask(task);
      INITZEPTAL();
      if (SetUp(fx)) {
        g_fixture = &fx;
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        std::printf("\n");
        bool load = PrintRatio(reporter, "LOADDIB/read", "BM_LOADDIB", "BM_PosixRead/0");
        bool save = PrintRatio(reporter, "SAVEDIB/write", "BM_SAVEDIB", "BM_PosixWrite/0");
        std::printf("with the plain calls in pieces of 32,767 bytes as well:\n");
        PrintRatio(reporter, "LOADDIB/read-pieces", "BM_LOADDIB", "BM_PosixRead/32767");
        PrintRatio(reporter, "SAVEDIB/write-pieces", "BM_SAVEDIB", "BM_PosixWrite/32767");
        rc = (load || save) ? 0 : 1;
        g_fixture = nullptr;
      }
      TearDown(fx);
    } else {
      std::fprintf(stderr, "ZEPTAL.DLL did not load\n");
    }
    std::error_code ec;
    std::filesystem::remove_all(profile_dir, ec);
  }
  benchmark::Shutdown();
  return rc;
}
