// The strip's painting: the page frame and the tabs of every side, selected and not, first,
// middle and last, disabled and with the focus, to the pixel; the titles; and what a change
// of selection or enabled state repaints.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "tabs/tab_fixture.h"

namespace zeptal::testing {
namespace {

using TabPaintTest = TabTest;

// These are the exact values that Letter turns into '-', 'H', 's' and '#', so a check by letter
// and a check by raw colour agree. kFrame is also black, the text colour of a fresh device
// context, so an untouched title and a tab's outline differ by position and not by colour; that is
// why title checks look inside TextRect.
constexpr COLORREF kFace = RGB(192, 192, 192), kHighlight = RGB(255, 255, 255),
                   kShadow = RGB(128, 128, 128), kFrame = RGB(0, 0, 0);

// A laid-out panel on the host: the side, the titles, and the selected tab.
struct Strip {
  // The panel starts without host or placeholder and gets both from INIT in the constructor, after
  // the tabs are in.
  CTabPanel panel{nullptr, 0};
  // The order matters. INIT turns the fonts for the side that is set at that moment, so SETSTATUS
  // comes first, and CALCSIZES lays out nothing for a panel without tabs, so the titles are added
  // before it. Nothing has to be drawn yet; the tests call Redraw when they are ready to look.
  Strip(CWnd& host, WORD side, std::initializer_list<const char*> titles, int selected = 0) {
    panel.SETSTATUS(side);
    for (const char* t : titles) panel.ADDTAB(t);
    panel.INIT(&host, kPlaceholderId);
    panel.CALCSIZES();
    // The selection is written straight into the field instead of through SETSELTAB, which would
    // repaint the tabs concerned. The first picture on the screen is then the one the test asks
    // for. No range check happens here, so the index must name one of the tabs just added.
    panel.m_nSelTab = static_cast<std::int16_t>(selected);
  }
  // This hands out the panel's own rectangle and not a copy. Painting lays the strip out again
  // from the placeholder's position, so read it after the placeholder has been moved and the panel
  // laid out.
  const RECT& Tab(int i) const { return panel.GetTab(i)->rcTab; }
};

// Every pixel from (x0, y0) to (x1, y1) inclusive has the colour: a column (x, from y0 to y1)
// or a row (y, from x0 to x1).
::testing::AssertionResult Every(int x0, int y0, int x1, int y1, COLORREF colour) {
  // Both ends are inclusive, unlike a RECT: Column(77, 20, 36, ...) reads 17 pixels. Colours are
  // compared by letter, so two colours outside the strip's set would both be '?' and count as
  // equal; pass one of the named colours. The scan stops at the first mismatch and reports its
  // place and letter.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (Letter(Pixel(x, y)) != Letter(colour))
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") is " << Letter(Pixel(x, y));
  // A range turned over, with x1 below x0 or y1 below y0, reads no pixel and ends here as a
  // success.
  return ::testing::AssertionSuccess();
}
::testing::AssertionResult Column(int x, int y0, int y1, COLORREF colour) {
  return Every(x, y0, x, y1, colour);
}
::testing::AssertionResult Row(int y, int x0, int x1, COLORREF colour) {
  return Every(x0, y, x1, y, colour);
}

// The worked pixels of the top strip: page {10, 40, 210, 140}, three tabs, tab 0 first
// unselected (tab 1 selected), then selected.
TEST_P(TabPaintTest, TheWorkedTopStripPixels) {
  // With this page the strip covers y 16 to 39 and tab 0 has the rectangle {11, 16, 78, 40}. Its
  // last column is therefore 77 and its last row 39, which is where the numbers below come from.
  MakeHost(RECT{10, 40, 210, 140});
  Strip s(host_, TPS_TOP, {"", "", ""}, 1);
  Redraw(s.panel);
  // The lowest three rows of an unselected tab belong to the edge of the page: the black line at
  // 40 - 3 = 37, then two rows of highlight at 38 and 39. The tab's own sides therefore end at row
  // 36.
  EXPECT_TRUE(Row(37, 11, 77, kFrame));
  EXPECT_TRUE(Row(38, 11, 77, kHighlight));
  EXPECT_TRUE(Row(39, 11, 77, kHighlight));
  EXPECT_TRUE(Column(11, 20, 36, kHighlight));
  EXPECT_TRUE(Column(77, 20, 36, kFrame));
  EXPECT_TRUE(Row(16, 14, 73, kFrame));
  // The frame's left line is at x = 10, one column before tab 0 begins at 11. It starts at y = 20,
  // well above the page's top of 40, because it also serves as the left outline of the first tab.
  EXPECT_TRUE(Column(10, 20, 139, kFrame));   // the frame's left line
  EXPECT_TRUE(Column(209, 40, 139, kFrame));  // and its right line

  // The second panel uses the same placeholder and paints over the first one's pixels with no Fill
  // between them. The selected tab must itself cover the black base line that the unselected tab 0
  // left on row 37.
  Strip first(host_, TPS_TOP, {"", "", ""}, 0);
  Redraw(first.panel);
  EXPECT_FALSE(Row(37, 13, 74, kFrame)) << "no base line under the selected tab";
  EXPECT_TRUE(Column(11, 20, 39, kHighlight));
  EXPECT_TRUE(Column(12, 19, 39, kHighlight));
  // The right bevel is two shadow columns, 75 and 76, inside the outline at 77. The inner one runs
  // down to row 39, but the outer one stops at 38 and the outline at 37, which leaves a stepped
  // corner for the page's highlight checked next.
  EXPECT_TRUE(Column(75, 19, 39, kShadow));
  EXPECT_TRUE(Column(76, 20, 38, kShadow));
  EXPECT_TRUE(Column(77, 20, 37, kFrame));
  // Not the last tab: the page's highlight runs on under the next one.
  EXPECT_EQ(Letter(Pixel(76, 39)), 'H');
  EXPECT_EQ(Letter(Pixel(77, 39)), 'H');
  EXPECT_EQ(Letter(Pixel(77, 38)), 'H');
}

// Matches the screen in the box against a picture in which "~" stands for any number of
// repeats of the row above it.
::testing::AssertionResult MatchesPicture(const std::vector<std::string>& actual,
                                          const std::vector<std::string>& expected) {
  // Here a walks the rows of the screen and e the rows of the picture. For screen rows A A A B and
  // the picture A, "~", B: the first A moves a to 1, "~" moves it to 3, and B matches and moves it
  // to 4, which is the end, so the match succeeds.
  std::size_t a = 0;
  bool ok = true;
  for (std::size_t e = 0; e < expected.size() && ok; ++e) {
    // "~" compares with the picture row before it, so it can't be the first entry. It may stand
    // for no rows, and it takes as many as it can. The entry after it must therefore differ from
    // the row above, or "~" would already have swallowed the row that the entry needs.
    if (expected[e] == "~") {
      while (a < actual.size() && actual[a] == expected[e - 1]) ++a;
      continue;
    }
    // The bound is tested before the row is read, so a screen box with too few rows fails the
    // match instead of reading past the end.
    ok = a < actual.size() && actual[a] == expected[e];
    ++a;
  }
  // Both conditions are needed: ok says that the picture's rows were found in order, and the
  // comparison with size() rejects a picture that ends while the screen still has rows left.
  if (ok && a == actual.size()) return ::testing::AssertionSuccess();
  // The whole box is printed in quotes, one row to a line, in the same form as the table's
  // entries, so a failure can be laid beside the expected picture. Rows that the table folds into
  // "~" appear here in full.
  auto failure = ::testing::AssertionFailure() << "the screen shows:\n";
  for (const std::string& row : actual) failure << "  \"" << row << "\"\n";
  return failure;
}

// Every side with three tabs of no title, each selected in turn, over a small page: the
// frame, the first, middle and last tab, selected and not, and where they join. '-' face,
// 'H' highlight, 's' shadow, '#' frame, '.' untouched.
struct PictureCase {
  // The side selects the page rectangle in the test as well as the status bit of the panel, so a
  // case for a new side also needs a page there that leaves room for the strip.
  WORD side;
  int selected;
  std::vector<std::string> picture;
};
// Character column c and unfolded row r stand for the screen pixel (c + 3, r + 3) on each side,
// since the panel starts at (4, 4) and the box is one pixel wider all round. In a top picture the
// tabs start at columns 2, 14 and 26 and are 12, 12 and 11 pixels wide; the last takes the
// remainder. Dots within the frame are the inside of the page, which painting must leave alone.
const PictureCase kPictures[] = {
    {TPS_TOP,
     0,
     {
         "......................................",
         "..---#####-------#####-------####----.",
         "..--#HHHHH#-----#HHHHH#-----#HHHH#---.",
         "..-#HHHHHss#---#H-----s#---#H----s#--.",
         "..#HHH---sss#-#H-------s#-#H------s#-.",
         ".#HHH------ss#H---------s#H--------s#.",
         ".#HH-------ss#H---------s#H--------s#.",
         "~",
         ".#HH-------ss########################.",
         ".#HH-------ssHHHHHHHHHHHHHHHHHHHHHHH#.",
         ".#HH-------sHHHHHHHHHHHHHHHHHHHHHHHs#.",
         ".#HH..............................ss#.",
         "~",
         ".#Hsssssssssssssssssssssssssssssssss#.",
         ".#ssssssssssssssssssssssssssssssssss#.",
         ".####################################.",
         "......................................",
     }},
    {TPS_TOP,
     1,
     {
         "......................................",
         "..---#####-------#####-------####----.",
         "..--#HHHHH#-----#HHHHH#-----#HHHH#---.",
         "..-#H-----s#---#HHHHHss#---#H----s#--.",
         "..#H-------s#-#HHH---sss#-#H------s#-.",
         ".#H---------s#HHH------ss#H--------s#.",
         ".#H---------s#HH-------ss#H--------s#.",
         "~",
         ".#############HH-------ss############.",
         ".#HHHHHHHHHHHHHH-------ssHHHHHHHHHHH#.",
         ".#HHHHHHHHHHHHHH-------sHHHHHHHHHHHs#.",
         ".#HH..............................ss#.",
         "~",
         ".#Hsssssssssssssssssssssssssssssssss#.",
         ".#ssssssssssssssssssssssssssssssssss#.",
         ".####################################.",
         "......................................",
     }},
    {TPS_TOP,
     2,
     {
         "......................................",
         "..---#####-------#####-------####----.",
         "..--#HHHHH#-----#HHHHH#-----#HHHH#---.",
         "..-#H-----s#---#H-----s#---#HHHHss#--.",
         "..#H-------s#-#H-------s#-#HHH--sss#-.",
         ".#H---------s#H---------s#HHH-----ss#.",
         ".#H---------s#H---------s#HH------ss#.",
         "~",
         ".#########################HH------ss#.",
         ".#HHHHHHHHHHHHHHHHHHHHHHHHHH------ss#.",
         ".#HHHHHHHHHHHHHHHHHHHHHHHHHH------ss#.",
         ".#HH..............................ss#.",
         "~",
         ".#Hsssssssssssssssssssssssssssssssss#.",
         ".#ssssssssssssssssssssssssssssssssss#.",
         ".####################################.",
         "......................................",
     }},
    {TPS_BOTTOM,
     0,
     {
         "......................................",
         ".####################################.",
         ".#HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH#.",
         ".#HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHs#.",
         ".#HH..............................ss#.",
         "~",
         ".#HH-------sssssssssssssssssssssssss#.",
         ".#HH-------sssssssssssssssssssssssss#.",
         ".#HH-------ss########################.",
         ".#HH-------ss#H---------s#H--------s#.",
         "~",
         ".#HHs------ss#H---------s#H--------s#.",
         "..#Hss---sss#-#s-------s#-#s------s#-.",
         "..-#sssssss#---#s-----s#---#s----s#--.",
         "..--#sssss#-----#sssss#-----#ssss#---.",
         "..---#####-------#####-------####----.",
         "......................................",
     }},
    {TPS_BOTTOM,
     1,
     {
         "......................................",
         ".####################################.",
         ".#HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH#.",
         ".#HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHs#.",
         ".#HH..............................ss#.",
         "~",
         ".#Hsssssssssssss-------sssssssssssss#.",
         ".#sssssssssssssH-------sssssssssssss#.",
         ".#############HH-------ss############.",
         ".#H---------s#HH-------ss#H--------s#.",
         "~",
         ".#H---------s#HHs------ss#H--------s#.",
         "..#s-------s#-#Hss---sss#-#s------s#-.",
         "..-#s-----s#---#sssssss#---#s----s#--.",
         "..--#sssss#-----#sssss#-----#ssss#---.",
         "..---#####-------#####-------####----.",
         "......................................",
     }},
    {TPS_BOTTOM,
     2,
     {
         "......................................",
         ".####################################.",
         ".#HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH#.",
         ".#HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHs#.",
         ".#HH..............................ss#.",
         "~",
         ".#Hsssssssssssssssssssssssss------ss#.",
         ".#sssssssssssssssssssssssssH------ss#.",
         ".#########################HH------ss#.",
         ".#H---------s#H---------s#HH------ss#.",
         "~",
         ".#H---------s#H---------s#HHs-----ss#.",
         "..#s-------s#-#s-------s#-#Hss--sss#-.",
         "..-#s-----s#---#s-----s#---#ssssss#--.",
         "..--#sssss#-----#sssss#-----#ssss#---.",
         "..---#####-------#####-------####----.",
         "......................................",
     }},
    {TPS_RIGHT,
     0,
     {
         "..................................",
         ".############################.....",
         ".#HHHHHHHHHHHHHHHHHHHHHHHHHHH#---.",
         ".#HHHHHHHHHHHHHHHHHHHHHHHHHHss#--.",
         ".#HH.....-------------------sss#-.",
         ".#HH.....--------------------sss#.",
         ".#HH.....---------------------ss#.",
         "~",
         ".#HH.....--------------------sss#.",
         ".#HH.....-------------------sss#-.",
         ".#HH.....sssssssssssssssssssss#--.",
         ".#HH.....ssssssssssssssssssss#---.",
         ".#HH.....ss##################----.",
         ".#HH.....ss#HHHHHHHHHHHHHHHHH#---.",
         ".#HH.....ss#-----------------s#--.",
         ".#HH.....ss#------------------s#-.",
         ".#HH.....ss#-------------------s#.",
         "~",
         ".#HH.....ss#------------------s#-.",
         ".#HH.....ss#-----------------s#--.",
         ".#HH.....ss#sssssssssssssssss#---.",
         ".#HH.....ss##################----.",
         ".#HH.....ss#HHHHHHHHHHHHHHHHH#---.",
         ".#HH.....ss#-----------------s#--.",
         ".#HH.....ss#------------------s#-.",
         ".#HH.....ss#-------------------s#.",
         "~",
         ".#HH.....ss#------------------s#-.",
         ".#Hssssssss#-----------------s#--.",
         ".#sssssssss#sssssssssssssssss#---.",
         ".############################----.",
         "..................................",
     }},
    {TPS_RIGHT,
     1,
     {
         "..................................",
         ".############################.....",
         ".#HHHHHHHHH#HHHHHHHHHHHHHHHHH#---.",
         ".#HHHHHHHHs#-----------------s#--.",
         ".#HH.....ss#------------------s#-.",
         ".#HH.....ss#-------------------s#.",
         "~",
         ".#HH.....ss#------------------s#-.",
         ".#HH.....ss#-----------------s#--.",
         ".#HH.....ss#sssssssssssssssss#---.",
         ".#HH.....ss##################----.",
         ".#HH.....ssHHHHHHHHHHHHHHHHHH#---.",
         ".#HH.....sHHHHHHHHHHHHHHHHHHss#--.",
         ".#HH.....-------------------sss#-.",
         ".#HH.....--------------------sss#.",
         ".#HH.....---------------------ss#.",
         "~",
         ".#HH.....--------------------sss#.",
         ".#HH.....-------------------sss#-.",
         ".#HH.....sssssssssssssssssssss#--.",
         ".#HH.....ssssssssssssssssssss#---.",
         ".#HH.....ss##################----.",
         ".#HH.....ss#HHHHHHHHHHHHHHHHH#---.",
         ".#HH.....ss#-----------------s#--.",
         ".#HH.....ss#------------------s#-.",
         ".#HH.....ss#-------------------s#.",
         "~",
         ".#HH.....ss#------------------s#-.",
         ".#Hssssssss#-----------------s#--.",
         ".#sssssssss#sssssssssssssssss#---.",
         ".############################----.",
         "..................................",
     }},
    {TPS_RIGHT,
     2,
     {
         "..................................",
         ".############################.....",
         ".#HHHHHHHHH#HHHHHHHHHHHHHHHHH#---.",
         ".#HHHHHHHHs#-----------------s#--.",
         ".#HH.....ss#------------------s#-.",
         ".#HH.....ss#-------------------s#.",
         "~",
         ".#HH.....ss#------------------s#-.",
         ".#HH.....ss#-----------------s#--.",
         ".#HH.....ss#sssssssssssssssss#---.",
         ".#HH.....ss##################----.",
         ".#HH.....ss#HHHHHHHHHHHHHHHHH#---.",
         ".#HH.....ss#-----------------s#--.",
         ".#HH.....ss#------------------s#-.",
         ".#HH.....ss#-------------------s#.",
         "~",
         ".#HH.....ss#------------------s#-.",
         ".#HH.....ss#-----------------s#--.",
         ".#HH.....ss#sssssssssssssssss#---.",
         ".#HH.....ss##################----.",
         ".#HH.....ssHHHHHHHHHHHHHHHHHH#---.",
         ".#HH.....sHHHHHHHHHHHHHHHHHHss#--.",
         ".#HH.....-------------------sss#-.",
         ".#HH.....--------------------sss#.",
         ".#HH.....---------------------ss#.",
         ".#HH.....---------------------ss#.",
         ".#HH.....--------------------sss#.",
         ".#HH.....-------------------sss#-.",
         ".#Hsssssssssssssssssssssssssss#--.",
         ".#sssssssssssssssssssssssssss#---.",
         ".############################----.",
         "..................................",
     }},
    {TPS_LEFT,
     0,
     {
         "..................................",
         ".....############################.",
         ".---#HHHHHHHHHHHHHHHHHHHHHHHHHHH#.",
         ".--#HHHHHHHHHHHHHHHHHHHHHHHHHHHs#.",
         ".-#HHH-------------------.....ss#.",
         ".#HHH--------------------.....ss#.",
         ".#HH---------------------.....ss#.",
         "~",
         ".#HHs--------------------.....ss#.",
         ".-#Hss-------------------.....ss#.",
         ".--#sssssssssssssssssssss.....ss#.",
         ".---#sssssssssssssssssssH.....ss#.",
         ".----##################HH.....ss#.",
         ".---#HHHHHHHHHHHHHHHHH#HH.....ss#.",
         ".--#H-----------------#HH.....ss#.",
         ".-#H------------------#HH.....ss#.",
         ".#H-------------------#HH.....ss#.",
         "~",
         ".-#s------------------#HH.....ss#.",
         ".--#s-----------------#HH.....ss#.",
         ".---#sssssssssssssssss#HH.....ss#.",
         ".----##################HH.....ss#.",
         ".---#HHHHHHHHHHHHHHHHH#HH.....ss#.",
         ".--#H-----------------#HH.....ss#.",
         ".-#H------------------#HH.....ss#.",
         ".#H-------------------#HH.....ss#.",
         "~",
         ".-#s------------------#HH.....ss#.",
         ".--#s-----------------#Hssssssss#.",
         ".---#sssssssssssssssss#sssssssss#.",
         ".----############################.",
         "..................................",
     }},
    {TPS_LEFT,
     1,
     {
         "..................................",
         ".....############################.",
         ".---#HHHHHHHHHHHHHHHHH#HHHHHHHHH#.",
         ".--#H-----------------#HHHHHHHHs#.",
         ".-#H------------------#HH.....ss#.",
         ".#H-------------------#HH.....ss#.",
         "~",
         ".-#s------------------#HH.....ss#.",
         ".--#s-----------------#HH.....ss#.",
         ".---#sssssssssssssssss#HH.....ss#.",
         ".----##################HH.....ss#.",
         ".---#HHHHHHHHHHHHHHHHHHHH.....ss#.",
         ".--#HHHHHHHHHHHHHHHHHHHHH.....ss#.",
         ".-#HHH-------------------.....ss#.",
         ".#HHH--------------------.....ss#.",
         ".#HH---------------------.....ss#.",
         "~",
         ".#HHs--------------------.....ss#.",
         ".-#Hss-------------------.....ss#.",
         ".--#sssssssssssssssssssss.....ss#.",
         ".---#sssssssssssssssssssH.....ss#.",
         ".----##################HH.....ss#.",
         ".---#HHHHHHHHHHHHHHHHH#HH.....ss#.",
         ".--#H-----------------#HH.....ss#.",
         ".-#H------------------#HH.....ss#.",
         ".#H-------------------#HH.....ss#.",
         "~",
         ".-#s------------------#HH.....ss#.",
         ".--#s-----------------#Hssssssss#.",
         ".---#sssssssssssssssss#sssssssss#.",
         ".----############################.",
         "..................................",
     }},
    {TPS_LEFT,
     2,
     {
         "..................................",
         ".....############################.",
         ".---#HHHHHHHHHHHHHHHHH#HHHHHHHHH#.",
         ".--#H-----------------#HHHHHHHHs#.",
         ".-#H------------------#HH.....ss#.",
         ".#H-------------------#HH.....ss#.",
         "~",
         ".-#s------------------#HH.....ss#.",
         ".--#s-----------------#HH.....ss#.",
         ".---#sssssssssssssssss#HH.....ss#.",
         ".----##################HH.....ss#.",
         ".---#HHHHHHHHHHHHHHHHH#HH.....ss#.",
         ".--#H-----------------#HH.....ss#.",
         ".-#H------------------#HH.....ss#.",
         ".#H-------------------#HH.....ss#.",
         "~",
         ".-#s------------------#HH.....ss#.",
         ".--#s-----------------#HH.....ss#.",
         ".---#sssssssssssssssss#HH.....ss#.",
         ".----##################HH.....ss#.",
         ".---#HHHHHHHHHHHHHHHHHHHH.....ss#.",
         ".--#HHHHHHHHHHHHHHHHHHHHH.....ss#.",
         ".-#HHH-------------------.....ss#.",
         ".#HHH--------------------.....ss#.",
         ".#HH---------------------.....ss#.",
         ".#HH---------------------.....ss#.",
         ".#HHs--------------------.....ss#.",
         ".-#Hss-------------------.....ss#.",
         ".--#ssssssssssssssssssssssssssss#.",
         ".---#sssssssssssssssssssssssssss#.",
         ".----############################.",
         "..................................",
     }},
};

TEST_P(TabPaintTest, PicturesOfEverySideWithEachTabSelected) {
  MakeHost(RECT{4, 28, 40, 36});
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(::testing::Message() << "side " << c.side << ", tab " << c.selected);
    // The strip is 24 pixels deep, so a page on the far side of it begins at 4 + 24 = 28. That
    // puts the outer corner of the panel at (4, 4) for all four sides, with room on the screen for
    // the one-pixel margin. The placeholder must be moved before Strip lays the panel out.
    host_.Page(c.side == TPS_TOP      ? RECT{4, 28, 40, 36}
               : c.side == TPS_BOTTOM ? RECT{4, 4, 40, 12}
               : c.side == TPS_RIGHT  ? RECT{4, 4, 12, 40}
                                      : RECT{28, 4, 36, 40});
    // This wipes out the picture of the case before, which overlaps this one. It also gives the
    // marker colour to the pixels that should remain untouched, so they read as '.'.
    Fill(RECT{0, 0, 60, 60}, kMarker);
    Strip s(host_, c.side, {"", "", ""}, c.selected);
    Redraw(s.panel);
    RECT box = s.panel.m_rcPanel;
    // The extra pixel all round brings the surroundings into the picture: its outermost rows and
    // columns must be dots, so a line drawn one pixel outside the panel fails the match.
    InflateRect(&box, 1, 1);
    EXPECT_TRUE(MatchesPicture(Picture(box), c.picture));
  }
}

// The pixels of a box that are not the tab's face: the title's ink (and the focus mark).
struct Ink {
  // The bounds are inclusive, and the starting values are turned over so that the first Add
  // replaces all four. Until then they mean nothing, so test count before calculating with them.
  int left = 0x7FFF, top = 0x7FFF, right = -1, bottom = -1, count = 0;
  bool Inside(const RECT& r) const {
    // Ink's inclusive edges meet a RECT whose right and bottom lie outside it, hence the strict
    // comparisons: ink from 3 to 5 is inside a rectangle from 3 to 6 but not one from 3 to 5. No
    // ink at all counts as inside, so callers that need a title to be there check count as well.
    return count == 0 || (left >= r.left && top >= r.top && right < r.right && bottom < r.bottom);
  }
  void Add(int x, int y) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
    ++count;
  }
};
// Colours are compared exactly here and not by letter. The tests also pass kMarker, to find a
// title drawn in that colour or to count the pixels that a repaint has left untouched.
Ink InkIn(RECT box, COLORREF ink) {
  Ink i;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (Pixel(x, y) == ink) i.Add(x, y);
  return i;
}
// Both ends are inclusive, so the edges of an Ink can be passed as they are. Each comparison adds
// 0 or 1 to the count.
int InkOnRow(int y, int x0, int x1, COLORREF ink) {
  int n = 0;
  for (int x = x0; x <= x1; ++x) n += Pixel(x, y) == ink;
  return n;
}
int InkOnColumn(int x, int y0, int y1, COLORREF ink) {
  int n = 0;
  for (int y = y0; y <= y1; ++y) n += Pixel(x, y) == ink;
  return n;
}
// A negative InflateRect shrinks the tab by 4 pixels on each side: {78, 16, 145, 40} becomes {82,
// 20, 141, 36}. That leaves out the outline, the bevels and the three rows of the base line, so
// shadow or black found inside comes from the title.
RECT TextRect(const RECT& tab) {
  RECT r = tab;
  InflateRect(&r, -4, -4);
  return r;
}

