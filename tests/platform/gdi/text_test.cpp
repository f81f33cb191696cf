// Fonts and text output: stock font metrics, face mapping, sizes, turned text, clipping,
// backgrounds, alignment and the character sets.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/gdi_fixture.h"

namespace zeptal::testing {
namespace {

// The tests draw text into a small memory bitmap and judge it by reading pixels back, either as
// the bounding box and count of a colour or as a picture in characters. SelectedFont holds a
// created font in the context for one scope, and the extent helpers give the sizes that drawn
// cells are compared with. Many checks draw the same text in two ways and require equal pictures,
// so the bitmap is cleared between the two. The last tests build GDI systems of their own kind or
// redirect the font directory instead of using the shared text fixture.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// InkOf and Marked look no further than this area by default, so text has to fit in it to be
// measured whole.
constexpr int kWidth = 160;
constexpr int kHeight = 80;

// A created font selected into a context for a scope.
class SelectedFont {
 public:
  // The escapement is passed as the orientation too, so the letters turn together with the line.
  // The parameters are ordered by how often they are needed, not as in CreateFont: the width
  // follows the escapement.
  SelectedFont(HDC dc, std::int16_t height, const char* face, std::int16_t weight = FW_NORMAL,
               std::int16_t escapement = 0, std::int16_t width = 0, BYTE italic = 0,
               BYTE underline = 0, BYTE strike_out = 0, BYTE charset = ANSI_CHARSET,
               BYTE pitch_and_family = 0)
      : dc_(dc) {
    font_ = CreateFont(height, width, escapement, escapement, weight, italic, underline, strike_out,
                       charset, 0, 0, 0, pitch_and_family, face);
    old_ = SelectObject(dc_, font_);
  }
  // The former object goes back first, because a font should not be deleted while a context still
  // has it selected. Nested instances on one context unwind in reverse order, as scopes do.
  ~SelectedFont() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }
  // A copy would select the old object back and delete the same font a second time.
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;
  HFONT font() const { return font_; }

 private:
  HDC dc_;
  HFONT font_ = 0;
  HGDIOBJ old_ = 0;
};

// Where pixels of a colour lie: their bounding box (right and bottom exclusive) and count.
struct Ink {
  // The limits start inverted so that the first pixel found sets all four: one at (3,5) gives left
  // 3, top 5, right 4, bottom 6. With no pixel they keep these extremes, so tests that need real
  // bounds check empty() first.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  int count = 0;
  bool empty() const { return count == 0; }
};

// Counts exact matches only, so a blended shade between text and background would belong to
// neither colour. Coordinates are logical, which means a changed window origin shifts what is
// read.
Ink InkOf(HDC dc, COLORREF color = kBlack, int width = kWidth, int height = kHeight) {
  Ink ink;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (Px(dc, x, y) == color) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
        ++ink.count;
      }
  return ink;
}

// Pixels that are not the background white.
Ink Marked(HDC dc) {
  Ink ink;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Px(dc, x, y) != kWhite) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
        ++ink.count;
      }
  return ink;
}

// GetTextExtent packs the width into the low word and the height into the high word.
int ExtentWidth(HDC dc, const char* s) {
  return LOWORD(GetTextExtent(dc, s, static_cast<std::int16_t>(std::strlen(s))));
}
int ExtentHeight(HDC dc, const char* s) {
  return HIWORD(GetTextExtent(dc, s, static_cast<std::int16_t>(std::strlen(s))));
}

// The dialog base unit rule: the 52 letters' width, halved per pair of letters, rounded.
int AlphabetAverage(HDC dc) {
  // With a total width of 400, 400 / 26 is 15, and (15 + 1) / 2 gives 8, the rounded value of 7.69
  // per letter.
  return (ExtentWidth(dc, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 26 + 1) / 2;
}

// Returns the face the font mapper chose, which can differ from the name that was requested.
std::string Face(HDC dc) {
  char face[LF_FACESIZE] = {};
  GetTextFace(dc, LF_FACESIZE, face);
  return face;
}

// Gives each test a white bitmap with black text on a white background. Tests change modes,
// colours and fonts freely, because the context is made anew for every test.
class TextTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    dc_ = MemoryDC(kWidth, kHeight);
    ASSERT_TRUE(dc_.ok());
    Clear();
    SetTextColor(dc_, kBlack);
    SetBkColor(dc_, kWhite);
  }
  void TearDown() override {
    DumpOnFailure(dc_, "text");
    // Released here because a member's own destructor would run only after the base fixture has
    // been torn down.
    dc_.Reset();
    GdiTest::TearDown();
  }
  void Clear(COLORREF color = kWhite) { FillSolid(dc_, 0, 0, kWidth, kHeight, color); }
  // A failed assertion leaves only this helper, so the calling test carries on with its later
  // checks.
  void Out(int x, int y, const char* s) {
    ASSERT_TRUE(TextOut(dc_, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), s,
                        static_cast<std::int16_t>(std::strlen(s))));
  }
  std::string Pic() { return Picture(dc_, kWidth, kHeight); }

  MemoryDC dc_;
};

// ---------------------------------------------------------------------------------------
// Metrics and faces.

TEST_P(TextTest, StockFontsHaveTheDisplaysMetrics) {
  struct Case {
    std::int16_t stock;
    const char* face;
    int height;
    int average;   // the font's own average width
    int alphabet;  // the average of the 52 letters, which dialog units follow
    bool fixed;
    BYTE charset;
  };
  // System is 7 wide by its header, as on the VGA, yet its letters average 8: the dialog base
  // units stay 8 and 16.
  const Case cases[] = {
      {SYSTEM_FONT, "System", 16, 7, 8, false, ANSI_CHARSET},
      {DEVICE_DEFAULT_FONT, "System", 16, 7, 8, false, ANSI_CHARSET},
      {ANSI_VAR_FONT, "MS Sans Serif", 13, 5, 6, false, ANSI_CHARSET},
      {ANSI_FIXED_FONT, "Courier", 13, 8, 8, true, ANSI_CHARSET},
      {OEM_FIXED_FONT, "Terminal", 12, 8, 8, true, OEM_CHARSET},
      {SYSTEM_FIXED_FONT, "Fixedsys", 15, 8, 8, true, ANSI_CHARSET},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    // Stock objects belong to the system, so nothing here deletes them.
    SelectObject(dc_, GetStockObject(c.stock));
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc_, &tm));
    EXPECT_EQ(Face(dc_), c.face);
    EXPECT_EQ(tm.tmHeight, c.height);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(ExtentHeight(dc_, "x"), c.height);
    EXPECT_EQ(tm.tmAveCharWidth, c.average);
    EXPECT_EQ(AlphabetAverage(dc_), c.alphabet);
    EXPECT_EQ(tm.tmCharSet, c.charset);
    // The pitch bit set means variable pitch.
    EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixed);
    if (c.fixed) {
      // Narrow and wide letters in equal number tell the pitch apart: the widths agree only if
      // each character advances alike.
      EXPECT_EQ(ExtentWidth(dc_, "iiii"), ExtentWidth(dc_, "WWWW"));
      EXPECT_EQ(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    } else {
      EXPECT_LT(ExtentWidth(dc_, "iiii"), ExtentWidth(dc_, "WWWW"));
    }
  }
  // The loop ended on another font, so System is selected again for the checks that concern it
  // alone.
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc_, &tm);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_EQ(int{tm.tmAscent}, 13);
  EXPECT_EQ(int{tm.tmInternalLeading}, 3);
}

