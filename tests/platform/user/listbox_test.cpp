// The LISTBOX class's items and messages: adding, inserting, sorting, deleting, texts and item
// data, searching, the selection messages of each kind of list, the errors, its look, LB_DIR.
#include <sys/stat.h>

#include <fstream>

#include "listbox_fixture.h"

namespace zeptal::testing {
namespace {

class ListItemsTest : public ListBoxTest {};

// Texts go in sorted (without regard to case) or where they are put; each answer is the new
// index or the items left; a place past the end or an index that names no item is LB_ERR.
TEST_P(ListItemsTest, AddInsertDeleteAndSort) {
  HWND sorted = List(LBS_SORT);
  Add(sorted, {"pear", "Apple", "fig", "apple", "Banana"});
  EXPECT_EQ(Texts(sorted), (Lines{"Apple", "apple", "Banana", "fig", "pear"}));
  EXPECT_EQ(SendMessage(sorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("cherry")), 3);
  HWND plain = List(0, 80, 10);
  Add(plain, {"b", "a"});
  struct Step {
    UINT msg;
    int index;
    const char* text;
    LRESULT answer;
  } steps[] = {
      {LB_INSERTSTRING, 0, "first", 0},      {LB_INSERTSTRING, -1, "last", 3},
      {LB_INSERTSTRING, 9, "far", LB_ERR},   {LB_DELETESTRING, 1, nullptr, 3},
      {LB_DELETESTRING, 3, nullptr, LB_ERR}, {LB_DELETESTRING, -1, nullptr, LB_ERR},
  };
  for (const Step& s : steps)
    EXPECT_EQ(
        SendMessage(plain, s.msg, static_cast<WPARAM>(s.index), reinterpret_cast<LPARAM>(s.text)),
        s.answer)
        << s.index;
  EXPECT_EQ(Texts(plain), (Lines{"first", "a", "last"}));
  EXPECT_EQ(SendMessage(plain, LB_GETTEXTLEN, 2, 0), 4);
  EXPECT_EQ(SendMessage(plain, LB_GETTEXTLEN, 3, 0), LB_ERR);
  EXPECT_EQ(SendMessage(plain, LB_GETTEXT, 7, reinterpret_cast<LPARAM>(nullptr)), LB_ERR);
  // Item data rides along with the text and goes with it.
  EXPECT_EQ(SendMessage(plain, LB_SETITEMDATA, 1, 1234), LB_OKAY);
  EXPECT_EQ(SendMessage(plain, LB_GETITEMDATA, 1, 0), 1234);
  EXPECT_EQ(SendMessage(plain, LB_SETITEMDATA, 5, 1), LB_ERR);
  SendMessage(plain, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("new"));
  EXPECT_EQ(SendMessage(plain, LB_GETITEMDATA, 2, 0), 1234);
  SendMessage(plain, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(plain, LB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(TakeLists().empty());  // a list that draws itself asks its parent nothing
}

// LB_FINDSTRING finds the first item after the one given that begins with the text, round to
// the start; LB_FINDSTRINGEXACT the whole text; both without regard to case.
TEST_P(ListItemsTest, Searching) {
  HWND h = List(0);
  Add(h, {"alpha", "beta", "Alphabet", "gamma", "al"});
  struct Case {
    UINT msg;
    int after;
    const char* text;
    LRESULT found;
  } cases[] = {
      {LB_FINDSTRING, -1, "al", 0},
      {LB_FINDSTRING, 0, "AL", 2},
      {LB_FINDSTRING, 2, "al", 4},
      {LB_FINDSTRING, 4, "al", 0},  // round
      {LB_FINDSTRING, -1, "delta", LB_ERR},
      {LB_FINDSTRINGEXACT, -1, "AL", 4},
      {LB_FINDSTRINGEXACT, -1, "alphabe", LB_ERR},
      {LB_FINDSTRING, -1, "", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(h, c.msg, static_cast<WPARAM>(c.after), reinterpret_cast<LPARAM>(c.text)),
              c.found)
        << c.text << " after " << c.after;
  EXPECT_EQ(SendMessage(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("g")),
            3);
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 3);
}

// A single-selection list: one item or none; the messages of the other kinds are errors.
TEST_P(ListItemsTest, SingleSelection) {
  HWND h = List(LBS_NOTIFY);
  Add(h, {"a", "b", "c"});
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(h, LB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(SendMessage(h, LB_GETSEL, 1, 0), 1);
  EXPECT_EQ(SendMessage(h, LB_GETSEL, 0, 0), 0);
  EXPECT_EQ(SendMessage(h, LB_GETSEL, 5, 0), LB_ERR);
  EXPECT_EQ(SendMessage(h, LB_SETCURSEL, 7, 0), LB_ERR);
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 1);  // a bad index changes nothing
  EXPECT_EQ(SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), LB_ERR);
  for (UINT msg : {LB_SETSEL, LB_GETSELCOUNT, LB_GETSELITEMS, LB_SELITEMRANGE})
    EXPECT_EQ(SendMessage(h, msg, 1, 0), LB_ERR) << msg;
  // Deleting the selected item leaves none; deleting one before it keeps it on its item.
  SendMessage(h, LB_SETCURSEL, 2, 0);
  SendMessage(h, LB_DELETESTRING, 0, 0);
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 1);
  SendMessage(h, LB_DELETESTRING, 1, 0);
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_TRUE(TakeLists().empty()) << "the program's changes are not notified";
}

// A multiple-selection list: LB_SETSEL by item or all (-1), ranges, counts and the items.
TEST_P(ListItemsTest, MultipleSelection) {
  HWND h = List(LBS_EXTENDEDSEL);
  Add(h, {"a", "b", "c", "d", "e", "f"});
  EXPECT_EQ(SendMessage(h, LB_SETSEL, TRUE, 4), LB_OKAY);
  EXPECT_EQ(SendMessage(h, LB_SELITEMRANGE, TRUE, MAKELPARAM(2, 1)), LB_OKAY);
  EXPECT_EQ(Selected(h), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(SendMessage(h, LB_GETSELCOUNT, 0, 0), 3);
  std::int16_t two[2] = {};
  EXPECT_EQ(SendMessage(h, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(two)), 2);
  EXPECT_EQ(SendMessage(h, LB_SETSEL, TRUE, 9), LB_ERR);
  EXPECT_EQ(SendMessage(h, LB_SETSEL, TRUE, 0xFFFF), LB_OKAY);
  EXPECT_EQ(SendMessage(h, LB_GETSELCOUNT, 0, 0), 6);
  SendMessage(h, LB_DELETESTRING, 0, 0);
  EXPECT_EQ(SendMessage(h, LB_GETSELCOUNT, 0, 0), 5);
  EXPECT_EQ(SendMessage(h, LB_SETSEL, FALSE, 0xFFFF), LB_OKAY);
  EXPECT_EQ(Selected(h), std::vector<int>{});
  EXPECT_EQ(SendMessage(h, LB_SETCURSEL, 1, 0), LB_ERR);
  // The caret is the current item of a multiple-selection list.
  EXPECT_EQ(SendMessage(h, LB_SETCARETINDEX, 3, 0), LB_OKAY);
  EXPECT_EQ(SendMessage(h, LB_GETCARETINDEX, 0, 0), 3);
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SendMessage(h, LB_SETCARETINDEX, 8, 0), LB_ERR);
}

// Items lie a row of the font's height apart from the first in view; the top index moves
// within what can scroll; a multi-column list lays its items in columns.
TEST_P(ListItemsTest, ItemRectsAndTheTopIndex) {
  HWND h = List(LBS_NOINTEGRALHEIGHT);
  for (int i = 0; i < 20; ++i) Add(h, {"item"});
  auto height = static_cast<std::int16_t>(SendMessage(h, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(height, 0);
  RECT r{};
  EXPECT_EQ(SendMessage(h, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r)), LB_OKAY);
  EXPECT_EQ(r.top, 3 * height);
  EXPECT_EQ(r.bottom, 4 * height);
  EXPECT_EQ(r.right, 150);
  EXPECT_EQ(SendMessage(h, LB_GETITEMRECT, 20, reinterpret_cast<LPARAM>(&r)), LB_ERR);
  EXPECT_EQ(SendMessage(h, LB_SETTOPINDEX, 4, 0), LB_OKAY);
  EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX, 0, 0), 4);
  SendMessage(h, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, -height);  // above the view
  SendMessage(h, LB_SETTOPINDEX, 19, 0);
  EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX, 0, 0), 20 - 80 / height) << "the last page fills";
  EXPECT_EQ(SendMessage(h, LB_SETITEMHEIGHT, 0, MAKELPARAM(300, 0)), LB_ERR);
  EXPECT_EQ(SendMessage(h, LB_SETITEMHEIGHT, 0, MAKELPARAM(20, 0)), LB_OKAY);
  EXPECT_EQ(SendMessage(h, LB_GETITEMHEIGHT, 0, 0), 20);

  HWND cols = List(LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT, 80, 11);
  SendMessage(cols, LB_SETITEMHEIGHT, 0, MAKELPARAM(20, 0));
  SendMessage(cols, LB_SETCOLUMNWIDTH, 50, 0);
  for (int i = 0; i < 10; ++i) Add(cols, {"c"});
  SendMessage(cols, LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 100);
}