// A "T" shows which way a title reads: its bar is at the glyph's top. Across and down the
// top and bottom strips; on the right strip it reads downwards with the top toward the
// right edge, on the left strip upwards with the top toward the left edge. The title is
// centred along the tab.
TEST_P(TabPaintTest, TitlesAreCentredAndReadAlongTheirStrip) {
  // One page serves the four sides, because it has at least the strip's 24 pixels free around it:
  // the left strip begins at x = 16 and the top strip at y = 16.
  MakeHost(RECT{40, 40, 200, 160});
  for (WORD side : {TPS_TOP, TPS_BOTTOM, TPS_RIGHT, TPS_LEFT}) {
    SCOPED_TRACE(::testing::Message() << "side " << side);
    Fill(RECT{0, 0, 300, 250}, kMarker);
    Strip s(host_, side, {"T", "T"});
    Redraw(s.panel);
    // Tab 1 is looked at because tab 0 is selected. It is drawn as an ordinary tab, and no focus
    // status is set, so the title is the one thing drawn in its text rectangle.
    const RECT text = TextRect(s.Tab(1));
    // The tab's own black outline lies outside the text rectangle; the title inside it.
    const Ink title = InkIn(text, RGB(0, 0, 0));
    // Without ink the bounds would still hold their starting values and the arithmetic below would
    // be meaningless, so the test stops here.
    ASSERT_GT(title.count, 0);
    const bool across = side == TPS_TOP || side == TPS_BOTTOM;
    // The middle of a RECT is taken from its exclusive far edge, while the ink's far edge is
    // inclusive and needs the + 1. Text from 10 to 20 has its middle at 15, and ink on pixels 13
    // to 16 gives (13 + 16 + 1) / 2 = 15. One pixel of difference is allowed for rounding.
    const int along_mid = across ? (text.left + text.right) / 2 : (text.top + text.bottom) / 2;
    const int ink_mid =
        across ? (title.left + title.right + 1) / 2 : (title.top + title.bottom + 1) / 2;
    EXPECT_LE(std::abs(ink_mid - along_mid), 1) << ink_mid << " against " << along_mid;
    if (across) {
      // The bar of the T fills more of its row than the stem does at the foot, so more ink in the
      // top row means that the letter stands upright. The check after it allows for a T that is
      // taller than wide, but fails once the height exceeds the width by 8 pixels, as it could if
      // letters were stacked or turned.
      EXPECT_GT(InkOnRow(title.top, title.left, title.right, 0),
                InkOnRow(title.bottom, title.left, title.right, 0));
      EXPECT_GT(title.right - title.left, title.bottom - title.top - 8);
    } else {
      // For a turned title the rows become columns. Reading downwards puts the top of the letter
      // at the right, so the bar is the rightmost column of ink; reading upwards puts it at the
      // left. The count of black pixels must again be greater at the bar than at the foot.
      const int bar = side == TPS_RIGHT ? title.right : title.left;
      const int foot = side == TPS_RIGHT ? title.left : title.right;
      EXPECT_GT(InkOnColumn(bar, title.top, title.bottom, 0),
                InkOnColumn(foot, title.top, title.bottom, 0));
    }
  }
}

