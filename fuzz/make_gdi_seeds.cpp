// Writes the seed corpora of the DIB block and CDIB archive fuzz targets: a few valid packed
// DIBs (1, 4, 8 and 24 bits, core headers, RLE8 and RLE4), and archives that CDIB objects
// holding them were stored into, by SERIALIZE and by pointer behind the class tag. Usage:
// zeptal-gdi-fuzz-seeds <corpus directory>; the seeds go to <dir>/dib_block_fuzz/ and
// <dir>/cdib_archive_fuzz/.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <zeptal/zeptal.h>

#include "seed_bytes.h"

namespace {

using zeptal::seeds::Bytes;
using zeptal::seeds::Put16;
using zeptal::seeds::Put32;
using zeptal::seeds::RowSize;
unsigned TableColours(unsigned bits) {
  return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

void Table(Bytes& b, unsigned colours, bool core) {
  for (unsigned i = 0; i < colours; ++i) {
    b.push_back(static_cast<std::uint8_t>(i * 37));
    b.push_back(static_cast<std::uint8_t>(i * 11));
    b.push_back(static_cast<std::uint8_t>(255 - i));
    if (!core) b.push_back(0);
  }
}

void InfoHeader(Bytes& b, std::int32_t width, std::int32_t height, unsigned bits,
                std::uint32_t compression, std::uint32_t image, std::uint32_t used) {
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(width));
  Put32(b, static_cast<std::uint32_t>(height));
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, compression);
  Put32(b, image);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, used);
  Put32(b, 0);
}

// An uncompressed DIB with an info header; `used` is biClrUsed (0: as the bit count gives).
Bytes InfoDib(std::int32_t width, std::int32_t height, unsigned bits, unsigned used = 0) {
  unsigned colours = used ? used : TableColours(bits);
  std::uint32_t image =
      RowSize(static_cast<std::uint32_t>(width), bits) * static_cast<std::uint32_t>(height);
  Bytes b;
  InfoHeader(b, width, height, bits, BI_RGB, 0, used);
  Table(b, colours, false);
  for (std::uint32_t i = 0; i < image; ++i) b.push_back(static_cast<std::uint8_t>(i * 7 + 3));
  return b;
}

Bytes CoreDib(std::uint16_t width, std::uint16_t height, unsigned bits) {
  Bytes b;
  Put32(b, 12);
  Put16(b, width);
  Put16(b, height);
  Put16(b, 1);
  Put16(b, bits);
  Table(b, TableColours(bits), true);
  std::uint32_t image = RowSize(width, bits) * height;
  for (std::uint32_t i = 0; i < image; ++i) b.push_back(static_cast<std::uint8_t>(i * 5 + 1));
  return b;
}