TEST_P(TextTest, HeightSignChoosesCellOrCharacterHeight) {
  for (const char* face : {"Arial", "MS Sans Serif", "Times New Roman", "Courier New", "System"}) {
    SCOPED_TRACE(face);
    for (std::int16_t h : {8, 13, 16, 24, 40}) {
      {
        // A positive height asks for the whole cell, internal leading included.
        SelectedFont f(dc_, h, face);
        TEXTMETRIC tm{};
        GetTextMetrics(dc_, &tm);
        EXPECT_EQ(tm.tmHeight, h) << "cell height " << h;
      }
      {
        // A negative height asks for the character height, which is the cell without its internal
        // leading: -11 in MS Sans Serif gives a cell of 13 with a leading of 2.
        SelectedFont f(dc_, static_cast<std::int16_t>(-h), face);
        TEXTMETRIC tm{};
        GetTextMetrics(dc_, &tm);
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, h) << "character height " << h;
        EXPECT_GE(tm.tmInternalLeading, 0);
      }
    }
  }
  // Height 0 takes the face's own size.
  SelectedFont f(dc_, 0, "MS Sans Serif");
  TEXTMETRIC tm{};
  GetTextMetrics(dc_, &tm);
  EXPECT_EQ(tm.tmHeight, 13);
}

TEST_P(TextTest, WidthAsksForAnAverageWidth) {
  for (std::int16_t w : {4, 7, 10, 16}) {
    // The height is fixed while the width varies, so 4 squeezes and 16 stretches the same 13-pixel
    // cell.
    SelectedFont f(dc_, -11, "Arial", FW_NORMAL, 0, w);
    TEXTMETRIC tm{};
    GetTextMetrics(dc_, &tm);
    EXPECT_EQ(tm.tmAveCharWidth, w);
    EXPECT_EQ(tm.tmHeight, 13);  // the height stays
  }
}

TEST_P(TextTest, FacesMapByNameElseByPitchAndFamily) {
  struct Case {
    const char* requested;
    BYTE charset;
    BYTE pitch_and_family;
    const char* face;
    bool fixed;
  };
  // A known name decides the face whatever its letter case, and old names lead to their
  // successors. Only for an unknown name do the character set, the pitch and the family choose.
  const Case cases[] = {
      {"MS Sans Serif", ANSI_CHARSET, 0, "MS Sans Serif", false},
      {"ms sans serif", ANSI_CHARSET, 0, "MS Sans Serif", false},
      {"Helv", ANSI_CHARSET, 0, "MS Sans Serif", false},
      {"Helvetica", ANSI_CHARSET, 0, "Arial", false},
      {"Arial", ANSI_CHARSET, 0, "Arial", false},
      {"Tms Rmn", ANSI_CHARSET, 0, "MS Serif", false},
      {"Times New Roman", ANSI_CHARSET, 0, "Times New Roman", false},
      {"Courier", ANSI_CHARSET, 0, "Courier", true},
      {"Courier New", ANSI_CHARSET, 0, "Courier New", true},
      {"Terminal", OEM_CHARSET, 0, "Terminal", true},
      {"Fixedsys", ANSI_CHARSET, 0, "Fixedsys", true},
      {"Symbol", SYMBOL_CHARSET, 0, "Symbol", false},
      {"No Such Face", ANSI_CHARSET, FF_ROMAN | VARIABLE_PITCH, "Times New Roman", false},
      {"No Such Face", ANSI_CHARSET, FF_SWISS, "Arial", false},
      {"No Such Face", ANSI_CHARSET, FIXED_PITCH, "Courier New", true},
      {"No Such Face", ANSI_CHARSET, FF_MODERN, "Courier New", true},
      {"No Such Face", OEM_CHARSET, 0, "Terminal", true},
      {"", ANSI_CHARSET, 0, "System", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.requested) + " -> " + c.face);
    SelectedFont f(dc_, 16, c.requested, FW_NORMAL, 0, 0, 0, 0, 0, c.charset, c.pitch_and_family);
    EXPECT_EQ(Face(dc_), c.face);
    // Four narrow letters are as wide as four broad ones just in a fixed-pitch face.
    EXPECT_EQ(ExtentWidth(dc_, "iiii") == ExtentWidth(dc_, "MMMM"), c.fixed);
    Clear();
    // Metrics alone could be right for a face that cannot be drawn, so some ink is required as
    // well.
    Out(2, 2, "Ag");
    EXPECT_FALSE(InkOf(dc_).empty());
  }
}

TEST_P(TextTest, CreatedFontKeepsItsLogicalFont) {
  // Taken before the first font is created, so that the final comparison covers both fonts.
  const LiveCounts before = LiveCounts::Now();
  HFONT font = CreateFont(-11, 0, -900, -900, FW_BOLD, 1, 0, 1, ANSI_CHARSET, 0, 0, 0,
                          VARIABLE_PITCH | FF_SWISS, "A face name longer than thirty-one letters");
  ASSERT_NE(font, nullptr);
  LOGFONT log{};
  // GetObject returns the number of bytes it copied, here the whole structure.
  ASSERT_EQ(GetObject(font, sizeof(log), &log), static_cast<std::int16_t>(sizeof(log)));
  EXPECT_EQ(log.lfHeight, -11);
  EXPECT_EQ(log.lfEscapement, -900);
  EXPECT_EQ(log.lfWeight, FW_BOLD);
  EXPECT_EQ(log.lfItalic, 1);
  EXPECT_EQ(log.lfStrikeOut, 1);
  EXPECT_EQ(log.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
  // LF_FACESIZE is 32 with the terminator, so 31 characters of the name survive, up to and
  // including the hyphen.
  EXPECT_EQ(std::string(log.lfFaceName),
            std::string("A face name longer than thirty-").substr(0, 31));

  // A copy with another weight, as fonts are derived from a window's font.
  log.lfWeight = FW_NORMAL;
  HFONT normal = CreateFontIndirect(&log);
  ASSERT_NE(normal, nullptr);
  LOGFONT copy{};
  GetObject(normal, sizeof(copy), &copy);
  EXPECT_EQ(copy.lfWeight, FW_NORMAL);
  EXPECT_EQ(copy.lfEscapement, -900);
  EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);

  // The font is used for drawing before it is deleted, so the final count also takes in what
  // realising it may have created.
  HGDIOBJ old = SelectObject(dc_, font);
  Out(40, 2, "Title");  // realises the font
  SelectObject(dc_, old);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(normal));
  EXPECT_EQ(LiveCounts::Now(), before);
}

// ---------------------------------------------------------------------------------------
// Measurement.

