// Colour tables of the devices and the mapping between colours and pixel values.
#include <limits>

#include "gdi_state.h"
#include "palette_map.h"

namespace zeptal::gdi {

// In system palette order: entries 0-9, then 246-255. Entries i and 255 - i are opposite
// colours, so that inverting the bits of a pixel (DSTINVERT, XOR) turns a static colour into
// its opposite.
const std::array<PALETTEENTRY, 20> kStaticColors = {{
    {0, 0, 0, 0},        // black
    {128, 0, 0, 0},      // dark red
    {0, 128, 0, 0},      // dark green
    {128, 128, 0, 0},    // dark yellow
    {0, 0, 128, 0},      // dark blue
    {128, 0, 128, 0},    // dark magenta
    {0, 128, 128, 0},    // dark cyan
    {192, 192, 192, 0},  // light gray
    {192, 220, 192, 0},  // money green
    {166, 202, 240, 0},  // sky blue
    {255, 251, 240, 0},  // cream
    {160, 160, 164, 0},  // light gray
    {128, 128, 128, 0},  // medium gray
    {255, 0, 0, 0},      // red
    {0, 255, 0, 0},      // green
    {255, 255, 0, 0},    // yellow
    {0, 0, 255, 0},      // blue
    {255, 0, 255, 0},    // magenta
    {0, 255, 255, 0},    // cyan
    {255, 255, 255, 0},  // white
}};

// The order of the 16-colour table of a 4-bit device bitmap.
const std::array<COLORREF, 16> kVgaColors = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

std::uint32_t Distance(COLORREF a, COLORREF b) {
  const int dr = int{GetRValue(a)} - int{GetRValue(b)};
  const int dg = int{GetGValue(a)} - int{GetGValue(b)};
  const int db = int{GetBValue(a)} - int{GetBValue(b)};
  return static_cast<std::uint32_t>(dr * dr + dg * dg + db * db);
}

BYTE NearestVga(COLORREF color) {
  BYTE best = 0;
  std::uint32_t best_distance = std::numeric_limits<std::uint32_t>::max();
  for (BYTE i = 0; i < kVgaColors.size(); ++i) {
    const std::uint32_t d = Distance(color, kVgaColors[i]);
    if (d < best_distance) {
      best = i;
      best_distance = d;
      if (d == 0) break;
    }
  }
  return best;
}

// A colour onto a monochrome surface: white (1) when its luminance by the video weights,
// (30 R + 59 G + 11 B) / 100, is at least 128, else black (0). Mid gray is white.
std::uint32_t ToMono(COLORREF color) {
  const unsigned luminance =
      (30u * GetRValue(color) + 59u * GetGValue(color) + 11u * GetBValue(color)) / 100u;
  return luminance >= 128 ? 1u : 0u;
}

}  // namespace

COLORREF EntryColor(const PALETTEENTRY& e) {
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

std::uint32_t ColorDistance(COLORREF a, COLORREF b) {
  return Distance(a, b);
}

BYTE StaticIndex(std::size_t i) {
  return static_cast<BYTE>(i < 10 ? i : i + 236);
}

BYTE NearestStatic(COLORREF color) {
  std::size_t best = 0;
  std::uint32_t best_distance = std::numeric_limits<std::uint32_t>::max();
  for (std::size_t i = 0; i < kStaticColors.size(); ++i) {
    const std::uint32_t d = Distance(color, EntryColor(kStaticColors[i]));
    if (d < best_distance) {
      best = i;
      best_distance = d;
      if (d == 0) break;
    }
  }
  return StaticIndex(best);
}

BYTE NearestSystemEntry(const SystemPalette& sp, COLORREF color) {
  BYTE best = 0;
  std::uint32_t best_distance = std::numeric_limits<std::uint32_t>::max();
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t d = Distance(color, EntryColor(sp.entries[i]));
    if (d < best_distance) {
      best = static_cast<BYTE>(i);
      best_distance = d;
      if (d == 0) break;
    }
  }
  return best;
}

COLORREF PixelToColor(const Surface& surface, std::uint32_t pixel) {
  switch (surface.format) {
    case Format::kMono:
      return (pixel & 1u) ? kWhite : RGB(0, 0, 0);
    case Format::kVga4:
      return kVgaColors[pixel & 15u];
    case Format::kIndex8:
      return EntryColor(State().system_palette.entries[pixel & 255u]);
    case Format::kRgb:
      return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
                 static_cast<BYTE>(pixel));
  }
  return RGB(0, 0, 0);
}

COLORREF ResolveColor(DeviceContext& dc, COLORREF color) {
  const BYTE kind = static_cast<BYTE>(color >> 24);
  if (kind != 1 && kind != 2) return color & 0x00FFFFFFu;
  GdiState& state = State();
  const PaletteObject& palette = PaletteOf(dc);
  if (state.display == DisplayKind::kPalette8) {
    // What the palette colour shows: the system entry it maps to.
    const BYTE index = kind == 1 ? PaletteIndexToSystem(palette, LOWORD(color))
                                 : PaletteRgbToSystem(palette, color);
    return EntryColor(state.system_palette.entries[index]);
  }
  if (kind == 2) return color & 0x00FFFFFFu;
  return EffectiveEntryColor(palette, PaletteSlot(palette, LOWORD(color)));
}

std::uint32_t ColorToPixel(DeviceContext& dc, const Surface& surface, COLORREF color) {
  const BYTE kind = static_cast<BYTE>(color >> 24);
  switch (surface.format) {
    case Format::kMono:
      return ToMono(ResolveColor(dc, color));
    case Format::kVga4:
      return NearestVga(ResolveColor(dc, color));
    case Format::kIndex8: {
      GdiState& state = State();
      if (state.display == DisplayKind::kPalette8) {
        if (kind == 1) return PaletteIndexToSystem(PaletteOf(dc), LOWORD(color));
        if (kind == 2) return PaletteRgbToSystem(PaletteOf(dc), color);
        return NearestStatic(color & 0x00FFFFFFu);
      }
      return NearestSystemEntry(state.system_palette, ResolveColor(dc, color));
    }
    case Format::kRgb: {
      const COLORREF c = ResolveColor(dc, color);
      return (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) |
             GetBValue(c);
    }
  }
  return 0;
}

void InitSystemPalette(GdiState& state) {
  // Called while the state is made, before State() answers: the epoch is moved here directly.
  ++state.colour_epoch;
  state.colour_cache.reset();
  SystemPalette& sp = state.system_palette;
  sp.entries.fill(PALETTEENTRY{0, 0, 0, 0});
  for (std::size_t i = 0; i < kStaticColors.size(); ++i)
    sp.entries[StaticIndex(i)] = kStaticColors[i];
  sp.owner.fill(0);
  sp.before_last_change = sp.entries;
  state.foreground_palette = 0;
}

}  // namespace zeptal::gdi
