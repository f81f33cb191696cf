// Logical palettes for the palette tests, built from a list of entries.
#pragma once

#include <cstring>
#include <vector>

#include <zeptal/platform/gdi.h>

namespace zeptal::testing {

inline PALETTEENTRY Entry(BYTE r, BYTE g, BYTE b, BYTE flags = 0) {
  return PALETTEENTRY{r, g, b, flags};
}

// The LOGPALETTE record: header and the entries behind it.
inline std::vector<std::uint32_t> PaletteRecord(const std::vector<PALETTEENTRY>& entries,
                                                WORD version = 0x300) {
  std::vector<std::uint32_t> words(1 + std::max<std::size_t>(entries.size(), 1));
  auto* log = reinterpret_cast<LOGPALETTE*>(words.data());
  log->palVersion = version;
  log->palNumEntries = static_cast<WORD>(entries.size());
  if (!entries.empty()) {
    std::memcpy(words.data() + 1, entries.data(), entries.size() * sizeof(PALETTEENTRY));
  }
  return words;
}

inline HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries) {
  auto record = PaletteRecord(entries);
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(record.data()));
}

// n distinct colours, none of them a static colour: (1 + i % 200, 3 + i / 200, 77).
inline std::vector<PALETTEENTRY> DistinctColors(int n, BYTE blue = 77, BYTE flags = 0) {
  std::vector<PALETTEENTRY> v;
  for (int i = 0; i < n; ++i) {
    v.push_back(Entry(static_cast<BYTE>(1 + i % 200), static_cast<BYTE>(3 + i / 200), blue, flags));
  }
  return v;
}

inline bool SameRgb(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

inline COLORREF ColorOf(const PALETTEENTRY& e) {
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

}  // namespace zeptal::testing
