// Bitmap files: a 14-byte file header followed by the packed DIB as it lies in memory.
#include <zeptal/dib/dib.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>

#include "dib/dib_bytes.h"
#include "dib/dib_layout.h"
#include "dib/safe_replace.h"

namespace {

// Each platform transfer moves at most this much, so its count fits a signed 16-bit number.
constexpr DWORD kPiece = 0x7FFF;
constexpr WORD kBitmapType = 0x4D42;  // "BM"
constexpr DWORD kFileHeaderSize = 14;

void ShowArrow() {
  SetCursor(LoadCursor(0, IDC_ARROW));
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
  if (length >= 0 && _lread(file, header, kFileHeaderSize) == kFileHeaderSize &&
      zeptal::ReadWord(header) == kBitmapType) {
    // As large as the whole file: 14 bytes more than the DIB that it receives.
    HDIB block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(length));
    auto* p = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    if (p) {
      DWORD remaining = static_cast<DWORD>(length) - kFileHeaderSize;
      DWORD at = 0;
      bool complete = true;
      while (remaining > 0) {
        UINT want = static_cast<UINT>(remaining > kPiece ? kPiece : remaining);
        UINT got = _lread(file, p + at, want);
        if (got != want) {
          complete = false;
          break;
        }
        at += want;
        remaining -= want;
      }
      GlobalUnlock(block);
      if (complete) {
        result = block;
      } else {
        GlobalFree(block);
      }
    } else if (block) {
      GlobalFree(block);
    }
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
  auto* p = static_cast<BYTE*>(GlobalLock(dib));
  if (!p) return SAVEDIB_NOT_CREATED;
  DWORD block_size = GlobalSize(dib);
  bool written = false;
  if (zeptal::DibFits(p, block_size)) {
    const char* c = reinterpret_cast<const char*>(p);
    DWORD size = DIBSIZE(c);
    BYTE header[kFileHeaderSize] = {};
    zeptal::WriteWord(header, kBitmapType);
    zeptal::WriteDword(header + 2, kFileHeaderSize + size);
    zeptal::WriteDword(header + 10, kFileHeaderSize + zeptal::ReadDword(p) + PALETTESIZE(c));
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
  GlobalUnlock(dib);
  return written && out.Commit() ? SAVEDIB_OK : SAVEDIB_NOT_CREATED;
}

HGLOBAL DESTROYDIB(HDIB dib) {
  return GlobalFree(dib);
}
