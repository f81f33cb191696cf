// CArchive: the buffer, byte runs and the little-endian values.
#include <zeptal/framework/archive.h>

#include <algorithm>
#include <cstring>
#include <new>

#include <zeptal/framework/file.h>
#include <zeptal/platform/kernel/scope_guard.h>

#include "archive_maps.h"

// Largest run handed to the file at once (its counts are 16-bit).
static constexpr std::size_t kMaxFileRun = 0x8000;

// The buffer has two readings. While storing, the bytes from m_lpBufStart to m_lpBufCur wait to be
// written and those up to m_lpBufMax are free; while loading, the bytes from m_lpBufCur to
// m_lpBufMax are read but not yet consumed.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_nMode(nMode), m_pFile(pFile) {
  // The DWORD operators need four contiguous bytes, so 4 is the least size that works; zero and
  // negative sizes end here too. A caller's buffer that small is ignored and one is allocated
  // instead.
  if (nBufSize < 4) {
    nBufSize = 4;
    lpBuf = nullptr;
  }
  m_nBufSize = nBufSize;
  m_bUserBuf = lpBuf != nullptr;
  if (m_bUserBuf) {
    m_lpBufStart = static_cast<BYTE*>(lpBuf);
  } else {
    m_lpBufStart = new (std::nothrow) BYTE[static_cast<std::size_t>(nBufSize)];
    if (m_lpBufStart == nullptr) AfxThrowMemoryException();
  }
  m_lpBufCur = m_lpBufStart;
  // A loading archive starts with nothing unread, so the first extraction goes to the file.
  m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + nBufSize;
}

CArchive::~CArchive() {
  // With bNoFlushOnDelete set, stored bytes still in the buffer are dropped, and a loading archive
  // does not seek back over what it left unread.
  if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete)) {
    // A destructor cannot report: Close shows the errors of the last flush.
    try {
      Close();
    } catch (...) {
    }
  }
  // A buffer passed in stays the caller's to free.
  if (!m_bUserBuf) delete[] m_lpBufStart;
  delete m_pMaps;
}

// The CFile itself is not closed, only let go of. A second call finds no file and returns at once.
void CArchive::Close() {
  if (m_pFile == nullptr) return;
  // Closed even when the last flush fails.
  zeptal::ScopeExit detach([this] { m_pFile = nullptr; });
  Flush();
}

// Drops the buffered bytes without touching the file; later transfers then throw from CheckStoring
// or CheckLoading.
void CArchive::Abort() {
  m_pFile = nullptr;
  m_lpBufCur = m_lpBufStart;
  if (IsLoading()) m_lpBufMax = m_lpBufStart;
}

void CArchive::Flush() {
  if (m_pFile == nullptr) return;
  if (IsStoring()) {
    std::size_t n = static_cast<std::size_t>(m_lpBufCur - m_lpBufStart);
    // The buffer is spent whether or not the file takes it: a failed write is not retried.
    m_lpBufCur = m_lpBufStart;
    for (std::size_t done = 0; done < n;) {
      std::size_t piece = std::min(n - done, kMaxFileRun);
      m_pFile->Write(m_lpBufStart + done, static_cast<UINT>(piece));
      done += piece;
    }
  } else {
    // The file was read ahead of the consumer, so it is moved back to the first unconsumed byte:
    // with 100 bytes buffered and 30 consumed, it seeks by -70.
    LONG unread = static_cast<LONG>(m_lpBufMax - m_lpBufCur);
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
    if (unread > 0) m_pFile->Seek(-unread, CFile::current);
  }
}

void CArchive::CheckStoring() {
  if (IsLoading()) AfxThrowArchiveException(CArchiveException::readOnly);
  if (m_pFile == nullptr) AfxThrowArchiveException(CArchiveException::generic);
}

void CArchive::CheckLoading() {
  if (IsStoring()) AfxThrowArchiveException(CArchiveException::writeOnly);
  if (m_pFile == nullptr) AfxThrowArchiveException(CArchiveException::generic);
}