// What a title adds to its tab: the pixels that differ from the same tab without a title.
Ink TitlePixels(const RECT& tab, const std::vector<COLORREF>& without) {
  // The index at moves on for each pixel, changed or not, in the row-by-row order in which Pixels
  // saved them. The saved vector must come from a rectangle of the same size and place, since
  // nothing checks its length here. Comparing with a saved picture also finds inverted pixels,
  // whose colour isn't known beforehand.
  Ink i;
  std::size_t at = 0;
  for (int y = tab.top; y < tab.bottom; ++y)
    for (int x = tab.left; x < tab.right; ++x)
      if (Pixel(x, y) != without[at++]) i.Add(x, y);
  return i;
}
// The order, rows from the top and each from left to right, is the one TitlePixels relies on.
std::vector<COLORREF> Pixels(const RECT& box) {
  std::vector<COLORREF> v;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) v.push_back(Pixel(x, y));
  return v;
}

TEST_P(TabPaintTest, ALongTitleIsClippedAtBothEndsOfTheTextRectangle) {
  // Two tabs share a side of 60 pixels, so each has about 30 and its text rectangle about 22, far
  // less than the long title needs.
  MakeHost(RECT{40, 40, 100, 100});
  for (WORD side : {TPS_TOP, TPS_RIGHT, TPS_LEFT, TPS_BOTTOM}) {
    SCOPED_TRACE(::testing::Message() << "side " << side);
    for (int selected : {0, 1}) {
      // The bare strip has the same page, side, number of tabs and selection, so its tab 0 has the
      // same rectangle and bevels. Its pixels must be saved before the titled strip paints over
      // them.
      Strip bare(host_, side, {"", ""}, selected);
      Redraw(bare.panel);
      const std::vector<COLORREF> without = Pixels(bare.Tab(0));
      Strip s(host_, side, {"A title far too long for its tab", "B"}, selected);
      // With tab 0 selected, the difference also contains the focus mark, which must keep to the
      // same rectangle. With tab 1 selected, the mark belongs there and tab 0 shows its title
      // alone.
      s.panel.SETSTATUS(TPS_FOCUS);
      Redraw(s.panel);
      const RECT text = TextRect(s.Tab(0));
      const Ink title = TitlePixels(s.Tab(0), without);
      EXPECT_TRUE(title.Inside(text));
      // It runs from end to end (within a gap between two letters).
      if (side == TPS_TOP || side == TPS_BOTTOM) {
        // Inside has already ruled out negative gaps, so the first ink lies on one of the first
        // three columns of the text rectangle. At the other end text.right - 1 is the last column
        // that belongs to it.
        EXPECT_LE(title.left - text.left, 2);
        EXPECT_LE(text.right - 1 - title.right, 2);
      } else {
        EXPECT_LE(title.top - text.top, 2);
        EXPECT_LE(text.bottom - 1 - title.bottom, 2);
      }
    }
  }
}

