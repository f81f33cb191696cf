// The STATIC class: text kinds and their alignment and wrapping, prefixes, the rectangles and
// frames, icons, and the parent's colours.
#include <climits>
#include <cstring>

#include "control_fixture.h"

namespace zeptal::testing {
namespace {

class StaticTest : public ControlTest {
 protected:
  HWND Static(const char* text, DWORD style, RECT r, WORD id = 100) {
    HWND h = Control("STATIC", text, style, r, id);
    Repaint(h);
    return h;
  }
  struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  };
  // Where a colour lies in the client area.
  static Box InkOf(HWND h, COLORREF colour) {
    RECT rc{};
    GetClientRect(h, &rc);
    Box b;
    for (std::int16_t y = 0; y < rc.bottom; ++y)
      for (std::int16_t x = 0; x < rc.right; ++x)
        if (GetPixelOf(h, x, y) == colour) {
          b.left = std::min<int>(b.left, x);
          b.top = std::min<int>(b.top, y);
          b.right = std::max<int>(b.right, x + 1);
          b.bottom = std::max<int>(b.bottom, y + 1);
        }
    return b;
  }
  static int TextWidth(HWND h, const char* s) {
    HDC dc = GetDC(h);
    int w = LOWORD(GetTextExtent(dc, s, static_cast<std::int16_t>(std::strlen(s))));
    ReleaseDC(h, dc);
    return w;
  }
};

// Left, centred and right text sit where DrawText puts them; the wrapping kinds break between
// words, SS_LEFTNOWORDWRAP and SS_SIMPLE keep one line.
TEST_P(StaticTest, TextKindsAlignAndWrap) {
  const COLORREF black = RGB(0, 0, 0);
  HWND left = Static("Hi", SS_LEFT, {10, 10, 210, 30});
  HWND centre = Static("Hi", SS_CENTER, {10, 40, 210, 60});
  HWND right = Static("Hi", SS_RIGHT, {10, 70, 210, 90});
  const int w = TextWidth(left, "Hi");
  Box l = InkOf(left, black), c = InkOf(centre, black), r = InkOf(right, black);
  EXPECT_EQ(c.left - l.left, (200 - w) / 2);
  EXPECT_EQ(r.left - l.left, 200 - w);

  const char* words = "one two three four";
  HWND wrap = Static(words, SS_LEFT, {10, 100, 70, 180});
  HWND nowrap = Static(words, SS_LEFTNOWORDWRAP, {80, 100, 140, 180});
  HWND simple = Static(words, SS_SIMPLE, {150, 100, 210, 180});
  TEXTMETRIC tm{};
  HDC dc = GetDC(wrap);
  GetTextMetrics(dc, &tm);
  ReleaseDC(wrap, dc);
  EXPECT_GT(InkOf(wrap, black).bottom, tm.tmHeight);  // more than one line
  EXPECT_LE(InkOf(nowrap, black).bottom, tm.tmHeight);
  EXPECT_LE(InkOf(simple, black).bottom, tm.tmHeight);
  EXPECT_EQ(SendMessage(wrap, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  EXPECT_EQ(SendMessage(wrap, WM_NCHITTEST, 0, MAKELPARAM(20, 110)), HTTRANSPARENT);
  DumpOnFailure("text");
}

// '&' underlines the next letter, "&&" shows one '&', and SS_NOPREFIX shows the text as it is.
TEST_P(StaticTest, PrefixUnderlinesUnlessNoPrefix) {
  HWND marked = Static("&Name", SS_LEFT, {10, 10, 110, 30});
  HWND plain = Static("Name", SS_LEFT, {10, 40, 110, 60});
  HWND shown = Static("&Name", SS_LEFT | SS_NOPREFIX, {10, 70, 110, 90});
  TEXTMETRIC tm{};
  HDC dc = GetDC(marked);
  GetTextMetrics(dc, &tm);
  ReleaseDC(marked, dc);
  const auto line = static_cast<std::int16_t>(tm.tmAscent + 1);
  const std::string n_width(static_cast<std::size_t>(TextWidth(marked, "N")), '#');
  EXPECT_EQ(Row(marked, line, 0, static_cast<std::int16_t>(n_width.size())), n_width);
  EXPECT_EQ(Row(plain, line, 0, static_cast<std::int16_t>(n_width.size())),
            std::string(n_width.size(), 'w'));
  // Without prefixes the '&' takes its room and the N moves right.
  EXPECT_GT(InkOf(shown, RGB(0, 0, 0)).right, InkOf(plain, RGB(0, 0, 0)).right);
  // "&&" looks exactly like a plain '&'.
  HWND doubled = Static("A&&B", SS_LEFT, {10, 100, 110, 120});
  HWND single = Static("A&B", SS_LEFT | SS_NOPREFIX, {10, 130, 110, 150});
  EXPECT_EQ(Picture(doubled), Picture(single));
}

// The rectangles fill with, and the frames outline in, the window frame, desktop and window
// colours; a frame leaves its inside alone.
TEST_P(StaticTest, RectanglesAndFrames) {
  struct Case {
    DWORD style;
    std::int16_t color;
    bool frame;
  } cases[] = {
      {SS_BLACKRECT, COLOR_WINDOWFRAME, false}, {SS_GRAYRECT, COLOR_BACKGROUND, false},
      {SS_WHITERECT, COLOR_WINDOW, false},      {SS_BLACKFRAME, COLOR_WINDOWFRAME, true},
      {SS_GRAYFRAME, COLOR_BACKGROUND, true},   {SS_WHITEFRAME, COLOR_WINDOW, true},
  };
  for (const Case& c : cases) {
    HWND h = Static("", c.style, {10, 10, 40, 30});
    // Paint it again over blue: a frame leaves the blue inside.
    FillScreen({11, 11, 39, 29}, RGB(0, 0, 255));
    Repaint(h);
    EXPECT_EQ(GetPixelOf(h, 0, 0), GetSysColor(c.color)) << c.style;
    EXPECT_EQ(GetPixelOf(h, 29, 19), GetSysColor(c.color)) << c.style;
    EXPECT_EQ(GetPixelOf(h, 15, 10), c.frame ? RGB(0, 0, 255) : GetSysColor(c.color)) << c.style;
    DestroyWindow(h);
  }
}

// An icon static shows the icon its text names and takes the icon's size.
TEST_P(StaticTest, IconNamedByTheText) {
  HWND h = Static("#32515", SS_ICON, {10, 10, 20, 20});  // the exclamation icon
  RECT rc{};
  GetClientRect(h, &rc);
  EXPECT_EQ(rc.right, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(rc.bottom, GetSystemMetrics(SM_CYICON));
  EXPECT_TRUE(SendMessage(h, STM_GETICON, 0, 0));
  EXPECT_GT(Count(h, RGB(0, 0, 0)), 0);  // the icon's outline
  HWND none = Static("no such icon", SS_ICON, {50, 10, 60, 20});
  EXPECT_FALSE(SendMessage(none, STM_GETICON, 0, 0));
  DumpOnFailure("icon");
}

// Text statics ask the parent for their colours with CTLCOLOR_STATIC; disabled text is grey.
TEST_P(StaticTest, ParentColoursAndDisabledText) {
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 128));
  Log().ctlcolor = blue;
  Log().ctl_text = RGB(255, 255, 255);
  HWND h = Static("Text", SS_LEFT, {10, 10, 110, 30});
  EXPECT_EQ(GetPixelOf(h, 90, 15), RGB(0, 0, 128));
  EXPECT_GT(Count(h, RGB(255, 255, 255)), 0);
  for (WORD type : Log().ctlcolor_types) EXPECT_EQ(type, CTLCOLOR_STATIC);
  DestroyWindow(h);
  Log().ctlcolor = 0;
  Log().ctl_text = CLR_INVALID;
  DeleteObject(blue);

  HWND grey = Static("Text", SS_LEFT | WS_DISABLED, {10, 40, 110, 60});
  EXPECT_EQ(Count(grey, RGB(0, 0, 0)), 0);
  EXPECT_GT(Count(grey, GetSysColor(COLOR_GRAYTEXT)), 0);
  // Where grey would not show against the background, the text is dithered instead.
  std::int16_t index = COLOR_GRAYTEXT;
  COLORREF white = RGB(255, 255, 255);
  SetSysColors(1, &index, &white);
  Repaint(grey);
  const int dots = Count(grey, RGB(0, 0, 0));
  EnableWindow(grey, TRUE);
  Settle();
  const int solid = Count(grey, RGB(0, 0, 0));
  EXPECT_GT(dots, 0);
  EXPECT_LT(dots, solid);
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(StaticTest);

}  // namespace
}  // namespace zeptal::testing