// Tries to get nWanted bytes beyond those already unread, limited by the buffer size, and returns
// how many are unread. End of file gives a smaller count, not an exception; FillBuffer turns that
// into one.
UINT CArchive::FillAvailable(UINT nWanted) {
  std::size_t unused = static_cast<std::size_t>(m_lpBufMax - m_lpBufCur);
  std::size_t total = std::min(unused + nWanted, static_cast<std::size_t>(m_nBufSize));
  if (unused >= total) return static_cast<UINT>(std::min(unused, std::size_t{0xFFFF}));
  // The unread tail moves to the front to make room behind it. With a 10-byte buffer, 3 unread and
  // 4 wanted, the 3 move down and up to 7 more are read. The ranges may overlap, hence memmove.
  if (unused > 0 && m_lpBufCur != m_lpBufStart) std::memmove(m_lpBufStart, m_lpBufCur, unused);
  m_lpBufCur = m_lpBufStart;
  m_lpBufMax = m_lpBufStart + unused;
  // Read as much as the buffer holds, until at least the wanted bytes are in.
  while (static_cast<std::size_t>(m_lpBufMax - m_lpBufStart) < total) {
    std::size_t room =
        static_cast<std::size_t>(m_nBufSize) - static_cast<std::size_t>(m_lpBufMax - m_lpBufStart);
    UINT got = m_pFile->Read(m_lpBufMax, static_cast<UINT>(std::min(room, kMaxFileRun)));
    if (got == 0) break;
    m_lpBufMax += got;
  }
  return static_cast<UINT>(
      std::min(static_cast<std::size_t>(m_lpBufMax - m_lpBufCur), std::size_t{0xFFFF}));
}

void CArchive::FillBuffer(UINT nBytesNeeded) {
  CheckLoading();
  std::size_t unused = static_cast<std::size_t>(m_lpBufMax - m_lpBufCur);
  // Worked out before FillAvailable, which moves the pointers this sum depends on.
  std::size_t total = std::min(unused + nBytesNeeded, static_cast<std::size_t>(m_nBufSize));
  if (FillAvailable(nBytesNeeded) < total) {
    AfxThrowArchiveException(CArchiveException::endOfFile);
  }
}

void CArchive::Need(UINT nBytes) {
  CheckLoading();
  std::size_t unused = static_cast<std::size_t>(m_lpBufMax - m_lpBufCur);
  // FillBuffer counts from the unread bytes, so only the shortfall is passed: needing 4 with 1
  // unread asks for 3.
  if (unused < nBytes) FillBuffer(static_cast<UINT>(nBytes - unused));
}

void CArchive::Room(UINT nBytes) {
  CheckStoring();
  // After a flush the whole buffer is free, and its minimum of 4 bytes covers the largest value
  // stored here.
  if (static_cast<std::size_t>(m_lpBufMax - m_lpBufCur) < nBytes) Flush();
}

// Unlike the extraction operators, this returns a short count at end of file.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
  CheckLoading();
  BYTE* out = static_cast<BYTE*>(lpBuf);
  UINT nLeft = nMax;
  while (nLeft > 0) {
    // Buffered bytes go out first to keep the order. With a 4096-byte buffer and 100 unread, a
    // request for 5000 copies 100, then reads the other 4900 directly.
    if (m_lpBufCur == m_lpBufMax) {
      // A run of a buffer's size or more goes straight from the file.
      if (nLeft >= static_cast<std::size_t>(m_nBufSize)) {
        UINT got = m_pFile->Read(out, nLeft);
        if (got == 0) break;
        out += got;
        nLeft = static_cast<UINT>(nLeft - got);
        continue;
      }
      if (FillAvailable(nLeft) == 0) break;
    }
    UINT n = static_cast<UINT>(
        std::min(static_cast<std::size_t>(m_lpBufMax - m_lpBufCur), std::size_t{nLeft}));
    std::memcpy(out, m_lpBufCur, n);
    m_lpBufCur += n;
    out += n;
    nLeft = static_cast<UINT>(nLeft - n);
  }
  return static_cast<UINT>(nMax - nLeft);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  CheckStoring();
  const BYTE* in = static_cast<const BYTE*>(lpBuf);
  UINT nLeft = nMax;
  while (nLeft > 0) {
    if (m_lpBufCur == m_lpBufMax) Flush();
    // A run of a buffer's size or more goes straight to the file.
    if (m_lpBufCur == m_lpBufStart && nLeft >= static_cast<std::size_t>(m_nBufSize)) {
      // Reached only with an empty buffer, so earlier bytes are in the file first. With 4000 of
      // 4096 bytes used, a run of 5000 copies 96, flushes, then writes 4904 here.
      m_pFile->Write(in, nLeft);
      return;
    }
    UINT n = static_cast<UINT>(
        std::min(static_cast<std::size_t>(m_lpBufMax - m_lpBufCur), std::size_t{nLeft}));
    std::memcpy(m_lpBufCur, in, n);
    m_lpBufCur += n;
    in += n;
    nLeft = static_cast<UINT>(nLeft - n);
  }
}

