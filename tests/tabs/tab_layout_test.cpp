// The strip's model and layout: tabs and their flags, the rectangles around the placeholder
// on each side, hit testing, the page-area test, selection and enabled state, the fonts, and
// what a panel does before it can be laid out.
#include "support/failing_new.h"
#include "support/failing_new_impl.h"
#include "tabs/tab_fixture.h"

namespace zeptal::testing {
namespace {

const RECT kPage = {10, 40, 210, 140};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::string Show(const RECT& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}
#define EXPECT_RECT(actual, ...) EXPECT_PRED2(Same, actual, (RECT{__VA_ARGS__})) << Show(actual)

using TabLayoutTest = TabTest;
using TabModelTest = LibraryTest;

// A panel on the host with the given side and titles, initialised and laid out.
struct Strip {
  CTabPanel panel{nullptr, 0};
  Strip(CWnd& host, WORD side, std::initializer_list<const char*> titles) {
    panel.SETSTATUS(side);
    for (const char* t : titles) panel.ADDTAB(t);
    panel.INIT(&host, kPlaceholderId);
    panel.CALCSIZES();
  }
};

TEST_P(TabLayoutTest, TopStripOfThreeTabsOverTheWorkedPage) {
  MakeHost(kPage);
  Strip s(host_, TPS_TOP, {"One", "Two", "Three"});
  EXPECT_RECT(s.panel.m_rcPage, 10, 40, 210, 140);
  EXPECT_RECT(s.panel.m_rcStrip, 10, 16, 210, 40);
  EXPECT_RECT(s.panel.m_rcPanel, 10, 16, 210, 140);
  EXPECT_RECT(s.panel.GetTab(0)->rcTab, 11, 16, 78, 40);
  EXPECT_RECT(s.panel.GetTab(1)->rcTab, 78, 16, 145, 40);
  EXPECT_RECT(s.panel.GetTab(2)->rcTab, 145, 16, 210, 40);
}

TEST_P(TabLayoutTest, RightStripOfFourTabsBesideTheWorkedPage) {
  MakeHost(kPage);
  Strip s(host_, TPS_RIGHT, {"A", "B", "C", "D"});
  EXPECT_RECT(s.panel.m_rcStrip, 210, 40, 234, 140);
  EXPECT_RECT(s.panel.m_rcPanel, 10, 40, 234, 140);
  EXPECT_RECT(s.panel.GetTab(0)->rcTab, 210, 41, 234, 66);
  EXPECT_RECT(s.panel.GetTab(1)->rcTab, 210, 66, 234, 91);
  EXPECT_RECT(s.panel.GetTab(2)->rcTab, 210, 91, 234, 116);
  EXPECT_RECT(s.panel.GetTab(3)->rcTab, 210, 116, 234, 140);
}

TEST_P(TabLayoutTest, LeftAndBottomStripsMirrorTheRightAndTopOnes) {
  MakeHost(RECT{40, 10, 240, 110});
  Strip left(host_, TPS_LEFT, {"A", "B", "C", "D"});
  EXPECT_RECT(left.panel.m_rcStrip, 16, 10, 40, 110);
  EXPECT_RECT(left.panel.m_rcPanel, 16, 10, 240, 110);
  EXPECT_RECT(left.panel.GetTab(0)->rcTab, 16, 11, 40, 36);
  EXPECT_RECT(left.panel.GetTab(3)->rcTab, 16, 86, 40, 110);

  Strip bottom(host_, TPS_BOTTOM, {"One", "Two", "Three"});
  EXPECT_RECT(bottom.panel.m_rcStrip, 40, 110, 240, 134);
  EXPECT_RECT(bottom.panel.m_rcPanel, 40, 10, 240, 134);
  EXPECT_RECT(bottom.panel.GetTab(0)->rcTab, 41, 110, 108, 134);
  EXPECT_RECT(bottom.panel.GetTab(1)->rcTab, 108, 110, 175, 134);
  EXPECT_RECT(bottom.panel.GetTab(2)->rcTab, 175, 110, 240, 134);
}

TEST_P(TabLayoutTest, TheLastTabTakesWhatIsLeftUpToThePageEdge) {
  MakeHost(RECT{10, 40, 30, 60});  // w = 19 over 9 tabs: per = 2 (rounded), last gets 3
  Strip top(host_, TPS_TOP, {"", "", "", "", "", "", "", "", ""});
  EXPECT_RECT(top.panel.GetTab(0)->rcTab, 11, 16, 13, 40);
  EXPECT_RECT(top.panel.GetTab(7)->rcTab, 25, 16, 27, 40);
  EXPECT_RECT(top.panel.GetTab(8)->rcTab, 27, 16, 30, 40);

  host_.Page(RECT{10, 40, 16, 60});  // h = 19 over 4 tabs: per = (19 + 2) / 4 = 5, last 4
  Strip right(host_, TPS_RIGHT, {"", "", "", ""});
  EXPECT_RECT(right.panel.GetTab(3)->rcTab, 16, 56, 40, 60);

  // Rounded up, the shares overrun: the last tab is empty or turned over, its far edge R.
  host_.Page(RECT{10, 40, 15, 60});  // w = 4 over 3 tabs: per = (4 + 2) / 3 = 2
  Strip narrow(host_, TPS_TOP, {"", "", ""});
  EXPECT_RECT(narrow.panel.GetTab(1)->rcTab, 13, 16, 15, 40);
  EXPECT_RECT(narrow.panel.GetTab(2)->rcTab, 15, 16, 15, 40);
}

TEST_P(TabLayoutTest, RepaintingFollowsThePlaceholderWhenItMoves) {
  MakeHost(kPage);
  Strip s(host_, TPS_TOP, {"One", "Two"});
  host_.Page(RECT{20, 50, 120, 150});
  Redraw(s.panel);
  EXPECT_RECT(s.panel.m_rcPage, 20, 50, 120, 150);
  EXPECT_RECT(s.panel.GetTab(1)->rcTab, 71, 26, 120, 50);
}

TEST_F(TabModelTest, FirstAndLastFlagsFollowTheTabsAdded) {
  CTabPanel panel(nullptr, 0);
  EXPECT_EQ(panel.ADDTAB("Only"), 0);
  EXPECT_EQ(panel.GetTab(0)->wFlags, TABF_FIRST | TABF_LAST);
  EXPECT_EQ(panel.ADDTAB("Second"), 1);
  EXPECT_EQ(panel.GetTab(0)->wFlags, TABF_FIRST);
  EXPECT_EQ(panel.GetTab(1)->wFlags, TABF_LAST);
  EXPECT_EQ(panel.ADDTAB("Third"), 2);
  EXPECT_EQ(panel.GetTab(1)->wFlags, 0);
  EXPECT_STREQ(panel.GetTab(2)->strTitle, "Third");
  EXPECT_EQ(panel.m_nSelTab, 0);
  EXPECT_EQ(panel.m_wStatus, 0);
}

// Whichever allocation of ADDTAB fails (the record from the client's heap, its title, the
// array's growth), the memory exception reaches the caller and the tabs are as they were.
TEST_F(TabModelTest, AFailedAllocationLeavesTheTabsAsTheyWere) {
  CTabPanel panel(nullptr, 0);
  panel.ADDTAB("First");
  auto unchanged = [&](int count) {
    EXPECT_EQ(panel.GetTabCount(), count);
    EXPECT_EQ(panel.GetTab(count - 1)->wFlags & TABF_LAST, TABF_LAST);
  };
  system().FailTaskAlloc(client_, 1);
  EXPECT_THROW(panel.ADDTAB("Second"), CMemoryException);
  system().FailTaskAlloc(client_, 0);
  unchanged(1);

  const unsigned made = FailEachNew(
      [&] {
        try {
          panel.ADDTAB("A title long enough to need a block of its own");
        } catch (const CMemoryException&) {
        }
      },
      [&](bool failed) {
        if (failed) unchanged(panel.GetTabCount());
      });
  EXPECT_GE(made, 1u);
  // Each run that failed added nothing; the one that did not fail added its tab.
  EXPECT_EQ(panel.GetTabCount(), 2);
  unchanged(2);
}

TEST_F(TabModelTest, StatusBitsAreSetAndClearedAsNamed) {
  CTabPanel panel(nullptr, 0);
  panel.SETSTATUS(TPS_RIGHT | TPS_FOCUS | 0x8000);
  EXPECT_EQ(panel.m_wStatus, TPS_RIGHT | TPS_FOCUS | 0x8000);
  EXPECT_EQ(panel.GetSide(), TPS_RIGHT);
  panel.CLEARSTATUS(TPS_FOCUS | 0x8000);
  EXPECT_EQ(panel.m_wStatus, TPS_RIGHT);
}

TEST_P(TabLayoutTest, HitTestsTakeLeftAndTopEdgesInAndRightAndBottomEdgesOut) {
  MakeHost(kPage);
  Strip s(host_, TPS_TOP, {"One", "Two", "Three"});
  const struct {
    POINT pt;
    int tab;
  } cases[] = {
      {{11, 16}, 0},  {{77, 39}, 0},   {{78, 16}, 1},   {{209, 39}, 2},
      {{10, 20}, -1}, {{210, 20}, -1}, {{100, 40}, -1}, {{100, 15}, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(s.panel.GETTABINDEXFROMPOINT(c.pt), c.tab) << c.pt.x << ", " << c.pt.y;
}

TEST_P(TabLayoutTest, ARectangleIsInThePanelOnlyWhenWhollyInsideThePage) {
  MakeHost(kPage);
  Strip s(host_, TPS_TOP, {"One"});
  RECT exact = kPage;
  EXPECT_EQ(s.panel.RECTINPANEL(&exact), 1);
  RECT inside = {50, 60, 70, 80};
  EXPECT_EQ(s.panel.RECTINPANEL(&inside), 1);
  for (RECT wider : {RECT{9, 40, 210, 140}, RECT{10, 39, 210, 140}, RECT{10, 40, 211, 140},
                     RECT{10, 40, 210, 141}})
    EXPECT_EQ(s.panel.RECTINPANEL(&wider), 0) << Show(wider);
}

TEST_P(TabLayoutTest, EnablingAndDisablingNeverTouchesTheSelectedTab) {
  MakeHost(kPage);
  Strip s(host_, TPS_TOP, {"One", "Two", "Three"});
  EXPECT_EQ(s.panel.ENABLETAB(0, FALSE), 1);  // the selected tab stays enabled
  EXPECT_EQ(s.panel.ISTABENABLED(0), 1);
  EXPECT_EQ(s.panel.ENABLETAB(1, FALSE), 0);
  EXPECT_EQ(s.panel.ISTABENABLED(1), 0);
  EXPECT_EQ(s.panel.GetTab(1)->wFlags & TABF_DISABLED, TABF_DISABLED);
  EXPECT_EQ(s.panel.ENABLETAB(1, FALSE), 0);  // disabled already
  EXPECT_EQ(s.panel.SETSELTAB(1), 0);
  EXPECT_EQ(s.panel.m_nSelTab, 0);
  EXPECT_EQ(s.panel.ENABLETAB(2, TRUE), 1);  // enabled already
  EXPECT_EQ(s.panel.ENABLETAB(1, 5), 5);     // the result is the caller's nonzero value
  EXPECT_EQ(s.panel.ISTABENABLED(1), 1);
  EXPECT_EQ(s.panel.SETSELTAB(1), 1);
  EXPECT_EQ(s.panel.m_nSelTab, 1);
  EXPECT_EQ(s.panel.ENABLETAB(0, FALSE), 0);  // no longer selected
}

TEST_P(TabLayoutTest, TabsThatDoNotExistAreRefusedWithTheFailureValues) {
  MakeHost(kPage);
  Strip s(host_, TPS_TOP, {"One", "Two"});
  for (int tab : {-1, 2, 1000}) {
    EXPECT_EQ(s.panel.ISTABENABLED(tab), 0) << tab;
    EXPECT_EQ(s.panel.ENABLETAB(tab, TRUE), 0) << tab;
    EXPECT_EQ(s.panel.ENABLETAB(tab, FALSE), 0) << tab;
    EXPECT_EQ(s.panel.SETSELTAB(tab), 0) << tab;
  }
  EXPECT_EQ(s.panel.m_nSelTab, 0);
}

LOGFONT FontOf(const CFont& font) {
  LOGFONT log{};
  GetObject(font.GetSafeHandle(), sizeof log, &log);
  return log;
}

TEST_P(TabLayoutTest, FontsAreTheHostsInTwoWeightsTurnedForTheSideSetBeforeInit) {
  MakeHost(kPage);
  LOGFONT host{};
  GetObject(HFONT(static_cast<WORD>(host_.SendMessage(WM_GETFONT))), sizeof host, &host);
  const struct {
    WORD side;
    std::int16_t escapement;
  } cases[] = {{TPS_TOP, 0}, {TPS_RIGHT, -900}, {TPS_LEFT, 900}, {TPS_BOTTOM, 0}};
  for (const auto& c : cases) {
    Strip s(host_, c.side, {"One"});
    const LOGFONT normal = FontOf(s.panel.m_fontNormal), bold = FontOf(s.panel.m_fontBold);
    EXPECT_EQ(normal.lfWeight, FW_NORMAL);
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    for (const LOGFONT& f : {normal, bold}) {
      EXPECT_EQ(f.lfEscapement, c.escapement) << c.side;
      EXPECT_EQ(f.lfOrientation, c.escapement) << c.side;
      EXPECT_EQ(f.lfHeight, host.lfHeight);
      EXPECT_STREQ(f.lfFaceName, host.lfFaceName);
    }
  }
  // Set after INIT, the side changes the layout but not the fonts.
  Strip late(host_, TPS_TOP, {"One"});
  late.panel.SETSTATUS(TPS_RIGHT);
  late.panel.CALCSIZES();
  EXPECT_EQ(FontOf(late.panel.m_fontNormal).lfEscapement, 0);
  EXPECT_RECT(late.panel.m_rcStrip, 210, 40, 234, 140);
}

TEST_P(TabLayoutTest, ASecondInitBuildsFreshFontsAndLeavesNoneBehind) {
  MakeHost(kPage);
  Strip s(host_, TPS_TOP, {"One"});
  s.panel.INIT(&host_, kPlaceholderId);
  EXPECT_NE(s.panel.m_fontNormal.GetSafeHandle(), HGDIOBJ(0));
  // The fixture's tear-down finds no font left over from the first INIT.
}

// Before a panel can be laid out (no tabs, no host, a host without a font, or no control of
// the placeholder's id), nothing is laid out and the operations that answer give their
// failure values; the enabled state still changes for the next repaint to show.
TEST_P(TabLayoutTest, APanelThatCannotBeLaidOutDoesNothingAndSaysSo) {
  MakeHost(kPage);
  TabHost fontless;
  ASSERT_TRUE(fontless.Make(false));
  RunUntilIdle();
  struct Case {
    const char* what;
    CWnd* host;
    UINT id;
    int tabs;
  } cases[] = {
      {"no tabs", &host_, kPlaceholderId, 0},
      {"no host", nullptr, kPlaceholderId, 3},
      {"a host without a font", &fontless, kPlaceholderId, 3},
      {"no such placeholder", &host_, 4321, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(RECT{0, 0, 300, 200}, kMarker);
    CTabPanel panel(nullptr, 0);
    for (int i = 0; i < c.tabs; ++i) panel.ADDTAB("Tab");
    panel.INIT(c.host, c.id);
    panel.CALCSIZES();
    EXPECT_TRUE(IsRectEmpty(&panel.m_rcPage));
    EXPECT_TRUE(IsRectEmpty(&panel.m_rcStrip));
    Redraw(panel);
    RECT page = kPage;
    EXPECT_EQ(panel.RECTINPANEL(&page), 0);
    EXPECT_EQ(panel.GETTABINDEXFROMPOINT(POINT{20, 20}), -1);
    if (c.tabs > 0) {
      EXPECT_EQ(panel.SETSELTAB(1), 0);
      EXPECT_EQ(panel.m_nSelTab, 0);
      EXPECT_EQ(panel.ENABLETAB(2, FALSE), 0);
      EXPECT_EQ(panel.ISTABENABLED(2), 0);
    }
    for (int y = 0; y < 200; y += 7)
      for (int x = 0; x < 300; x += 7) ASSERT_EQ(Pixel(x, y), kMarker) << x << ", " << y;
  }
  fontless.DestroyWindow();
}

TEST_P(TabLayoutTest, SidesTwoAndThreeLayOutAndPaintToo) {
  MakeHost(RECT{40, 10, 240, 110});
  for (WORD side : {TPS_LEFT, TPS_BOTTOM}) {
    Strip s(host_, side, {"One", "Two"});
    EXPECT_FALSE(IsRectEmpty(&s.panel.GetTab(1)->rcTab)) << side;
    EXPECT_EQ(s.panel.SETSELTAB(1), 1);
  }
}

ZEPTAL_TABS_ON_BOTH_DISPLAYS(TabLayoutTest);

}  // namespace
}  // namespace zeptal::testing
