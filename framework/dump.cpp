// CDumpContext: diagnostic text to standard error or a file.
#include <zeptal/framework/dump.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include <zeptal/framework/file.h>

// Turns values into text and sends it to a CFile, or to standard error when the file pointer is
// null. The insertion operators format into a small local buffer and pass it to OutputString, the
// one place where text is written; objects are asked to dump themselves into the same context.
// Each operator returns the context so that insertions can be chained.
CDumpContext::CDumpContext(CFile* pFile) : m_pFile(pFile) {}

void CDumpContext::OutputString(LPCSTR lpsz) {
  if (lpsz == nullptr) lpsz = "(null)";
  if (m_pFile == nullptr) {
    std::fputs(lpsz, stderr);
    return;
  }
  std::size_t len = std::strlen(lpsz);
  // Writes in pieces of at most 0x8000 bytes, so a length always fits the count CFile::Write
  // takes: 0x12000 characters go out as 0x8000, 0x8000 and 0x2000.
  while (len > 0) {
    UINT piece = static_cast<UINT>(len > 0x8000 ? 0x8000 : len);
    m_pFile->Write(lpsz, piece);
    lpsz += piece;
    len -= piece;
  }
}

CDumpContext& CDumpContext::operator<<(LPCSTR lpsz) {
  OutputString(lpsz);
  return *this;
}

CDumpContext& CDumpContext::operator<<(const void* lp) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "$%p", lp);
  OutputString(buf);
  return *this;
}

// Pointers to classes derived from CObject choose this overload over the const void* one, so they
// print contents and not an address.
CDumpContext& CDumpContext::operator<<(const CObject* pOb) {
  if (pOb == nullptr) {
    OutputString("NULL");
  } else {
    pOb->Dump(*this);
  }
  return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob) {
  return *this << &ob;
}

CDumpContext& CDumpContext::operator<<(char ch) {
  char buf[2] = {ch, '\0'};
  OutputString(buf);
  return *this;
}

// A BYTE prints as a number: 65 gives "65", while the char overload gives "A".
CDumpContext& CDumpContext::operator<<(BYTE by) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(by));
  OutputString(buf);
  return *this;
}

CDumpContext& CDumpContext::operator<<(WORD w) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(w));
  OutputString(buf);
  return *this;
}

CDumpContext& CDumpContext::operator<<(std::int16_t n) {
  // The longest value, "-32768", takes seven bytes with its terminator.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%d", static_cast<int>(n));
  OutputString(buf);
  return *this;
}

CDumpContext& CDumpContext::operator<<(LONG l) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%" PRId32, l);
  OutputString(buf);
  return *this;
}

CDumpContext& CDumpContext::operator<<(DWORD dw) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%" PRIu32, dw);
  OutputString(buf);
  return *this;
}

// Starts each row with lpszLine: 20 bytes at width 16 make one row of 16 and one of 4. A width of
// 0 or less becomes 16, and a count of 0 or less writes nothing.
void CDumpContext::HexDump(LPCSTR lpszLine, const BYTE* pby, int nBytes, int nWidth) {
  if (nWidth <= 0) nWidth = 16;
  for (int i = 0; i < nBytes; i += nWidth) {
    OutputString(lpszLine);
    for (int j = i; j < i + nWidth && j < nBytes; ++j) {
      char buf[4];
      std::snprintf(buf, sizeof buf, " %02X", static_cast<unsigned>(pby[j]));
      OutputString(buf);
    }
    OutputString("\n");
  }
}

void CDumpContext::Flush() {
  if (m_pFile == nullptr) {
    std::fflush(stderr);
  } else {
    m_pFile->Flush();
  }
}
