// DrawText: measuring, line breaking, alignment, prefixes, tabs and clipping, drawn into a
// memory bitmap in the system font.
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>
#include <zeptal/platform/user/drawtext.h>

#include <climits>
#include <cstring>
#include <string>

#include "support/fresh_system.h"

namespace {

constexpr std::int16_t kW = 200;
constexpr std::int16_t kH = 100;

class DrawTextTest : public zeptal::testing::FreshSystem {
 protected:
  void SetUp() override {
    FreshSystem::SetUp();
    HDC screen = GetDC(0);
    dc_ = CreateCompatibleDC(screen);
    bits_ = CreateCompatibleBitmap(screen, kW, kH);
    ReleaseDC(0, screen);
    old_ = SelectObject(dc_, bits_);
    GetTextMetrics(dc_, &tm_);
    Clear();
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bits_);
    DeleteDC(dc_);
    FreshSystem::TearDown();
  }
  void Clear() { PatBlt(dc_, 0, 0, kW, kH, WHITENESS); }
  std::int16_t Extent(const char* s) {
    return static_cast<std::int16_t>(
        LOWORD(GetTextExtent(dc_, s, static_cast<std::int16_t>(std::strlen(s)))));
  }
  // The box of the black pixels: left, top, right, bottom (exclusive); all INT_MIN when none.
  struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool empty() const { return right == INT_MIN; }
  };
  Box Ink(int from_x = 0, int from_y = 0, int to_x = kW, int to_y = kH) {
    Box b;
    for (int y = from_y; y < to_y; ++y)
      for (int x = from_x; x < to_x; ++x)
        if (GetPixel(dc_, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) ==
            RGB(0, 0, 0)) {
          b.left = std::min(b.left, x);
          b.top = std::min(b.top, y);
          b.right = std::max(b.right, x + 1);
          b.bottom = std::max(b.bottom, y + 1);
        }
    return b;
  }
  std::int16_t Calc(const char* s, RECT* r, UINT format) {
    return DrawText(dc_, s, -1, r, format | DT_CALCRECT);
  }

  HDC dc_ = 0;
  HBITMAP bits_ = 0;
  HGDIOBJ old_ = 0;
  TEXTMETRIC tm_{};
};

TEST_F(DrawTextTest, CalcRectMeasuresLinesPrefixesAndTabs) {
  const std::int16_t h = tm_.tmHeight;
  struct Case {
    const char* text;
    UINT format;
    std::int16_t width;  // expected right edge from 10
    std::int16_t lines;
  } cases[] = {
      {"File", DT_SINGLELINE, Extent("File"), 1},
      {"&File", DT_SINGLELINE, Extent("File"), 1},    // the prefix takes no room
      {"&&File", DT_SINGLELINE, Extent("&File"), 1},  // "&&" is one '&'
      {"&File", DT_SINGLELINE | DT_NOPREFIX, Extent("&File"), 1},
      {"ab\r\ncd\nlonger", 0, Extent("longer"), 3},  // each line end starts a line
      {"ab\r\ncd", DT_SINGLELINE, Extent("ab\r\ncd"), 1},
      {"", 0, 0, 1},
  };
  for (const Case& c : cases) {
    RECT r{10, 5, 300, 5};
    EXPECT_EQ(Calc(c.text, &r, c.format), c.lines * h) << c.text;
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 10 + c.width) << c.text;
    EXPECT_EQ(r.bottom, 5 + c.lines * h) << c.text;
  }
  // A tab moves to the next stop of eight average characters, or of the width DT_TABSTOP gives.
  RECT r{0, 0, 300, 0};
  Calc("a\tb", &r, DT_SINGLELINE | DT_EXPANDTABS);
  EXPECT_EQ(r.right, 8 * tm_.tmAveCharWidth + Extent("b"));
  r = RECT{0, 0, 300, 0};
  Calc("a\tb", &r, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
  EXPECT_EQ(r.right, 4 * tm_.tmAveCharWidth + Extent("b"));
}