// A disabled title is drawn in the shadow colour; enabled titles take the context's text
// colour. The painters leave the context with the face as background, centred-top
// alignment, its own text colour and font.
TEST_P(TabPaintTest, DisabledTitlesAreShadowAndTheContextIsLeftAsDocumented) {
  MakeHost(RECT{40, 40, 240, 140});
  for (WORD side : {TPS_TOP, TPS_RIGHT, TPS_LEFT, TPS_BOTTOM}) {
    SCOPED_TRACE(::testing::Message() << "side " << side);
    Strip s(host_, side, {"One", "Two", "Three"}, 0);
    s.panel.ENABLETAB(1, FALSE);
    HDC dc = GetDC(host_.GetSafeHwnd());
    // The marker serves as the text colour because the strip doesn't use it: enabled titles can
    // then be told from the black outlines and from the shadow of a disabled title.
    SetTextColor(dc, kMarker);
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    // The panel is called directly and not through Redraw, which releases its context before
    // returning. Here the context must outlive the painting so that its colours, alignment and
    // font can be read.
    s.panel.REDRAWTABPANEL(dc);
    EXPECT_EQ(GetTextColor(dc), kMarker);
    EXPECT_EQ(GetBkColor(dc), kFace);
    EXPECT_EQ(GetTextAlign(dc), TA_CENTER | TA_TOP);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    ReleaseDC(host_.GetSafeHwnd(), dc);

    EXPECT_GT(InkIn(TextRect(s.Tab(1)), kShadow).count, 0);
    EXPECT_EQ(InkIn(TextRect(s.Tab(1)), kMarker).count, 0);
    EXPECT_GT(InkIn(TextRect(s.Tab(0)), kMarker).count, 0);  // selected, enabled
    EXPECT_GT(InkIn(TextRect(s.Tab(2)), kMarker).count, 0);
    EXPECT_EQ(InkIn(TextRect(s.Tab(2)), kShadow).count, 0);

    // Repainted on its own through a fresh context, a disabled tab is still grey and the
    // others keep the default black.
    EXPECT_EQ(s.panel.ENABLETAB(2, FALSE), 0);
    EXPECT_GT(InkIn(TextRect(s.Tab(2)), kShadow).count, 0);
    EXPECT_EQ(s.panel.ENABLETAB(1, TRUE), 1);
    EXPECT_EQ(InkIn(TextRect(s.Tab(1)), kShadow).count, 0);
    EXPECT_GT(InkIn(TextRect(s.Tab(1)), kFrame).count, 0);
  }
}

