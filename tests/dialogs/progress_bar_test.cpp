// CProgressBar over a control it takes over: the range rules, the text and the filled part
// in pixels at the percentages that matter and past the 16-bit and 32-bit ranges, the
// repaint at once on every change, the one message it handles, and its runtime class.
#include <string>
#include <vector>

#include "dialog_client.h"

namespace {

using zeptal::testing::LibraryTest;

// The client size of the control the bar takes over: an inner width of 100 pixels.
constexpr std::int16_t kW = 102;
constexpr std::int16_t kH = 24;
constexpr int kControlId = 21;
const COLORREF kFill = RGB(0, 0, 128);  // highlight
const COLORREF kFillText = RGB(255, 255, 255);
const COLORREF kRest = RGB(192, 192, 192);  // button face

class ProgressBarTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    parent_ =
        CreateWindow("STATIC", "parent", WS_POPUP | WS_VISIBLE, 50, 50, 200, 100, 0, 0, 0, nullptr);
    control_ = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, kW, kH, parent_,
                            HANDLE(kControlId), 0, nullptr);
    zeptal::RunUntilIdle();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    AfxDeleteTempMaps();
    LibraryTest::TearDown();
  }
  void Attach(CProgressBar& bar) {
    ASSERT_TRUE(bar.SUBCLASSSTATIC(kControlId, CWnd::FromHandle(parent_)));
  }

  // Row y of the control, pixel by pixel.
  std::vector<COLORREF> Row(int y) const {
    HDC dc = GetDC(control_);
    std::vector<COLORREF> row;
    for (int x = 0; x < kW; ++x)
      row.push_back(GetPixel(dc, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)));
    ReleaseDC(control_, dc);
    return row;
  }
  // Columns of the inner area that hold text: a pixel of neither bar colour.
  std::vector<int> InkColumns() const {
    std::vector<int> ink;
    HDC dc = GetDC(control_);
    for (int x = 1; x < kW - 2; ++x) {
      for (int y = 1; y < kH - 1; ++y) {
        COLORREF c = GetPixel(dc, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        if (c != kFill && c != kRest) {
          ink.push_back(x);
          break;
        }
      }
    }
    ReleaseDC(control_, dc);
    return ink;
  }
  // The ink columns of the text drawn alone, centred as the bar centres it, in the font a
  // fresh context of the control holds.
  std::vector<int> ExpectedInk(const std::string& text) const {
    HWND scratch =
        CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 300, 300, kW, kH, 0, 0, 0, nullptr);
    HDC dc = GetDC(scratch);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    const RECT all{0, 0, kW, kH};
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_CENTER);
    ExtTextOut(dc, (kW - 2) / 2, static_cast<std::int16_t>((kH - 2 - tm.tmHeight) / 2), ETO_OPAQUE,
               &all, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    std::vector<int> ink;
    for (int x = 1; x < kW - 2; ++x) {
      for (int y = 1; y < kH - 1; ++y) {
        if (GetPixel(dc, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) !=
            RGB(255, 255, 255)) {
          ink.push_back(x);
          break;
        }
      }
    }
    ReleaseDC(scratch, dc);
    DestroyWindow(scratch);
    return ink;
  }

  void CheckPaints();

  HWND parent_ = 0;
  HWND control_ = 0;
};

TEST_F(ProgressBarTest, ANewBarHasItsDefaultsAndStoresChangesWithoutAWindow) {
  CProgressBar bar;
  LONG lo = -1, hi = -1;
  bar.GETRANGE(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);
  EXPECT_EQ(bar.m_lPosition, 0);
  EXPECT_EQ(bar.m_nBackgroundColor, COLOR_BTNFACE);
  bar.SETRANGE(10, 20);
  bar.SETPOSITION(-7);
  bar.GETRANGE(lo, hi);
  EXPECT_EQ(lo, 10);
  EXPECT_EQ(hi, 20);
  EXPECT_EQ(bar.m_lPosition, -7);
  EXPECT_EQ(bar.m_hWnd, nullptr);
}

TEST_F(ProgressBarTest, SetRangeCollapsesReversedBoundsAndBringsThePositionIn) {
  struct Case {
    LONG position, lower, upper;
    LONG want_lower, want_upper, want_position;
  } cases[] = {
      {0, 50, 10, 50, 50, 50},  // reversed: the range is the lower bound alone
      {75, 0, 200, 0, 200, 75},
      {300, 0, 200, 0, 200, 200},
      {-5, -10, 10, -10, 10, -5},
      {-50, -10, 10, -10, 10, -10},
      {5, 0x7FFFFFFF, -0x7FFFFFFF - 1, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lower);
    CProgressBar bar;
    bar.SETPOSITION(c.position);
    bar.SETRANGE(c.lower, c.upper);
    LONG lo = 0, hi = 0;
    bar.GETRANGE(lo, hi);
    EXPECT_EQ(lo, c.want_lower);
    EXPECT_EQ(hi, c.want_upper);
    EXPECT_EQ(bar.m_lPosition, c.want_position);
  }
  // SETPOSITION keeps a position outside the range.
  CProgressBar bar;
  bar.SETPOSITION(1000);
  EXPECT_EQ(bar.m_lPosition, 1000);
}

