// CString: buffer management, operations and the archive form.
#include <zeptal/framework/string.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include <zeptal/framework/archive.h>
#include <zeptal/framework/exceptions.h>
#include <zeptal/framework/module.h>
#include <zeptal/platform/kernel/strings.h>

// The text of every empty string that owns no buffer. Written only with its own '\0'.
static char afxChNil = '\0';

// Null counts as an empty string. The limit leaves room for the terminating zero in an int.
static int SafeLength(LPCSTR lpsz) {
  if (lpsz == nullptr) return 0;
  std::size_t len = std::strlen(lpsz);
  if (len >= static_cast<std::size_t>(INT_MAX)) AfxThrowMemoryException();
  return static_cast<int>(len);
}

// Returns room for nLen characters plus the zero, not yet filled in. It throws on failure, so
// callers need no null check.
static LPSTR NewChars(int nLen) {
  if (nLen < 0 || nLen >= INT_MAX) AfxThrowMemoryException();
  LPSTR p = new (std::nothrow) char[static_cast<std::size_t>(nLen) + 1];
  if (p == nullptr) AfxThrowMemoryException();
  return p;
}

// Does not free a buffer already held, so it is for strings that own none, as in the constructors.
// The length is set at once, and the caller must then fill in the characters.
void CString::AllocBuffer(int nLen) {
  if (nLen <= 0) {
    m_pchData = &afxChNil;
    m_nDataLength = 0;
    m_nAllocLength = 0;
    return;
  }
  m_pchData = NewChars(nLen);
  m_pchData[nLen] = '\0';
  m_nDataLength = nLen;
  m_nAllocLength = nLen;
}

void CString::FreeBuffer() {
  // An allocated length above 0 is the mark of an owned buffer; the shared empty text must not be
  // deleted.
  if (m_nAllocLength > 0) delete[] m_pchData;
  m_pchData = &afxChNil;
  m_nDataLength = 0;
  m_nAllocLength = 0;
}

// Copies first, frees after: the source may lie in this string's own buffer.
void CString::AssignCopy(LPCSTR lpsz, int nLen) {
  if (nLen <= 0) {
    // Keeps the buffer for later use, unlike Empty, which frees it. A null source arrives here
    // with length 0 and is not read.
    m_nDataLength = 0;
    if (m_nAllocLength > 0) m_pchData[0] = '\0';
    return;
  }
  if (nLen > m_nAllocLength) {
    LPSTR p = NewChars(nLen);
    std::memcpy(p, lpsz, static_cast<std::size_t>(nLen));
    // Resets the members as well, so the new pointer and size are set after it.
    FreeBuffer();
    m_pchData = p;
    m_nAllocLength = nLen;
  } else {
    // The source may overlap the target when a string is assigned a part of itself, which memcpy
    // does not allow.
    std::memmove(m_pchData, lpsz, static_cast<std::size_t>(nLen));
  }
  m_nDataLength = nLen;
  m_pchData[nLen] = '\0';
}

void CString::AppendCopy(LPCSTR lpsz, int nLen) {
  if (nLen <= 0) return;
  // Written as a subtraction so that the test itself cannot overflow.
  if (nLen > INT_MAX - 1 - m_nDataLength) AfxThrowMemoryException();
  int nNewLen = m_nDataLength + nLen;
  if (nNewLen > m_nAllocLength) {
    // Grow by half again, so that appending in a loop stays linear.
    int nAlloc = nNewLen;
    if (m_nAllocLength > 0 && m_nAllocLength < INT_MAX / 3) {
      // A full buffer of 100 that needs 101 grows to 150. The bound of INT_MAX / 3 above keeps the
      // sum within an int.
      nAlloc = std::max(nNewLen, m_nAllocLength + m_nAllocLength / 2);
    }
    LPSTR p = NewChars(nAlloc);
    std::memcpy(p, m_pchData, static_cast<std::size_t>(m_nDataLength));
    // Both parts are copied before the old buffer is freed, because the appended text may lie in
    // it, as when a string is appended to itself.
    std::memcpy(p + m_nDataLength, lpsz, static_cast<std::size_t>(nLen));
    int nOldLen = m_nDataLength;
    FreeBuffer();
    m_pchData = p;
    m_nAllocLength = nAlloc;
    m_nDataLength = nOldLen;
  } else {
    std::memmove(m_pchData + m_nDataLength, lpsz, static_cast<std::size_t>(nLen));
  }
  m_nDataLength = nNewLen;
  m_pchData[nNewLen] = '\0';
}