TEST_P(TextTest, ExtentsGrowWithTheStringAndCountCharacterExtra) {
  SelectObject(dc_, GetStockObject(ANSI_VAR_FONT));
  int last = 0;
  std::string s;
  // Each character, the spaces included, must make the prefix strictly wider.
  for (char c : std::string("Page 12 of the Tabs")) {
    s += c;
    const int w = ExtentWidth(dc_, s.c_str());
    EXPECT_GT(w, last) << s;
    last = w;
  }
  // Widths simply add up, so no kerning is applied between the T and the a.
  EXPECT_EQ(ExtentWidth(dc_, "Tab"), ExtentWidth(dc_, "T") + ExtentWidth(dc_, "ab"));
  // An empty run has no width but still reports the height of the cell.
  EXPECT_EQ(GetTextExtent(dc_, "Tab", 0), MAKELONG(0, 13));

  const int plain = ExtentWidth(dc_, "Tab");
  // The setter returns the former value, so the first call answers 0 and the repeated one 3.
  EXPECT_EQ(SetTextCharacterExtra(dc_, 3), 0);
  EXPECT_EQ(SetTextCharacterExtra(dc_, 3), 3);
  // The extra is added after each of the three characters, the last one included: 3 * 3 = 9.
  EXPECT_EQ(ExtentWidth(dc_, "Tab"), plain + 9);
  // The extra spacing shows in the output too.
  Out(2, 2, "ll");
  const Ink spaced = InkOf(dc_);
  Clear();
  SetTextCharacterExtra(dc_, 0);
  Out(2, 2, "ll");
  // Only the spacing after the first letter moves ink; that after the second lies beyond the last
  // pixel, so the difference is 3 and not 6.
  EXPECT_EQ(spaced.right - InkOf(dc_).right, 3);
}

TEST_P(TextTest, BoldIsWiderAndDarkerThanNormal) {
  for (const char* face : {"MS Sans Serif", "Times New Roman", "Courier New"}) {
    SCOPED_TRACE(face);
    // Index 0 holds the normal weight and index 1 the bold one.
    int width[2], dark[2];
    for (int bold = 0; bold < 2; ++bold) {
      SelectedFont f(dc_, -13, face, bold ? FW_BOLD : FW_NORMAL);
      width[bold] = ExtentWidth(dc_, "Settings");
      Clear();
      Out(2, 2, "Settings");
      dark[bold] = InkOf(dc_).count;
    }
    // A fixed-pitch face may keep its advance when bold, so only its ink is compared.
    if (std::string(face) != "Courier New") {
      EXPECT_GT(width[1], width[0]);
    }
    EXPECT_GT(dark[1], dark[0]);
  }
}

// ---------------------------------------------------------------------------------------
// The display's bitmap faces.

// The ink of one character drawn at (0, 0), as rows of '#' and '.' the width of its advance
// and the height of its cell.
std::string Glyph(HDC dc, const char* c) {
  FillSolid(dc, 0, 0, kWidth, kHeight, kWhite);
  // Transparent mode leaves nothing but ink on the white just filled. The context is in opaque
  // mode afterwards, whatever its mode was before.
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 0, 0, c, 1);
  SetBkMode(dc, OPAQUE);
  return Picture(dc, ExtentWidth(dc, c), ExtentHeight(dc, c));
}

TEST_P(TextTest, SystemAndSansSerifDrawTheirBitmapGlyphs) {
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  // The 16 rows match the metrics: 3 blank rows of internal leading, 10 rows of ink down to the
  // ascent of 13, then 3 rows of descent.
  EXPECT_EQ(Glyph(dc_, "A"),
            "........\n"
            "........\n"
            "........\n"
            "...##...\n"
            "...##...\n"
            "..####..\n"
            "..####..\n"
            ".##..##.\n"
            ".##..##.\n"
            ".##..##.\n"
            ".######.\n"
            "##....##\n"
            "##....##\n"
            "........\n"
            "........\n"
            "........\n");
  SelectedFont f(dc_, -11, "MS Sans Serif");  // 8 points
  // Here the cell is 2 rows of leading, 9 of ink and 2 of descent, 13 in all.
  EXPECT_EQ(Glyph(dc_, "A"),
            ".......\n"
            ".......\n"
            "...#...\n"
            "...#...\n"
            "..#.#..\n"
            "..#.#..\n"
            ".#...#.\n"
            ".#####.\n"
            "#.....#\n"
            "#.....#\n"
            "#.....#\n"
            ".......\n"
            ".......\n");
}

TEST_P(TextTest, BitmapFacesServeTheirSizesAndTrueTypeTheRest) {
  // Where bitmap is false, the four metric fields are placeholders and are not compared; such
  // sizes need only meet the requested height and leave ink.
  struct Case {
    const char* face;
    std::int16_t height;
    bool bitmap;
    int cell, ascent, leading, average;  // the header's metrics, for bitmap sizes
  };
  const Case cases[] = {
      {"MS Sans Serif", -11, true, 13, 11, 2, 5},  // 8, 10 and 12 points
      {"MS Sans Serif", 13, true, 13, 11, 2, 5},  {"MS Sans Serif", -13, true, 16, 13, 3, 7},
      {"MS Sans Serif", -16, true, 20, 16, 4, 8}, {"Helv", -13, true, 16, 13, 3, 7},
      {"System", 16, true, 16, 13, 3, 7},         {"Courier", -13, true, 13, 11, 0, 8},
      {"Fixedsys", 15, true, 15, 12, 3, 8},       {"Small Fonts", -9, true, 11, 9, 2, 5},
      {"MS Sans Serif", -19, false, 0, 0, 0, 0},  // 14, 18 and 24 points
      {"MS Sans Serif", -24, false, 0, 0, 0, 0},  {"MS Sans Serif", -32, false, 0, 0, 0, 0},
      {"MS Sans Serif", 14, false, 0, 0, 0, 0},   {"System", -20, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
    SelectedFont f(dc_, c.height, c.face);
    TEXTMETRIC tm{};
    GetTextMetrics(dc_, &tm);
    // The sign decides which height must match: for -13 in MS Sans Serif, the cell of 16 less a
    // leading of 3 gives 13.
    if (c.height > 0) {
      EXPECT_EQ(int{tm.tmHeight}, c.height);
    } else {
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height);
    }
    if (c.bitmap) {
      EXPECT_EQ(int{tm.tmHeight}, c.cell);
      EXPECT_EQ(int{tm.tmAscent}, c.ascent);
      EXPECT_EQ(int{tm.tmInternalLeading}, c.leading);
      EXPECT_EQ(int{tm.tmAveCharWidth}, c.average);
    }
    Clear();
    Out(2, 2, "Ag");
    EXPECT_FALSE(InkOf(dc_).empty());
  }
  // Helv is MS Sans Serif by another name.
  std::string helv, sans;
  {
    SelectedFont f(dc_, -11, "Helv");
    helv = Glyph(dc_, "R");
    EXPECT_EQ(Face(dc_), "MS Sans Serif");
  }
  {
    SelectedFont f(dc_, -11, "MS Sans Serif");
    sans = Glyph(dc_, "R");
  }
  EXPECT_EQ(helv, sans);
}