// The focus mark: dotted, drawn by inverting pixels, around the selected title while the
// strip has the focus, never beyond the text rectangle. Seen as what changes against the
// same strip without the focus.
TEST_P(TabPaintTest, OnlyTheSelectedTabShowsTheFocusAndOnlyInsideItsText) {
  MakeHost(RECT{10, 40, 130, 140});
  for (WORD side : {TPS_TOP, TPS_RIGHT, TPS_LEFT, TPS_BOTTOM}) {
    SCOPED_TRACE(::testing::Message() << "side " << side);
    // A left strip lies 24 pixels before the page. With the page at x = 10 it would start at -14,
    // off the screen where no pixel can be read, so the page moves to 40 and the strip to 16.
    host_.Page(side == TPS_LEFT ? RECT{40, 40, 160, 140} : RECT{10, 40, 130, 140});
    Strip s(host_, side, {"One", "A title too long to fit", "Three"}, 1);
    Redraw(s.panel);
    std::vector<std::vector<COLORREF>> without;
    // The three tabs are saved without the focus, and the vectors are indexed by tab. The title is
    // the same in both paints, so what differs afterwards on tab 1 is the mark alone. A count of 0
    // on the others also shows that painting twice gives the same pixels.
    for (int i = 0; i < 3; ++i) without.push_back(Pixels(s.Tab(i)));
    s.panel.SETSTATUS(TPS_FOCUS);
    Redraw(s.panel);
    EXPECT_EQ(TitlePixels(s.Tab(0), without[0]).count, 0);
    EXPECT_EQ(TitlePixels(s.Tab(2), without[2]).count, 0);
    const Ink mark = TitlePixels(s.Tab(1), without[1]);
    const RECT text = TextRect(s.Tab(1));
    EXPECT_GT(mark.count, 0);
    EXPECT_TRUE(mark.Inside(text));
    // The long title's mark is cut at the text rectangle's ends.
    if (side == TPS_TOP || side == TPS_BOTTOM) {
      // On the top strip tab 1 runs from x = 51 to 91 and its text rectangle from 55 to 87, so the
      // mark must reach exactly from 55 to 86. Equality is possible here, unlike with letters,
      // because the mark is a rectangle cut at those ends.
      EXPECT_EQ(mark.left, text.left);
      EXPECT_EQ(mark.right, text.right - 1);
    } else {
      EXPECT_EQ(mark.top, text.top);
      EXPECT_EQ(mark.bottom, text.bottom - 1);
    }
  }
}