static CString Concat(LPCSTR a, int na, LPCSTR b, int nb) {
  if (nb > INT_MAX - 1 - na) AfxThrowMemoryException();
  CString s;
  // Sets the length and the closing zero, so only the characters remain to be copied. Two empty
  // parts allocate nothing.
  LPSTR p = s.GetBufferSetLength(na + nb);
  if (na > 0) std::memcpy(p, a, static_cast<std::size_t>(na));
  if (nb > 0) std::memcpy(p + na, b, static_cast<std::size_t>(nb));
  return s;
}

// --- construction ------------------------------------------------------------------------

CString::CString() : m_pchData(&afxChNil), m_nDataLength(0), m_nAllocLength(0) {}

CString::CString(const CString& stringSrc) : CString() {
  // Goes by the stored length, so zeros inside the text are copied too.
  AssignCopy(stringSrc.m_pchData, stringSrc.m_nDataLength);
}

CString::CString(CString&& stringSrc) noexcept
    : m_pchData(stringSrc.m_pchData),
      m_nDataLength(stringSrc.m_nDataLength),
      m_nAllocLength(stringSrc.m_nAllocLength) {
  // The source becomes an empty string without a buffer; otherwise both destructors would free the
  // same one.
  stringSrc.m_pchData = &afxChNil;
  stringSrc.m_nDataLength = 0;
  stringSrc.m_nAllocLength = 0;
}

CString::CString(LPCSTR lpsz) : CString() {
  AssignCopy(lpsz, SafeLength(lpsz));
}

CString::CString(char ch, int nRepeat) : CString() {
  if (nRepeat <= 0) return;
  // Also writes the closing zero, which memset leaves alone.
  AllocBuffer(nRepeat);
  std::memset(m_pchData, ch, static_cast<std::size_t>(nRepeat));
}

CString::CString(LPCSTR lpch, int nLength) : CString() {
  if (lpch == nullptr || nLength <= 0) return;
  AllocBuffer(nLength);
  std::memcpy(m_pchData, lpch, static_cast<std::size_t>(nLength));
}

CString::~CString() {
  FreeBuffer();
}

void CString::Empty() {
  FreeBuffer();
}

char CString::GetAt(int nIndex) const {
  // Outside the text the answer is a zero, the same as for a zero stored inside it.
  if (nIndex < 0 || nIndex >= m_nDataLength) return '\0';
  return m_pchData[nIndex];
}

void CString::SetAt(int nIndex, char ch) {
  // An empty string has no valid index, so the shared empty text cannot be written through here.
  if (nIndex < 0 || nIndex >= m_nDataLength) return;
  m_pchData[nIndex] = ch;
}

// --- assignment and concatenation --------------------------------------------------------

const CString& CString::operator=(const CString& stringSrc) {
  if (this != &stringSrc) AssignCopy(stringSrc.m_pchData, stringSrc.m_nDataLength);
  return *this;
}

const CString& CString::operator=(CString&& stringSrc) noexcept {
  if (this != &stringSrc) {
    FreeBuffer();
    // This string is empty by now, so the swaps take over the source's buffer and leave the source
    // empty.
    std::swap(m_pchData, stringSrc.m_pchData);
    std::swap(m_nDataLength, stringSrc.m_nDataLength);
    std::swap(m_nAllocLength, stringSrc.m_nAllocLength);
  }
  return *this;
}

const CString& CString::operator=(LPCSTR lpsz) {
  AssignCopy(lpsz, SafeLength(lpsz));
  return *this;
}

const CString& CString::operator=(char ch) {
  // A single character has no zero after it, so its length is given outright.
  AssignCopy(&ch, 1);
  return *this;
}

const CString& CString::operator+=(const CString& string) {
  // The length is taken before anything moves, so adding a string to itself doubles it: "ab"
  // becomes "abab".
  AppendCopy(string, string.GetLength());
  return *this;
}

const CString& CString::operator+=(LPCSTR lpsz) {
  AppendCopy(lpsz, SafeLength(lpsz));
  return *this;
}

const CString& CString::operator+=(char ch) {
  AppendCopy(&ch, 1);
  return *this;
}

CString operator+(const CString& string1, const CString& string2) {
  return Concat(string1, string1.GetLength(), string2, string2.GetLength());
}

CString operator+(const CString& string, LPCSTR lpsz) {
  return Concat(string, string.GetLength(), lpsz, SafeLength(lpsz));
}

CString operator+(LPCSTR lpsz, const CString& string) {
  return Concat(lpsz, SafeLength(lpsz), string, string.GetLength());
}

CString operator+(const CString& string, char ch) {
  return Concat(string, string.GetLength(), &ch, 1);
}

