// CFile over the kernel's file handles.
#include <zeptal/framework/file.h>

#include <zeptal/platform/kernel/files.h>

#include "framework_state.h"

// Gives a kernel file handle an object with reading, writing and seeking, and reports failures by
// throwing CFileException. Open is the exception to that: it returns FALSE and fills in the
// caller's exception object. m_hFile is hFileNull while no file is held, and m_bCloseOnDelete says
// whether the destructor closes the handle. Close reports a failed close, while Abort ignores it.
IMPLEMENT_DYNAMIC(CFile, CObject)
ZEPTAL_FRAMEWORK_CLASS(CFile);

// _lread and _lwrite report an error as 0xFFFF, which is also a full transfer of 0xFFFF bytes.
static bool TransferFailed(UINT nResult, UINT nCount) {
  // With a count of 10, a result of 0xFFFF can only be an error; with a count of 0xFFFF it is
  // taken as a full transfer.
  return nResult == static_cast<UINT>(HFILE_ERROR) && nCount != 0xFFFF;
}

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// The handle stays the caller's as far as the destructor is concerned, but Close and Abort still
// close it.
CFile::CFile(HFILE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : CFile() {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) throw e;
}

CFile::~CFile() {
  // Uses Abort because Close can throw, which a destructor must not do.
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // A file still held is closed first, without reporting an error, even if the new open then
  // fails.
  if (m_hFile != hFileNull) Abort();
  if (lpszFileName == nullptr || *lpszFileName == '\0') {
    if (pError != nullptr) *pError = CFileException(CFileException::badPath, -1);
    return FALSE;
  }
  // Access and sharing bits are the kernel's own; text or binary makes no difference here.
  UINT nStyle = static_cast<UINT>(nOpenFlags & 0x0073);
  if (nOpenFlags & modeCreate) nStyle |= OF_CREATE;
  OFSTRUCT of{};
  HFILE h = OpenFile(lpszFileName, &of, nStyle);
  if (h == HFILE_ERROR) {
    if (pError != nullptr) {
      *pError = CFileException(CFileException::OsErrorToException(of.nErrCode), of.nErrCode);
      // Here the open has failed, so a kernel error number of 0 must not be reported as "no
      // error".
      if (pError->m_cause == CFileException::none) pError->m_cause = CFileException::generic;
    }
    return FALSE;
  }
  m_hFile = h;
  m_bCloseOnDelete = TRUE;
  return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile);
  UINT nRead = _lread(m_hFile, lpBuf, nCount);
  if (TransferFailed(nRead, nCount)) AfxThrowFileException(CFileException::generic);
  // May be less than nCount, normally at the end of the file, and that is not an error.
  return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  // Never pass 0 bytes on: for the kernel that means "cut the file here".
  if (nCount == 0) return;
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile);
  UINT nWritten = _lwrite(m_hFile, lpBuf, nCount);
  if (TransferFailed(nWritten, nCount)) AfxThrowFileException(CFileException::accessDenied);
  // A short write means the disk ran out of room: 100 bytes written of 512 throws diskFull, with
  // those 100 already in the file.
  if (nWritten != nCount) AfxThrowFileException(CFileException::diskFull);
}

LONG CFile::Seek(LONG lOff, UINT nFrom) {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile);
  if (nFrom > end) AfxThrowFileException(CFileException::badSeek);
  LONG lPos = _llseek(m_hFile, lOff, nFrom);
  if (lPos < 0) AfxThrowFileException(CFileException::badSeek);
  return lPos;
}

DWORD CFile::GetPosition() const {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile);
  // Moving by 0 from the current place reports the position without changing it.
  LONG lPos = _llseek(m_hFile, 0, current);
  if (lPos < 0) AfxThrowFileException(CFileException::badSeek);
  return static_cast<DWORD>(lPos);
}

DWORD CFile::GetLength() const {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile);
  LONG lLen = _filelength(m_hFile);
  if (lLen < 0) AfxThrowFileException(CFileException::generic);
  return static_cast<DWORD>(lLen);
}

// The kernel can lengthen a file by writing, but has no call that cuts one.
void CFile::SetLength(DWORD dwNewLen) {
  DWORD dwLen = GetLength();
  if (dwNewLen < dwLen) AfxThrowNotSupportedException();
  if (dwNewLen == dwLen) return;
  // Saved because the seek and the writes below move the position; it is put back at the end.
  DWORD dwPos = GetPosition();
  Seek(0, end);
  static const BYTE zeros[512] = {};
  // Adds zeros in pieces of up to 512 bytes: growing by 1300 writes 512, 512 and 276.
  for (DWORD left = dwNewLen - dwLen; left > 0;) {
    UINT piece = static_cast<UINT>(left < sizeof zeros ? left : sizeof zeros);
    Write(zeros, piece);
    left -= piece;
  }
  Seek(static_cast<LONG>(dwPos), begin);
}

// The kernel writes through at once: nothing is held back to flush.
void CFile::Flush() {}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  HFILE h = m_hFile;
  // The object is emptied before the close, so if this throws, the destructor will not close the
  // same handle again.
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  if (_lclose(h) == HFILE_ERROR) AfxThrowFileException(CFileException::invalidFile);
}

void CFile::Abort() {
  if (m_hFile == hFileNull) return;
  _lclose(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
}

void CFile::Remove(LPCSTR lpszFileName) {
  OFSTRUCT of{};
  // The null test comes first, so OpenFile never gets a null name; of.nErrCode is read only when
  // OpenFile did run.
  if (lpszFileName == nullptr || OpenFile(lpszFileName, &of, OF_DELETE) == HFILE_ERROR) {
    LONG lOsError = lpszFileName == nullptr ? -1 : of.nErrCode;
    int cause = CFileException::OsErrorToException(lOsError);
    AfxThrowFileException(cause == CFileException::none ? CFileException::generic : cause,
                          lOsError);
  }
}