// Which pixels a change touches: every pixel of the panel is set to the marker after a
// full paint, then only the tabs concerned come back.
TEST_P(TabPaintTest, AChangeRepaintsOnlyTheTabsConcerned) {
  MakeHost(RECT{10, 40, 210, 140});
  for (WORD side : {TPS_TOP, TPS_RIGHT, TPS_LEFT, TPS_BOTTOM}) {
    SCOPED_TRACE(::testing::Message() << "side " << side);
    host_.Page(side == TPS_LEFT ? RECT{40, 40, 240, 140} : RECT{10, 40, 210, 140});
    Strip s(host_, side, {"One", "Two", "Three", "Four"}, 0);
    Redraw(s.panel);
    // This counts the marker pixels left in a rectangle. If it equals the area, nothing was
    // painted there; if it is 0, the repaint covered the whole rectangle, its cut-off corners
    // included.
    auto untouched = [&](const RECT& r) { return InkIn(r, kMarker).count; };
    auto area = [](const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); };
    // The entries run in this order on one panel and build on each other. Selecting tab 2 makes it
    // the tab that shows the focus and the one that can't be disabled later, and tab 1 is disabled
    // before it is enabled. Moving an entry changes what the following ones expect.
    const struct {
      const char* what;
      std::function<void()> change;
      std::vector<int> repainted;
    } changes[] = {
        {"select tab 2", [&] { EXPECT_EQ(s.panel.SETSELTAB(2), 1); }, {0, 2}},
        {"disable tab 1", [&] { EXPECT_EQ(s.panel.ENABLETAB(1, FALSE), 0); }, {1}},
        {"enable tab 1", [&] { EXPECT_EQ(s.panel.ENABLETAB(1, TRUE), 1); }, {1}},
        {"show the focus",
         [&] {
           // Setting the status bit is followed by selecting the tab that is selected already.
           // That call succeeds with 1 and repaints just this tab, which is how the mark gets on
           // the screen without a full paint.
           s.panel.SETSTATUS(TPS_FOCUS);
           EXPECT_EQ(s.panel.SETSELTAB(s.panel.m_nSelTab), 1);
         },
         {2}},
        {"refused: disable the selected tab", [&] { s.panel.ENABLETAB(2, FALSE); }, {}},
        {"refused: select a disabled tab",
         [&] {
           s.panel.ENABLETAB(3, FALSE);
           // Disabling tab 3 has just repainted it, so the marker is laid down again. What is
           // counted afterwards then belongs to the refused selection alone.
           Fill(s.panel.m_rcPanel, kMarker);
           EXPECT_EQ(s.panel.SETSELTAB(3), 0);
         },
         {}},
    };
    for (const auto& c : changes) {
      SCOPED_TRACE(c.what);
      // Each change starts from a panel covered with the marker, so the repaints of earlier
      // entries don't count.
      Fill(s.panel.m_rcPanel, kMarker);
      c.change();
      for (int i = 0; i < 4; ++i) {
        const bool repainted =
            std::find(c.repainted.begin(), c.repainted.end(), i) != c.repainted.end();
        // A tab in the list must have no marker pixel left and any other must have kept its full
        // area. For the refused changes the list is empty, so all four tabs must be untouched.
        EXPECT_EQ(untouched(s.Tab(i)), repainted ? 0 : area(s.Tab(i))) << "tab " << i;
      }
      EXPECT_EQ(untouched(s.panel.m_rcPage), area(s.panel.m_rcPage)) << "the page frame";
    }
  }
}