TEST_P(TextTest, BitmapFacesSimulateBoldAndItalic) {
  // Each style is captured in its own scope as a picture and its metrics; the bold and italic ones
  // are then rebuilt from the plain one, pixel by pixel.
  std::string plain, bold, italic;
  TEXTMETRIC plain_tm{}, bold_tm{}, italic_tm{};
  int plain_w = 0, bold_w = 0;
  {
    SelectedFont f(dc_, -11, "MS Sans Serif");
    GetTextMetrics(dc_, &plain_tm);
    plain = Glyph(dc_, "H");
    plain_w = ExtentWidth(dc_, "H");
  }
  {
    SelectedFont f(dc_, -11, "MS Sans Serif", FW_BOLD);
    GetTextMetrics(dc_, &bold_tm);
    bold = Glyph(dc_, "H");
    bold_w = ExtentWidth(dc_, "H");
  }
  {
    SelectedFont f(dc_, -11, "MS Sans Serif", FW_NORMAL, 0, 0, 1);
    GetTextMetrics(dc_, &italic_tm);
    // Glyph would cut the picture at the advance width, but slanted ink reaches into the overhang,
    // so the letter is drawn and read here at the wider size.
    FillSolid(dc_, 0, 0, kWidth, kHeight, kWhite);
    Out(0, 0, "H");
    italic = Picture(dc_, plain_w + italic_tm.tmOverhang, plain_tm.tmHeight);
  }
  // Bold: the ink twice, one pixel apart, in a cell one pixel wider.
  EXPECT_EQ(bold_w, plain_w + 1);
  EXPECT_EQ(int{bold_tm.tmWeight}, FW_BOLD);
  EXPECT_EQ(int{bold_tm.tmAveCharWidth}, plain_tm.tmAveCharWidth + 1);
  const int h = plain_tm.tmHeight;
  // Each row of a picture ends in a line break, so rows are width + 1 characters apart: with width
  // 7, pixel (2,3) is at 3 * 8 + 2 = 26. Columns outside the picture count as blank, which lets
  // the shifted lookups run past either edge.
  auto at = [](const std::string& pic, int width, int x, int y) {
    return x >= 0 && x < width && pic[static_cast<std::size_t>(y * (width + 1) + x)] == '#';
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < bold_w; ++x)
      EXPECT_EQ(at(bold, bold_w, x, y), at(plain, plain_w, x, y) || at(plain, plain_w, x - 1, y))
          << x << "," << y;
  // Italic: each row shifted right by half its height above the cell's bottom.
  EXPECT_TRUE(italic_tm.tmItalic);
  // The top row moves furthest: in a cell of 13 rows the overhang is (13 - 1) / 2 = 6.
  EXPECT_EQ(int{italic_tm.tmOverhang}, (h - 1) / 2);
  const int iw = plain_w + italic_tm.tmOverhang;
  // Integer division moves rows in pairs: of 13 rows, 12 and 11 stay in place, 10 and 9 move by
  // one, and row 0 by six.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < iw; ++x)
      EXPECT_EQ(at(italic, iw, x, y), at(plain, plain_w, x - (h - 1 - y) / 2, y)) << x << "," << y;
  // System has only its bold face: a normal weight draws it the same, without emboldening.
  std::string system_normal, system_bold;
  {
    SelectedFont f(dc_, 16, "System", FW_NORMAL);
    system_normal = Glyph(dc_, "W");
  }
  {
    SelectedFont f(dc_, 16, "System", FW_BOLD);
    system_bold = Glyph(dc_, "W");
  }
  EXPECT_EQ(system_normal, system_bold);
}

// ---------------------------------------------------------------------------------------
// Turned text.

// The unturned output at (0, 0) against the turned output: each turn must be the exact
// rotation of the unturned pixels.
TEST_P(TextTest, TurnedTextIsTheExactQuarterTurnOfTheText) {
  const char* text = "Tab 1g";
  // Holds one string per row, so plain[v][u] is the pixel in column u of row v.
  std::vector<std::string> plain;
  int w, h;
  {
    SelectedFont f(dc_, -11, "MS Sans Serif");
    w = ExtentWidth(dc_, text);
    h = ExtentHeight(dc_, text);
    Out(0, 0, text);
    for (int y = 0; y < h; ++y) {
      std::string row;
      for (int x = 0; x < w; ++x) row += Px(dc_, x, y) == kBlack ? '#' : '.';
      plain.push_back(row);
    }
  }
  // A quarter turn makes the text w pixels tall, and the bitmap must have room for that.
  ASSERT_LE(w, kHeight);
  struct Case {
    std::int16_t escapement;
    int x, y;  // reference point
  };
  // Each reference point places the turned cell against the corner (0,0). Text at -900 hangs to
  // the left of its reference, so x is h; text at 900 climbs from it, so y is w. 2700 is the same
  // turn as -900 and must give the same pixels.
  for (const Case& c : {Case{-900, h, 0}, Case{2700, h, 0}, Case{900, 0, w}, Case{1800, w, h}}) {
    SCOPED_TRACE(c.escapement);
    Clear();
    SelectedFont f(dc_, -11, "MS Sans Serif", FW_NORMAL, c.escapement);
    // Extents ignore the turn, so callers have to swap width and height themselves.
    EXPECT_EQ(ExtentWidth(dc_, text), w);  // measured unturned
    EXPECT_EQ(ExtentHeight(dc_, text), h);
    Out(c.x, c.y, text);
    int mismatches = 0;
    for (int v = 0; v < h; ++v)
      for (int u = 0; u < w; ++u) {
        int sx, sy;
        // Maps column u and row v of the plain text to the turned pixel. At 900 the first column
        // lands in the bottom row, w - 1, and the top row in column 0; at -900 the top row lands
        // in column h - 1.
        if (c.escapement == 900) {
          sx = v, sy = w - 1 - u;
        } else if (c.escapement == 1800) {
          sx = w - 1 - u, sy = h - 1 - v;
        } else {
          sx = h - 1 - v, sy = u;
        }
        if ((Px(dc_, sx, sy) == kBlack) != (plain[v][u] == '#')) ++mismatches;
      }
    EXPECT_EQ(mismatches, 0);
    // Nothing outside the turned cell.
    Ink ink = InkOf(dc_);
    // A half turn keeps the cell's proportions, while quarter turns exchange width and height.
    const bool upright = c.escapement == 1800;
    EXPECT_LE(ink.right, upright ? w : h);
    EXPECT_LE(ink.bottom, upright ? h : w);
  }
}

