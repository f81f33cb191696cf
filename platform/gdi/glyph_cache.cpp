// The process-wide glyph cache: FreeType faces, sizes and one-bit glyph bitmaps.
#include "glyph_cache.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include FT_WINFONTS_H

#include "allocation.h"

namespace zeptal::gdi {
namespace {

// The tables keep eight entries a row, half a column of the code charts.
// clang-format off
// Code page 1252 between 0x80 and 0x9F; 0 where the code page leaves a byte undefined.
constexpr std::array<std::uint16_t, 32> kAnsiHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code page 437 below 0x20 (the graphic characters the OEM fonts show there), and above 0x7F.
constexpr std::array<std::uint16_t, 32> kOemLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
// Indexed by the byte less 0x80, so byte 0x9B reads entry 27, which is 0x00A2. No entry is 0, here
// or in kOemLow, so every OEM byte has a code point.
constexpr std::array<std::uint16_t, 128> kOemHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The Symbol font's encoding from 0x20 on. The pieces of large brackets and the angle
// brackets use the nearest code points that the installed faces carry.
constexpr std::array<std::uint16_t, 224> kSymbol = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    // 0x80: unused by the font
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x007C, 0x2014, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    0, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0};

// clang-format on

// Share of the em that an advance takes when no face file could be opened.
constexpr int kFallbackAdvancePercent = 58;
// Used instead of the other share when the key asks for fixed pitch. At 16 pixels an em it gives
// (16 * 60 + 50) / 100 = 10, where the proportional share gives 9.
constexpr int kFallbackFixedAdvancePercent = 60;

// One opened face, or the record that opening it failed: a null face with default metrics. It is
// copied by value into the cache and does not close the face itself; the library does that at the
// end.
struct FaceFile {
  FT_Face face = nullptr;
  FaceMetrics metrics;
};

// Fills the metrics in font design units, with descents turned positive. The face's general values
// go in first and the OS/2 table then replaces those it can supply, so a face without that table
// still gets usable numbers.
FaceMetrics ReadMetrics(FT_Face face) {
  FaceMetrics m;
  if (face->units_per_EM == 0) return m;
  m.units_per_em = face->units_per_EM;
  m.win_ascent = face->ascender;
  m.win_descent = -face->descender;
  m.typo_ascent = face->ascender;
  m.typo_descent = -face->descender;
  // The descender is negative below the baseline, so adding it takes the descent off: height 2400,
  // ascender 1900 and descender -400 leave a gap of 100.
  m.typo_line_gap = face->height - face->ascender + face->descender;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType marks an OS/2 table that the file lacks with version 0xFFFF; its fields then mean
  // nothing.
  if (os2 && os2->version != 0xFFFF) {
    // Both values zero would give a cell without height, so the ascender and descender taken above
    // stay in that case.
    if (os2->usWinAscent + os2->usWinDescent > 0) {
      m.win_ascent = os2->usWinAscent;
      m.win_descent = os2->usWinDescent;
    }
    m.typo_ascent = os2->sTypoAscender;
    m.typo_descent = -os2->sTypoDescender;
    m.typo_line_gap = os2->sTypoLineGap;
    if (os2->yStrikeoutSize > 0) {
      m.strikeout_position = os2->yStrikeoutPosition;
      m.strikeout_size = os2->yStrikeoutSize;
    }
  }
  if (face->underline_thickness > 0) {
    m.underline_position = face->underline_position;
    m.underline_thickness = face->underline_thickness;
  }
  // Clamped one by one before the sum is tested, so that a negative value cannot cancel part of
  // the other.
  m.win_ascent = std::max(0, m.win_ascent);
  m.win_descent = std::max(0, m.win_descent);
  // Last resort for a face with no vertical extent: four fifths of the em above the baseline and
  // one fifth below, 800 and 200 for an em of 1000.
  if (m.win_ascent + m.win_descent <= 0) {
    m.win_ascent = m.units_per_em * 4 / 5;
    m.win_descent = m.units_per_em / 5;
  }
  return m;
}

// The instance of a face that did not open: advances only, no ink.
class EmptyInstance : public FontInstance {
 public:
  // Gives all 256 bytes one advance, rounded to the nearest pixel, so text in a face that did not
  // open still takes up space and can be measured.
  explicit EmptyInstance(const FontKey& key) {
    const int percent = key.fixed_pitch ? kFallbackFixedAdvancePercent : kFallbackAdvancePercent;
    const auto advance = static_cast<std::int16_t>((key.x_ppem * percent + 50) / 100);
    advances_.fill(advance);
  }
  const Glyph& Ink(BYTE) override { return empty_; }