TEST_F(ProgressBarTest, PercentageCountsFromTheLowerBoundInSixtyFourBits) {
  struct Case {
    LONG lower, upper, position;
    std::int64_t percent;
  } cases[] = {
      {0, 100, 45, 45},
      {0, 200, 50, 25},
      {0, 3, 2, 66},     // truncated
      {50, 150, 50, 0},  // from the lower bound
      {50, 150, 100, 50},
      {50, 150, 150, 100},
      {-100, 100, -100, 0},
      {-100, 100, 0, 50},
      {0, 0, 1, 0},  // a range of no width
      {7, 7, 7, 0},
      {0, 100, -1, -1},  // below the range: no text
      {50, 150, 49, -1},
      {0, 100, 70000, 70000},  // past 16 bits
      {0, 100000, 70000, 70},
      {0, 2000000000, 1500000000, 75},       // the product needs more than 32 bits
      {-2147483647 - 1, 2147483647, 0, 50},  // a span that needs more than 32 bits
      {0, 1, 2147483647, 214748364700},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zeptal::ProgressPercentage(c.lower, c.upper, c.position), c.percent)
        << c.lower << ".." << c.upper << " at " << c.position;
  }
}

// The pixels of the bar at the percentages that matter, on the fixture's display.
void ProgressBarTest::CheckPaints() {
  CProgressBar bar;
  Attach(bar);
  struct Case {
    LONG lower, upper, position;
    int filled;  // inner columns filled
    const char* text;
  } cases[] = {
      {0, 100, 0, 0, "0%"},
      {0, 100, 1, 1, "1%"},
      {0, 100, 50, 50, "50%"},
      {0, 100, 99, 99, "99%"},
      {0, 100, 100, 100, "100%"},
      {0, 200, 50, 25, "25%"},
      {0, 100000, 70000, 70, "70%"},
      // Past 100%: filled to the edge and beyond.
      {0, 100, 70000, 100, "70000%"},
      {50, 150, 50, 0, "0%"},
      {50, 150, 150, 100, "100%"},
      {0, 0, 1, 0, "0%"},
      {0, 100, -1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SCOPED_TRACE(c.position);
    // Paint the control over between the two calls, so that what the position's drawing
    // leaves alone shows.
    bar.SETRANGE(c.lower, c.upper);
    HDC dc = GetDC(control_);
    RECT all{0, 0, kW, kH};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    ReleaseDC(control_, dc);
    // At once: no message is dispatched between the call and the look at the pixels.
    bar.SETPOSITION(c.position);
    const std::vector<COLORREF> row = Row(1);
    EXPECT_EQ(row[0], RGB(255, 255, 255));  // the outer ring is not the bar's
    for (int x = 1; x < kW - 2; ++x) {
      ASSERT_EQ(row[x], x < 1 + c.filled ? kFill : kRest) << "column " << x;
    }
    // The last inner column belongs to the filled part only, at 100% and more; past 100%
    // the filled part goes on over the outer ring.
    EXPECT_EQ(row[kW - 2], c.filled == 100 ? kFill : RGB(255, 255, 255));
    EXPECT_EQ(row[kW - 1], c.filled == 100 && c.position > c.upper ? kFill : RGB(255, 255, 255));
    EXPECT_EQ(Row(kH - 1)[10], RGB(255, 255, 255));
    EXPECT_EQ(InkColumns(), ExpectedInk(c.text));
  }
}

TEST_F(ProgressBarTest, PaintsTheTextAndTheFilledPartAtOnceOnEveryChange) {
  CheckPaints();
}

// The bar's colours are among the static colours of the palette display.
class ProgressBarPaletteTest : public ProgressBarTest {
 protected:
  zeptal::DisplayKind ScreenKind() const override { return zeptal::DisplayKind::kPalette8; }
};

TEST_F(ProgressBarPaletteTest, PaintsTheSameOnThePaletteDisplay) {
  CheckPaints();
}

TEST_F(ProgressBarTest, TheTextTakesTheColoursOfThePartItLiesOn) {
  CProgressBar bar;
  Attach(bar);
  bar.SETPOSITION(50);  // the filled part ends at the centre, where the text is
  HDC dc = GetDC(control_);
  bool light_in_fill = false, dark_in_rest = false, other = false;
  for (int x = 1; x < kW - 2; ++x) {
    for (int y = 1; y < kH - 1; ++y) {
      COLORREF c = GetPixel(dc, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
      if (c == kFill || c == kRest) continue;
      if (x < 51 && c == kFillText) {
        light_in_fill = true;
      } else if (x >= 51 && c == RGB(0, 0, 0)) {
        dark_in_rest = true;
      } else {
        other = true;
      }
    }
  }
  ReleaseDC(control_, dc);
  EXPECT_TRUE(light_in_fill);
  EXPECT_TRUE(dark_in_rest);
  EXPECT_FALSE(other);

  // Another system colour for the unfilled part is used as it is set.
  bar.m_nBackgroundColor = COLOR_WINDOW;
  bar.SETPOSITION(10);
  EXPECT_EQ(Row(1)[60], RGB(255, 255, 255));
  EXPECT_EQ(Row(1)[5], kFill);
}

TEST_F(ProgressBarTest, HandlesOnlyThePaintMessageAndLeavesTheRestToTheControl) {
  CProgressBar bar;
  Attach(bar);
  EXPECT_EQ(CWnd::FromHandlePermanent(control_), &bar);
  std::vector<UINT> seen;
  zeptal::SetMessageSpy([&](HWND h, UINT msg, WPARAM, LPARAM, zeptal::Delivery) {
    if (h == control_) seen.push_back(msg);
  });
  // A change paints through a context of its own: no message at all.
  bar.SETPOSITION(30);
  bar.SETRANGE(0, 60);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(Row(1)[40], kFill);  // 30 of 60: half the inner width
  // An uncovered bar paints on WM_PAINT, after the control's own erasing.
  HDC dc = GetDC(control_);
  RECT all{0, 0, kW, kH};
  FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(control_, dc);
  InvalidateRect(control_, nullptr, TRUE);
  UpdateWindow(control_);
  zeptal::SetMessageSpy(nullptr);
  const std::vector<UINT> expected = {WM_ERASEBKGND, WM_PAINT};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Row(1)[40], kFill);
  EXPECT_EQ(Row(1)[60], kRest);
  // The control still keeps its text, which the bar never shows.
  SetWindowText(control_, "kept");
  char text[16] = "";
  GetWindowText(control_, text, sizeof text);
  EXPECT_STREQ(text, "kept");
}

TEST_F(ProgressBarTest, TheControlUnderTheBarTakesNoInputAndNeverDrawsOverIt) {
  CProgressBar bar;
  Attach(bar);
  bar.SETPOSITION(40);
  const std::vector<COLORREF> before = Row(kH / 2);
  // The focus, a click and typing reach the control; it shows no caret, keeps its text and
  // leaves the bar as it was painted.
  SetFocus(control_);
  zeptal::RunUntilIdle();
  EXPECT_EQ(GetFocus(), control_);
  zeptal::InjectClick(POINT{70, 70}, VK_LBUTTON);
  zeptal::RunUntilIdle();
  for (UINT key : {UINT('A'), UINT('B'), UINT(VK_BACK), UINT(VK_END)}) zeptal::InjectKeyPress(key);
  zeptal::RunUntilIdle();
  char text[16] = "x";
  GetWindowText(control_, text, sizeof text);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(Row(kH / 2), before);
  EXPECT_EQ(SendMessage(control_, WM_GETDLGCODE, 0, 0), 0);
  SetFocus(0);
  EXPECT_EQ(Row(kH / 2), before);
}

TEST_F(ProgressBarTest, SubclassStaticNeedsAControlOfThatId) {
  CProgressBar bar;
  EXPECT_FALSE(bar.SUBCLASSSTATIC(99, CWnd::FromHandle(parent_)));
  EXPECT_FALSE(bar.SUBCLASSSTATIC(kControlId, nullptr));
  EXPECT_EQ(bar.m_hWnd, nullptr);
  bar.SETPOSITION(5);  // still no window: stored only
  EXPECT_EQ(bar.m_lPosition, 5);
  EXPECT_TRUE(bar.SUBCLASSSTATIC(kControlId, CWnd::FromHandle(parent_)));
  CProgressBar second;
  EXPECT_FALSE(second.SUBCLASSSTATIC(kControlId, CWnd::FromHandle(parent_)));  // taken
  // The bar lets go of its window when the window goes.
  DestroyWindow(control_);
  EXPECT_EQ(bar.m_hWnd, nullptr);
  bar.SETPOSITION(6);
}

TEST_F(ProgressBarTest, OnlyTheBarHasARuntimeClassOfItsOwnAndItIsRegisteredFirst) {
  CRuntimeClass* rc = RUNTIME_CLASS(CProgressBar);
  EXPECT_STREQ(rc->m_lpszClassName, "CProgressBar");
  EXPECT_EQ(rc->m_wSchema, 0xFFFF);
  EXPECT_EQ(rc->m_pBaseClass, RUNTIME_CLASS(CStatic));
  EXPECT_EQ(rc->m_pfnCreateObject, nullptr);
  const std::vector<CRuntimeClass*> registered = AfxGetRegisteredClasses();
  ASSERT_FALSE(registered.empty());
  EXPECT_EQ(registered.front(), rc);
  EXPECT_EQ(AfxFindRuntimeClass("CProgressBar"), rc);

  CProgressBar bar;
  EXPECT_EQ(bar.GETRUNTIMECLASS(), rc);
  EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CStatic)));
  CEnterStringDialog entry("c", "p", "v", 0, nullptr);
  EXPECT_EQ(entry.GETRUNTIMECLASS(), RUNTIME_CLASS(CDialog));
}

}  // namespace
