// Writes the seed corpora of the fuzz targets: a few valid bitmap files of each kind, a few
// "intl" settings with pictures and a few device bitmaps. Usage: zeptal-fuzz-seeds <corpus
// directory>; the seeds go to <dir>/dib_file_fuzz/, <dir>/exttime_fuzz/ and
// <dir>/device_bitmap_fuzz/.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "seed_bytes.h"

namespace {

using zeptal::seeds::Bytes;
using zeptal::seeds::Put16;
using zeptal::seeds::Put32;
using zeptal::seeds::RowSize;

// Colour table entries, then rows of a simple pattern.
void Body(Bytes& b, unsigned colours, bool core, std::uint32_t width, std::uint32_t height,
          unsigned bits, std::uint32_t gap = 0) {
  // Core headers take three-byte entries and info headers four, so callers size the table with 3
  // or 4 bytes a colour to match. The casts wrap the bytes: entry 7 starts with 259 - 256 = 3.
  for (unsigned i = 0; i < colours; ++i) {
    b.push_back(static_cast<std::uint8_t>(i * 37));
    b.push_back(static_cast<std::uint8_t>(i * 11));
    b.push_back(static_cast<std::uint8_t>(255 - i));
    if (!core) b.push_back(0);
  }
  // The filler stands between table and rows and is counted in the offset that FileHeader stores,
  // so a reader that takes the rows to follow the table directly would show 0xEE as pixels.
  b.insert(b.end(), gap, 0xEE);
  std::uint32_t image = RowSize(width, bits) * height;
  // The factor 7 is odd, so the pattern runs through 256 different bytes before it repeats.
  for (std::uint32_t i = 0; i < image; ++i) b.push_back(static_cast<std::uint8_t>(i * 7 + 3));
}

// `dib_size` leaves out the 14 bytes of this header, which are added here, while `off_bits` counts
// from the start of the file, so callers add the 14 themselves.
Bytes FileHeader(std::uint32_t dib_size, std::uint32_t off_bits) {
  Bytes b{'B', 'M'};
  Put32(b, 14 + dib_size);
  Put16(b, 0);
  Put16(b, 0);
  Put32(b, off_bits);
  return b;
}

// A count of 24 bits gives 0, since such pixels hold their colour themselves and need no table.
unsigned TableColours(unsigned bits) {
  return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

// A bitmap file with an info header; `used` is biClrUsed (0: as many as the bit count gives).
Bytes InfoFile(std::int32_t width, std::int32_t height, unsigned bits, unsigned used = 0,
               std::uint32_t gap = 0) {
  // An explicit count wins over the bit count: 20 at 8 bits makes a short table, and 3 at 24 bits
  // makes a table that the pixels do not need.
  unsigned colours = used ? used : TableColours(bits);
  // Width and height must be positive: the cast would turn a negative height into a huge row
  // count.
  std::uint32_t image =
      RowSize(static_cast<std::uint32_t>(width), bits) * static_cast<std::uint32_t>(height);
  // This sum must match what Body appends. With 8 bits and a gap of 6, the rows start at 14 + 40 +
  // 1024 + 6 = 1084.
  std::uint32_t dib = 40 + colours * 4 + gap + image;
  Bytes b = FileHeader(dib, 14 + 40 + colours * 4 + gap);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(width));
  Put32(b, static_cast<std::uint32_t>(height));
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, 0);      // BI_RGB
  Put32(b, image);  // biSizeImage
  Put32(b, 2835);
  Put32(b, 2835);
  // The argument goes in as given, so 0 stays 0 in the header although a full table follows.
  Put32(b, used);
  Put32(b, 0);
  Body(b, colours, false, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
       bits, gap);
  return b;
}

// The 12-byte header has no field for a colour count, so the table always has its full size. At 1
// bit the rows start at 14 + 12 + 6 = 32.
Bytes CoreFile(std::uint16_t width, std::uint16_t height, unsigned bits) {
  unsigned colours = TableColours(bits);
  std::uint32_t image = RowSize(width, bits) * height;
  Bytes b = FileHeader(12 + colours * 3 + image, 14 + 12 + colours * 3);
  Put32(b, 12);
  Put16(b, width);
  Put16(b, height);
  Put16(b, 1);
  Put16(b, bits);
  Body(b, colours, true, width, height, bits);
  return b;
}

// An input of the device bitmap target: CreateBitmap's width, height, planes and bits a pixel,
// the counts (in 4-byte units) of GetBitmapBits and SetBitmapBits, then the bits.
Bytes DeviceBitmap(std::int16_t width, std::int16_t height, unsigned planes, unsigned bits,
                   unsigned get, unsigned set, const Bytes& payload) {
  // The bits start at byte 10, after four 16-bit values and two single bytes; planes and bits a
  // pixel must therefore stay below 256.
  Bytes b;
  Put16(b, static_cast<std::uint16_t>(width));
  Put16(b, static_cast<std::uint16_t>(height));
  b.push_back(static_cast<std::uint8_t>(planes));
  b.push_back(static_cast<std::uint8_t>(bits));
  Put16(b, get);
  Put16(b, set);
  b.insert(b.end(), payload.begin(), payload.end());
  return b;
}