// Tabs narrower than the bevels give boxes of no or negative extent, which fill nothing;
// what is drawn stays in the strip's colours and near the strip.
TEST_P(TabPaintTest, TabsTooNarrowForTheirBevelsPaintWithoutHarm) {
  MakeHost(RECT{20, 40, 32, 60});  // w = 11 over 9 tabs: 1 pixel each, the last 4
  for (WORD side : {TPS_TOP, TPS_RIGHT, TPS_LEFT, TPS_BOTTOM}) {
    Fill(RECT{0, 0, 100, 100}, kMarker);
    // The selected tab is in the middle, with neighbours on both sides, and the last one carries a
    // title. A tab one pixel wide, shrunk by 4 on each side as TextRect does, has an extent of 1 -
    // 8 = -7, so the painters meet rectangles that are turned over.
    Strip s(host_, side, {"", "", "", "", "", "", "", "", "x"}, 4);
    s.panel.SETSTATUS(TPS_FOCUS);
    Redraw(s.panel);
    RECT reach = s.panel.m_rcPanel;
    // Bevels of a fixed width can reach past so narrow a tab, so 4 pixels beyond the panel are
    // allowed. Outside that the marker must still be there, and the ASSERT ends the test at the
    // first stray pixel.
    InflateRect(&reach, 4, 4);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const POINT pt{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
        const COLORREF c = Pixel(x, y);
        if (!PtInRect(&reach, pt)) {
          ASSERT_EQ(c, kMarker) << x << ", " << y << " side " << side;
        }
      }
  }
}

