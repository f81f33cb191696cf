/*
 * Checks the CString class through its public interface: building, assigning, joining, comparing,
 * cutting, searching and direct buffer use. The tests share no strings, and each runs on the
 * FreshSystem fixture. Many cases sit at the edges, where a null pointer counts as empty text and
 * out-of-range counts or indexes are clamped or ignored. Direct writes follow a fixed order: get
 * the buffer, write, then release it so that the length matches the text again.
 */
#include <cstring>

#include "test_classes.h"

namespace {

using StringTest = zeptal::testing::FreshSystem;

TEST_F(StringTest, ConstructionForms) {
  EXPECT_STREQ(CString(), "");
  EXPECT_STREQ(CString(static_cast<LPCSTR>(nullptr)), "");
  EXPECT_STREQ(CString("abc"), "abc");
  EXPECT_STREQ(CString('x', 3), "xxx");
  EXPECT_STREQ(CString('x', 0), "");
  EXPECT_STREQ(CString("abcdef", 4), "abcd");
  // A negative count gives an empty string; it does not mean "up to the terminator".
  EXPECT_STREQ(CString("abc", -1), "");
  CString s("copy");
  CString t(s);
  t.SetAt(0, 'C');
  EXPECT_STREQ(s, "copy");  // copies do not share text
  EXPECT_STREQ(t, "Copy");
  // An embedded zero counts when a length is given.
  EXPECT_EQ(CString("a\0b", 3).GetLength(), 3);
}

TEST_F(StringTest, AssignAppendAndConcatenate) {
  CString s;
  s = "hello";
  s += ' ';
  s += CString("big");
  s += " world";
  EXPECT_STREQ(s, "hello big world");
  EXPECT_EQ(s.GetLength(), 15);
  s = 'q';
  EXPECT_STREQ(s, "q");
  s = static_cast<LPCSTR>(nullptr);
  EXPECT_TRUE(s.IsEmpty());

  CString a("ab"), b("cd");
  EXPECT_STREQ(a + b, "abcd");
  EXPECT_STREQ(a + "x", "abx");
  EXPECT_STREQ("x" + a, "xab");
  EXPECT_STREQ(a + 'z', "abz");
  EXPECT_STREQ('z' + a, "zab");

  // Sources inside the string itself.
  CString self("abcdef");
  // The source pointer lies in the buffer being assigned to, so the text must survive the overlap:
  // skipping two characters of "abcdef" leaves "cdef".
  self = static_cast<LPCSTR>(self) + 2;
  EXPECT_STREQ(self, "cdef");
  // Source and target are one object, and the length doubles from 4 to 8, so the old text must
  // still be readable if the buffer has to grow.
  self += self;
  EXPECT_STREQ(self, "cdefcdef");
  const CString& alias = self;
  self = alias;
  EXPECT_STREQ(self, "cdefcdef");

  // Appending in a loop keeps every character.
  CString big;
  for (int i = 0; i < 5000; ++i) big += static_cast<char>('a' + i % 26);
  ASSERT_EQ(big.GetLength(), 5000);
  // 4999 % 26 is 7, so the last character is 'h'.
  EXPECT_EQ(big[4999], 'a' + 4999 % 26);

  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_STREQ(s, "");
}

TEST_F(StringTest, ElementAccessOutOfRangeIsHarmless) {
  CString s("abc");
  EXPECT_EQ(s.GetAt(1), 'b');
  EXPECT_EQ(s[2], 'c');
  // Index 3 is one past the last character. Reads there and at -1 give a zero character.
  EXPECT_EQ(s.GetAt(3), '\0');
  EXPECT_EQ(s.GetAt(-1), '\0');
  // Writes outside the text are dropped; they do not lengthen the string.
  s.SetAt(5, 'x');
  s.SetAt(-1, 'x');
  EXPECT_STREQ(s, "abc");
}

TEST_F(StringTest, ComparisonsBothWays) {
  CString apple("apple"), banana("banana");
  EXPECT_TRUE(apple == "apple");
  EXPECT_TRUE("apple" == apple);
  EXPECT_TRUE(apple == CString("apple"));
  EXPECT_TRUE(apple != banana);
  EXPECT_TRUE(apple != "Apple");
  EXPECT_TRUE("Apple" != apple);
  EXPECT_TRUE(apple < banana);
  EXPECT_TRUE(apple < "b");
  EXPECT_TRUE("a" < apple);
  EXPECT_TRUE(banana > apple);
  EXPECT_TRUE(banana > "apple");
  EXPECT_TRUE("c" > banana);
  EXPECT_TRUE(apple <= "apple");
  EXPECT_TRUE("apple" <= apple);
  EXPECT_TRUE(apple >= "apple");
  EXPECT_TRUE("banana" >= apple);
  EXPECT_LT(apple.Compare("banana"), 0);
  EXPECT_GT(banana.Compare("apple"), 0);
  EXPECT_EQ(apple.Compare("apple"), 0);
  EXPECT_EQ(CString().Compare(nullptr), 0);
  EXPECT_EQ(CString("HeLLo").CompareNoCase("hello"), 0);
  // Folding case leaves 'c' against 'd', hence less. By plain character codes 'a' would come after
  // 'A' and the sign would flip.
  EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
  EXPECT_NE(CString("HeLLo").Compare("hello"), 0);
}

TEST_F(StringTest, SubstringsClampToTheString) {
  // The comma is at index 5 and "world" starts at 7. A negative start is moved to 0 without
  // shortening the count, so Mid(-3, 2) gives "He". The Span calls take their argument as a set of
  // characters, not as a substring.
  CString s("Hello, world");
  struct Case {
    CString got;
    const char* want;
  } cases[] = {
      {s.Mid(7), "world"},
      {s.Mid(7, 3), "wor"},
      {s.Mid(7, 100), "world"},
      {s.Mid(-3, 2), "He"},
      {s.Mid(50, 2), ""},
      {s.Mid(2, -1), ""},
      {s.Left(5), "Hello"},
      {s.Left(100), "Hello, world"},
      {s.Left(-1), ""},
      {s.Right(5), "world"},
      {s.Right(100), "Hello, world"},
      {s.Right(0), ""},
      {s.SpanIncluding("leHo"), "Hello"},
      {s.SpanIncluding("x"), ""},
      {s.SpanExcluding(",;"), "Hello"},
      {s.SpanExcluding("#"), "Hello, world"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.got, c.want);
}

TEST_F(StringTest, CaseAndReverse) {
  // The last two bytes are the upper and lower case of one letter, so each conversion turns both
  // into the same byte.
  CString s("Mixed Case 123 \xC4\xE4");
  s.MakeUpper();
  EXPECT_STREQ(s, "MIXED CASE 123 \xC4\xC4");  // the ANSI code page's letters too
  s.MakeLower();
  EXPECT_STREQ(s, "mixed case 123 \xE4\xE4");
  CString r("abc");
  r.MakeReverse();
  EXPECT_STREQ(r, "cba");
  CString empty;
  empty.MakeUpper();
  empty.MakeReverse();
  EXPECT_STREQ(empty, "");
}

TEST_F(StringTest, Searching) {
  CString s("a/b/c.txt");
  EXPECT_EQ(s.Find('/'), 1);
  EXPECT_EQ(s.ReverseFind('/'), 3);
  EXPECT_EQ(s.Find('#'), -1);
  EXPECT_EQ(s.ReverseFind('#'), -1);
  EXPECT_EQ(s.Find("c.t"), 4);
  EXPECT_EQ(s.Find("zz"), -1);
  // An empty pattern matches at the start, unlike a missing one, which gives -1.
  EXPECT_EQ(s.Find(""), 0);
  EXPECT_EQ(CString().Find('a'), -1);
}

TEST_F(StringTest, BufferAccess) {
  CString s("abc");
  LPSTR p = s.GetBuffer(11);
  EXPECT_STREQ(p, "abc");  // contents kept
  EXPECT_GE(s.GetAllocLength(), 11);
  // The text has 11 characters and strcpy adds a terminator, so GetBuffer(11) must leave room for
  // 12 bytes.
  std::strcpy(p, "longer text");
  // Without an argument the length is taken from the first zero in the buffer.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 11);
  EXPECT_STREQ(s, "longer text");

  // Asking for 0 keeps the present text, so a zero at index 3 cuts it to "lon".
  p = s.GetBuffer(0);
  p[3] = '\0';
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "lon");

  s.GetBuffer(20);
  s.ReleaseBuffer(2);
  EXPECT_STREQ(s, "lo");

  // Here the length changes at once, before anything is written. memcpy adds no terminator, so the
  // release below states the length.
  p = s.GetBufferSetLength(4);
  EXPECT_EQ(s.GetLength(), 4);
  std::memcpy(p, "wxyz", 4);
  s.ReleaseBuffer(4);
  EXPECT_STREQ(s, "wxyz");

  // An empty string's buffer grows like any other.
  CString e;
  p = e.GetBuffer(5);
  std::strcpy(p, "12345");
  e.ReleaseBuffer();
  EXPECT_STREQ(e, "12345");
  CString none;
  none.GetBuffer(0);
  none.ReleaseBuffer();
  EXPECT_TRUE(none.IsEmpty());
}

}  // namespace