CString operator+(char ch, const CString& string) {
  return Concat(&ch, 1, string, string.GetLength());
}

// --- comparison, substrings, searching ---------------------------------------------------

int CString::Compare(LPCSTR lpsz) const {
  // Null compares as the empty string. The comparison ends at the first zero, so text behind an
  // embedded zero does not count.
  return std::strcmp(m_pchData, lpsz == nullptr ? "" : lpsz);
}

int CString::CompareNoCase(LPCSTR lpsz) const {
  return lstrcmpi(m_pchData, lpsz == nullptr ? "" : lpsz);
}

CString CString::Mid(int nFirst, int nCount) const {
  nFirst = std::clamp(nFirst, 0, m_nDataLength);
  // The start is clamped first, so this upper bound cannot be negative. For "hello", Mid(3, 10)
  // keeps start 3, cuts the count to 2 and returns "lo".
  nCount = std::clamp(nCount, 0, m_nDataLength - nFirst);
  return CString(m_pchData + nFirst, nCount);
}

CString CString::Mid(int nFirst) const {
  // The whole length is more than enough; the other Mid cuts it to what follows nFirst.
  return Mid(nFirst, m_nDataLength);
}

CString CString::Left(int nCount) const {
  return CString(m_pchData, std::clamp(nCount, 0, m_nDataLength));
}

