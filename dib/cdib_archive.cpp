// CDIB's archive form: a 32-bit count, then that many bytes of the packed DIB.
#include <zeptal/dib/cdib.h>

#include <algorithm>
#include <exception>

#include <zeptal/framework/exceptions.h>
#include <zeptal/platform/kernel.h>

#include "dib/dib_bytes.h"
#include "dib/dib_layout.h"
#include "dib/dib_lock.h"

namespace {

// The DIB moves in runs of this size, so that each count fits 16 bits.
constexpr DWORD kPiece = 0x8000;

// What to store of the DIB: header, table and height x row size bytes for the uncompressed
// info-header DIBs that this count is made for; for any other (a core header, compressed
// rows, a block shorter than the count) the DIB's measured size, so that what is stored
// loads back equal. 0 for a block without a readable header.
DWORD StoredCount(const zeptal::DibLock& dib) {
  const BYTE* p = dib.bytes();
  DWORD block = dib.size();
  if (!zeptal::DibHeaderFits(p, block)) return 0;
  bool info = zeptal::ReadDword(p) == zeptal::kInfoHeaderSize;
  // A size field that wrapped around measures less than the header: the header goes whole,
  // so that the loaded object holds one and measures the same.
  DWORD measured = std::max(std::min(block, DIBSIZE(dib.chars())),
                            info ? zeptal::kInfoHeaderSize : zeptal::kCoreHeaderSize);
  if (!info || zeptal::ReadDword(p + 16) != BI_RGB) return measured;
  std::uint64_t height = zeptal::ReadDword(p + 8);
  std::uint64_t width = zeptal::ReadDword(p + 4);
  std::uint64_t row = ((width * zeptal::ReadWord(p + 14) + 31) / 32) * 4;
  std::uint64_t counted = zeptal::kInfoHeaderSize + PALETTESIZE(dib.chars()) + height * row;
  return counted >= measured && counted <= block ? static_cast<DWORD>(counted) : measured;
}

// Reads `count` bytes, to `to` or (null) nowhere; the archive's end before them throws.
void ReadRuns(CArchive& ar, BYTE* to, DWORD count) {
  BYTE scratch[512];
  while (count > 0) {
    UINT want = static_cast<UINT>(std::min(count, to ? kPiece : DWORD{sizeof scratch}));
    if (ar.Read(to ? to : scratch, want) != want) {
      AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    if (to) to += want;
    count -= want;
  }
}

}  // namespace

void CDIB::SERIALIZE(CArchive& ar) {
  if (ar.IsStoring()) {
    zeptal::DibLock dib(m_hDIB);
    DWORD count = StoredCount(dib);
    ar << count;
    const BYTE* at = dib.bytes();
    // Runs of 0x8000 while more than 0x7FFF remain, then the rest (0 bytes after a multiple).
    while (count > kPiece - 1) {
      ar.Write(at, static_cast<UINT>(kPiece));
      at += kPiece;
      count -= kPiece;
    }
    if (at) ar.Write(at, static_cast<UINT>(count));
    return;
  }

  DWORD count = 0;
  ar >> count;
  DESTROYDIB();
  if (count == 0) return;
  HDIB dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, count);
  bool keep = false;
  std::exception_ptr failure;
  {
    zeptal::DibLock block(dib);
    try {
      // Without a block the bytes are passed over, so that what follows still loads.
      ReadRuns(ar, block.bytes(), count);
    } catch (...) {
      failure = std::current_exception();
    }
    // A count too small for the header that the bytes announce gives no DIB.
    keep = !failure && block.bytes() && zeptal::DibHeaderFits(block.bytes(), count);
  }
  if (!keep) {
    if (dib) GlobalFree(dib);
    if (failure) std::rethrow_exception(failure);
    return;
  }
  m_hDIB = dib;
  MakePalette();
}