// When the path cannot be opened the stream is already in a failed state, so nothing is written
// and the result is false.
bool Write(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
    return 2;
  }
  std::filesystem::path root(argv[1]);
  std::filesystem::path dib_dir = root / "dib_file_fuzz";
  std::filesystem::path time_dir = root / "exttime_fuzz";
  // Existing directories are fine, but a failure throws, and nothing here catches it.
  std::filesystem::create_directories(dib_dir);
  std::filesystem::create_directories(time_dir);
  bool ok = true;

  const struct {
    const char* name;
    Bytes bytes;
  } bitmaps[] = {
      {"info-1bit-33x3.bmp", InfoFile(33, 3, 1)},
      {"info-4bit-5x4.bmp", InfoFile(5, 4, 4)},
      {"info-8bit-10x3.bmp", InfoFile(10, 3, 8)},
      {"info-8bit-20colours.bmp", InfoFile(6, 2, 8, 20)},
      {"info-8bit-gap-before-rows.bmp", InfoFile(4, 2, 8, 0, 6)},
      {"info-24bit-7x5.bmp", InfoFile(7, 5, 24)},
      {"info-24bit-with-table.bmp", InfoFile(2, 2, 24, 3)},
      {"core-1bit-9x2.bmp", CoreFile(9, 2, 1)},
      {"core-8bit-3x2.bmp", CoreFile(3, 2, 8)},
      {"core-24bit-3x3.bmp", CoreFile(3, 3, 24)},
      {"header-only.bmp", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  // Write stands before `ok` so that one failure does not keep the later seeds from being written.
  for (const auto& b : bitmaps) ok = Write(dib_dir / b.name, b.bytes.data(), b.bytes.size()) && ok;

  // iTime, iTLZero, sTime, s1159, s2359, sShortDate, sLongDate, separator, time, seconds;
  // a field of the single byte 0x7F leaves that key out.
  const struct {
    const char* name;
    // Texts can pass their limits on purpose: "morning!!" has 9 characters where the target reads
    // back 8. The time 1046872800 falls in 2003, where "yy" may show 103 or 03.
    std::string text;
  } settings[] = {
      {"defaults", "\x7f\n\x7f\n\x7f\n\x7f\n\x7f\n\x7f\n\x7f\n \n794412309\n1"},
      {"24-hour-european", "1\n1\n.\n\x7f\n\x7f\ndd.MM.yyyy\nd 'of' MMMM\n, \n794412309\n1"},
      {"iso-quoted", "1\n0\n:\n\n\nyyyy-MM-dd\n'dd' dd\n \n794390400\n0"},
      {"percent", "0\n0\n%\n%s\n%d\nd%M%yy\nddd d MMM m yy\n%n\n1046872800\n1"},
      {"long-runs",
       "0\n1\n:\nmorning!!\nevening!!\nmm/dd/yy\nddddd MMMMM mmm yyy 'open\n \n"
       "-2147483648\n0"},
      {"unusable-short", "0\n0\n:\nAM\nPM\nMMM dd yy\ndddd, MMMM dd, yyyy\n - \n0\n1"},
      {"year-order", "2\n0\n-\nam\npm\nyy/M/d\nyyyy MMMM dddd\n@\n2147483647\n1"},
      {"backslash", "1\n1\n\\\n\x7f\n\x7f\nd\\M\\yyyy\nd\\MMMM''yy\n\\\n951782400\n0"},
      {"past-2038", "1\n1\n.\n\x7f\n\x7f\ndd.MM.yyyy\nd MMMM\n, \n4102444799\n1"},
      {"no-moment", "1\n1\n.\n\x7f\n\x7f\ndd.MM.yyyy\nd MMMM\n, \n-1\n1"},
  };
  for (const auto& s : settings) ok = Write(time_dir / s.name, s.text.data(), s.text.size()) && ok;

  std::filesystem::path bitmap_dir = root / "device_bitmap_fuzz";
  std::filesystem::create_directories(bitmap_dir);
  const struct {
    const char* name;
    // The two wide rows lie on either side of 32767 bytes: 8192 pixels of 4 bytes make 32768, 8191
    // make 32764.
    Bytes bytes;
  } device_bitmaps[] = {
      {"mono-9x2",
       DeviceBitmap(9, 2, 1, 1, 2, 2, {0xA5, 0x5A, 0xFF, 0x00, 0x12, 0x34, 0x56, 0x78})},
      {"vga-planes-3x2",
       DeviceBitmap(3, 2, 4, 1, 4, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
      {"rgb24-2x2",
       DeviceBitmap(2, 2, 1, 24, 4, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})},
      {"rgb32-row-too-wide", DeviceBitmap(8192, 2, 1, 32, 1, 0, {})},
      {"rgb32-widest-row", DeviceBitmap(8191, 1, 1, 32, 8191, 0, {})},
      {"index8-3x1", DeviceBitmap(3, 1, 1, 8, 1, 1, {1, 2, 3, 4})},
  };
  for (const auto& d : device_bitmaps)
    ok = Write(bitmap_dir / d.name, d.bytes.data(), d.bytes.size()) && ok;

  // Seeds that were written before or after a failure stay on disk; only the exit code and this
  // message tell of it.
  if (!ok) {
    std::fprintf(stderr, "%s: could not write the seeds under %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