 private:
  Glyph empty_;
};

// A scalable face at one pixel size. Advances for all bytes are measured on construction, ink is
// rendered on first request. Several instances may share one FT_Face, whose single glyph slot is
// overwritten by every load, so the slot must be read straight after Load, before anything else
// loads from that face.
class FreeTypeInstance : public FontInstance {
 public:
  FreeTypeInstance(FT_Face face, const FontKey& key) : face_(face), key_(key) {
    // The order matters: the new size must be the active one before the pixel size is set, or the
    // call would resize whichever size another instance had left active on the shared face.
    ok_ = FT_New_Size(face_, &size_) == 0 && FT_Activate_Size(size_) == 0 &&
          FT_Set_Pixel_Sizes(face_, key.x_ppem, key.y_ppem) == 0;
    const auto fallback =
        static_cast<std::int16_t>((key.x_ppem * kFallbackAdvancePercent + 50) / 100);
    for (int c = 0; c < 256; ++c) {
      const std::uint32_t cp = CodePoint(key.map, static_cast<BYTE>(c));
      // A byte without a code point takes glyph 0, the face's missing-glyph shape, and so gets
      // that glyph's advance and ink.
      index_[c] = cp ? FT_Get_Char_Index(face_, cp) : 0;
      advances_[c] = ok_ && Load(index_[c]) ? SlotAdvance() : fallback;
    }
  }

  const Glyph& Ink(BYTE c) override {
    // The flag is set even when loading fails, so a bad glyph stays empty and is not tried again.
    // If an allocation throws inside Render, the flag stays clear and the next call makes another
    // attempt.
    if (!rendered_[c]) {
      if (ok_ && Load(index_[c])) Render(glyphs_[c]);
      rendered_[c] = true;
    }
    return glyphs_[c];
  }

 private:
  // Loads a glyph's outline, hinted for one-bit output, with the synthetic styles applied.
  bool Load(FT_UInt index) {
    // Another instance on the same face may have activated its own size since the last call, so
    // this one is made current before each load.
    if (FT_Activate_Size(size_) != 0) return false;
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0) return false;
    // The styles are applied at load time, not in Render, so the advance read by the constructor
    // and the ink drawn later come from the same styled glyph.
    if (key_.oblique) FT_GlyphSlot_Oblique(face_->glyph);
    if (key_.embolden) FT_GlyphSlot_Embolden(face_->glyph);
    return true;
  }

  std::int16_t SlotAdvance() const {
    // The advance is in 64ths of a pixel; adding 32 rounds to nearest. 600 (9.375 pixels) gives
    // 632 >> 6 = 9, and 608 (9.5 pixels) gives 10.
    return static_cast<std::int16_t>((face_->glyph->advance.x + 32) >> 6);
  }

  void Render(Glyph& glyph) {
    FT_GlyphSlot slot = face_->glyph;
    // A slot that already holds a bitmap, such as one embedded in the font file, needs no
    // rendering and is used as it is.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
      return;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0 || !bm.buffer) return;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    // The ink first: a glyph whose ink could not be had keeps no size.
    CountAllocation();
    // Ink is one byte a pixel, 0 or 1, in rows of exactly the glyph's width without padding.
    glyph.ink.assign(static_cast<std::size_t>(bm.width) * bm.rows, 0);
    glyph.left = static_cast<std::int16_t>(slot->bitmap_left);
    glyph.top = static_cast<std::int16_t>(slot->bitmap_top);
    glyph.width = static_cast<std::uint16_t>(bm.width);
    glyph.height = static_cast<std::uint16_t>(bm.rows);
    for (unsigned y = 0; y < bm.rows; ++y) {
      // Source rows are stepped by the bitmap's pitch, which is signed and may be more than the
      // width needs; destination rows are stepped by the width.
      const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
      std::uint8_t* dst = glyph.ink.data() + static_cast<std::size_t>(y) * bm.width;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        // Pixels are packed eight to a byte, leftmost in the highest bit: x = 10 reads byte 1,
        // shifted right by 7 - 2 = 5.
        for (unsigned x = 0; x < bm.width; ++x) dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
      } else {
        // Grey levels are cut at half coverage, so the result is one-bit ink as well.
        for (unsigned x = 0; x < bm.width; ++x) dst[x] = src[x] >= 128 ? 1 : 0;
      }
    }
  }

  // Borrowed from the cache, which keeps the face open for as long as the instance exists.
  FT_Face face_;
  FontKey key_;
  // Belongs to the face and is released with it when the library is closed, hence no destructor
  // here.
  FT_Size size_ = nullptr;
  // False when the size could not be set up; each advance is then the fallback share of the em and
  // no glyph gets ink.
  bool ok_ = false;
  std::array<FT_UInt, 256> index_{};
  std::array<Glyph, 256> glyphs_;
  std::bitset<256> rendered_;
};