// As a right tab strip draws its titles: centred on y, reference at the text's top, which faces
// right, so the text occupies x - h to x and reads from top to bottom.
TEST_P(TextTest, DownwardTextReadsFromTopToBottom) {
  SelectedFont f(dc_, -11, "MS Sans Serif", FW_BOLD, -900);
  SetTextAlign(dc_, TA_CENTER | TA_TOP);
  const int w = ExtentWidth(dc_, "Il"), h = ExtentHeight(dc_, "Il");
  const int x = 60, y = 40;
  // The two strings are nine characters each, with the letter at opposite ends. The spaces leave
  // no ink, so each drawing shows where one end of the run falls.
  Out(x, y, "I        ");
  const Ink first = InkOf(dc_);
  Clear();
  Out(x, y, "        l");
  const Ink last = InkOf(dc_);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(last.empty());
  EXPECT_LT(first.bottom, last.top);
  for (const Ink& ink : {first, last}) {
    EXPECT_GE(ink.left, x - h);
    EXPECT_LE(ink.right, x);
  }
  // Centred on y.
  Clear();
  // Marked counts whatever is not white, so a red background makes the whole opaque cell
  // measurable and not just its ink.
  SetBkColor(dc_, kRed);
  Out(x, y, "Il");
  const Ink cell = Marked(dc_);
  // Centring works along the direction of the text, which is vertical here. The half is rounded
  // down: a width of 9 would give rows 36 to 44 around y = 40.
  EXPECT_EQ(cell.top, y - w / 2);
  EXPECT_EQ(cell.bottom, y - w / 2 + w);
  EXPECT_EQ(cell.left, x - h);
  EXPECT_EQ(cell.right, x);
  // A capital's stem stands at the right, where the tops of the letters face.
  Clear();
  SetBkColor(dc_, kWhite);
  Out(x, y, "T");
  const Ink t = InkOf(dc_);
  int right_column = 0, left_column = 0;
  for (int yy = t.top; yy < t.bottom; ++yy) {
    // Each comparison adds 0 or 1. The bar of the T fills much of the right column, while the left
    // one holds just the end of the stem.
    right_column += Px(dc_, t.right - 1, yy) == kBlack;
    left_column += Px(dc_, t.left, yy) == kBlack;
  }
  EXPECT_GT(right_column, left_column);  // the bar of the T
}

TEST_P(TextTest, UpwardAndUpsideDownTextRunTheOtherWays) {
  // Only the signs of dx and dy are used; a zero skips the checks on that axis.
  struct Case {
    std::int16_t escapement;
    int dx, dy;  // where the last character lies from the first
  };
  for (const Case& c : {Case{0, 1, 0}, Case{900, 0, -1}, Case{-900, 0, 1}, Case{1800, -1, 0}}) {
    SCOPED_TRACE(c.escapement);
    SelectedFont f(dc_, -11, "Arial", FW_NORMAL, c.escapement);
    // The baseline runs through the reference point and the text is centred on it, so each of the
    // four turns stays within the bitmap.
    SetTextAlign(dc_, TA_CENTER | TA_BASELINE);
    Clear();
    // Both strings have six characters, so the letter marks the first place in one drawing and the
    // last place in the other.
    Out(80, 40, "I     ");
    const Ink first = InkOf(dc_);
    Clear();
    Out(80, 40, "     I");
    const Ink last = InkOf(dc_);
    if (c.dx > 0) {
      EXPECT_LT(first.right, last.left);
    }
    if (c.dx < 0) {
      EXPECT_GT(first.left, last.right);
    }
    if (c.dy > 0) {
      EXPECT_LT(first.bottom, last.top);
    }
    if (c.dy < 0) {
      EXPECT_GT(first.top, last.bottom);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Clipping, backgrounds, alignment.

TEST_P(TextTest, ClippedOutputKeepsInkInsideItsRectangle) {
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  Out(10, 10, "Clipped Title");
  // Measured before the bitmap is cleared, as the amount of ink that the clipped output has to
  // stay below.
  const Ink whole = InkOf(dc_);
  Clear();
  const RECT rc{30, 14, 70, 22};
  ASSERT_TRUE(ExtTextOut(dc_, 10, 10, ETO_CLIPPED, &rc, "Clipped Title", 13, nullptr));
  const Ink ink = Marked(dc_);  // opaque mode: the cell fills too, within the rectangle
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.left, rc.left);
  EXPECT_GE(ink.top, rc.top);
  EXPECT_LE(ink.right, rc.right);
  EXPECT_LE(ink.bottom, rc.bottom);
  EXPECT_LT(InkOf(dc_).count, whole.count);
  // Inside the rectangle the clipped ink is what unclipped output draws there.
  Clear();
  Out(10, 10, "Clipped Title");
  std::string inside_whole, inside_clipped;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) inside_whole += Px(dc_, x, y) == kBlack ? '#' : '.';
  // Without this the unclipped text would still stand in the rectangle and the comparison would
  // prove nothing.
  Clear();
  ExtTextOut(dc_, 10, 10, ETO_CLIPPED, &rc, "Clipped Title", 13, nullptr);
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) inside_clipped += Px(dc_, x, y) == kBlack ? '#' : '.';
  EXPECT_EQ(inside_clipped, inside_whole);
}

TEST_P(TextTest, ClipRegionAndOriginsApplyToText) {
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  SetBkMode(dc_, TRANSPARENT);
  Out(10, 10, "Origins");
  const std::string at_10 = Pic();
  Clear();
  // The origin is subtracted from logical coordinates, so (6, 4) lands on 6 + 4 = 10 and 4 + 6 =
  // 10, the place of the first drawing.
  SetWindowOrg(dc_, -4, -6);
  Out(6, 4, "Origins");
  SetWindowOrg(dc_, 0, 0);  // pixels are read in logical coordinates too
  EXPECT_EQ(Pic(), at_10);

  Clear();
  // The text starts at 10 and runs past column 30, so the region has something to cut.
  IntersectClipRect(dc_, 0, 0, 30, kHeight);
  Out(10, 10, "Origins");
  const Ink ink = InkOf(dc_);
  ASSERT_FALSE(ink.empty());
  EXPECT_LE(ink.right, 30);
}

TEST_P(TextTest, OpaqueModeFillsTheCellTransparentModeDoesNot) {
  SelectObject(dc_, GetStockObject(ANSI_VAR_FONT));
  const int w = ExtentWidth(dc_, "Cell"), h = ExtentHeight(dc_, "Cell");
  SetBkColor(dc_, kRed);
  Clear();
  SetBkMode(dc_, OPAQUE);
  Out(20, 10, "Cell");
  // In opaque mode each pixel of the cell is either background or text, so the two counts together
  // must give its area.
  const Ink red = InkOf(dc_, kRed), black = InkOf(dc_, kBlack);
  EXPECT_EQ(red.left, 20);
  EXPECT_EQ(red.top, 10);
  EXPECT_EQ(red.right, 20 + w);
  EXPECT_EQ(red.bottom, 10 + h);
  EXPECT_EQ(red.count + black.count, w * h);  // the whole cell, nothing else
  EXPECT_EQ(Marked(dc_).count, w * h);

  Clear();
  SetBkMode(dc_, TRANSPARENT);
  Out(20, 10, "Cell");
  EXPECT_TRUE(InkOf(dc_, kRed).empty());
  // The letters themselves must not depend on the background mode.
  EXPECT_EQ(InkOf(dc_, kBlack).count, black.count);
}