// Unless told otherwise, a list's height is a whole number of items.
TEST_P(ListItemsTest, IntegralHeight) {
  HWND h = List(0, 90);
  auto height = static_cast<int>(SendMessage(h, LB_GETITEMHEIGHT, 0, 0));
  RECT c{};
  GetClientRect(h, &c);
  EXPECT_EQ(c.bottom % height, 0);
  EXPECT_EQ(c.bottom, 90 / height * height);
  HWND free = List(LBS_NOINTEGRALHEIGHT, 90, 12);
  GetClientRect(free, &c);
  EXPECT_EQ(c.bottom, 90);
}

// The list's own look: its items' texts on the window colour, the selected one across its
// whole row in the highlight colour, the focus rectangle on the caret item.
TEST_P(ListItemsTest, TheLook) {
  HWND h = List(LBS_NOINTEGRALHEIGHT);
  Add(h, {"one", "two", "three"});
  auto height = static_cast<std::int16_t>(SendMessage(h, LB_GETITEMHEIGHT, 0, 0));
  SendMessage(h, LB_SETCURSEL, 1, 0);
  RunUntilIdle();
  std::int16_t mid = static_cast<std::int16_t>(height + height / 2);
  std::string selected = Row(h, static_cast<std::int16_t>(height));  // the top row of item 1
  EXPECT_EQ(selected, std::string(150, 'h'));
  EXPECT_NE(Row(h, mid).find('w'), std::string::npos);  // the text in the highlight text colour
  EXPECT_EQ(Row(h, static_cast<std::int16_t>(height / 2), 100, 150), std::string(50, 'w'));
  EXPECT_NE(Row(h, static_cast<std::int16_t>(height / 2)).find('#'), std::string::npos);
  EXPECT_EQ(Row(h, 70), std::string(150, 'w'));  // below the items
  // With the focus the caret item gets the dotted frame (drawn by inversion).
  SetFocus(h);
  RunUntilIdle();
  std::string top = Row(h, static_cast<std::int16_t>(height));
  EXPECT_NE(top, selected);
  EXPECT_NE(top.find('h'), std::string::npos);
  DumpOnFailure("look");
}

