// CFile over the kernel's 16-bit file handles, and CMemFile, a file held in memory.
#pragma once

#include <zeptal/framework/object.h>
#include <zeptal/framework/exceptions.h>

class ZEPTAL_EXPORT CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,  // create, or truncate an existing file
    typeText = 0x4000,    // accepted; files are always binary here
    typeBinary = 0x8000
  };
  enum Attribute { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04 };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  static constexpr HFILE hFileNull = -1;

  CFile();
  // Attaches an open handle; the handle is not closed by the destructor.
  explicit CFile(HFILE hFile);
  // Opens or throws CFileException.
  CFile(LPCSTR lpszFileName, UINT nOpenFlags);
  ~CFile() override;

  // FALSE on failure, with the cause in *pError when given.
  virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  // Bytes read: fewer than asked at the end of the file. Throws CFileException on error.
  virtual UINT Read(void* lpBuf, UINT nCount);
  // All or nothing: a short write throws CFileException(diskFull).
  virtual void Write(const void* lpBuf, UINT nCount);
  // The new position from the start; throws CFileException(badSeek).
  virtual LONG Seek(LONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
  virtual DWORD GetPosition() const;
  virtual DWORD GetLength() const;
  // Extends the file with zeros (a CFile cannot be cut: CNotSupportedException); a CMemFile
  // is cut or extended.
  virtual void SetLength(DWORD dwNewLen);
  virtual void Flush();
  // Close throws CFileException when the handle does not close; Abort never throws.
  virtual void Close();
  virtual void Abort();

  // Deletes a file; throws CFileException when it cannot.
  static void Remove(LPCSTR lpszFileName);

  HFILE m_hFile;

 protected:
  BOOL m_bCloseOnDelete;
};

// A file in memory. Growable (allocated, grown by nGrowBytes steps), or attached to the
// caller's bytes, which are read and written in place and never freed. Attached with
// nGrowBytes 0, the bytes are the file and it cannot grow (a write past their end throws
// CFileException(diskFull)); with nGrowBytes above 0 they are room for a new, empty file,
// which moves to a buffer of its own when it outgrows them. A file attached to const bytes
// is the bytes, read only (writes throw accessDenied).
class ZEPTAL_EXPORT CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)
 public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  CMemFile(BYTE* lpBuffer, DWORD nBufferSize, UINT nGrowBytes = 0);
  CMemFile(const BYTE* lpBuffer, DWORD nBufferSize);
  ~CMemFile() override;

  void Attach(BYTE* lpBuffer, DWORD nBufferSize, UINT nGrowBytes = 0);
  // Hands the bytes over: when the file allocated them, the caller frees them with free().
  // The file is empty afterwards.
  BYTE* Detach();
  // The file's bytes (GetLength of them), valid until the next write or close.
  const BYTE* GetData() const { return m_lpBuffer; }

  BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  LONG Seek(LONG lOff, UINT nFrom) override;
  DWORD GetPosition() const override;
  DWORD GetLength() const override;
  void SetLength(DWORD dwNewLen) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

 private:
  void GrowFile(DWORD dwNewLen);
  void FreeOwned();

  BYTE* m_lpBuffer = nullptr;
  DWORD m_nBufferSize = 0;  // capacity
  DWORD m_nFileSize = 0;
  DWORD m_nPosition = 0;
  UINT m_nGrowBytes;
  bool m_bOwned = false;     // the buffer was allocated here (malloc)
  bool m_bReadOnly = false;  // attached to const bytes
};
