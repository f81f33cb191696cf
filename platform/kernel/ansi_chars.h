// Letter classes and case partners of the Windows ANSI code page (1252), shared by the string
// calls, the atom table and the profile, so that all three agree on what "the same name" is.
#pragma once

#include <array>
#include <cstddef>

namespace zeptal::ansi {

struct CaseTables {
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> upper{};
};

constexpr CaseTables MakeCaseTables() {
  CaseTables t;
  for (int c = 0; c < 256; ++c) {
    t.lower[c] = static_cast<unsigned char>(c);
    t.upper[c] = static_cast<unsigned char>(c);
  }
  auto pair = [&t](int up, int low) {
    t.lower[up] = static_cast<unsigned char>(low);
    t.upper[low] = static_cast<unsigned char>(up);
  };
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 0x20);
  // 0xD7 and 0xF7 are the multiplication and division signs.
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) pair(c, c + 0x20);
  pair(0x8A, 0x9A);  // S caron
  pair(0x8C, 0x9C);  // OE
  pair(0x8E, 0x9E);  // Z caron
  pair(0x9F, 0xFF);  // Y diaeresis
  return t;
}

inline constexpr CaseTables kCase = MakeCaseTables();

constexpr unsigned char ToLower(unsigned char c) {
  return kCase.lower[c];
}
constexpr unsigned char ToUpper(unsigned char c) {
  return kCase.upper[c];
}

constexpr bool IsUpper(unsigned char c) {
  return kCase.lower[c] != c;
}
// Sharp s, micro sign and the f hook are lower-case letters without an upper-case partner.
constexpr bool IsLower(unsigned char c) {
  return kCase.upper[c] != c || c == 0xDF || c == 0xB5 || c == 0x83;
}
// The ordinal indicators are letters of neither case.
constexpr bool IsAlpha(unsigned char c) {
  return IsUpper(c) || IsLower(c) || c == 0xAA || c == 0xBA;
}

// Equality without regard to case, by the code page's rules.
template <class A, class B>
constexpr bool EqualNoCase(const A& a, const B& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ToLower(static_cast<unsigned char>(a[i])) != ToLower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace zeptal::ansi