TEST_F(DrawTextTest, WordBreakWrapsBetweenWordsAndKeepsTheWidth) {
  const std::int16_t h = tm_.tmHeight;
  std::int16_t width = static_cast<std::int16_t>(Extent("one two") + 2);
  RECT r{0, 0, width, 0};
  EXPECT_EQ(Calc("one two three", &r, DT_WORDBREAK), 2 * h);
  EXPECT_EQ(r.right, width);  // several lines keep the given width
  // The wrapped lines start at the left edge: the blank at the break is dropped.
  Clear();
  RECT draw{0, 0, width, kH};
  DrawText(dc_, "one two three", -1, &draw, DT_WORDBREAK);
  Box second = Ink(0, h, kW, 2 * h);
  Clear();
  RECT alone{0, 0, kW, kH};
  DrawText(dc_, "three", -1, &alone, DT_SINGLELINE);
  Box three = Ink();
  EXPECT_EQ(second.left, three.left);
  EXPECT_EQ(second.right, three.right);
  // A word wider than the rectangle is broken between characters rather than lost.
  RECT narrow{0, 0, static_cast<std::int16_t>(Extent("abc") + 1), 0};
  EXPECT_EQ(Calc("abcdef", &narrow, DT_WORDBREAK), 2 * h);
}

TEST_F(DrawTextTest, AlignsHorizontallyAndVertically) {
  RECT r{20, 10, 180, 90};
  Box left, centre, right, vcentre, bottom;
  DrawText(dc_, "Wide", -1, &r, DT_LEFT | DT_SINGLELINE);
  left = Ink();
  Clear();
  DrawText(dc_, "Wide", -1, &r, DT_CENTER | DT_SINGLELINE);
  centre = Ink();
  Clear();
  DrawText(dc_, "Wide", -1, &r, DT_RIGHT | DT_SINGLELINE);
  right = Ink();
  Clear();
  DrawText(dc_, "Wide", -1, &r, DT_SINGLELINE | DT_VCENTER);
  vcentre = Ink();
  Clear();
  DrawText(dc_, "Wide", -1, &r, DT_SINGLELINE | DT_BOTTOM);
  bottom = Ink();
  const int w = Extent("Wide");
  // The ink of each sits at the same place within the text's cell.
  EXPECT_EQ(centre.left - left.left, (160 - w) / 2);
  EXPECT_EQ(right.left - left.left, 160 - w);
  EXPECT_EQ(vcentre.top - left.top, (80 - tm_.tmHeight) / 2);
  EXPECT_EQ(bottom.top - left.top, 80 - tm_.tmHeight);
}

TEST_F(DrawTextTest, PrefixUnderlinesTheNextCharacterOnly) {
  RECT r{0, 0, kW, kH};
  DrawText(dc_, "&File", -1, &r, DT_SINGLELINE);
  const int underline_y = tm_.tmAscent + 1;
  Box under = Ink(0, underline_y, kW, underline_y + 1);
  ASSERT_FALSE(under.empty());
  // The line spans the F's cell exactly.
  EXPECT_EQ(under.left, 0);
  EXPECT_EQ(under.right, Extent("F"));
  Clear();
  DrawText(dc_, "&&File", -1, &r, DT_SINGLELINE);
  Box none = Ink(0, underline_y, Extent("&"), underline_y + 1);
  EXPECT_TRUE(none.empty());  // "&&" shows an '&' and underlines nothing
  Clear();
  DrawText(dc_, "&File", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  Box shown = Ink(0, 0, Extent("&"), kH);
  EXPECT_FALSE(shown.empty());  // the '&' itself is drawn
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
  RECT r{10, 10, 20, 30};
  DrawText(dc_, "Wider than ten", -1, &r, DT_SINGLELINE);
  Box clipped = Ink();
  ASSERT_FALSE(clipped.empty());
  EXPECT_GE(clipped.left, 10);
  EXPECT_LE(clipped.right, 20);
  Clear();
  DrawText(dc_, "Wider than ten", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(Ink().right, 20);
  // Nothing to draw on, or nothing to draw into.
  EXPECT_EQ(DrawText(0, "x", -1, &r, 0), 0);
  EXPECT_EQ(DrawText(dc_, "x", -1, nullptr, 0), 0);
}

}  // namespace