// --- values, little-endian -------------------------------------------------------------

CArchive& CArchive::operator<<(BYTE by) {
  Room(1);
  *m_lpBufCur++ = by;
  return *this;
}

CArchive& CArchive::operator<<(char ch) {
  return *this << static_cast<BYTE>(ch);
}

CArchive& CArchive::operator<<(WORD w) {
  Room(2);
  // Low byte first whatever the host's byte order: 0x1234 is stored as 34 12.
  m_lpBufCur[0] = static_cast<BYTE>(w);
  m_lpBufCur[1] = static_cast<BYTE>(w >> 8);
  m_lpBufCur += 2;
  return *this;
}

CArchive& CArchive::operator<<(std::int16_t n) {
  // The bit pattern is kept, so -2 travels as 0xFFFE and the matching extraction gives -2 again.
  return *this << static_cast<WORD>(n);
}

CArchive& CArchive::operator<<(DWORD dw) {
  Room(4);
  m_lpBufCur[0] = static_cast<BYTE>(dw);
  m_lpBufCur[1] = static_cast<BYTE>(dw >> 8);
  m_lpBufCur[2] = static_cast<BYTE>(dw >> 16);
  m_lpBufCur[3] = static_cast<BYTE>(dw >> 24);
  m_lpBufCur += 4;
  return *this;
}

CArchive& CArchive::operator<<(LONG l) {
  return *this << static_cast<DWORD>(l);
}

CArchive& CArchive::operator>>(BYTE& by) {
  Need(1);
  by = *m_lpBufCur++;
  return *this;
}

CArchive& CArchive::operator>>(char& ch) {
  BYTE by = 0;
  *this >> by;
  ch = static_cast<char>(by);
  return *this;
}

CArchive& CArchive::operator>>(WORD& w) {
  Need(2);
  w = static_cast<WORD>(m_lpBufCur[0] | (m_lpBufCur[1] << 8));
  m_lpBufCur += 2;
  return *this;
}

CArchive& CArchive::operator>>(std::int16_t& n) {
  WORD w = 0;
  *this >> w;
  // Assigned only after the extraction succeeded; if it throws, n keeps its former value.
  n = static_cast<std::int16_t>(w);
  return *this;
}

CArchive& CArchive::operator>>(DWORD& dw) {
  Need(4);
  // Each byte is widened before shifting; as a plain int, a top byte of 0x80 or more would be
  // shifted into the sign bit.
  dw = static_cast<DWORD>(m_lpBufCur[0]) | (static_cast<DWORD>(m_lpBufCur[1]) << 8) |
       (static_cast<DWORD>(m_lpBufCur[2]) << 16) | (static_cast<DWORD>(m_lpBufCur[3]) << 24);
  m_lpBufCur += 4;
  return *this;
}

CArchive& CArchive::operator>>(LONG& l) {
  DWORD dw = 0;
  *this >> dw;
  l = static_cast<LONG>(dw);
  return *this;
}