// LB_DIR lists a folder's files that match, its folders in brackets and the roots.
TEST_P(ListItemsTest, Directory) {
  std::string dir = scratch_.path();
  for (const char* name : {"b.txt", "A.TXT", "c.doc", ".hidden.txt"})
    std::ofstream(dir + "/" + name) << "x";
  std::string sub = dir + "/sub";
  ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
  HWND h = List(0, 80);
  std::string wanted = dir + "/*.txt";
  EXPECT_EQ(SendMessage(h, LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>(wanted.c_str())), 3);
  EXPECT_EQ(Texts(h), (Lines{"A.TXT", "b.txt", "[..]", "[sub]"}));
  SendMessage(h, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(h, LB_DIR, DDL_HIDDEN, reinterpret_cast<LPARAM>(wanted.c_str())), 2);
  EXPECT_EQ(Texts(h), (Lines{".hidden.txt", "A.TXT", "b.txt"}));
  SendMessage(h, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(
      SendMessage(h, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>(dir.c_str())),
      1);
  EXPECT_EQ(Texts(h), (Lines{"[..]", "[sub]"}));
  SendMessage(h, LB_RESETCONTENT, 0, 0);
  std::string missing = dir + "/nowhere/*.*";
  EXPECT_EQ(SendMessage(h, LB_DIR, 0, reinterpret_cast<LPARAM>(missing.c_str())), LB_ERR);
  EXPECT_EQ(SendMessage(h, LB_GETCOUNT, 0, 0), 0);
  EXPECT_GE(SendMessage(h, LB_DIR, DDL_DRIVES | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*.*")), 0);
  EXPECT_EQ(Text(h, 0), "[-/-]");
}

// Only * and ? are wildcards of LB_DIR's pattern: names with brackets and backslashes are
// found by themselves.
TEST_P(ListItemsTest, DirectoryPatternsTakeBracketsAndBackslashesAsThemselves) {
  std::string dir = scratch_.path();
  for (const char* name : {"a[1].txt", "a1.txt", "back\\slash.txt", "backslash.txt"})
    std::ofstream(dir + "/" + name) << "x";
  HWND h = List(0, 80);
  struct Case {
    const char* pattern;
    Lines names;
  } cases[] = {
      {"a[1].txt", {"a[1].txt"}},
      {"a[1]*", {"a[1].txt"}},
      {"back\\*", {"back\\slash.txt"}},
  };
  for (const Case& c : cases) {
    SendMessage(h, LB_RESETCONTENT, 0, 0);
    std::string wanted = dir + "/" + c.pattern;
    EXPECT_EQ(SendMessage(h, LB_DIR, 0, reinterpret_cast<LPARAM>(wanted.c_str())), 0) << c.pattern;
    EXPECT_EQ(Texts(h), c.names) << c.pattern;
  }
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(ListItemsTest);

}  // namespace
}  // namespace zeptal::testing