// Run-length encoded rows (bottom-up): encoded runs, an absolute run, a delta, line and
// bitmap ends.
Bytes RleDib(unsigned bits) {
  Bytes data;
  if (bits == 8) {
    // 6 x 3: row 0 two runs; row 1 absolute 4 pixels then a run; row 2 a delta then a run.
    data = {3, 5, 3, 9, 0, 0,                // row 0
            0, 4, 1, 2, 3, 4,   2, 7, 0, 0,  // row 1
            0, 2, 2, 0, 4, 200, 0, 1};       // row 2: skip 2 columns, then 4 x 200; end
  } else {
    // 7 x 2: row 0 a run of 4 alternating pixels, absolute 3 pixels; row 1 a run of 7.
    data = {4, 0x12, 0, 3, 0x34, 0x50, 0, 0,  // row 0
            7, 0xAB, 0, 1};                   // row 1; end
  }
  Bytes b;
  InfoHeader(b, bits == 8 ? 6 : 7, bits == 8 ? 3 : 2, bits, bits == 8 ? BI_RLE8 : BI_RLE4,
             static_cast<std::uint32_t>(data.size()), 0);
  Table(b, TableColours(bits), false);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

bool Write(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

// A CDIB holding a copy of the bytes (none when empty).
void Hold(CDIB& dib, const Bytes& bytes) {
  if (bytes.empty()) return;
  HDIB block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(bytes.size()));
  if (!block) return;
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  dib.ATTACH(block);
}

// The archive of the DIBs, each stored by SERIALIZE or (tagged) by pointer.
Bytes Archive(const std::vector<const Bytes*>& dibs, bool tagged) {
  std::vector<CDIB> objects(dibs.size());
  for (std::size_t i = 0; i < dibs.size(); ++i) Hold(objects[i], *dibs[i]);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    for (CDIB& dib : objects) {
      if (tagged)
        ar << static_cast<const CObject*>(&dib);
      else
        dib.SERIALIZE(ar);
    }
    ar.Close();
  }
  return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

// The same object stored twice by pointer: the second time as a reference to the first.
Bytes ArchiveTwice(const Bytes& bytes) {
  CDIB dib;
  Hold(dib, bytes);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << static_cast<const CObject*>(&dib);
    ar << static_cast<const CObject*>(&dib);
    ar.Close();
  }
  return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
    return 2;
  }
  std::filesystem::path root(argv[1]);
  std::filesystem::path block_dir = root / "dib_block_fuzz";
  std::filesystem::path archive_dir = root / "cdib_archive_fuzz";
  std::filesystem::create_directories(block_dir);
  std::filesystem::create_directories(archive_dir);

  std::string profile_dir =
      (std::filesystem::temp_directory_path() / "zeptal-seeds-XXXXXX").string();
  if (!::mkdtemp(profile_dir.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  bool ok = true;
  {
    zeptal::SystemOptions options;
    options.profile_path = profile_dir + "/win.ini";
    zeptal::System system(options);
    if (LoadLibrary("ZEPTAL.DLL") < HINSTANCE_ERROR) {
      std::fprintf(stderr, "%s: the library did not load\n", argv[0]);
      return 1;
    }
    system.SwitchTask(system.CreateTask("SEEDS"));
    INITZEPTAL();

    const Bytes bit1 = InfoDib(13, 3, 1), bit4 = InfoDib(5, 4, 4), bit8 = InfoDib(6, 3, 8);
    const Bytes bit8_16 = InfoDib(4, 2, 8, 16), bit24 = InfoDib(5, 3, 24);
    const Bytes bit24_table = InfoDib(2, 2, 24, 4);
    const Bytes core1 = CoreDib(9, 2, 1), core4 = CoreDib(3, 3, 4), core8 = CoreDib(4, 2, 8);
    const Bytes rle8 = RleDib(8), rle4 = RleDib(4);
    const Bytes empty;

    const struct {
      const char* name;
      const Bytes& bytes;
    } blocks[] = {
        {"info-1bit-13x3", bit1},  {"info-4bit-5x4", bit4},
        {"info-8bit-6x3", bit8},   {"info-8bit-16colours", bit8_16},
        {"info-24bit-5x3", bit24}, {"info-24bit-with-table", bit24_table},
        {"core-1bit-9x2", core1},  {"core-4bit-3x3", core4},
        {"core-8bit-4x2", core8},  {"rle8-6x3", rle8},
        {"rle4-7x2", rle4},
    };
    for (const auto& b : blocks)
      ok = Write(block_dir / b.name, b.bytes.data(), b.bytes.size()) && ok;

    const struct {
      const char* name;
      Bytes bytes;
    } archives[] = {
        {"serialize-8bit", Archive({&bit8}, false)},
        {"serialize-1bit", Archive({&bit1}, false)},
        {"serialize-4bit", Archive({&bit4}, false)},
        {"serialize-24bit", Archive({&bit24}, false)},
        {"serialize-core-8bit", Archive({&core8}, false)},
        {"serialize-rle8", Archive({&rle8}, false)},
        {"serialize-empty", Archive({&empty}, false)},
        {"tagged-8bit", Archive({&bit8}, true)},
        {"tagged-24bit-then-4bit", Archive({&bit24, &bit4}, true)},
        {"tagged-empty", Archive({&empty}, true)},
        {"tagged-same-object-twice", ArchiveTwice(bit1)},
    };
    for (const auto& a : archives)
      ok = !a.bytes.empty() && Write(archive_dir / a.name, a.bytes.data(), a.bytes.size()) && ok;
  }
  std::error_code ec;
  std::filesystem::remove_all(profile_dir, ec);
  if (!ok) {
    std::fprintf(stderr, "%s: could not write the seeds under %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
