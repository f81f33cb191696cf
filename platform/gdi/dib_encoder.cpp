// Bitmap pixels made DIB values, row by row, for GetDIBits.
#include "dib_encoder.h"

#include <algorithm>
#include <limits>

#include "dib_decode.h"
#include "palette_map.h"

namespace zeptal::gdi {

namespace {

// Turns surface pixels into DIB values of the chosen depth and writes the colour table that goes
// with them. The constructor settles the table first and then, for surfaces that are not true
// colour, works out the answer for 256 pixel values, so that Row only has to look them up.
// True-colour pixels bound for 8 bits or fewer are matched one at a time in Value, which remembers
// earlier answers and so is not const. Values of two bytes or more are stored low byte first.
void PutWord(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}

// An 8-bit table for pictures that do not come from the system palette: the static colours
// in their places, a 6 x 6 x 6 colour cube and a grey ramp between them.
std::vector<COLORREF> EightBitTable() {
  std::vector<COLORREF> t(256);
  for (std::size_t i = 0; i < kStaticColors.size(); ++i)
    t[StaticIndex(i)] = EntryColor(kStaticColors[i]);
  // The cube takes entries 10 to 225 (216 colours) and the greys, 8 to 236 in steps of 12, take
  // 226 to 245, so k ends at 246.
  std::size_t k = 10;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        t[k++] =
            RGB(static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51));
  for (int i = 0; i < 20; ++i)
    t[k++] = RGB(static_cast<BYTE>(i * 12 + 8), static_cast<BYTE>(i * 12 + 8),
                 static_cast<BYTE>(i * 12 + 8));
  return t;
}

}  // namespace

DibEncoder::DibEncoder(DeviceContext& dc, const Surface& s, WORD bits, UINT usage)
    : s_(s), bits_(bits) {
  const GdiState& state = State();
  if (bits <= 8) {
    const std::size_t n = std::size_t{1} << bits;
    if (usage == DIB_PAL_COLORS) {
      // Indices into the context's palette; its entries are the colours matched.
      const PaletteObject& pal = PaletteOf(dc);
      // A short palette gives a short table: 20 entries make 20 colours at 8 bits but 16 at 4
      // bits. An empty palette still yields one entry, so the table is never empty.
      std::size_t m = std::min(n, std::max<std::size_t>(pal.entries.size(), 1));
      colors_.resize(m);
      for (std::size_t i = 0; i < m; ++i) colors_[i] = EffectiveEntryColor(pal, i);
      indices_ = true;
    } else if (bits == 1) {
      colors_ = {RGB(0, 0, 0), RGB(255, 255, 255)};
      // Pixel values that already are table indices pass through unmatched; matching could replace
      // an index by another entry of the same colour.
      identity_ = s.format == Format::kMono;
    } else if (bits == 4) {
      colors_.assign(kVgaColors.begin(), kVgaColors.end());
      identity_ = s.format == Format::kVga4;
    } else {
      if (s.format == Format::kIndex8 || state.display == DisplayKind::kPalette8) {
        colors_.resize(256);
        for (std::size_t i = 0; i < 256; ++i)
          colors_[i] = EntryColor(state.system_palette.entries[i]);
      } else {
        colors_ = EightBitTable();
      }
      identity_ = s.format == Format::kIndex8;
      statics_first_ = true;
    }
  }
  if (s.format != Format::kRgb) {
    // An 8-bit surface's pixels are system palette indices, read here once rather than
    // through the system's state for each of them.
    for (std::uint32_t p = 0; p < 256; ++p) {
      COLORREF c = s.format == Format::kIndex8 ? EntryColor(state.system_palette.entries[p])
                                               : PixelToColor(s, p);
      // Nearest reads colors_ and statics_first_, so this loop has to follow the choice of table.
      // Above 8 bits there is no table and the slot holds the colour itself.
      lut_[p] = bits > 8 ? RgbOf(c) : identity_ ? p : Nearest(c);
    }
  } else if (bits <= 8) {
    // A negative side would become a huge unsigned count, hence the floor of 0 before the product.
    cache_.Reset(std::uint64_t(std::max<std::int16_t>(s.width, 0)) *
                 std::uint64_t(std::max<std::int16_t>(s.height, 0)));
  }
}

