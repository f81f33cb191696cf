// CString: an 8-bit text in the Windows ANSI code page, zero-terminated, owning its buffer.
#pragma once

#include <zeptal/platform/types.h>

class CArchive;

class ZEPTAL_EXPORT CString {
 public:
  CString();
  CString(const CString& stringSrc);
  CString(CString&& stringSrc) noexcept;
  CString(LPCSTR lpsz);  // null gives the empty string
  CString(char ch, int nRepeat = 1);
  CString(LPCSTR lpch, int nLength);  // exactly nLength characters (negative: none)
  ~CString();

  int GetLength() const { return m_nDataLength; }
  BOOL IsEmpty() const { return m_nDataLength == 0; }
  void Empty();

  // Out of range: GetAt gives '\0' and SetAt does nothing.
  char GetAt(int nIndex) const;
  char operator[](int nIndex) const { return GetAt(nIndex); }
  void SetAt(int nIndex, char ch);
  operator LPCSTR() const { return m_pchData; }

  const CString& operator=(const CString& stringSrc);
  const CString& operator=(CString&& stringSrc) noexcept;
  const CString& operator=(LPCSTR lpsz);
  const CString& operator=(char ch);

  const CString& operator+=(const CString& string);
  const CString& operator+=(LPCSTR lpsz);
  const CString& operator+=(char ch);

  // Byte-wise (strcmp) and, for CompareNoCase, by the ANSI code page's case rules.
  int Compare(LPCSTR lpsz) const;
  int CompareNoCase(LPCSTR lpsz) const;

  // Substrings; arguments out of range are clamped to the string.
  CString Mid(int nFirst, int nCount) const;
  CString Mid(int nFirst) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(LPCSTR lpszCharSet) const;
  CString SpanExcluding(LPCSTR lpszCharSet) const;

  void MakeUpper();
  void MakeLower();
  void MakeReverse();

  // Index of the first (last) match, -1 when none.
  int Find(char ch) const;
  int Find(LPCSTR lpszSub) const;
  int ReverseFind(char ch) const;

  // Direct access: room for at least nMinBufLength characters and the terminator, contents
  // kept. ReleaseBuffer ends the access; -1 takes the length up to the first terminator.
  LPSTR GetBuffer(int nMinBufLength);
  LPSTR GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);
  int GetAllocLength() const { return m_nAllocLength; }

  // The string resource through the current task's resource chain; on failure the string
  // becomes empty and the result is FALSE.
  BOOL LoadString(UINT nID);

 private:
  void AllocBuffer(int nLen);
  void FreeBuffer();
  void AssignCopy(LPCSTR lpsz, int nLen);
  void AppendCopy(LPCSTR lpsz, int nLen);

  LPSTR m_pchData;
  int m_nDataLength;
  int m_nAllocLength;  // 0: m_pchData is the shared empty text
};

ZEPTAL_EXPORT CString operator+(const CString& string1, const CString& string2);
ZEPTAL_EXPORT CString operator+(const CString& string, LPCSTR lpsz);
ZEPTAL_EXPORT CString operator+(LPCSTR lpsz, const CString& string);
ZEPTAL_EXPORT CString operator+(const CString& string, char ch);
ZEPTAL_EXPORT CString operator+(char ch, const CString& string);

inline bool operator==(const CString& s1, const CString& s2) {
  return s1.Compare(s2) == 0;
}
inline bool operator==(const CString& s1, LPCSTR s2) {
  return s1.Compare(s2) == 0;
}
inline bool operator==(LPCSTR s1, const CString& s2) {
  return s2.Compare(s1) == 0;
}
inline bool operator!=(const CString& s1, const CString& s2) {
  return s1.Compare(s2) != 0;
}
inline bool operator!=(const CString& s1, LPCSTR s2) {
  return s1.Compare(s2) != 0;
}
inline bool operator!=(LPCSTR s1, const CString& s2) {
  return s2.Compare(s1) != 0;
}
inline bool operator<(const CString& s1, const CString& s2) {
  return s1.Compare(s2) < 0;
}
inline bool operator<(const CString& s1, LPCSTR s2) {
  return s1.Compare(s2) < 0;
}
inline bool operator<(LPCSTR s1, const CString& s2) {
  return s2.Compare(s1) > 0;
}
inline bool operator>(const CString& s1, const CString& s2) {
  return s1.Compare(s2) > 0;
}
inline bool operator>(const CString& s1, LPCSTR s2) {
  return s1.Compare(s2) > 0;
}
inline bool operator>(LPCSTR s1, const CString& s2) {
  return s2.Compare(s1) < 0;
}
inline bool operator<=(const CString& s1, const CString& s2) {
  return s1.Compare(s2) <= 0;
}
inline bool operator<=(const CString& s1, LPCSTR s2) {
  return s1.Compare(s2) <= 0;
}
inline bool operator<=(LPCSTR s1, const CString& s2) {
  return s2.Compare(s1) >= 0;
}
inline bool operator>=(const CString& s1, const CString& s2) {
  return s1.Compare(s2) >= 0;
}
inline bool operator>=(const CString& s1, LPCSTR s2) {
  return s1.Compare(s2) >= 0;
}
inline bool operator>=(LPCSTR s1, const CString& s2) {
  return s2.Compare(s1) <= 0;
}

// Archive form: the length as a BYTE when below 255, else BYTE 0xFF and a WORD length
// (below 0xFFFF), else BYTE 0xFF, WORD 0xFFFF and a DWORD length; then the characters.
ZEPTAL_EXPORT CArchive& operator<<(CArchive& ar, const CString& string);
ZEPTAL_EXPORT CArchive& operator>>(CArchive& ar, CString& string);
