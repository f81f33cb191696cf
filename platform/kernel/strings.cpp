// Character and string calls of the ANSI code page.
#include <cstdint>
#include <cstring>

#include <zeptal/platform/kernel/strings.h>

#include "ansi_chars.h"

namespace {

unsigned char Byte(char c) {
  return static_cast<unsigned char>(c);
}

// A pointer whose value fits in a byte carries a single character instead of a string.
bool IsCharInPointer(const char* p) {
  // Null passes this test too, so MapString never reads through a null pointer.
  return reinterpret_cast<std::uintptr_t>(p) < 0x100;
}

template <unsigned char (*Map)(unsigned char)>
LPSTR MapString(LPSTR text) {
  if (IsCharInPointer(text)) {
    auto c = static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(text));
    // The mapped character goes back inside the pointer value and no memory is touched: passing
    // 0x41 ('A') to AnsiLower yields 0x61.
    return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(Map(c)));
  }
  for (char* p = text; *p; ++p) *p = static_cast<char>(Map(Byte(*p)));
  return text;
}

template <unsigned char (*Map)(unsigned char)>
UINT MapBuffer(LPSTR text, UINT length) {
  if (!text) return 0;
  // A length of 0 stands for a whole 64K segment.
  std::uint32_t n = length == 0 ? 0x10000u : length;
  // Only the count ends the loop, so zero bytes inside the buffer are passed over, unlike in
  // MapString.
  for (std::uint32_t i = 0; i < n; ++i) text[i] = static_cast<char>(Map(Byte(text[i])));
  // The caller's own length is returned, so a request of 0 returns 0 although 65536 bytes were
  // mapped.
  return length;
}

// Lets the lstr calls treat a null source as an empty string: lstrcpy then empties the
// destination, and lstrcmp finds null equal to "".
const char* OrEmpty(const char* s) {
  return s ? s : "";
}

std::int16_t Sign(int d) {
  return static_cast<std::int16_t>(d < 0 ? -1 : d > 0 ? 1 : 0);
}

}  // namespace

LPSTR AnsiLower(LPSTR text) {
  return MapString<zeptal::ansi::ToLower>(text);
}
LPSTR AnsiUpper(LPSTR text) {
  return MapString<zeptal::ansi::ToUpper>(text);
}
UINT AnsiLowerBuff(LPSTR text, UINT length) {
  return MapBuffer<zeptal::ansi::ToLower>(text, length);
}
UINT AnsiUpperBuff(LPSTR text, UINT length) {
  return MapBuffer<zeptal::ansi::ToUpper>(text, length);
}

// The code page has one byte per character.
LPSTR AnsiNext(LPCSTR current) {
  if (!current) return nullptr;
  // At the terminator the pointer stays put, so repeated calls cannot step past the end of the
  // string.
  return const_cast<LPSTR>(*current ? current + 1 : current);
}

LPSTR AnsiPrev(LPCSTR start, LPCSTR current) {
  if (!current) return const_cast<LPSTR>(start);
  // Without a start, or when already at or before it, the position comes back unchanged.
  return const_cast<LPSTR>(start && current > start ? current - 1 : current);
}

BOOL IsCharAlpha(char c) {
  return zeptal::ansi::IsAlpha(Byte(c)) ? TRUE : FALSE;
}
BOOL IsCharAlphaNumeric(char c) {
  return zeptal::ansi::IsAlpha(Byte(c)) || (c >= '0' && c <= '9') ? TRUE : FALSE;
}
BOOL IsCharUpper(char c) {
  return zeptal::ansi::IsUpper(Byte(c)) ? TRUE : FALSE;
}
BOOL IsCharLower(char c) {
  return zeptal::ansi::IsLower(Byte(c)) ? TRUE : FALSE;
}
char AnsiLowerChar(char c) {
  return static_cast<char>(zeptal::ansi::ToLower(Byte(c)));
}
char AnsiUpperChar(char c) {
  return static_cast<char>(zeptal::ansi::ToUpper(Byte(c)));
}

std::int16_t lstrlen(LPCSTR text) {
  return text ? static_cast<std::int16_t>(std::strlen(text)) : 0;
}

LPSTR lstrcpy(LPSTR dest, LPCSTR src) {
  if (!dest) return nullptr;
  src = OrEmpty(src);
  // The length is taken before anything moves and includes the terminator; memmove keeps the
  // result right when the two strings overlap.
  std::memmove(dest, src, std::strlen(src) + 1);
  return dest;
}

LPSTR lstrcpyn(LPSTR dest, LPCSTR src, std::int16_t size) {
  // With no room even for a terminator, the destination is left untouched.
  if (!dest || size <= 0) return dest;
  src = OrEmpty(src);
  // Counts what fits beside the terminator: with size 4 and "abcdef", n stops at 3 and the result
  // is "abc". The source is not read beyond that point, so it may lack a terminator there.
  std::size_t n = 0;
  while (n + 1 < static_cast<std::size_t>(size) && src[n]) ++n;
  std::memmove(dest, src, n);
  dest[n] = '\0';
  return dest;
}

LPSTR lstrcat(LPSTR dest, LPCSTR src) {
  if (!dest) return nullptr;
  src = OrEmpty(src);
  // Both lengths are measured before the move, so appending a string to itself works: "ab" becomes
  // "abab".
  std::memmove(dest + std::strlen(dest), src, std::strlen(src) + 1);
  return dest;
}

std::int16_t lstrcmp(LPCSTR a, LPCSTR b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(OrEmpty(a));
  const unsigned char* q = reinterpret_cast<const unsigned char*>(OrEmpty(b));
  while (*p && *p == *q) ++p, ++q;
  // Bytes are compared unsigned, so 0xE4 sorts after 'z'. A string that is a prefix of the other
  // sorts first, its terminator being the lower byte.
  return Sign(*p - *q);
}

// Compared through the lower-case forms, so that punctuation between 'Z' and 'a' sorts before
// the letters as in the system's word order.
std::int16_t lstrcmpi(LPCSTR a, LPCSTR b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(OrEmpty(a));
  const unsigned char* q = reinterpret_cast<const unsigned char*>(OrEmpty(b));
  while (*p && zeptal::ansi::ToLower(*p) == zeptal::ansi::ToLower(*q)) ++p, ++q;
  return Sign(zeptal::ansi::ToLower(*p) - zeptal::ansi::ToLower(*q));
}
