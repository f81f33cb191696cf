// Rendered glyphs of the text unit: the display's bitmap faces and TrueType faces, opened
// through FreeType, rasterised one bit a pixel (no anti-aliasing, as the raster fonts of the
// system drew) and kept per face, size, style and character, so that drawing a string costs
// little after its first output.
//
// The cache is per process: faces and glyphs do not depend on a system's state, and opening a
// face again for every system would cost. The GDI runs on one thread, like the system it
// stands in for, so the cache takes no locks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <zeptal/platform/types.h>

namespace zeptal::gdi {

// How a character byte turns into a Unicode code point of the face.
enum class CharMap : BYTE {
  kAnsi,    // Windows code page 1252
  kOem,     // code page 437, as the OEM fonts draw it (with the graphic control characters)
  kSymbol,  // the Symbol font's own encoding (Greek letters and mathematical signs)
  kNative,  // the byte itself: a bitmap face's own table, already in its character set
};

// The vertical design metrics of a face file, in font units, from its OS/2 and post tables.
// Without a file, the values stand for a typical sans-serif face.
struct FaceMetrics {
  std::int32_t units_per_em = 2048;
  std::int32_t win_ascent = 1854;
  std::int32_t win_descent = 434;
  std::int32_t typo_ascent = 1491;
  std::int32_t typo_descent = 431;  // positive: below the baseline
  std::int32_t typo_line_gap = 307;
  std::int32_t underline_position = -142;  // negative: below the baseline
  std::int32_t underline_thickness = 150;
  std::int32_t strikeout_position = 530;
  std::int32_t strikeout_size = 102;
};

// The metrics of the face behind a path (the defaults when the path is empty or the file does
// not open).
const FaceMetrics& FaceMetricsFor(const std::string& path);

// One rasterised character: its ink box relative to the pen on the baseline.
struct Glyph {
  std::int16_t left = 0;  // columns from the pen to the box's left edge
  std::int16_t top = 0;   // rows from the box's top edge down to the baseline
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::vector<std::uint8_t> ink;  // width * height, rows top-down, 1 = ink
};

// One size of a bitmap face file (a face of a .fon file), as its font header gives it.
struct StrikeInfo {
  std::int16_t face_index = 0;  // of the face in its file
  std::int16_t points = 0;
  std::int16_t height = 0;  // the cell, in pixels
  std::int16_t ascent = 0;
  std::int16_t internal_leading = 0;
  std::int16_t external_leading = 0;
  std::int16_t average_width = 0;
  std::int16_t max_width = 0;
  std::int16_t weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  BYTE pitch_and_family = 0;  // low bit set: variable pitch
  BYTE first_char = 0;
  BYTE last_char = 0;
  BYTE default_char = 0;  // absolute, not relative to the first character
  BYTE break_char = 0;
};

// The sizes a bitmap face file holds, in the file's order; empty when the file does not open
// or holds scalable faces.
const std::vector<StrikeInfo>& StrikesOf(const std::string& path);

struct FontKey {
  std::string path;  // empty: no face file at all (nothing is drawn, metrics still answer)
  std::int16_t face_index = 0;  // of the face in its file
  bool strike = false;          // a bitmap face at its own size: the sizes below are ignored
  std::uint16_t x_ppem = 0;     // pixels per em across and up
  std::uint16_t y_ppem = 0;
  bool embolden = false;  // synthetic bold: no bold file was found
  bool oblique = false;   // synthetic italic: no italic file was found
  // A bitmap face emboldens by drawing its ink twice, one pixel apart, a pixel wider; it
  // slants by shifting its rows right, half a pixel a row above the cell's bottom.
  bool fixed_pitch = false;  // without a file: every advance alike
  CharMap map = CharMap::kAnsi;
  auto operator<=>(const FontKey&) const = default;
};

// A face at one size and style: the advance of every character byte and, on demand, its ink.
class FontInstance {
 public:
  virtual ~FontInstance() = default;
  // Hinted advance of a character byte, in pixels.
  std::int16_t Advance(BYTE c) const { return advances_[c]; }
  // The character's ink, rasterised on first use.
  virtual const Glyph& Ink(BYTE c) = 0;

 protected:
  std::array<std::int16_t, 256> advances_{};
};

// The instance for a key, made on first use; never null (a face that does not open gives an
// instance without ink).
FontInstance& GetFontInstance(const FontKey& key);

// The Unicode code point a character byte stands for; 0 for none (the face's default glyph).
std::uint32_t CodePoint(CharMap map, BYTE c);

}  // namespace zeptal::gdi
