// Measuring a packed DIB: pure reads of its header.
#include <zeptal/dib/dib.h>

#include "dib/dib_bytes.h"
#include "dib/dib_layout.h"

namespace zeptal {

namespace {
bool IsInfoHeader(const BYTE* dib) {
  return ReadDword(dib) == kInfoHeaderSize;
}
WORD BitCount(const BYTE* dib) {
  return ReadWord(dib + (IsInfoHeader(dib) ? 14 : 10));
}
}  // namespace

bool DibHeaderFits(const BYTE* dib, DWORD block_size) {
  if (!dib || block_size < 4) return false;
  return block_size >= (IsInfoHeader(dib) ? kInfoHeaderSize : kCoreHeaderSize);
}

bool DibTableFits(const BYTE* dib, DWORD block_size) {
  if (!DibHeaderFits(dib, block_size)) return false;
  const char* p = reinterpret_cast<const char*>(dib);
  bool info = IsInfoHeader(dib);
  // The header must be at least as long as what was read of it.
  DWORD header = ReadWord(dib);
  if (header < (info ? kInfoHeaderSize : kCoreHeaderSize)) return false;
  // A table of 64 KB or more wraps the 16-bit table size and lies outside the layout.
  DWORD table = static_cast<DWORD>(DIBNUMCOLORS(p)) * (info ? 4 : 3);
  if (table > 0xFFFF) return false;
  return header + table <= block_size;
}

bool DibFits(const BYTE* dib, DWORD block_size) {
  if (!DibTableFits(dib, block_size)) return false;
  const char* p = reinterpret_cast<const char*>(dib);
  // DIBSIZE adds in 32 bits and can wrap; redo the sum wide to see whether it did.
  std::uint64_t header = ReadDword(dib);
  std::uint64_t image;
  DWORD size_image = IsInfoHeader(dib) ? ReadDword(dib + 20) : 0;
  if (size_image) {
    image = size_image;
  } else {
    std::uint64_t width = static_cast<DWORD>(DIBWIDTH(p));
    std::uint64_t height = static_cast<DWORD>(DIBHEIGHT(p));
    image = height * (((width * BitCount(dib) + 31) / 32) * 4);
  }
  std::uint64_t total = header + PALETTESIZE(p) + image;
  return total == DIBSIZE(p) && total <= block_size;
}

bool DibPixelsFit(const BYTE* dib, DWORD block_size) {
  if (!DibTableFits(dib, block_size)) return false;
  const char* p = reinterpret_cast<const char*>(dib);
  bool info = IsInfoHeader(dib);
  // Sizes below 1 lie outside the layout; the GDI's row count would not match ours.
  LONG width = DIBWIDTH(p);
  LONG height = DIBHEIGHT(p);
  if (width <= 0 || height <= 0) return false;
  std::uint64_t rows_at = static_cast<std::uint64_t>(FINDDIBBITS(p) - p);
  std::uint64_t rows;
  if (info && ReadDword(dib + 16) != BI_RGB) {
    // Run-length data: the GDI reads what the header says the image takes.
    rows = ReadDword(dib + 20);
    if (rows == 0) return false;
  } else {
    rows = static_cast<std::uint64_t>(height) *
           (((static_cast<std::uint64_t>(width) * BitCount(dib) + 31) / 32) * 4);
  }
  return rows_at + rows <= block_size;
}

}  // namespace zeptal

using zeptal::ReadDword;
using zeptal::ReadWord;

LPSTR FINDDIBBITS(LPSTR dib) {
  return dib + ReadWord(dib) + PALETTESIZE(dib);  // low 16 bits of the header size
}

LPCSTR FINDDIBBITS(LPCSTR dib) {
  return dib + ReadWord(dib) + PALETTESIZE(dib);
}

LONG DIBWIDTH(LPCSTR dib) {
  if (ReadDword(dib) == zeptal::kInfoHeaderSize) return static_cast<LONG>(ReadDword(dib + 4));
  return static_cast<std::int16_t>(ReadWord(dib + 4));
}

LONG DIBHEIGHT(LPCSTR dib) {
  if (ReadDword(dib) == zeptal::kInfoHeaderSize) return static_cast<LONG>(ReadDword(dib + 8));
  return static_cast<std::int16_t>(ReadWord(dib + 6));
}

WORD DIBNUMCOLORS(LPCSTR dib) {
  const auto* b = reinterpret_cast<const BYTE*>(dib);
  bool info = ReadDword(b) == zeptal::kInfoHeaderSize;
  if (info) {
    DWORD used = ReadDword(b + 32);
    if (used != 0) return static_cast<WORD>(used & 0xFFFF);
  }
  switch (ReadWord(b + (info ? 14 : 10))) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

WORD PALETTESIZE(LPCSTR dib) {
  bool info = ReadDword(dib) == zeptal::kInfoHeaderSize;
  return static_cast<WORD>(DIBNUMCOLORS(dib) * (info ? 4 : 3));
}

DWORD DIBSIZE(LPCSTR dib) {
  const auto* b = reinterpret_cast<const BYTE*>(dib);
  bool info = ReadDword(b) == zeptal::kInfoHeaderSize;
  DWORD image = info ? ReadDword(b + 20) : 0;
  if (image == 0) {
    auto width = static_cast<DWORD>(DIBWIDTH(dib));
    auto height = static_cast<DWORD>(DIBHEIGHT(dib));
    image = height * zeptal::DibRowSize(width, ReadWord(b + (info ? 14 : 10)));
  }
  return ReadDword(b) + PALETTESIZE(dib) + image;
}
