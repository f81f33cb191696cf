// Bitmap files: a 14-byte file header followed by the packed DIB as it lies in memory.
#include <zeptal/dib/dib.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>

#include "dib/dib_bytes.h"
#include "dib/dib_layout.h"
#include "dib/dib_lock.h"
#include "dib/safe_replace.h"

namespace {

// Each platform transfer moves at most this much, so its count fits a signed 16-bit number.
constexpr DWORD kPiece = 0x7FFF;
constexpr WORD kBitmapType = 0x4D42;  // "BM"
constexpr DWORD kFileHeaderSize = 14;

void ShowArrow() {
  SetCursor(LoadCursor(0, IDC_ARROW));
}

// Reads `size` bytes into `p` piece by piece; false when a piece comes back short.
bool ReadPieces(HFILE file, BYTE* p, DWORD size) {
  for (DWORD at = 0; at < size;) {
    UINT want = static_cast<UINT>(size - at > kPiece ? kPiece : size - at);
    if (_lread(file, p + at, want) != want) return false;
    at += want;
  }
  return true;
}

// The DIB of a bitmap file, or 0: a block as large as the whole file, 14 bytes more than the
// DIB that it receives.
HDIB ReadDib(HFILE file, LONG length) {
  DWORD data = static_cast<DWORD>(length) - kFileHeaderSize;
  HDIB block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(length));
  if (!block) return 0;
  bool usable;
  {
    zeptal::DibLock dib(block);
    // Pixel rows may be cut short, but the header and colour table that every measuring
    // function reads must lie within what the file held, by the header's whole size field.
    usable = dib.bytes() && ReadPieces(file, dib.bytes(), data) &&
             zeptal::DibTableFits(dib.bytes(), data) && zeptal::ReadDword(dib.bytes()) <= data;
  }
  if (usable) return block;
  GlobalFree(block);
  return 0;
}

}  // namespace

HDIB LOADDIB(LPCSTR file_name) {
  SetCursor(LoadCursor(0, IDC_WAIT));
  OFSTRUCT of;
  HFILE file = OpenFile(file_name, &of, OF_READ);
  if (file == HFILE_ERROR) {
    ShowArrow();
    return 0;
  }
  HDIB result = 0;
  LONG length = _filelength(file);
  BYTE header[kFileHeaderSize];
  if (length >= static_cast<LONG>(kFileHeaderSize) &&
      _lread(file, header, kFileHeaderSize) == kFileHeaderSize &&
      zeptal::ReadWord(header) == kBitmapType) {
    result = ReadDib(file, length);
  }
  _lclose(file);
  ShowArrow();
  return result;
}

WORD SAVEDIB(HDIB dib, LPCSTR file_name) {
  if (dib == 0) return SAVEDIB_NO_DIB;
  // The bytes go to a file beside the target, which replaces the target only once every
  // byte is written: a failed save never costs the user the file that was there.
  zeptal::ReplacementFile out(file_name);
  if (!out.Open()) return SAVEDIB_NOT_CREATED;
  bool written = false;
  {
    zeptal::DibLock lock(dib);
    const BYTE* p = lock.bytes();
    if (p && zeptal::DibFits(p, lock.size())) {
      DWORD size = DIBSIZE(lock.chars());
      BYTE header[kFileHeaderSize] = {};
      zeptal::WriteWord(header, kBitmapType);
      zeptal::WriteDword(header + 2, kFileHeaderSize + size);
      zeptal::WriteDword(header + 10,
                         kFileHeaderSize + zeptal::ReadDword(p) + PALETTESIZE(lock.chars()));
      written = _lwrite(out.file(), header, kFileHeaderSize) == kFileHeaderSize;
      DWORD at = 0;
      while (written && size - at > kPiece) {
        written = _lwrite(out.file(), p + at, kPiece) == kPiece;
        at += kPiece;
      }
      if (written) {
        UINT rest = static_cast<UINT>(size - at);
        written = _lwrite(out.file(), p + at, rest) == rest;
      }
    }
  }
  // Written bytes may still wait in the file layer: a close that fails is a failed write.
  return written && out.Commit() ? SAVEDIB_OK : SAVEDIB_NOT_CREATED;
}

HGLOBAL DESTROYDIB(HDIB dib) {
  return GlobalFree(dib);
}