// Painting uses the cached colours and the context only: it takes nothing from the client's
// heap and leaves no object behind (the fixture counts them at the end).
TEST_P(TabPaintTest, PaintingTakesNoMemoryFromTheClient) {
  MakeHost(RECT{10, 40, 210, 140});
  Strip s(host_, TPS_RIGHT, {"One", "Two", "Three"}, 0);
  // This arms the client's next allocation to fail. It comes after Strip, because adding the tabs
  // takes memory from the same heap. The right strip is used, so the turned titles are painted
  // under this condition too.
  system().FailTaskAlloc(client_, 1);
  Redraw(s.panel);
  s.panel.SETSTATUS(TPS_FOCUS);
  EXPECT_EQ(s.panel.SETSELTAB(1), 1);
  EXPECT_EQ(s.panel.ENABLETAB(2, FALSE), 0);
  // The armed failure is still there for the next allocation.
  EXPECT_THROW(s.panel.ADDTAB("Four"), CMemoryException);
  // The 0 disarms the failure, so that later allocations, those of the tear-down included, work
  // normally. The count of 3 shows that the refused tab wasn't left in the list.
  system().FailTaskAlloc(client_, 0);
  EXPECT_EQ(s.panel.GetTabCount(), 3);
}

TEST_P(TabPaintTest, TheColourCacheHoldsTheButtonColoursFromLoad) {
  // The pictures compare the screen with fixed RGB values, while this test compares the cache with
  // what the system reports. Together they tell a wrong cache from a system whose button colours
  // differ from the expected ones.
  const SharedData& d = GetSharedData();
  EXPECT_EQ(d.button_face, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(d.button_highlight, GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(d.button_shadow, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(d.window_frame, GetSysColor(COLOR_WINDOWFRAME));
}

// GoogleTest runs a TEST_P only for the values that an instantiation supplies. This line makes
// each test above run twice, with Palette8 and TrueColor in its name, and the suite name given
// here must be the one used in the TEST_P lines.
ZEPTAL_TABS_ON_BOTH_DISPLAYS(TabPaintTest);

}  // namespace
}  // namespace zeptal::testing