TEST_P(TextTest, OpaqueRectangleWithoutTextOnlyFills) {
  SetBkColor(dc_, kRed);
  SetBkMode(dc_, TRANSPARENT);  // the rectangle fills in either mode
  const RECT rc{5, 6, 25, 9};
  // With no characters to place, the reference point (100, 50) plays no part; only the rectangle
  // is painted.
  ASSERT_TRUE(ExtTextOut(dc_, 100, 50, ETO_OPAQUE, &rc, "", 0, nullptr));
  const Ink red = InkOf(dc_, kRed);
  EXPECT_EQ(red.left, 5);
  EXPECT_EQ(red.top, 6);
  EXPECT_EQ(red.right, 25);
  EXPECT_EQ(red.bottom, 9);
  EXPECT_EQ(red.count, 20 * 3);
  EXPECT_EQ(Marked(dc_).count, 20 * 3);
  // Empty and inverted rectangles fill nothing; a clipped output without text draws nothing.
  Clear();
  const RECT empty{10, 10, 10, 20}, inverted{20, 20, 10, 10};
  ExtTextOut(dc_, 0, 0, ETO_OPAQUE, &empty, "", 0, nullptr);
  ExtTextOut(dc_, 0, 0, ETO_OPAQUE, &inverted, "", 0, nullptr);
  ExtTextOut(dc_, 0, 0, ETO_CLIPPED, &rc, "", 0, nullptr);
  ExtTextOut(dc_, 0, 0, ETO_OPAQUE, nullptr, "", 0, nullptr);
  EXPECT_EQ(Marked(dc_).count, 0);
  // The fill follows the clip region.
  IntersectClipRect(dc_, 0, 0, 15, kHeight);
  // The rectangle spans columns 5 to 24, and the clip at 15 leaves 10 of them in 3 rows.
  ExtTextOut(dc_, 0, 0, ETO_OPAQUE, &rc, "", 0, nullptr);
  EXPECT_EQ(InkOf(dc_, kRed).count, 10 * 3);
}

TEST_P(TextTest, OpaqueClippedOutputFillsBarHalves) {
  // As a progress bar paints: one text, two opaque clipped outputs in other colours.
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  // Both outputs use the reference x = 80, so their glyphs fall on the same pixels and the two
  // halves join into one text.
  SetTextAlign(dc_, TA_CENTER);
  const RECT left{0, 0, 80, 20}, right{80, 0, 160, 20};
  Clear(kRed);  // shows where no fill reached
  SetTextColor(dc_, kWhite);
  SetBkColor(dc_, RGB(0, 0, 128));
  ExtTextOut(dc_, 80, 2, ETO_OPAQUE | ETO_CLIPPED, &left, "45%", 3, nullptr);
  SetTextColor(dc_, kBlack);
  SetBkColor(dc_, kWhite);
  ExtTextOut(dc_, 80, 2, ETO_OPAQUE | ETO_CLIPPED, &right, "45%", 3, nullptr);
  const Ink navy = InkOf(dc_, RGB(0, 0, 128));
  EXPECT_EQ(navy.left, 0);
  EXPECT_EQ(navy.right, 80);
  // The search stops at column 80, because the other half has a white background and would satisfy
  // the check by itself.
  EXPECT_FALSE(InkOf(dc_, kWhite, 80, 20).empty());  // white text on the filled half
  const Ink black = InkOf(dc_, kBlack);
  EXPECT_GE(black.left, 80);  // black text only on the other half
  // The two rectangles meet at column 80 and cover the top 20 rows, so none of the red laid down
  // first may remain there.
  EXPECT_TRUE(InkOf(dc_, kRed, kWidth, 20).empty());
}

TEST_P(TextTest, AlignmentPlacesTheCellAroundTheReference) {
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc_, &tm);
  const int w = ExtentWidth(dc_, "Align"), h = tm.tmHeight;
  // The red cell is what gets measured, since the ink alone does not reach the cell's edges.
  SetBkColor(dc_, kRed);
  const int x = 80, y = 40;
  struct Case {
    UINT align;
    int left, top;
  };
  // Each row gives the top left corner of the cell. With an ascent of 13 and a height of 16,
  // baseline alignment at y = 40 puts the cell on rows 27 to 42.
  const Case cases[] = {
      {TA_LEFT | TA_TOP, x, y},
      {TA_RIGHT | TA_TOP, x - w, y},
      {TA_CENTER | TA_TOP, x - w / 2, y},
      {TA_LEFT | TA_BOTTOM, x, y - h},
      {TA_LEFT | TA_BASELINE, x, y - tm.tmAscent},
      {TA_CENTER | TA_BASELINE, x - w / 2, y - tm.tmAscent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    Clear();
    const UINT previous = GetTextAlign(dc_);
    // The setter returns the alignment it replaces, so each case also checks what the previous one
    // left.
    EXPECT_EQ(SetTextAlign(dc_, c.align), previous);
    EXPECT_EQ(GetTextAlign(dc_), c.align);
    Out(x, y, "Align");
    const Ink cell = Marked(dc_);
    EXPECT_EQ(cell.left, c.left);
    EXPECT_EQ(cell.top, c.top);
    EXPECT_EQ(cell.right, c.left + w);
    EXPECT_EQ(cell.bottom, c.top + h);
  }
}

TEST_P(TextTest, UpdateCpDrawsAtAndMovesThePosition) {
  SelectObject(dc_, GetStockObject(ANSI_VAR_FONT));
  // The whole string drawn once is the model for the two pieces drawn below.
  Out(10, 20, "Current position");
  const std::string once = Pic();
  Clear();
  MoveTo(dc_, 10, 20);
  SetTextAlign(dc_, TA_UPDATECP);
  Out(99, 99, "Current");  // the coordinates are ignored
  EXPECT_EQ(LOWORD(GetCurrentPosition(dc_)), 10 + ExtentWidth(dc_, "Current"));
  EXPECT_EQ(HIWORD(GetCurrentPosition(dc_)), 20);
  // The second piece continues where the first left the position, so its coordinates are ignored
  // as well. Its leading space supplies the gap between the words.
  Out(0, 0, " position");
  EXPECT_EQ(Pic(), once);
  EXPECT_EQ(LOWORD(GetCurrentPosition(dc_)), 10 + ExtentWidth(dc_, "Current position"));

  // Right-aligned output ends at the position and leaves it at the text's start.
  MoveTo(dc_, 100, 50);
  SetTextAlign(dc_, TA_UPDATECP | TA_RIGHT);
  Out(0, 0, "ab");
  EXPECT_EQ(LOWORD(GetCurrentPosition(dc_)), 100 - ExtentWidth(dc_, "ab"));
  // Downward text moves the position down.
  SelectedFont f(dc_, -11, "Arial", FW_NORMAL, -900);
  MoveTo(dc_, 100, 10);
  SetTextAlign(dc_, TA_UPDATECP);
  Out(0, 0, "ab");
  EXPECT_EQ(LOWORD(GetCurrentPosition(dc_)), 100);
  // The advance is the unturned width, applied to y, while x stays at 100.
  EXPECT_EQ(HIWORD(GetCurrentPosition(dc_)), 10 + ExtentWidth(dc_, "ab"));
}

