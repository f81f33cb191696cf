// CDumpContext: diagnostic text output of objects, to standard error or to a file.
#pragma once

#include <zeptal/framework/object.h>

class CFile;

class ZEPTAL_EXPORT CDumpContext {
 public:
  // Without a file the text goes to standard error.
  explicit CDumpContext(CFile* pFile = nullptr);
  CDumpContext(const CDumpContext&) = delete;
  CDumpContext& operator=(const CDumpContext&) = delete;

  int GetDepth() const { return m_nDepth; }
  void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }

  CDumpContext& operator<<(LPCSTR lpsz);
  CDumpContext& operator<<(const void* lp);
  CDumpContext& operator<<(const CObject* pOb);
  CDumpContext& operator<<(const CObject& ob);
  CDumpContext& operator<<(char ch);
  CDumpContext& operator<<(BYTE by);
  CDumpContext& operator<<(WORD w);
  CDumpContext& operator<<(std::int16_t n);
  CDumpContext& operator<<(LONG l);
  CDumpContext& operator<<(DWORD dw);
  // Bytes as hex, nWidth to a line, each line led by lpszLine.
  void HexDump(LPCSTR lpszLine, const BYTE* pby, int nBytes, int nWidth);
  void Flush();

 private:
  void OutputString(LPCSTR lpsz);

  CFile* m_pFile;
  int m_nDepth = 0;
};
