/*
 * Checks the string calls for ANSI case mapping, stepping, bounded copying, comparing and wsprintf
 * formatting. The larger tests are tables of inputs and expected results, run row by row in one
 * loop. Two helpers turn the integer codes of the case table into characters, or into pointers
 * that carry a character.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/fresh_system.h"

namespace {

using StringsTest = zeptal::testing::FreshSystem;

// Both sides of a comparison go through this cast, so bytes above 0x7F match even where char is
// signed and 0xE0 is -32.
char C(int byte) {
  return static_cast<char>(byte);
}

// The pointer's value is the character code itself, so 'a' becomes 0x61. It points at no string
// and may only be passed and compared, never read through.
LPSTR CharPointer(int byte) {
  return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(byte));
}

TEST_F(StringsTest, CaseMappingFollowsTheAnsiCodePage) {
  struct Case {
    int c, lower, upper;
    bool is_upper, is_lower, is_alpha;
  } cases[] = {
      {'a', 'a', 'A', false, true, true},      {'Z', 'z', 'Z', true, false, true},
      {'5', '5', '5', false, false, false},    {'[', '[', '[', false, false, false},
      {0xC0, 0xE0, 0xC0, true, false, true},   {0xDE, 0xFE, 0xDE, true, false, true},
      {0xE9, 0xE9, 0xC9, false, true, true},   {0xFE, 0xFE, 0xDE, false, true, true},
      {0xD7, 0xD7, 0xD7, false, false, false},  // multiplication sign
      {0xF7, 0xF7, 0xF7, false, false, false},  // division sign
      {0x8A, 0x9A, 0x8A, true, false, true},   {0x9A, 0x9A, 0x8A, false, true, true},
      {0x8C, 0x9C, 0x8C, true, false, true},   {0x9C, 0x9C, 0x8C, false, true, true},
      {0x8E, 0x9E, 0x8E, true, false, true},   {0x9E, 0x9E, 0x8E, false, true, true},
      {0x9F, 0xFF, 0x9F, true, false, true},   {0xFF, 0xFF, 0x9F, false, true, true},
      {0xDF, 0xDF, 0xDF, false, true, true},  // sharp s has no capital
      {0xB5, 0xB5, 0xB5, false, true, true},  // micro sign neither
      {0x80, 0x80, 0x80, false, false, false}, {0xA0, 0xA0, 0xA0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(AnsiLowerChar(C(c.c)), C(c.lower));
    EXPECT_EQ(AnsiUpperChar(C(c.c)), C(c.upper));
    EXPECT_EQ(IsCharUpper(C(c.c)), c.is_upper ? TRUE : FALSE);
    EXPECT_EQ(IsCharLower(C(c.c)), c.is_lower ? TRUE : FALSE);
    EXPECT_EQ(IsCharAlpha(C(c.c)), c.is_alpha ? TRUE : FALSE);
    EXPECT_EQ(IsCharAlphaNumeric(C(c.c)), c.is_alpha || (c.c >= '0' && c.c <= '9') ? TRUE : FALSE);
    // A character in place of the pointer.
    EXPECT_EQ(AnsiLower(CharPointer(c.c)), CharPointer(c.lower));
    EXPECT_EQ(AnsiUpper(CharPointer(c.c)), CharPointer(c.upper));
  }
  // Partners pair off exactly: 26 + 30 + 4 of each case.
  int pairs = 0;
  // The 30 are 0xC0 to 0xDE without 0xD7; the 4 are 0x8A, 0x8C, 0x8E and 0x9F. Each capital must
  // survive the trip down and up.
  for (int c = 1; c < 256; ++c) {
    if (!IsCharUpper(C(c))) continue;
    ++pairs;
    EXPECT_EQ(AnsiUpperChar(AnsiLowerChar(C(c))), C(c)) << c;
  }
  EXPECT_EQ(pairs, 60);
}

TEST_F(StringsTest, StringsConvertInPlace) {
  // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
  // and the e would become part of it.
  char text[] =
      "Gr\xFC\xDF"
      "e \xC0\xE9 \xFF!";
  EXPECT_EQ(AnsiUpper(text), text);
  EXPECT_STREQ(text,
               "GR\xDC\xDF"
               "E \xC0\xC9 \x9F!");
  EXPECT_EQ(AnsiLower(text), text);
  EXPECT_STREQ(text,
               "gr\xFC\xDF"
               "e \xE0\xE9 \xFF!");

  // The buffer forms go by the length, past any zero.
  char buffer[] = {'A', 'b', '\0', 'C', 'D'};
  // Length 4 takes in the zero and the C behind it but stops before the D.
  EXPECT_EQ(AnsiLowerBuff(buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 5), std::string("ab\0cD", 5));
  EXPECT_EQ(AnsiUpperBuff(buffer, 2), 2);
  EXPECT_EQ(std::string(buffer, 5), std::string("AB\0cD", 5));
  // A length of 0 is a whole 64K segment.
  std::vector<char> segment(0x10000, 'q');
  // The call may write all 65536 bytes, so the vector must be that large.
  EXPECT_EQ(AnsiUpperBuff(segment.data(), 0), 0);
  EXPECT_EQ(segment.front(), 'Q');
  EXPECT_EQ(segment.back(), 'Q');
}

TEST_F(StringsTest, NextAndPreviousStopAtTheEnds) {
  const char text[] = "ab";
  EXPECT_EQ(AnsiNext(text), text + 1);
  EXPECT_EQ(AnsiNext(text + 2), text + 2);
  EXPECT_EQ(AnsiPrev(text, text + 2), text + 1);
  EXPECT_EQ(AnsiPrev(text, text), text);
}

TEST_F(StringsTest, CopyCutsToTheSize) {
  struct Case {
    std::int16_t size;
    const char* want;
  } cases[] = {{1, ""}, {3, "he"}, {5, "hell"}, {6, "hello"}, {20, "hello"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(lstrcpyn(buffer, "hello", c.size), buffer);
    EXPECT_STREQ(buffer, c.want);
    // The size counts the terminator: 3 gives h, e and a zero, leaving buffer[3] as filler. Size
    // 20 exceeds the 16-byte buffer, yet the copy ends after six bytes, with no padding behind it.
    EXPECT_EQ(buffer[std::strlen(c.want) + 1], '#');
  }
  char buffer[4] = "###";
  lstrcpyn(buffer, "hello", 0);
  EXPECT_STREQ(buffer, "###");

  char text[16] = "ab";
  EXPECT_EQ(lstrcat(text, "cd"), text);
  EXPECT_STREQ(text, "abcd");
  EXPECT_EQ(lstrlen(text), 4);
  EXPECT_EQ(lstrlen(nullptr), 0);
  EXPECT_EQ(lstrcpy(text, "xyz"), text);
  EXPECT_STREQ(text, "xyz");
}

TEST_F(StringsTest, Comparisons) {
  struct Case {
    LPCSTR a, b;
    std::int16_t exact, folded;
  } cases[] = {
      {"abc", "abc", 0, 0},  {"a", "b", -1, -1},     {"b", "a", 1, 1},
      {"ab", "abc", -1, -1}, {"ABC", "abc", -1, 0},  {"\xC9t\xC9", "\xE9T\xE9", -1, 0},
      {"\xE9", "e", 1, 1},  // bytes compare unsigned
      {"_", "A", 1, -1},    // punctuation before letters when case is folded
      {nullptr, "", 0, 0},   {nullptr, "a", -1, -1}, {"a", nullptr, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " vs " + (c.b ? c.b : "(null)"));
    EXPECT_EQ(lstrcmp(c.a, c.b), c.exact);
    // The underscore, 0x5F, sorts after A at 0x41 but before a at 0x61, so the expected -1 needs
    // folding to lower case.
    EXPECT_EQ(lstrcmpi(c.a, c.b), c.folded);
  }
}

// Pairs the text with wsprintf's count so that a row can check both. The buffer has room for 1024
// characters and their terminator.
template <class... Args>
std::pair<std::string, int> Format(const char* format, Args... args) {
  char buffer[1100];
  int n = wsprintf(buffer, format, args...);
  return {buffer, n};
}

TEST_F(StringsTest, WsprintfFormats) {
  // A typed pointer is needed: a bare nullptr would reach the template as std::nullptr_t instead
  // of const char*.
  const char* null_text = nullptr;
  // The calls run while the table is built. Without l, 40000 - 65536 gives -25536 and 70000 -
  // 65536 gives 4464. An unknown letter such as y loses only its percent sign, and a lone percent
  // at the end yields nothing.
  struct Case {
    std::pair<std::string, int> got;
    const char* want;
  } cases[] = {
      {Format("%d", 42), "42"},
      {Format("%d", -42), "-42"},
      {Format("%d", 40000), "-25536"},  // only the low 16 bits without l
      {Format("%d", 70000), "4464"},
      {Format("%ld", 70000), "70000"},
      {Format("%li", -70000), "-70000"},
      {Format("%i", -1), "-1"},
      {Format("%u", -1), "65535"},
      {Format("%lu", -1), "4294967295"},
      {Format("%x", 0x12345), "2345"},
      {Format("%lx", 0x12345), "12345"},
      {Format("%X", 0xBEEF), "BEEF"},
      {Format("%#x", 255), "0xff"},
      {Format("%#X", 255), "0XFF"},
      {Format("%5d|", 42), "   42|"},
      {Format("%-5d|", 42), "42   |"},
      {Format("%05d", -42), "-0042"},
      {Format("%.3d", 7), "007"},
      {Format("%08lX", 0xABCDEF), "00ABCDEF"},
      {Format("%02d/%02d/%d", 3, 5, 95), "03/05/95"},
      {Format("%s and %s", "this", "that"), "this and that"},
      {Format("%s", null_text), "(null)"},
      {Format("%.2s", "abc"), "ab"},
      {Format("%5s|", "abc"), "  abc|"},
      {Format("%-5s|", "abc"), "abc  |"},
      {Format("%c%c", 'o', 'k'), "ok"},
      {Format("%3c|", 'x'), "  x|"},
      {Format("100%%"), "100%"},
      {Format("%d%%", 5), "5%"},
      {Format("a\\b"), "a\\b"},
      {Format("%y"), "y"},
      {Format("end%"), "end"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.first, c.want);
    EXPECT_EQ(c.got.second, static_cast<int>(std::strlen(c.want))) << c.want;
  }
}

TEST_F(StringsTest, WsprintfWritesAtMost1024Characters) {
  const std::string long_text(2000, 'z');
  std::vector<char> buffer(1100, '#');
  EXPECT_EQ(wsprintf(buffer.data(), "%s", long_text.c_str()), 1024);
  EXPECT_EQ(buffer[1023], 'z');
  // The terminator comes on top of the 1024 characters and is not counted; the filler behind it
  // must survive.
  EXPECT_EQ(buffer[1024], '\0');
  EXPECT_EQ(buffer[1025], '#');
  // Padding falls under the limit too: one digit and 1023 spaces.
  EXPECT_EQ(wsprintf(buffer.data(), "%-2000d", 1), 1024);
  EXPECT_EQ(buffer[0], '1');
  EXPECT_EQ(buffer[1023], ' ');
  EXPECT_EQ(wsprintf(buffer.data(), nullptr), 0);
  EXPECT_EQ(buffer[0], '\0');
}

}  // namespace