// A bitmap face at its one size. Its glyphs are the cell's full height, with the pen at the
// cell's left edge; characters outside the face's range show its default character.
class StrikeInstance : public FontInstance {
 public:
  // The strike's record is read only during construction, for its character range, and no pointer
  // to it is kept. A null record leaves every advance 0 and every glyph empty.
  StrikeInstance(FT_Face face, const FontKey& key, const StrikeInfo* info)
      : face_(face), key_(key) {
    ok_ = info && FT_New_Size(face_, &size_) == 0 && FT_Activate_Size(size_) == 0 &&
          face_->num_fixed_sizes > 0 && FT_Select_Size(face_, 0) == 0;
    // Emboldening widens each glyph by one column, so the advance grows by one to match: 8 becomes
    // 9.
    const int extra = key.embolden ? 1 : 0;
    for (int c = 0; c < 256; ++c) {
      // The raw byte is compared and looked up without CodePoint, since a bitmap face is addressed
      // through its own character table.
      const bool inside = info && c >= info->first_char && c <= info->last_char;
      // Index 0 is the face's default character.
      index_[c] = ok_ && inside ? FT_Get_Char_Index(face_, static_cast<FT_ULong>(c)) : 0;
      advances_[c] = ok_ && Load(index_[c])
                         ? static_cast<std::int16_t>(((face_->glyph->advance.x + 32) >> 6) + extra)
                         : 0;
    }
  }

  const Glyph& Ink(BYTE c) override {
    if (!rendered_[c]) {
      if (ok_ && Load(index_[c])) Render(glyphs_[c]);
      rendered_[c] = true;
    }
    return glyphs_[c];
  }

  // How far slanted rows reach right of the upright cell.
  static int Slant(int height) { return height > 0 ? (height - 1) / 2 : 0; }

 private:
  // Applies no styles, unlike the scalable case: Render makes bold and oblique out of the pixels,
  // and the constructor adds the bold column to the advance.
  bool Load(FT_UInt index) {
    return FT_Activate_Size(size_) == 0 && FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) == 0;
  }

  void Render(Glyph& glyph) {
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) return;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0 || !bm.buffer || bm.pixel_mode != FT_PIXEL_MODE_MONO) return;
    const int extra = key_.embolden ? 1 : 0;
    // The slant widens the ink but not the advance, so oblique glyphs reach over the next cell. 16
    // rows give (16 - 1) / 2 = 7 extra columns.
    const int slant = key_.oblique ? Slant(static_cast<int>(bm.rows)) : 0;
    // Room for the furthest pixel that the loop below can set. 8 columns, bold and oblique over 16
    // rows, give 8 + 1 + 7 = 16; the top row's last pixel lands at 7 + 7 + 1 = 15.
    const int width = static_cast<int>(bm.width) + extra + slant;
    CountAllocation();
    glyph.ink.assign(static_cast<std::size_t>(width) * bm.rows, 0);
    glyph.left = static_cast<std::int16_t>(slot->bitmap_left);
    glyph.top = static_cast<std::int16_t>(slot->bitmap_top);
    glyph.width = static_cast<std::uint16_t>(width);
    glyph.height = static_cast<std::uint16_t>(bm.rows);
    for (unsigned y = 0; y < bm.rows; ++y) {
      const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
      std::uint8_t* dst = glyph.ink.data() + static_cast<std::size_t>(y) * width;
      // Rows move right by one pixel for every two rows above the bottom: of 16 rows the top one
      // moves 7 and the lowest two stay put.
      const int shift =
          key_.oblique ? (static_cast<int>(bm.rows) - 1 - static_cast<int>(y)) / 2 : 0;
      for (unsigned x = 0; x < bm.width; ++x) {
        if (!((src[x >> 3] >> (7 - (x & 7))) & 1)) continue;
        dst[x + shift] = 1;
        // The second pixel is set from the source bit, not from the row being written, so each
        // stroke thickens by exactly one pixel.
        if (extra) dst[x + shift + 1] = 1;
      }
    }
  }

  FT_Face face_;
  FontKey key_;
  FT_Size size_ = nullptr;
  bool ok_ = false;
  std::array<FT_UInt, 256> index_{};
  std::array<Glyph, 256> glyphs_;
  std::bitset<256> rendered_;
};