TEST_P(TextTest, WidthsArrayPlacesEveryCharacter) {
  SelectObject(dc_, GetStockObject(ANSI_VAR_FONT));
  SetBkMode(dc_, TRANSPARENT);
  // Each entry is the distance to the next character: A at 5, B at 5 + 30 = 35, C at 35 + 25 = 60.
  // The last entry moves no glyph and only extends the cell, to 5 + 64 = 69.
  const std::int16_t dx[] = {30, 25, 9};
  ExtTextOut(dc_, 5, 5, 0, nullptr, "ABC", 3, dx);
  const std::string spaced = Pic();
  Clear();
  Out(5, 5, "A");
  Out(35, 5, "B");
  Out(60, 5, "C");
  EXPECT_EQ(spaced, Pic());
  // The opaque cell spans the widths.
  Clear();
  SetBkMode(dc_, OPAQUE);
  SetBkColor(dc_, kRed);
  ExtTextOut(dc_, 5, 5, 0, nullptr, "ABC", 3, dx);
  EXPECT_EQ(Marked(dc_).right, 5 + 64);
}

TEST_P(TextTest, UnderlineAndStrikeOutSpanTheText) {
  const int x = 10, y = 10;
  int w = 0, h = 0;
  std::vector<int> plain_rows;
  {
    SelectedFont f(dc_, -11, "Arial");
    // The size is measured with the plain font, and the decorated rows are later looked for in
    // that same cell.
    w = ExtentWidth(dc_, "Under");
    h = ExtentHeight(dc_, "Under");
    Out(x, y, "Under");
  }
  const Ink plain = InkOf(dc_);
  for (int lines = 1; lines <= 2; ++lines) {
    SCOPED_TRACE(lines == 1 ? "underline" : "strike-out");
    Clear();
    // The two flags are the underline and the strike-out, and each pass sets exactly one of them.
    SelectedFont f(dc_, -11, "Arial", FW_NORMAL, 0, 0, 0, lines == 1, lines == 2);
    Out(x, y, "Under");
    // Some row of the cell is ink across the whole width of the text.
    int full_rows = 0, full_row = -1;
    for (int yy = y; yy < y + h; ++yy) {
      int n = 0;
      for (int xx = x; xx < x + w; ++xx) n += Px(dc_, xx, yy) == kBlack;
      // If several rows are full, full_row ends up as the lowest of them.
      if (n == w) ++full_rows, full_row = yy;
    }
    EXPECT_GE(full_rows, 1);
    EXPECT_GT(InkOf(dc_).count, plain.count);
    // The word has no descenders, so the plain ink ends at the baseline. If that exclusive bottom
    // were 21, an underline would have to lie on row 18 or below.
    if (lines == 1) {
      EXPECT_GE(full_row, plain.bottom - 3);  // below the letters' feet
    }
    if (lines == 2) {
      // With the same bottom of 21, the strike-out must lie on row 18 or above.
      EXPECT_LT(full_row, plain.bottom - 2);  // through the letters
    }
  }
}

// ---------------------------------------------------------------------------------------
// Characters.

TEST_P(TextTest, CharactersFollowTheFontsCodePage) {
  SelectObject(dc_, GetStockObject(ANSI_VAR_FONT));
  // Clears first, so a picture holds only the string just drawn and two pictures can be compared
  // directly.
  auto picture_of = [&](const char* s) {
    Clear();
    Out(2, 2, s);
    return Pic();
  };
  // 0x80 is the euro sign; 0x81 and the control characters have no character and show the
  // face's default glyph.
  const std::string euro = picture_of("\x80");
  const std::string undefined = picture_of("\x81");
  EXPECT_NE(euro, undefined);
  EXPECT_EQ(picture_of("\x01"), undefined);
  EXPECT_NE(picture_of("\xE9"), picture_of("e"));   // e acute
  EXPECT_NE(picture_of("\x93"), picture_of("\""));  // curly quote

  // The OEM font draws code page 437: 0xC4 is a horizontal line across the whole cell.
  SelectObject(dc_, GetStockObject(OEM_FIXED_FONT));
  Clear();
  // Two of them side by side must join without a gap and reach both outer edges of their cells.
  Out(0, 0, "\xC4\xC4");
  const Ink line = InkOf(dc_);
  EXPECT_EQ(line.left, 0);
  EXPECT_EQ(line.right, 2 * ExtentWidth(dc_, "\xC4"));
  EXPECT_LE(line.bottom - line.top, 2);

  // The Symbol font shows Greek letters for Latin ones.
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  std::string latin, greek;
  {
    SelectedFont f(dc_, -16, "Arial");
    latin = picture_of("p");
  }
  {
    // The same byte is drawn at the same size, so only the face and its character set can change
    // the picture.
    SelectedFont f(dc_, -16, "Symbol", FW_NORMAL, 0, 0, 0, 0, 0, SYMBOL_CHARSET);
    greek = picture_of("p");
  }
  EXPECT_NE(latin, greek);
}

TEST_P(TextTest, ItalicSlantsTheLetters) {
  std::string upright, italic;
  {
    SelectedFont f(dc_, -16, "Times New Roman");
    Out(4, 4, "Il");
    upright = Pic();
  }
  // Without clearing, the second picture would also contain the upright letters and differ for
  // that reason alone.
  Clear();
  {
    SelectedFont f(dc_, -16, "Times New Roman", FW_NORMAL, 0, 0, 1);
    TEXTMETRIC tm{};
    GetTextMetrics(dc_, &tm);
    EXPECT_TRUE(tm.tmItalic);
    Out(4, 4, "Il");
    italic = Pic();
  }
  EXPECT_NE(upright, italic);
}

// ---------------------------------------------------------------------------------------
// Bad arguments.

