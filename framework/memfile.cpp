// CMemFile: a file in memory, growable or over the caller's bytes.
#include <zeptal/framework/file.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework_state.h"

// Keeps a file's contents in one memory block, with the file size and position tracked apart from
// the block's size. The block is either the caller's, given through Attach, or owned and released
// with std::free. Write and SetLength call GrowFile before they touch bytes past the block, and
// GrowFile moves a caller's block into an owned one. Close and Abort discard the contents, so
// Detach must come first to keep them.
IMPLEMENT_DYNAMIC(CMemFile, CFile)
ZEPTAL_FRAMEWORK_CLASS(CMemFile);

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, DWORD nBufferSize, UINT nGrowBytes) : m_nGrowBytes(0) {
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::CMemFile(const BYTE* lpBuffer, DWORD nBufferSize) : m_nGrowBytes(0) {
  Attach(const_cast<BYTE*>(lpBuffer), nBufferSize, 0);
  // Set after Attach, which clears the flag. It makes Write refuse, which is what allows the
  // const_cast above.
  m_bReadOnly = true;
}

CMemFile::~CMemFile() {
  FreeOwned();
}

// Resets everything but m_nGrowBytes, so the object can be written to again afterwards as an empty
// file.
void CMemFile::FreeOwned() {
  if (m_bOwned) std::free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_bOwned = false;
  m_bReadOnly = false;
  m_nBufferSize = 0;
  m_nFileSize = 0;
  m_nPosition = 0;
}

void CMemFile::Attach(BYTE* lpBuffer, DWORD nBufferSize, UINT nGrowBytes) {
  FreeOwned();
  if (lpBuffer == nullptr) nBufferSize = 0;
  m_lpBuffer = lpBuffer;
  m_nBufferSize = nBufferSize;
  // A fixed buffer is the file; a buffer that may grow is room for a new file.
  m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
  m_nGrowBytes = nGrowBytes;
  m_bReadOnly = false;
}

BYTE* CMemFile::Detach() {
  BYTE* p = m_lpBuffer;
  m_lpBuffer = nullptr;
  // Ownership is dropped before FreeOwned, which would otherwise free the block being returned. A
  // block that GrowFile allocated is now the caller's to release with std::free.
  m_bOwned = false;
  FreeOwned();
  return p;
}

BOOL CMemFile::Open(LPCSTR, UINT, CFileException* pError) {
  if (pError != nullptr) *pError = CFileException(CFileException::generic);
  return FALSE;
}

void CMemFile::GrowFile(DWORD dwNewLen) {
  if (dwNewLen <= m_nBufferSize) return;
  if (m_nGrowBytes == 0) AfxThrowFileException(CFileException::diskFull);
  // Whole steps of nGrowBytes, and at least half again the old size.
  std::uint64_t nNew =
      (static_cast<std::uint64_t>(dwNewLen) + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
  // With a block of 1000 bytes, steps of 100 and a need of 1001, whole steps give 1100 but half
  // again gives 1500, which wins. Many small writes thus cause few reallocations.
  std::uint64_t nHalfAgain = static_cast<std::uint64_t>(m_nBufferSize) * 3 / 2;
  if (nNew < nHalfAgain) nNew = nHalfAgain;
  if (nNew > 0xFFFFFFFFu) nNew = 0xFFFFFFFFu;
  BYTE* p;
  if (m_bOwned) {
    p = static_cast<BYTE*>(std::realloc(m_lpBuffer, static_cast<std::size_t>(nNew)));
    // A failed realloc leaves the old block valid, and m_lpBuffer still points to it, so the
    // contents survive the exception.
    if (p == nullptr) AfxThrowMemoryException();
  } else {
    // The caller's bytes are never reallocated: the file moves to a buffer of its own.
    p = static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(nNew)));
    if (p == nullptr) AfxThrowMemoryException();
    if (m_nFileSize > 0) std::memcpy(p, m_lpBuffer, m_nFileSize);
    m_bOwned = true;
  }
  m_lpBuffer = p;
  m_nBufferSize = static_cast<DWORD>(nNew);
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  // Seek may leave the position past the end; this test also keeps the subtraction below from
  // wrapping.
  if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
  DWORD nAvail = m_nFileSize - m_nPosition;
  UINT nRead = nAvail < nCount ? static_cast<UINT>(nAvail) : nCount;
  std::memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
  m_nPosition += nRead;
  return nRead;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (m_bReadOnly) AfxThrowFileException(CFileException::accessDenied);
  // Summed in 64 bits so that an end beyond the DWORD range is seen instead of wrapping to a small
  // number.
  std::uint64_t nEnd = static_cast<std::uint64_t>(m_nPosition) + nCount;
  if (nEnd > 0xFFFFFFFFu) AfxThrowFileException(CFileException::diskFull);
  GrowFile(static_cast<DWORD>(nEnd));
  // After a Seek past the end, the gap is zeroed: size 10 and position 15 clear bytes 10 to 14.
  if (m_nPosition > m_nFileSize) {
    std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  }
  std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition = static_cast<DWORD>(nEnd);
  if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

LONG CMemFile::Seek(LONG lOff, UINT nFrom) {
  std::int64_t base;
  switch (nFrom) {
    case begin:
      base = 0;
      break;
    case current:
      base = m_nPosition;
      break;
    case end:
      base = m_nFileSize;
      break;
    default:
      AfxThrowFileException(CFileException::badSeek);
  }
  std::int64_t nPos = base + lOff;
  // The upper limit is INT32_MAX because the position is returned as a LONG. A position past the
  // end is allowed and changes no size.
  if (nPos < 0 || nPos > INT32_MAX) AfxThrowFileException(CFileException::badSeek);
  m_nPosition = static_cast<DWORD>(nPos);
  return static_cast<LONG>(nPos);
}

DWORD CMemFile::GetPosition() const {
  return m_nPosition;
}

DWORD CMemFile::GetLength() const {
  return m_nFileSize;
}

void CMemFile::SetLength(DWORD dwNewLen) {
  if (dwNewLen > m_nFileSize) {
    if (m_bReadOnly) AfxThrowFileException(CFileException::accessDenied);
    GrowFile(dwNewLen);
    std::memset(m_lpBuffer + m_nFileSize, 0, dwNewLen - m_nFileSize);
  }
  m_nFileSize = dwNewLen;
}

void CMemFile::Flush() {}

void CMemFile::Close() {
  FreeOwned();
}

void CMemFile::Abort() {
  FreeOwned();
}