// Copies the Windows font header of one face. If the header cannot be read, only the face index is
// filled in; Strikes keeps a record only when its height is above 0.
StrikeInfo ReadStrike(FT_Face face, std::int16_t index) {
  StrikeInfo info;
  info.face_index = index;
  FT_WinFNT_HeaderRec h{};
  if (FT_Get_WinFNT_Header(face, &h) != 0) return info;
  info.points = static_cast<std::int16_t>(h.nominal_point_size);
  info.height = static_cast<std::int16_t>(h.pixel_height);
  info.ascent = static_cast<std::int16_t>(h.ascent);
  info.internal_leading = static_cast<std::int16_t>(h.internal_leading);
  info.external_leading = static_cast<std::int16_t>(h.external_leading);
  info.average_width = static_cast<std::int16_t>(h.avg_width);
  info.max_width = static_cast<std::int16_t>(h.max_width);
  info.weight = static_cast<std::int16_t>(h.weight);
  info.italic = h.italic;
  info.charset = h.charset;
  info.pitch_and_family = h.pitch_and_family;
  info.first_char = h.first_char;
  info.last_char = h.last_char;
  // The header stores the default and break characters relative to the first one, so first 32 and
  // default 96 mean byte 128.
  info.default_char = static_cast<BYTE>(h.first_char + h.default_char);
  info.break_char = static_cast<BYTE>(h.first_char + h.break_char);
  return info;
}

// Owns everything FreeType hands out, keyed by file and face, by file, and by font key. Nothing is
// erased before destruction and std::map does not move its elements, so references returned to
// callers outlast later insertions.
struct Cache {
  FT_Library library = nullptr;
  // Remembers a failed start of FreeType, so that it is attempted only once.
  bool library_failed = false;
  std::map<std::pair<std::string, std::int16_t>, FaceFile> faces;
  std::map<std::string, std::vector<StrikeInfo>> strikes;
  std::map<FontKey, std::unique_ptr<FontInstance>> instances;

  Cache() = default;
  Cache(const Cache&) = delete;
  Cache& operator=(const Cache&) = delete;
  ~Cache() {
    // Instances hold pointers to faces and sizes, so they go before the library that owns those.
    instances.clear();
    // Releases every face and size with the library.
    if (library) FT_Done_FreeType(library);
  }

  // Starts FreeType on the first path that is not empty. False means that no file can be opened.
  bool Ready(const std::string& path) {
    if (!path.empty() && !library && !library_failed)
      library_failed = FT_Init_FreeType(&library) != 0;
    return !path.empty() && library;
  }

  // A face of a file: scalable faces must map Unicode; bitmap faces keep their own table.
  FaceFile& Open(const std::string& path, std::int16_t index = 0) {
    // Failures are found here too: a path that once did not open keeps its null face, and the disk
    // is not asked again.
    auto it = faces.find({path, index});
    if (it != faces.end()) return it->second;
    FaceFile file;
    if (Ready(path)) {
      if (FT_New_Face(library, path.c_str(), index, &file.face) != 0) {
        file.face = nullptr;
      } else if (!FT_IS_SCALABLE(file.face)) {
        // A bitmap face is set to its first character table, whatever its encoding; one without a
        // table is unusable and gets closed.
        if (file.face->num_charmaps < 1 || FT_Set_Charmap(file.face, file.face->charmaps[0]) != 0) {
          FT_Done_Face(file.face);
          file.face = nullptr;
        }
      } else if (FT_Select_Charmap(file.face, FT_ENCODING_UNICODE) != 0) {
        // Closed and stored as null, so callers have just the one pointer to test.
        FT_Done_Face(file.face);
        file.face = nullptr;
      } else {
        // Only scalable faces are measured; bitmap faces keep default metrics and are described by
        // their StrikeInfo.
        file.metrics = ReadMetrics(file.face);
      }
    }
    return faces.emplace(std::make_pair(path, index), file).first->second;
  }

