// Fuzz target: any bytes as a bitmap file. The file is loaded, measured where its block holds
// a header, saved again and destroyed; every step is checked against the file format, and no
// block, file or temporary file may be left behind.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz_support.h"

namespace {

using zeptal::fuzz::ScratchFile;

constexpr std::size_t kFileHeaderSize = 14;

WORD Word(const BYTE* p) {
  return static_cast<WORD>(p[0] | (p[1] << 8));
}
DWORD Dword(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
         (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

// The measurements of a packed DIB, worked out from the header by the layout's rules.
struct Measures {
  bool info;
  WORD colours;
  WORD table;
  DWORD bits_offset;
  LONG width;
  LONG height;
  DWORD size;
};

Measures Expected(const BYTE* p) {
  Measures m{};
  m.info = Dword(p) == 40;
  WORD bit_count = Word(p + (m.info ? 14 : 10));
  DWORD used = m.info ? Dword(p + 32) : 0;
  if (used != 0) {
    m.colours = static_cast<WORD>(used);
  } else {
    m.colours = bit_count == 1 ? 2 : bit_count == 4 ? 16 : bit_count == 8 ? 256 : 0;
  }
  m.table = static_cast<WORD>(m.colours * (m.info ? 4 : 3));
  m.bits_offset = static_cast<DWORD>(Word(p)) + m.table;
  m.width = m.info ? static_cast<LONG>(Dword(p + 4)) : static_cast<std::int16_t>(Word(p + 4));
  m.height = m.info ? static_cast<LONG>(Dword(p + 8)) : static_cast<std::int16_t>(Word(p + 6));
  DWORD image = m.info ? Dword(p + 20) : 0;
  if (image == 0) {
    DWORD row = ((static_cast<DWORD>(m.width) * bit_count + 31) / 32) * 4;
    image = static_cast<DWORD>(m.height) * row;
  }
  m.size = Dword(p) + m.table + image;
  return m;
}

// A DIB as the library itself makes them: uncompressed, an info header, a full colour table
// and rows of the row-size rule, all within the block. Such a DIB must save.
bool Plain(const BYTE* p, DWORD block_size, const Measures& m) {
  if (!m.info || block_size < 40) return false;
  WORD bit_count = Word(p + 14);
  bool known = bit_count == 1 || bit_count == 4 || bit_count == 8 || bit_count == 24;
  return known && Dword(p + 32) == 0 && Dword(p + 20) == 0 && m.width > 0 && m.width < 0x8000 &&
         m.height > 0 && m.height < 0x8000 && m.size <= block_size;
}

// A bitmap file loads when its header and colour table lie within the bytes behind the file
// header (the pixel rows may be cut short): by the header's whole size field, and at least as
// many bytes as its kind of header holds. Tables of 64 KB or more lie outside the layout.
bool Loadable(const BYTE* data, std::size_t size) {
  if (size < kFileHeaderSize || data[0] != 'B' || data[1] != 'M') return false;
  const BYTE* p = data + kFileHeaderSize;
  std::size_t held = size - kFileHeaderSize;
  if (held < 4) return false;
  bool info = Dword(p) == 40;
  DWORD least = info ? 40 : 12;
  if (held < least || Word(p) < least || Dword(p) > held) return false;
  Measures m = Expected(p);
  DWORD table = static_cast<DWORD>(m.colours) * (info ? 4 : 3);
  return table <= 0xFFFF && Word(p) + table <= held;
}

// Only the files that the target writes itself remain in the scratch directory.
bool OnlyOwnFiles() {
  for (const auto& entry : std::filesystem::directory_iterator(zeptal::fuzz::ScratchDir())) {
    std::string name = entry.path().filename().string();
    if (name != "input.bmp" && name != "output.bmp" && name != "win.ini") return false;
  }
  return true;
}

void CheckMeasures(const BYTE* p, DWORD block_size) {
  // The measuring functions trust the header: call them only when the block holds it.
  bool info = block_size >= 4 && Dword(p) == 40;
  if (block_size < (info ? 40u : 12u)) return;
  const auto* c = reinterpret_cast<const char*>(p);
  Measures m = Expected(p);
  FUZZ_CHECK(DIBNUMCOLORS(c) == m.colours);
  FUZZ_CHECK(PALETTESIZE(c) == m.table);
  FUZZ_CHECK(static_cast<DWORD>(FINDDIBBITS(c) - c) == m.bits_offset);
  FUZZ_CHECK(DIBWIDTH(c) == m.width);
  FUZZ_CHECK(DIBHEIGHT(c) == m.height);
  FUZZ_CHECK(DIBSIZE(c) == m.size);
}

void CheckSave(HDIB dib, const std::string& out) {
  DWORD block_size = GlobalSize(dib);
  std::string block;
  Measures m{};
  bool measurable = false;
  bool plain = false;
  if (const auto* p = static_cast<const BYTE*>(GlobalLock(dib))) {
    block.assign(reinterpret_cast<const char*>(p), block_size);
    measurable = block_size >= (block_size >= 4 && Dword(p) == 40 ? 40u : 12u);
    if (measurable) {
      m = Expected(p);
      plain = Plain(p, block_size, m);
    }
    GlobalUnlock(dib);
  }
  WORD code = SAVEDIB(dib, out.c_str());
  FUZZ_CHECK(code == SAVEDIB_OK || code == SAVEDIB_NOT_CREATED);
  FUZZ_CHECK(OnlyOwnFiles());
  std::optional<std::string> saved = zeptal::fuzz::ReadFileBytes(out);
  if (code != SAVEDIB_OK) {
    FUZZ_CHECK(!plain);
    FUZZ_CHECK(!saved);  // the target did not exist before, and no part of it may remain
    return;
  }
  // Saved: the DIB lay within its block, and the file is its header and DIBSIZE bytes.
  FUZZ_CHECK(measurable && m.size <= block_size);
  FUZZ_CHECK(saved && saved->size() == kFileHeaderSize + m.size);
  const auto* f = reinterpret_cast<const BYTE*>(saved->data());
  FUZZ_CHECK(f[0] == 'B' && f[1] == 'M');
  FUZZ_CHECK(Dword(f + 2) == kFileHeaderSize + m.size);
  FUZZ_CHECK(Word(f + 6) == 0 && Word(f + 8) == 0);
  FUZZ_CHECK(Dword(f + 10) == kFileHeaderSize + Dword(f + 14) + m.table);
  FUZZ_CHECK(std::memcmp(f + kFileHeaderSize, block.data(), m.size) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string in = ScratchFile("input.bmp");
  const std::string out = ScratchFile("output.bmp");
  FUZZ_CHECK(zeptal::fuzz::WriteFileBytes(in, data, size));
  std::remove(out.c_str());

  zeptal::fuzz::Session session;
  zeptal::System& sys = session.system();
  const DWORD blocks_before = sys.LiveGlobalBlocks();

  HDIB dib = LOADDIB(in.c_str());
  bool bitmap = Loadable(data, size);
  FUZZ_CHECK(sys.OpenFiles() == 0);
  if (!bitmap) {
    FUZZ_CHECK(dib == 0);
  } else {
    // Small inputs always fit in memory, so a bitmap file always loads.
    FUZZ_CHECK(dib != 0);
    // As large as the file: the DIB, then 14 zero bytes.
    DWORD block_size = GlobalSize(dib);
    FUZZ_CHECK(block_size == size);
    const auto* p = static_cast<const BYTE*>(GlobalLock(dib));
    FUZZ_CHECK(p != nullptr);
    FUZZ_CHECK(std::memcmp(p, data + kFileHeaderSize, size - kFileHeaderSize) == 0);
    for (std::size_t i = size - kFileHeaderSize; i < size; ++i) FUZZ_CHECK(p[i] == 0);
    CheckMeasures(p, block_size);
    GlobalUnlock(dib);

    CheckSave(dib, out);
    FUZZ_CHECK(sys.OpenFiles() == 0);
    FUZZ_CHECK(DESTROYDIB(dib) == 0);
  }
  FUZZ_CHECK(sys.LiveGlobalBlocks() == blocks_before);
  FUZZ_CHECK(sys.OpenFiles() == 0);
  return 0;
}