void DibEncoder::WriteTable(BYTE* table, bool core) const {
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    if (indices_) {
      // colors_ was filled in palette order, so entry i is the index i itself.
      PutWord(table + i * 2, static_cast<WORD>(i));
      continue;
    }
    BYTE* e = table + i * (core ? 3 : 4);
    e[0] = GetBValue(colors_[i]);
    e[1] = GetGValue(colors_[i]);
    e[2] = GetRValue(colors_[i]);
    if (!core) e[3] = 0;
  }
}

void DibEncoder::Row(const std::uint32_t* in, std::int32_t count, BYTE* out) {
  switch (bits_) {
    case 1:
      // Pixels are ORed in from the top bit down: pixel 10 lands in bit 5 of byte 1. Bits already
      // set in the output would therefore stay set.
      for (std::int32_t c = 0; c < count; ++c)
        out[c >> 3] |= static_cast<BYTE>((Value(in[c]) & 1) << (7 - (c & 7)));
      break;
    case 4:
      for (std::int32_t c = 0; c < count; ++c)
        out[c >> 1] |= static_cast<BYTE>((Value(in[c]) & 15) << ((c & 1) ? 0 : 4));
      break;
    case 8:
      for (std::int32_t c = 0; c < count; ++c) out[c] = static_cast<BYTE>(Value(in[c]));
      break;
    case 16:
      for (std::int32_t c = 0; c < count; ++c) {
        std::uint32_t v = Value(in[c]);
        // Five bits are kept of each component, red highest: 0xFF8000 gives 31, 16 and 0, stored
        // as 0x7E00.
        PutWord(out + c * 2, static_cast<WORD>((((v >> 19) & 31) << 10) | (((v >> 11) & 31) << 5) |
                                               ((v >> 3) & 31)));
      }
      break;
    default: {
      // At 32 bits the fourth byte is skipped, not written, and keeps the caller's zero.
      const std::size_t step = bits_ == 24 ? 3 : 4;
      BYTE* p = out;
      if (s_.format == Format::kRgb) {
        for (std::int32_t c = 0; c < count; ++c, p += step) {
          std::uint32_t v = in[c];
          p[0] = static_cast<BYTE>(v);
          p[1] = static_cast<BYTE>(v >> 8);
          p[2] = static_cast<BYTE>(v >> 16);
        }
      } else {
        for (std::int32_t c = 0; c < count; ++c, p += step) {
          std::uint32_t v = lut_[in[c] & 255];
          p[0] = static_cast<BYTE>(v);
          p[1] = static_cast<BYTE>(v >> 8);
          p[2] = static_cast<BYTE>(v >> 16);
        }
      }
      break;
    }
  }
}

std::uint32_t DibEncoder::Value(std::uint32_t pixel) {
  if (s_.format != Format::kRgb) return lut_[pixel & 255];
  if (bits_ > 8) return pixel & 0xFFFFFF;
  // Without the top byte equal colours share one cache key, and no pixel can match the starting
  // last_rgb_, which has bit 24 set.
  std::uint32_t rgb = pixel & 0xFFFFFF;
  // Neighbouring pixels are mostly the same colour: the last answer comes first.
  if (rgb == last_rgb_) return last_value_;
  std::uint32_t v;
  if (!cache_.Find(rgb, v)) {
    v = Nearest(ColorOf(rgb));
    cache_.Put(rgb, v);
  }
  last_rgb_ = rgb;
  last_value_ = v;
  return v;
}

std::uint32_t DibEncoder::Nearest(COLORREF c) const {
  std::uint32_t best = 0;
  std::uint32_t best_d = std::numeric_limits<std::uint32_t>::max();
  auto consider = [&](std::size_t i) {
    std::uint32_t d = ColorDistance(c, colors_[i]);
    // Strictly less keeps the first of equally near entries, so the order of the loops below
    // decides ties. A distance of zero ends them early.
    if (d < best_d) {
      best_d = d;
      best = static_cast<std::uint32_t>(i);
    }
  };
  if (statics_first_) {
    // The fixed range up to 245 relies on a full table of 256 entries, which the constructor
    // builds whenever it sets statics_first_.
    for (std::size_t i = 0; i < kStaticColors.size() && best_d; ++i) consider(StaticIndex(i));
    for (std::size_t i = 10; i < 246 && best_d; ++i) consider(i);
  } else {
    for (std::size_t i = 0; i < colors_.size() && best_d; ++i) consider(i);
  }
  return best;
}

}  // namespace zeptal::gdi