  const std::vector<StrikeInfo>& Strikes(const std::string& path) {
    auto it = strikes.find(path);
    if (it != strikes.end()) return it->second;
    std::vector<StrikeInfo> found;
    FT_Face probe = nullptr;
    // Face index -1 asks FreeType only how many faces the file holds. The probe is closed at once
    // and the faces are then opened one by one through Open, which caches them.
    if (Ready(path) && FT_New_Face(library, path.c_str(), -1, &probe) == 0) {
      // The cap bounds the work for one file and keeps the index well within 16 bits.
      const FT_Long count = std::min<FT_Long>(probe->num_faces, 64);
      FT_Done_Face(probe);
      for (FT_Long i = 0; i < count; ++i) {
        FaceFile& file = Open(path, static_cast<std::int16_t>(i));
        if (!file.face || FT_IS_SCALABLE(file.face) || file.face->num_fixed_sizes < 1) continue;
        StrikeInfo info = ReadStrike(file.face, static_cast<std::int16_t>(i));
        if (info.height > 0) found.push_back(info);
      }
    }
    // An empty list is stored as well, so a file without usable strikes is scanned once.
    return strikes.emplace(path, std::move(found)).first->second;
  }
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

// Translates a byte to the Unicode code point to look up; 0 means that the character set has none
// there.
std::uint32_t CodePoint(CharMap map, BYTE c) {
  switch (map) {
    case CharMap::kOem:
      if (c < 0x20) return kOemLow[c];
      if (c == 0x7F) return 0x2302;
      if (c >= 0x80) return kOemHigh[c - 0x80];
      return c;
    case CharMap::kSymbol:
      // The table starts at 0x20, so byte 0x61 reads entry 65, which is 0x03B1. Its unused
      // positions hold 0 and so report no character.
      return c < 0x20 ? 0 : kSymbol[c - 0x20];
    case CharMap::kNative:
      return c;
    case CharMap::kAnsi:
      break;
  }
  // Outside 0x80 to 0x9F the remaining bytes equal their Unicode code points, so only that range
  // needs a table.
  if (c < 0x20 || c == 0x7F) return 0;
  if (c >= 0x80 && c < 0xA0) return kAnsiHigh[c - 0x80];
  return c;
}

// A file that did not open yields default metrics, not an error.
const FaceMetrics& FaceMetricsFor(const std::string& path) {
  return TheCache().Open(path).metrics;
}

const std::vector<StrikeInfo>& StrikesOf(const std::string& path) {
  return TheCache().Strikes(path);
}

// Returns the one shared instance for a key, building it on first use. It does not report failure:
// whatever cannot be opened gets an EmptyInstance, which is cached under the key like the others.
FontInstance& GetFontInstance(const FontKey& key) {
  Cache& cache = TheCache();
  auto it = cache.instances.find(key);
  if (it != cache.instances.end()) return *it->second;
  std::unique_ptr<FontInstance> instance;
  if (key.strike) {
    const StrikeInfo* info = nullptr;
    // Strikes leaves out unusable faces, so a position in the list need not equal the face index;
    // the match is made on the stored index.
    for (const StrikeInfo& s : cache.Strikes(key.path))
      if (s.face_index == key.face_index) info = &s;
    FaceFile& file = cache.Open(key.path, key.face_index);
    if (file.face && info) {
      instance = std::make_unique<StrikeInstance>(file.face, key, info);
      return *cache.instances.emplace(key, std::move(instance)).first->second;
    }
  }
  FaceFile& file = cache.Open(key.path);
  // A strike key that gets this far found no usable bitmap face, and goes to the empty instance
  // even if the file itself opened. So does a size of zero in either direction.
  if (!key.strike && file.face && key.x_ppem > 0 && key.y_ppem > 0)
    instance = std::make_unique<FreeTypeInstance>(file.face, key);
  else
    instance = std::make_unique<EmptyInstance>(key);
  // Stored only once fully built, so an exception during construction leaves no entry behind and
  // the next call starts afresh.
  return *cache.instances.emplace(key, std::move(instance)).first->second;
}

}  // namespace zeptal::gdi
