// CDIB: owning, copying, comparing and measuring one DIB block, and the DIB operations
// behind its members.
#include <zeptal/dib/cdib.h>

#include <algorithm>
#include <cstring>

#include <zeptal/framework/exceptions.h>
#include <zeptal/platform/kernel.h>

#include "dib/dib_layout.h"
#include "dib/dib_lock.h"

namespace {

CObject* CreateCDIB() {
  return new CDIB;
}

}  // namespace

CRuntimeClass CDIB::CLASSCDIB = {
    "CDIB", static_cast<WORD>(sizeof(CDIB)), 0, &CreateCDIB, &CObject::classCObject, nullptr,
};

CRuntimeClass* CDIB::GETRUNTIMECLASS() const {
  return &CDIB::CLASSCDIB;
}

HDIB CDIB::CopyBlock(HDIB source) {
  zeptal::DibLock from(source);
  DWORD size = from.size();
  if (size == 0) return 0;
  HDIB copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!copy) return 0;
  {
    zeptal::DibLock to(copy);
    if (to.bytes()) {
      std::memcpy(to.bytes(), from.bytes(), size);
      return copy;
    }
  }
  GlobalFree(copy);
  return 0;
}

CDIB::CDIB(const CDIB& other) : CObject(), m_hDIB(CopyBlock(other.m_hDIB)) {}

CDIB::~CDIB() {
  DESTROYDIB();
}

CDIB& CDIB::operator=(const CDIB& other) {
  // Releasing first would leave nothing to copy from.
  if (this == &other) return *this;
  DESTROYDIB();
  m_hDIB = CopyBlock(other.m_hDIB);
  if (m_hDIB) MakePalette();
  return *this;
}

void CDIB::MakePalette() {
  if (CPalette* made = GETPALETTE()) m_palette.Attach(made->Detach());
}

void CDIB::DESTROYDIB() {
  if (m_hDIB) ::DESTROYDIB(m_hDIB);
  m_hDIB = 0;
  // A palette still selected into a context cannot be deleted; it is let go all the same,
  // so that the member never stands for a palette of a former DIB.
  m_palette.DeleteObject();
  m_palette.Detach();
}

BOOL CDIB::ATTACH(HDIB dib) {
  DESTROYDIB();
  m_hDIB = dib;
  return dib != 0 ? TRUE : FALSE;
}

HDIB CDIB::DETACH() {
  HDIB dib = m_hDIB;
  m_hDIB = 0;
  return dib;
}

void CDIB::LOADDIB(const char* file_name) {
  DESTROYDIB();
  m_hDIB = ::LOADDIB(file_name);
}

void CDIB::CBITMAPTODIB(const CBitmap& bitmap, const CPalette& palette) {
  DESTROYDIB();
  m_hDIB = ::BITMAPTODIB(bitmap, palette);
}

void CDIB::CREATEDIB(const BITMAPINFO* info, const void* bits) {
  DESTROYDIB();
  if (!info) return;
  const char* header = reinterpret_cast<const char*>(info);
  DWORD table = PALETTESIZE(header);
  const BITMAPINFOHEADER& h = info->bmiHeader;
  std::uint64_t image = static_cast<std::uint64_t>(static_cast<DWORD>(h.biHeight)) *
                        zeptal::DibRowSize(static_cast<DWORD>(h.biWidth), h.biBitCount);
  std::uint64_t total = zeptal::kInfoHeaderSize + table + image;
  // A size past 32 bits (a negative height) or rows that are not there make no DIB.
  if (total > 0xFFFFFFFFu || (image != 0 && !bits)) return;
  HDIB dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(total));
  if (!dib) return;
  {
    zeptal::DibLock to(dib);
    if (to.bytes()) {
      // The header goes unchanged, biSizeImage included.
      std::memcpy(to.bytes(), header, zeptal::kInfoHeaderSize + table);
      if (image != 0) {
        std::memcpy(to.bytes() + zeptal::kInfoHeaderSize + table, bits,
                    static_cast<std::size_t>(image));
      }
      m_hDIB = dib;
      return;
    }
  }
  GlobalFree(dib);
}

void CDIB::SAVEDIB(const char* file_name) const {
  ::SAVEDIB(m_hDIB, file_name);
}

LONG CDIB::GETWIDTH() const {
  zeptal::DibLock dib(m_hDIB);
  if (!zeptal::DibHeaderFits(dib.bytes(), dib.size())) return 0;
  return DIBWIDTH(dib.chars());
}

LONG CDIB::GETHEIGHT() const {
  zeptal::DibLock dib(m_hDIB);
  if (!zeptal::DibHeaderFits(dib.bytes(), dib.size())) return 0;
  return DIBHEIGHT(dib.chars());
}

DWORD CDIB::GETBUFSIZE() const {
  return m_hDIB ? GlobalSize(m_hDIB) : 0;
}

DWORD CDIB::GETDIBSIZE() const {
  zeptal::DibLock dib(m_hDIB);
  // A block too short for the header that its first field announces has no measure.
  if (!zeptal::DibHeaderFits(dib.bytes(), dib.size())) return 0;
  return std::min(dib.size(), DIBSIZE(dib.chars()));
}

CPalette* CDIB::GETPALETTE() const {
  HPALETTE palette = CREATEDIBPALETTE(m_hDIB);
  if (!palette) return nullptr;
  zeptal::ScopeFail no_owner([palette] { ::DeleteObject(palette); });  // no wrapper, no owner
  return CPalette::FromHandle(palette);
}

BOOL CDIB::operator==(const CDIB& other) const {
  DWORD size = GETDIBSIZE();
  if (size != other.GETDIBSIZE()) return FALSE;
  if (size == 0) return TRUE;
  zeptal::DibLock mine(m_hDIB);
  zeptal::DibLock theirs(other.m_hDIB);
  if (!mine.bytes() || !theirs.bytes()) return FALSE;
  return std::memcmp(mine.bytes(), theirs.bytes(), size) == 0 ? TRUE : FALSE;
}
