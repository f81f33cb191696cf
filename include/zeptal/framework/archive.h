// CArchive: buffered binary serialisation over a CFile, little-endian, with objects stored
// by pointer behind class tags.
//
// Tags that precede an object stored by pointer (each a WORD):
//   0x0000                  null pointer
//   0xFFFF                  a class not yet in this archive: WORD schema, WORD name length,
//                           the name's bytes; then a new object of it (its SERIALIZE data)
//   0x8000 | class index    a new object of a class already in the archive (its data follows)
//   object index (1-0x7FFE) the same object as stored before
// Classes and objects share one index count, starting at 1, in the order they appear.
#pragma once

#include <zeptal/framework/object.h>
#include <zeptal/framework/exceptions.h>

class CFile;

class ZEPTAL_EXPORT CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // The buffer is the caller's lpBuf when given (at least nBufSize bytes), else allocated.
  // Sizes below 4 are raised to 4 (a caller's smaller buffer is then not used).
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 512, void* lpBuf = nullptr);
  // Flushes a storing archive unless it was closed, aborted or made with
  // bNoFlushOnDelete. Errors of that last flush cannot be reported: call Close to see them.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
  CFile* GetFile() const { return m_pFile; }

  // Flushes (storing) and detaches from the file; the file stays open.
  void Close();
  // Detaches without writing what is buffered.
  void Abort();
  // Storing: writes the buffer to the file. Loading: gives unread buffered bytes back to
  // the file (seeks back), so the file's position is the archive's.
  void Flush();
  // Loading: makes nBytesNeeded bytes beyond those still buffered available (at most a
  // buffer's worth in all); throws CArchiveException(endOfFile) when the file ends first.
  void FillBuffer(UINT nBytesNeeded);

  // Bytes read: fewer than asked only at the end of the file; never throws for that.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);

  CArchive& operator<<(BYTE by);
  CArchive& operator<<(char ch);
  CArchive& operator<<(WORD w);
  CArchive& operator<<(std::int16_t n);
  CArchive& operator<<(LONG l);
  CArchive& operator<<(DWORD dw);
  CArchive& operator>>(BYTE& by);
  CArchive& operator>>(char& ch);
  CArchive& operator>>(WORD& w);
  CArchive& operator>>(std::int16_t& n);
  CArchive& operator>>(LONG& l);
  CArchive& operator>>(DWORD& dw);

  // Objects by pointer (see the tag format above). Storing an object whose class is not
  // serialisable throws CArchiveException(badClass). Loading throws badClass for an unknown
  // class name, a class that is not serialisable or has no creation function, or an object
  // not derived from pClassRefRequested (when given); badSchema when the stored schema is
  // not the class's; badIndex for a reference to nothing stored before.
  void WriteObject(const CObject* pOb);
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
  // A class tag alone (new class or class index).
  void WriteClass(const CRuntimeClass* pClassRef);
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr,
                           UINT* pSchema = nullptr);

 private:
  struct Maps;
  void CheckStoring();
  void CheckLoading();
  void Need(UINT nBytes);  // loading: nBytes in the buffer or endOfFile
  void Room(UINT nBytes);  // storing: nBytes of room in the buffer
  UINT FillAvailable(UINT nWanted);
  Maps& GetMaps();
  void WriteClassTag(const CRuntimeClass* pClassRef);
  CRuntimeClass* ReadClassTag(WORD wTag, const CRuntimeClass* pClassRefRequested, UINT* pSchema);

  UINT m_nMode;
  CFile* m_pFile;
  BYTE* m_lpBufStart;
  BYTE* m_lpBufCur;
  BYTE* m_lpBufMax;
  int m_nBufSize;
  bool m_bUserBuf;
  Maps* m_pMaps = nullptr;
};

ZEPTAL_EXPORT CArchive& operator<<(CArchive& ar, const CObject* pOb);
ZEPTAL_EXPORT CArchive& operator>>(CArchive& ar, CObject*& pOb);
ZEPTAL_EXPORT CArchive& operator>>(CArchive& ar, const CObject*& pOb);
