// Finding out, before or after the library's own calls, why a bitmap file cannot be loaded or
// a copy saved: LOADDIB and SAVEDIB only answer 0 or a code, and a user needs the reason.
#include "file_problems.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Offsets in this unit count from the start of the file: the bitmap header begins at byte 14, and
// its own first four bytes give its length, which tells the 40-byte and the 12-byte layout apart.
constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kCoreHeader = 12;

// Low byte first. The casts to unsigned char keep a byte of 0x80 or more from being sign-extended
// and setting the upper bits of the result. There is no bounds check, so the caller must know that
// at + 1 lies within b.
std::uint32_t Get16(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t Get32(const std::string& b, std::size_t at) {
  return Get16(b, at) | Get16(b, at + 2) << 16;
}

std::string Bytes(std::uint64_t n) {
  return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// What the file holds in front of its pixel rows, at most: file header, the largest header it
// knows and a colour table of 256 four-byte entries.
constexpr std::size_t kFront = kFileHeader + kInfoHeader + 256 * 4;

}  // namespace

std::string LoadProblem(const std::string& path) {
  struct stat st;
  // The kind of file is settled before the open, because opening a FIFO for reading would wait for
  // a writer.
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return "there is no such file";
    return std::string("it cannot be reached: ") + std::strerror(errno);
  }
  if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string("it cannot be read: ") + std::strerror(errno);
  std::string b(kFront, '\0');
  in.read(b.data(), static_cast<std::streamsize>(b.size()));
  // A file shorter than the buffer leaves b at the length really read, so the next test must check
  // for two bytes before it looks at them.
  b.resize(static_cast<std::size_t>(in.gcount()));
  auto size = static_cast<std::uint64_t>(st.st_size);

  if (b.size() < 2 || b[0] != 'B' || b[1] != 'M')
    return "it is not a bitmap file (it does not start with the letters BM)";
  if (size < kFileHeader + 4)
    return "it is cut short: " + Bytes(size) + ", not even the file header and the size of " +
           "the bitmap header";
  std::uint32_t header = Get32(b, kFileHeader);
  if (header != kInfoHeader && header != kCoreHeader)
    return "it has a bitmap header the demo does not know (" + Bytes(header) +
           "; it knows the 40-byte info header and the 12-byte core header)";
  // From here on the fixed fields can be read: an info header needs 14 + 40 = 54 bytes, a core
  // header 14 + 12 = 26.
  if (size < kFileHeader + header)
    return "it is cut short within its " + std::to_string(header) + "-byte header (" +
           Bytes(size - kFileHeader) + " of it present)";
  const std::size_t h = kFileHeader;
  bool info = header == kInfoHeader;
  std::uint32_t bits = info ? Get16(b, h + 14) : Get16(b, h + 10);
  std::uint32_t used = info ? Get32(b, h + 32) : 0;
  // A count given in the header wins over the one the depth implies. With none given, 8 bits mean
  // 256 entries, so the table takes 1024 bytes after an info header and 768 after a core header;
  // 24 bits mean no table.
  std::uint32_t colours = used        ? (used & 0xFFFF)
                          : bits == 1 ? 2
                          : bits == 4 ? 16
                          : bits == 8 ? 256
                                      : 0;
  std::uint64_t table = static_cast<std::uint64_t>(colours) * (info ? 4 : 3);
  if (table > 0xFFFF)
    return "its colour table of " + std::to_string(colours) + " entries (" + Bytes(table) +
           ") is larger than the 65,535 bytes a colour table may take";
  if (size < kFileHeader + header + table)
    return "it is cut short within its colour table (" + Bytes(size - kFileHeader - header) +
           " of " + Bytes(table) + " present)";
  // The signed casts bring out a negative height: 0xFFFFFFF8 in an info header reads as -8.
  auto height = info ? static_cast<std::int32_t>(Get32(b, h + 8))
                     : static_cast<std::int16_t>(Get16(b, h + 6));
  if (height < 0)
    return "it is a top-down bitmap (height " + std::to_string(height) +
           "): this bitmap format keeps its rows bottom-up, and a negative height is not " +
           "part of it";
  return "";
}

std::string RowsNote(const char* dib, DWORD block) {
  // The block holds the DIB and 14 more bytes than the file gave.
  DWORD held = block >= kFileHeader ? block - static_cast<DWORD>(kFileHeader) : 0;
  DWORD rows_at = static_cast<DWORD>(FINDDIBBITS(dib) - dib);
  DWORD size = DIBSIZE(dib);
  // Both differences below are unsigned, so rows_at must not exceed held. With a block of 1014,
  // held is 1000; for rows at 40 and a size of 1064 the note says 960 bytes of 1024 bytes.
  if (size <= held || rows_at > held) return "";
  return "cut short: " + Bytes(held - rows_at) + " of " + Bytes(size - rows_at) + " present";
}

std::string SaveCodeText(WORD code) {
  switch (code) {
    case SAVEDIB_OK:
      return "written";
    case SAVEDIB_NOT_CREATED:
      return "the file was not created";
    case SAVEDIB_NO_DIB:
      return "no bitmap was given";
    default:
      return "an unknown code";
  }
}

// Meant for after a failed save: it tests the bitmap first, then the destination, and with no
// cause found still returns a general sentence, never an empty string.
std::string SaveProblem(HDIB dib, const std::string& path) {
  std::string source;
  // The reason is kept in source instead of returned at once, so that the block is unlocked first.
  if (const auto* p = static_cast<const char*>(GlobalLock(dib))) {
    DWORD size = DIBSIZE(p);
    DWORD block = GlobalSize(dib);
    if (size > block)
      source = "the bitmap cannot be saved as it is: its header gives " + Bytes(size) +
               ", more than its memory block of " + Bytes(block) + " holds";
    GlobalUnlock(dib);
  } else {
    source = "the bitmap cannot be saved as it is: its memory cannot be reached";
  }
  if (!source.empty()) return source;

  std::string folder = ".";
  if (auto slash = path.rfind('/'); slash != std::string::npos)
    folder = slash == 0 ? "/" : path.substr(0, slash);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return "the destination cannot be written: it is a folder";
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return "the destination cannot be written: there is no folder " + folder;
  if (::access(folder.c_str(), W_OK) != 0)
    return "the destination cannot be written: no file can be made in " + folder;
  // The folder's stat has overwritten st, so the file is looked up again. Only a file with no
  // write bit for owner, group or others counts as read-only here.
  if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0)
    return "the destination cannot be written: the file there is read-only";
  return "the destination cannot be written";
}