TEST_P(TextTest, BadArgumentsFailAndDrawNothing) {
  // A handle that names no context: each call must report failure by its result.
  const HDC bogus = HDC(0x7FF0);
  EXPECT_FALSE(TextOut(bogus, 0, 0, "x", 1));
  EXPECT_FALSE(ExtTextOut(bogus, 0, 0, ETO_OPAQUE, nullptr, "x", 1, nullptr));
  EXPECT_EQ(GetTextExtent(bogus, "x", 1), 0u);
  TEXTMETRIC tm{};
  EXPECT_FALSE(GetTextMetrics(bogus, &tm));
  EXPECT_FALSE(GetTextMetrics(dc_, nullptr));
  EXPECT_EQ(SetTextAlign(bogus, TA_RIGHT), 0);
  EXPECT_EQ(GetTextAlign(bogus), 0);
  // Zero is an ordinary spacing, so the failure result is 0x8000, which is -32768 as a 16-bit
  // value.
  EXPECT_EQ(SetTextCharacterExtra(bogus, 2), static_cast<std::int16_t>(0x8000));
  // Filled beforehand, so that a failed call can be seen to leave the buffer alone.
  char face[8] = "keep";
  EXPECT_EQ(GetTextFace(bogus, sizeof(face), face), 0);
  EXPECT_STREQ(face, "keep");

  EXPECT_FALSE(TextOut(dc_, 0, 0, "x", -1));
  EXPECT_FALSE(TextOut(dc_, 0, 0, nullptr, 3));
  // A null string is accepted when the length is zero, while the same pointer with a length of 3
  // is refused.
  EXPECT_TRUE(TextOut(dc_, 0, 0, nullptr, 0));
  EXPECT_EQ(GetTextExtent(dc_, "x", -1), 0u);
  EXPECT_EQ(Marked(dc_).count, 0);

  // The face name is cut to the buffer.
  SelectObject(dc_, GetStockObject(ANSI_VAR_FONT));
  // A buffer of five holds four characters and the terminator, and the result counts the
  // characters only.
  EXPECT_EQ(GetTextFace(dc_, 5, face), 4);
  EXPECT_STREQ(face, "MS S");
  EXPECT_EQ(GetTextFace(dc_, 0, face), 0);

  // Huge sizes are realised at a bounded size and draw without trouble.
  SelectedFont f(dc_, 32000, "Arial", FW_NORMAL, 0, 32000);
  TEXTMETRIC big{};
  EXPECT_TRUE(GetTextMetrics(dc_, &big));
  // The exact height is left open; the bound only requires that the font stays large.
  EXPECT_GT(big.tmHeight, 100);
  EXPECT_TRUE(TextOut(dc_, 0, 0, "W", 1));
}

// ---------------------------------------------------------------------------------------
// The same text on every kind of surface.

TEST(TextDisplays, BlackOnWhiteGivesTheSamePixelsOnEveryDisplayAndOnMonochrome) {
  ScratchDir scratch;
  // Gathers four pictures, a colour and a monochrome bitmap for each of the two displays, and
  // compares the last three with the first.
  std::vector<std::string> pictures;
  for (DisplayKind kind : {DisplayKind::kPalette8, DisplayKind::kTrueColor}) {
    SystemOptions options;
    options.profile_path = scratch.File("win.ini");
    options.display = kind;
    // Lives for one pass of the loop, so the first system is gone before the next one starts with
    // the other display.
    System system(options);
    for (bool colour : {true, false}) {
      MemoryDC dc(kWidth, 40, colour);
      FillSolid(dc, 0, 0, kWidth, 40, kWhite);
      SelectObject(dc, GetStockObject(SYSTEM_FONT));
      TextOut(dc, 2, 2, "Same pixels", 11);
      HFONT turned =
          CreateFont(-11, 0, -900, -900, FW_BOLD, 0, 1, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
      HGDIOBJ old = SelectObject(dc, turned);
      // Downward text extends to the left of its reference, so 150 keeps it inside the bitmap and
      // clear of the line at the left.
      TextOut(dc, 150, 0, "Down", 4);
      SelectObject(dc, old);
      DeleteObject(turned);
      pictures.push_back(Picture(dc, kWidth, 40));
    }
  }
  ASSERT_EQ(pictures.size(), 4u);
  // Four blank pictures would be equal too, so some ink is required before they are compared.
  EXPECT_NE(pictures[0].find('#'), std::string::npos);
  EXPECT_EQ(pictures[0].find('?'), std::string::npos);
  for (std::size_t i = 1; i < pictures.size(); ++i) EXPECT_EQ(pictures[i], pictures[0]) << i;
}

// ---------------------------------------------------------------------------------------
// Font files.

// Points the GDI at another font directory for one test.
class FontDirectory {
 public:
  explicit FontDirectory(const std::string& dir) {
    // The old value is copied, because the pointer from getenv may no longer be valid once setenv
    // has run. had_ tells a variable that was set but empty from one that was not set at all.
    if (const char* old = std::getenv("ZEPTAL_FONT_DIR")) old_ = old, had_ = true;
    setenv("ZEPTAL_FONT_DIR", dir.c_str(), 1);
  }
  ~FontDirectory() {
    if (had_)
      setenv("ZEPTAL_FONT_DIR", old_.c_str(), 1);
    else
      unsetenv("ZEPTAL_FONT_DIR");
  }

 private:
  std::string old_;
  bool had_ = false;
};

// Both tests fill a directory of their own and redirect the GDI to it before they create any
// context or font.
class TextFontFilesTest : public GdiTrueColorTest {};

TEST_F(TextFontFilesTest, WithoutFontFilesMetricsAnswerAndNothingIsDrawn) {
  std::filesystem::create_directories(scratch_.File("fonts"));
  // Not a font, though its name says so.
  WriteFileBytes(scratch_.File("fonts/broken.ttf"), "not a TrueType file");
  FontDirectory dir(scratch_.File("fonts"));
  MemoryDC dc(kWidth, kHeight);
  FillSolid(dc, 0, 0, kWidth, kHeight, kWhite);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmHeight, 16);
  // The average is 8 here, where the stock font test expects 7 for the same font; the height and
  // the letters' average agree in both.
  EXPECT_EQ(tm.tmAveCharWidth, 8);
  EXPECT_EQ(AlphabetAverage(dc), 8);
  EXPECT_GT(ExtentWidth(dc, "abc"), 0);
  // Drawing reports success although no glyph can be had, so callers notice missing fonts only by
  // the absent ink.
  EXPECT_TRUE(TextOut(dc, 2, 2, "Nothing", 7));
  SetBkColor(dc, kRed);
  const RECT rc{0, 40, 10, 50};
  EXPECT_TRUE(ExtTextOut(dc, 0, 0, ETO_OPAQUE, &rc, "", 0, nullptr));
  EXPECT_TRUE(InkOf(dc, kBlack).empty());
  EXPECT_EQ(InkOf(dc, kRed).count, 100);  // fills still work
}

TEST_F(TextFontFilesTest, AnyInstalledFaceStandsInWhenTheKnownOnesAreMissing) {
  const std::string source = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(source)) GTEST_SKIP() << "DejaVu Sans is not installed";
  std::filesystem::create_directories(scratch_.File("fonts/other"));
  // The file gets another name and lies one directory deeper, so it can be found neither by a
  // known file name nor in the top directory.
  std::filesystem::copy_file(source, scratch_.File("fonts/other/Unusual.ttf"));
  FontDirectory dir(scratch_.File("fonts"));
  MemoryDC dc(kWidth, kHeight);
  FillSolid(dc, 0, 0, kWidth, kHeight, kWhite);
  // The three texts are drawn over one another, so the ink check after the loop speaks for them
  // together, while the result of TextOut is checked for each face.
  for (const char* face : {"Courier New", "Times New Roman", "System"}) {
    HFONT font = CreateFont(-13, 0, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, face);
    HGDIOBJ old = SelectObject(dc, font);
    EXPECT_TRUE(TextOut(dc, 2, 2, "Drawn", 5));
    SelectObject(dc, old);
    DeleteObject(font);
  }
  EXPECT_FALSE(InkOf(dc, kBlack).empty());
}

}  // namespace

ZEPTAL_GDI_ON_BOTH_DISPLAYS(TextTest);

}  // namespace zeptal::testing
