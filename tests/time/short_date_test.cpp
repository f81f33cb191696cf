// The short date picture: one day, one month and one year field in a usable order.
#include <gtest/gtest.h>

#include "time/intl_fixture.h"

namespace zeptal::testing {
namespace {

using ShortDateTest = IntlTest;

struct DateCase {
  LPCSTR picture;  // null: the default picture
  int year, month, day;
  const char* expected;  // null: the picture is unusable
};

TEST_F(ShortDateTest, FillsTheNumericFields) {
  const DateCase cases[] = {
      {nullptr, 1995, 3, 5, "03/05/95"},
      // The year within its century, always two digits.
      {nullptr, 2003, 3, 5, "03/05/03"},
      {nullptr, 2000, 12, 31, "12/31/00"},
      {nullptr, 2105, 3, 5, "03/05/05"},
      {"dd.MM.yyyy", 1995, 3, 5, "05.03.1995"},
      {"yyyy-MM-dd", 1995, 3, 5, "1995-03-05"},
      {"yy.MM.dd", 2003, 11, 12, "03.11.12"},
      {"d/M/yy", 1995, 3, 5, "5/3/95"},
      {"d/M/yy", 2003, 11, 12, "12/11/03"},
      {"M/d/yyyy", 1995, 3, 5, "3/5/1995"},
      // Month letters in either case, also mixed.
      {"mm-dd-yy", 1995, 3, 5, "03-05-95"},
      {"mM/dd/yy", 1995, 3, 5, "03/05/95"},
      {"m/d/yyyy", 1995, 10, 5, "10/5/1995"},
      // Other characters are copied as they are, a percent sign and a backslash once.
      {"d%M%yy", 1995, 3, 5, "5%3%95"},
      {"dd\\MM\\yy", 1995, 3, 5, "05\\03\\95"},
      {"D:d Y:M yy", 1995, 3, 5, "D:5 Y:3 95"},
      {"%d%s.M.yy", 1995, 3, 5, "%5%s.3.95"},
      // The picture is cut to ten characters.
      {"dd/MM/yyyy!!", 1995, 3, 5, "05/03/1995"},
      {"xxxdd/MM/yyyy", 1995, 3, 5, nullptr},
      // Quotes mean nothing in the short picture.
      {"'dd'/MM/yy", 1995, 3, 5, "'05'/03/95"},
  };
  for (const DateCase& c : cases) {
    ClearIntl();
    Set("sShortDate", c.picture);
    CExtTime time = At(c.year, c.month, c.day, 14, 5, 9);
    CString out("previous");
    const std::int16_t result = time.FORMATDATE(out);
    const char* picture = c.picture ? c.picture : "(default)";
    if (c.expected) {
      EXPECT_EQ(result, 1) << picture;
      EXPECT_EQ(Text(out), c.expected) << picture;
    } else {
      EXPECT_EQ(result, 0) << picture;
      EXPECT_EQ(Text(out), "previous") << picture;
    }
  }
}

TEST_F(ShortDateTest, RejectsUnusablePicturesAndKeepsTheString) {
  const LPCSTR pictures[] = {
      "MMM dd yy",   // a third month letter starts a second month field
      "MMMM/dd/yy",  // and so does a fourth
      "d/M/y",       // one y alone
      "dd/MM/yyy",   // exactly three
      "yyyyyMM/dd",  // a fifth y starts a second year field
      "ddd/MM/yy",   // a second day field
      "dd/MM",       // no year
      "dd/MM/dd",    // a second day field, no year
      "MM/yy/dd",    // not one of the three orders
      "dd/yy/MM",    // nor this
      "yyyy/dd/MM",  // nor this
      "",            // no field at all
  };
  CExtTime time = At(1995, 3, 5, 14, 5, 9);
  for (LPCSTR picture : pictures) {
    Set("sShortDate", picture);
    CString out("previous");
    EXPECT_EQ(time.FORMATDATE(out), 0) << '"' << picture << '"';
    EXPECT_EQ(Text(out), "previous") << '"' << picture << '"';
  }
}

TEST_F(ShortDateTest, ReadsThePictureOnEveryCall) {
  CExtTime time = At(1995, 3, 5);
  CString out;
  ASSERT_EQ(time.FORMATDATE(out), 1);
  EXPECT_EQ(Text(out), "03/05/95");
  Set("sShortDate", "dd.MM.yy");
  ASSERT_EQ(time.FORMATDATE(out), 1);
  EXPECT_EQ(Text(out), "05.03.95");
}

}  // namespace
}  // namespace zeptal::testing
