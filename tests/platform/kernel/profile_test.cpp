/*
 * Checks reading and writing of the user's profile, an INI file on the host, by comparing what the
 * calls return with the exact bytes in the file. Most tests put text in the file, make a call,
 * then look at the buffer or read the file back. The file may be changed from outside between two
 * calls, and both reads and writes must start from its present contents. Tables of cases share one
 * loop; in the table of write steps each row starts from the file the row before it left.
 */
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fresh_system.h"

namespace {

namespace fs = std::filesystem;

using zeptal::testing::ReadFileBytes;
using zeptal::testing::ScratchDir;
using zeptal::testing::WriteFileBytes;

// Used by the tests that need a profile path of their own instead of the fixture's.
zeptal::SystemOptions WithProfile(const std::string& path) {
  zeptal::SystemOptions options;
  options.profile_path = path;
  return options;
}

class ProfileTest : public zeptal::testing::FreshSystem {
 protected:
  void SetFile(const std::string& text) { WriteFileBytes(profile(), text); }
  std::string FileText() const { return ReadFileBytes(profile()); }
  // Reads one value and also checks that the returned count equals the length of the text. It does
  // not suit a null key, whose result holds zeros between the names.
  static std::string Get(const char* section, const char* key, const char* def = nullptr) {
    char buffer[256];
    std::int16_t n = GetProfileString(section, key, def, buffer, sizeof buffer);
    EXPECT_EQ(n, static_cast<std::int16_t>(std::strlen(buffer)));
    return buffer;
  }
};

TEST_F(ProfileTest, ReadsValuesAsWindowsDoes) {
  // The text mixes both line endings and ends without one. sFirst appears twice in different case,
  // and the first line wins. The second [intl] block belongs to the same section as the first, so
  // sLate is found there.
  SetFile(
      "; the user's settings\r\n"
      "[Intl]\r\n"
      "  sTime = : \r\n"
      "s1159=\r\n"
      "sQuoted = \"  a b  \" \r\n"
      "sSingle='x'\r\n"
      "sTwice=\"\"q\"\"\r\n"
      "sOpen=\"abc\r\n"
      "sMixed=\"abc'\r\n"
      "sInner=a \"b\" c\r\n"
      ";sHidden=1\r\n"
      "  ; sHidden2=1\r\n"
      "sInline=v ; kept\r\n"
      "sFirst=one\r\n"
      "SFIRST=two\r\n"
      "[ Windows ]\n"
      "Beep=yes\n"
      "sTime=windows\n"
      "[intl]\n"
      "sLate=second block\n"
      "[Last]\n"
      "NoNewline=end");
  // A null def stands for an empty default, so a missing key then gives "".
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    const char* want;
  } cases[] = {
      {"intl", "sTime", nullptr, ":"},       {"INTL", "STIME", nullptr, ":"},
      {"intl", "s1159", "AM", ""},  // present but empty is not missing
      {"intl", "sQuoted", "", "  a b  "},    {"intl", "sSingle", "", "x"},
      {"intl", "sTwice", "", "\"q\""},  // one pair only
      {"intl", "sOpen", "", "\"abc"},        {"intl", "sMixed", "", "\"abc'"},
      {"intl", "sInner", "", "a \"b\" c"},   {"intl", "sHidden", "dflt", "dflt"},
      {"intl", "sHidden2", "dflt", "dflt"},  {"intl", "sInline", "", "v ; kept"},
      {"intl", "sFirst", "", "one"},         {"intl", "sMissing", "dflt", "dflt"},
      {"intl", "sMissing", nullptr, ""},     {"nosuch", "sTime", "dflt", "dflt"},
      {"WINDOWS", "beep", "", "yes"},        {"windows", "sTime", "", "windows"},
      {"windows", "s1159", "dflt", "dflt"},  // keys do not leak between sections
      {"intl", "sLate", "", "second block"}, {"last", "nonewline", "", "end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(Get(c.section, c.key, c.def), c.want);
  }
}

TEST_F(ProfileTest, CopiesNoMoreThanTheBufferHolds) {
  SetFile("[s]\nk=abcdef\n");
  // The size includes the final zero: with 3, "abcdef" gives "ab" and the default "xyz" gives
  // "xy".
  struct Case {
    const char* key;
    std::int16_t size;
    const char* want;
  } cases[] = {
      {"k", 1, ""},        {"k", 3, "ab"},       {"k", 6, "abcde"}, {"k", 7, "abcdef"},
      {"k", 50, "abcdef"}, {"missing", 3, "xy"},  // the default is cut the same way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[64];
    // The filler shows which bytes the call touched.
    std::memset(buffer, '#', sizeof buffer);
    std::int16_t n = GetProfileString("s", c.key, "xyz", buffer, c.size);
    EXPECT_EQ(n, static_cast<std::int16_t>(std::strlen(c.want)));
    EXPECT_STREQ(buffer, c.want);
    // The byte after the final zero must be untouched. With size 50 the text ends at index 6 and
    // index 7 is still '#', so the rest of the buffer is not cleared either.
    EXPECT_EQ(buffer[n + 1], '#');
  }
  char buffer[4] = "###";
  // With no room even for a final zero, or with no buffer, the call returns 0 and writes nothing.
  EXPECT_EQ(GetProfileString("s", "k", "", buffer, 0), 0);
  EXPECT_EQ(GetProfileString("s", "k", "", buffer, -5), 0);
  EXPECT_STREQ(buffer, "###");
  EXPECT_EQ(GetProfileString("s", "k", "", nullptr, 10), 0);
}

TEST_F(ProfileTest, IntegersTakeLeadingDigitsIn16Bits) {
  // Digits are read up to the first other character, so "4 2" gives 4, and a sign is no digit, so
  // "-5" gives 0. The result keeps its low 16 bits: 70000 - 65536 = 4464. Quotes are taken off
  // before leading blanks are skipped.
  struct Case {
    const char* value;
    UINT want;
  } cases[] = {
      {"12abc", 12}, {"abc", 0}, {"  7", 7},       {"\"  7\"", 7}, {"007", 7},      {"-5", 0},
      {"+5", 0},     {"", 0},    {"65535", 65535}, {"65536", 0},   {"70000", 4464}, {"4 2", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    SetFile(std::string("[intl]\r\niTime=") + c.value + "\r\n");
    // The default 99 appears in no row: a key that is present gives a number even when its value
    // is empty or has no digits.
    EXPECT_EQ(GetProfileInt("intl", "iTime", 99), c.want);
  }
  EXPECT_EQ(GetProfileInt("intl", "missing", 42), 42);
  // The default is cut to 16 bits as well, so -1 comes back as 65535.
  EXPECT_EQ(GetProfileInt("intl", "missing", -1), 0xFFFF);
  EXPECT_EQ(GetProfileInt("nosuch", "iTime", 3), 3);
}

TEST_F(ProfileTest, NullKeyListsTheKeysCutToTheBuffer) {
  // Both colour blocks count as one section. A repeats a and is left out, and the commented c is
  // skipped, so the keys are a, Bb, c and d in file order.
  SetFile("[Colors]\na=1\nBb=2\n;c=0\n c = 3\n[Other]\nz=9\n[colors]\nA=4\nd=5\n");
  // Each name ends with a zero and one more zero closes the list. The result leaves out that last
  // zero: 2 + 3 + 2 + 2 = 9 for the whole list. A list that is cut returns the size less 2, so 6
  // gives 4, and the two final zeros still fit. A buffer of one byte gets a single zero.
  struct Case {
    std::int16_t size;
    std::string want;  // the whole list with its final zero
    std::int16_t result;
  } cases[] = {
      {64, std::string("a\0Bb\0c\0d\0\0", 10), 9},
      {6, std::string("a\0Bb\0\0", 6), 4},
      {4, std::string("a\0\0\0", 4), 2},
      {2, std::string("\0\0", 2), 0},
      {1, std::string("\0", 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    // A null key never falls back to the default, neither here nor for the unknown section below.
    EXPECT_EQ(GetProfileString("COLORS", nullptr, "ignored", buffer, c.size), c.result);
    EXPECT_EQ(std::string(buffer, c.want.size()), c.want);
  }
  char buffer[32];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(GetProfileString("nosuch", nullptr, "ignored", buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
  // A null section lists the section names instead. "Colors" and "Other" with their zeros take 7 +
  // 6 = 13 bytes, and the second spelling of the first name is not repeated.
  EXPECT_EQ(GetProfileString(nullptr, nullptr, nullptr, buffer, sizeof buffer), 13);
  EXPECT_EQ(std::string(buffer, 14), std::string("Colors\0Other\0\0", 14));
}

TEST_F(ProfileTest, MissingFileIsAnEmptyProfile) {
  EXPECT_EQ(Get("intl", "sTime", ":"), ":");
  EXPECT_EQ(GetProfileInt("intl", "iTime", 7), 7);
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(GetProfileString("intl", nullptr, nullptr, buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
  // Reading must not create the file.
  EXPECT_FALSE(fs::exists(profile()));
}

// The system keeps the profile between calls, yet sees every change another program makes:
// a rewrite in place of the same size, a replacement, a removal.
TEST_F(ProfileTest, SeesEveryChangeMadeToTheFileFromOutside) {
  SetFile("[intl]\nsTime=:\n");
  EXPECT_EQ(Get("intl", "sTime"), ":");
  // Asked twice with the file unchanged, so a kept copy must give the same answer as the first
  // read.
  EXPECT_EQ(Get("intl", "sTime"), ":");
  // The new text has the same length as the old, so the file size alone would not show the change.
  SetFile("[intl]\nsTime=.\n");
  EXPECT_EQ(Get("intl", "sTime"), ".");
  const std::string other = scratch_.File("other.ini");
  WriteFileBytes(other, "[intl]\nsTime=-\n");
  // The rename puts a different file under the profile's name, without a write to the old one.
  fs::rename(other, profile());
  EXPECT_EQ(Get("intl", "sTime"), "-");
  fs::remove(profile());
  EXPECT_EQ(Get("intl", "sTime", "gone"), "gone");
  // The removal must not be remembered either: a file that comes back is read again.
  SetFile("[intl]\nsTime=/\n");
  EXPECT_EQ(Get("intl", "sTime"), "/");
}

// A write is seen by the next read, and goes onto the file as it is now, not onto the copy
// kept from before another program changed it.
TEST_F(ProfileTest, AWriteIsSeenNextAndKeepsChangesMadeFromOutside) {
  EXPECT_TRUE(WriteProfileString("intl", "sTime", "."));
  EXPECT_EQ(Get("intl", "sTime"), ".");
  EXPECT_EQ(FileText(), "[intl]\r\nsTime=.\r\n");
  // The change lands between two writes by the system. Writing from the kept copy would bring back
  // "." in place of ",".
  SetFile("[intl]\r\nsTime=,\r\n");
  EXPECT_TRUE(WriteProfileString("intl", "iTime", "1"));
  EXPECT_EQ(Get("intl", "sTime"), ",");
  EXPECT_EQ(GetProfileInt("intl", "iTime", 0), 1u);
  EXPECT_EQ(FileText(), "[intl]\r\nsTime=,\r\niTime=1\r\n");
  fs::remove(profile());
  EXPECT_EQ(Get("intl", "iTime", "none"), "none");
  // With the file gone, the write starts from an empty profile, so the earlier sTime and iTime
  // must not return with it.
  EXPECT_TRUE(WriteProfileString("intl", "iDate", "2"));
  EXPECT_EQ(Get("intl", "iTime", "none"), "none");
  EXPECT_EQ(FileText(), "[intl]\r\niDate=2\r\n");
}

// Comments, blank lines, order and the spelling of names must survive, so each step compares the
// whole file.
TEST_F(ProfileTest, WritesChangeOnlyTheirLines) {
  SetFile(
      "; comment at top\r\n"
      "[intl]\r\n"
      "sTime=:\r\n"
      "  ; note\r\n"
      "iTime = 0\r\n"
      "\r\n"
      "; about windows\r\n"
      "[windows]\r\n"
      "Beep=yes\r\n");
  // The steps build on one another: want is both the result of its own step and the starting text
  // of the next, so a row cannot be moved or dropped alone. A new key goes before the blank line
  // that closes its section. Deleting [windows] takes its trailing blank line along but leaves the
  // comment above its header.
  struct Step {
    const char* section;
    const char* key;
    const char* value;
    const char* want;
  } steps[] = {
      {"INTL", "ITIME", "1",  // replaced in place, stored spelling of the key kept
       "; comment at top\r\n[intl]\r\nsTime=:\r\n  ; note\r\niTime=1\r\n\r\n"
       "; about windows\r\n[windows]\r\nBeep=yes\r\n"},
      {"intl", "sDate", "x",  // added after the section's last key
       "; comment at top\r\n[intl]\r\nsTime=:\r\n  ; note\r\niTime=1\r\nsDate=x\r\n\r\n"
       "; about windows\r\n[windows]\r\nBeep=yes\r\n"},
      {"New", "k", "v",  // a new section at the end
       "; comment at top\r\n[intl]\r\nsTime=:\r\n  ; note\r\niTime=1\r\nsDate=x\r\n\r\n"
       "; about windows\r\n[windows]\r\nBeep=yes\r\n\r\n[New]\r\nk=v\r\n"},
      {"intl", "sTime", nullptr,  // a null value deletes the key
       "; comment at top\r\n[intl]\r\n  ; note\r\niTime=1\r\nsDate=x\r\n\r\n"
       "; about windows\r\n[windows]\r\nBeep=yes\r\n\r\n[New]\r\nk=v\r\n"},
      {"Windows", nullptr, nullptr,  // a null key deletes the section
       "; comment at top\r\n[intl]\r\n  ; note\r\niTime=1\r\nsDate=x\r\n\r\n"
       "; about windows\r\n[New]\r\nk=v\r\n"},
      {"intl", "absent", nullptr,  // deleting what is not there changes nothing
       "; comment at top\r\n[intl]\r\n  ; note\r\niTime=1\r\nsDate=x\r\n\r\n"
       "; about windows\r\n[New]\r\nk=v\r\n"},
      {"New", "k", "",  // an empty value is a value
       "; comment at top\r\n[intl]\r\n  ; note\r\niTime=1\r\nsDate=x\r\n\r\n"
       "; about windows\r\n[New]\r\nk=\r\n"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.section) + "/" + (s.key ? s.key : "(null)"));
    // Deleting a key that is absent also reports success.
    EXPECT_EQ(WriteProfileString(s.section, s.key, s.value), TRUE);
    EXPECT_EQ(FileText(), s.want);
  }
  // The reads must agree with the file after the last step. The defaults differ from the stored
  // values, so a lookup that failed would show.
  EXPECT_EQ(GetProfileInt("intl", "iTime", 5), 1);
  EXPECT_EQ(Get("intl", "sDate"), "x");
  EXPECT_EQ(Get("intl", "sTime", "gone"), "gone");
  EXPECT_EQ(Get("windows", "Beep", "gone"), "gone");
  // The key is there with an empty value, so the default is not used.
  EXPECT_EQ(Get("new", "k", "default"), "");
  // Nothing is left beside the profile.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.path()), fs::directory_iterator()), 1);
}

TEST_F(ProfileTest, NewLinesFollowTheFileLineEndings) {
  // The last line has no ending. It must get one before the new key is added, or the two would run
  // together as "x=1y=2". The file's own \n is used, not \r\n.
  SetFile("[a]\nx=1");
  EXPECT_EQ(WriteProfileString("a", "y", "2"), TRUE);
  EXPECT_EQ(FileText(), "[a]\nx=1\ny=2\n");
  SetFile("[a]\nx=1");
  // A new section is set off by a blank line, and that line too has the file's ending.
  EXPECT_EQ(WriteProfileString("b", "y", "2"), TRUE);
  EXPECT_EQ(FileText(), "[a]\nx=1\n\n[b]\ny=2\n");
}

TEST(ProfileFileTest, FirstWriteCreatesDirectoryAndFile) {
  ScratchDir scratch;
  const std::string path = scratch.File("new/dir/win.ini");
  // Declared after scratch, so the system ends before its directory is cleaned up. Neither new nor
  // new/dir exists yet; the write has to make both.
  zeptal::System system(WithProfile(path));
  EXPECT_EQ(WriteProfileString("intl", "sTime", "."), TRUE);
  // With no existing line to follow, the endings are \r\n.
  EXPECT_EQ(ReadFileBytes(path), "[intl]\r\nsTime=.\r\n");
  char buffer[8];
  EXPECT_EQ(GetProfileString("intl", "sTime", "", buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, ".");
}

TEST_F(ProfileTest, RefusesWritesThatWouldBreakTheFile) {
  const std::string before = "[intl]\r\nsTime=:\r\n";
  SetFile(before);
  // Written as it stands, this value would start a line of its own and read back as a section
  // header.
  EXPECT_EQ(WriteProfileString("intl", "sTime", "a\r\n[evil]"), FALSE);
  // Reading splits a line at its first '=', so this would come back as key a with the value "b=1".
  // The keys below fail for like reasons: a line break splits the line, a leading ';' makes it a
  // comment, and blanks alone leave no name.
  EXPECT_EQ(WriteProfileString("intl", "a=b", "1"), FALSE);
  EXPECT_EQ(WriteProfileString("intl", "a\nb", "1"), FALSE);
  EXPECT_EQ(WriteProfileString("intl", ";a", "1"), FALSE);
  EXPECT_EQ(WriteProfileString("intl", "  ", "1"), FALSE);
  // The ']' would end the header early, and the section could not be found again under this name.
  EXPECT_EQ(WriteProfileString("in]tl", "a", "1"), FALSE);
  EXPECT_EQ(WriteProfileString("", "a", "1"), FALSE);
  EXPECT_EQ(WriteProfileString(nullptr, "a", "1"), FALSE);
  EXPECT_EQ(FileText(), before);
}

TEST_F(ProfileTest, RewriteKeepsPermissionsAndLinks) {
  const std::string real = scratch_.File("real.ini");
  WriteFileBytes(real, "[a]\nx=1\n");
  // create_symlink fails if the name is taken, so the name is cleared first. The link's target is
  // relative and resolves in the link's own directory.
  fs::remove(profile());
  fs::create_symlink("real.ini", profile());
  ::chmod(real.c_str(), 0640);
  EXPECT_EQ(WriteProfileString("a", "x", "2"), TRUE);
  // Replacing the file by renaming a new one onto the profile's name would turn the link into a
  // plain file and leave real.ini with the old text.
  EXPECT_TRUE(fs::is_symlink(profile()));
  EXPECT_EQ(ReadFileBytes(real), "[a]\nx=2\n");
  struct stat st;
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // A rewrite that goes through a new file has to carry the mode over; 0640 would otherwise give
  // way to the default for new files.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A profile that cannot be written stays as it was and the write reports failure.
TEST(ProfileFileTest, UnwritableProfileFailsAndLosesNothing) {
  ScratchDir scratch;
  WriteFileBytes(scratch.File("plain-file"), "x");
  {
    // The directory would have to be made where a file is.
    zeptal::System system(WithProfile(scratch.File("plain-file/win.ini")));
    EXPECT_EQ(WriteProfileString("intl", "sTime", "."), FALSE);
    EXPECT_EQ(ReadFileBytes(scratch.File("plain-file")), "x");
  }
  {
    // The profile's name is taken by a directory: nothing to read, nothing written.
    fs::create_directories(scratch.File("profile-dir/keep"));
    zeptal::System system(WithProfile(scratch.File("profile-dir")));
    // A profile that cannot be read counts as empty, so the default comes back.
    EXPECT_EQ(GetProfileInt("intl", "iTime", 3), 3);
    EXPECT_EQ(WriteProfileString("intl", "iTime", "1"), FALSE);
    EXPECT_TRUE(fs::is_directory(scratch.File("profile-dir/keep")));
  }
}

}  // namespace