CString CString::Right(int nCount) const {
  nCount = std::clamp(nCount, 0, m_nDataLength);
  // For "hello" and a count of 2 the copy starts at 5 - 2 = 3 and gives "lo".
  return CString(m_pchData + m_nDataLength - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const {
  // Counts the leading characters found in the set; a null set matches none and gives an empty
  // string.
  return Left(static_cast<int>(std::strspn(m_pchData, lpszCharSet ? lpszCharSet : "")));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const {
  // With a null set nothing stops the count, so the text up to its first zero is returned.
  return Left(static_cast<int>(std::strcspn(m_pchData, lpszCharSet ? lpszCharSet : "")));
}

// The kernel's case mapping works on 16-bit lengths: long strings go in pieces.
void CString::MakeUpper() {
  for (int i = 0; i < m_nDataLength; i += 0x8000) {
    // A length of 40000 goes as pieces of 32768 and 7232.
    AnsiUpperBuff(m_pchData + i, static_cast<UINT>(std::min(m_nDataLength - i, 0x8000)));
  }
}

void CString::MakeLower() {
  for (int i = 0; i < m_nDataLength; i += 0x8000) {
    AnsiLowerBuff(m_pchData + i, static_cast<UINT>(std::min(m_nDataLength - i, 0x8000)));
  }
}

void CString::MakeReverse() {
  std::reverse(m_pchData, m_pchData + m_nDataLength);
}

int CString::Find(char ch) const {
  // Searches the stored length, so it sees past embedded zeros and does not report the closing
  // one.
  const void* p = std::memchr(m_pchData, static_cast<unsigned char>(ch),
                              static_cast<std::size_t>(m_nDataLength));
  return p == nullptr ? -1 : static_cast<int>(static_cast<LPCSTR>(p) - m_pchData);
}

int CString::Find(LPCSTR lpszSub) const {
  // A null or empty search text is found at 0. Unlike the search for a character, this one ends at
  // the first zero.
  LPCSTR p = std::strstr(m_pchData, lpszSub == nullptr ? "" : lpszSub);
  return p == nullptr ? -1 : static_cast<int>(p - m_pchData);
}

int CString::ReverseFind(char ch) const {
  for (int i = m_nDataLength - 1; i >= 0; --i) {
    if (m_pchData[i] == ch) return i;
  }
  return -1;
}

// --- direct buffer access ----------------------------------------------------------------

LPSTR CString::GetBuffer(int nMinBufLength) {
  // The length asked for leaves out the closing zero, for which NewChars adds room. Without an
  // owned buffer and with a length of 0, the caller gets the shared empty text and must not write
  // to it.
  if (nMinBufLength > m_nAllocLength) {
    LPSTR p = NewChars(nMinBufLength);
    // The extra byte carries the closing zero along.
    std::memcpy(p, m_pchData, static_cast<std::size_t>(m_nDataLength) + 1);
    int nLen = m_nDataLength;
    FreeBuffer();
    m_pchData = p;
    m_nDataLength = nLen;
    m_nAllocLength = nMinBufLength;
  }
  return m_pchData;
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
  if (nNewLength < 0) nNewLength = 0;
  GetBuffer(nNewLength);
  m_nDataLength = nNewLength;
  // Without a buffer the new length can only be 0, and the shared text already ends there.
  if (m_nAllocLength > 0) m_pchData[nNewLength] = '\0';
  return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength) {
  // Nothing was allocated, so the length stays 0 and the shared text is not written.
  if (m_nAllocLength == 0) {
    m_nDataLength = 0;
    return;
  }
  if (nNewLength < 0) {
    // The caller may have overwritten the closing zero, so the search stops at the allocated
    // length; if no zero is found, the whole buffer counts as text.
    const void* end = std::memchr(m_pchData, 0, static_cast<std::size_t>(m_nAllocLength));
    nNewLength =
        end == nullptr ? m_nAllocLength : static_cast<int>(static_cast<LPCSTR>(end) - m_pchData);
  }
  nNewLength = std::min(nNewLength, m_nAllocLength);
  m_nDataLength = nNewLength;
  m_pchData[nNewLength] = '\0';
}

// --- resources ---------------------------------------------------------------------------

BOOL CString::LoadString(UINT nID) {
  // A resource that fills the buffer may have been cut: try again with more room.
  for (int nSize = 256;; nSize *= 2) {
    LPSTR buf = GetBuffer(nSize - 1);
    int nLen = AfxLoadString(nID, buf, static_cast<UINT>(nSize));
    // A result of 255 with a size of 256 may be a cut string, so the next try uses 512. The
    // doubling ends at 0x8000, beyond the 0x7FFF that AfxLoadString passes on.
    if (nLen < nSize - 1 || nSize >= 0x8000) {
      ReleaseBuffer(nLen);
      // AfxLoadString answers 0 for a missing string and for an empty one, so both give FALSE. The
      // previous text is gone either way.
      if (nLen == 0) {
        Empty();
        return FALSE;
      }
      return TRUE;
    }
  }
}

// --- archive form ------------------------------------------------------------------------

CArchive& operator<<(CArchive& ar, const CString& string) {
  int nLen = string.GetLength();
  // Lengths up to 254 take one byte. From 255 to 65534 a 0xFF byte and a WORD are written, so 300
  // becomes 0xFF and then 300; longer ones add the mark 0xFFFF and a DWORD. The marks are never
  // used as plain lengths, so the reader can tell the forms apart.
  if (nLen < 0xFF) {
    ar << static_cast<BYTE>(nLen);
  } else if (nLen < 0xFFFF) {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(nLen);
  } else {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(nLen);
  }
  LPCSTR p = string;
  for (int i = 0; i < nLen; i += 0x8000) {
    ar.Write(p + i, static_cast<UINT>(std::min(nLen - i, 0x8000)));
  }
  return ar;
}

CArchive& operator>>(CArchive& ar, CString& string) {
  BYTE bLen = 0;
  ar >> bLen;
  DWORD dwLen = bLen;
  // Mirrors the writer: 0xFF leads to a WORD, and 0xFFFF in that leads to a DWORD.
  if (bLen == 0xFF) {
    WORD wLen = 0;
    ar >> wLen;
    dwLen = wLen;
    if (wLen == 0xFFFF) ar >> dwLen;
  }
  // Larger values would not fit the int length together with the closing zero.
  if (dwLen >= static_cast<DWORD>(INT_MAX)) {
    string.Empty();
    AfxThrowArchiveException(CArchiveException::generic);
  }
  // Read piece by piece, so that a length the archive does not back costs no more memory
  // than the bytes that are really there.
  string.Empty();
  int nLen = static_cast<int>(dwLen);
  for (int nDone = 0; nDone < nLen;) {
    int nPiece = std::min(nLen - nDone, 0x8000);
    int nNeed = nDone + nPiece;
    if (nNeed > string.GetAllocLength()) {
      int nAlloc = string.GetAllocLength();
      // Doubles the room until it passes half the final length, then takes the full length. For
      // 100000 characters the buffer goes 32768, 65536, 100000, and doubling stays within nLen, so
      // it cannot overflow.
      string.GetBuffer(std::max(nNeed, nAlloc > nLen / 2 ? nLen : nAlloc * 2));
    }
    LPSTR buf = string.GetBuffer(nNeed);
    UINT nGot = ar.Read(buf + nDone, static_cast<UINT>(nPiece));
    if (nGot != static_cast<UINT>(nPiece)) {
      // A text cut short is dropped before the throw, so the caller is not left with part of it.
      string.Empty();
      AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    nDone += nPiece;
    // Records what has been read so far. GetBuffer copies only the recorded length when it grows,
    // so the earlier pieces would be lost without this.
    string.ReleaseBuffer(nDone);
  }
  return ar;
}
