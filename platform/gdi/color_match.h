// Finding the nearest colour of a list fast, and keeping colour matches between calls.
//
// Matching a colour against a palette is a search over all its entries; converting a picture
// of many colours, or a colour table on every paint, repeats it many times. A list's
// NearestColorIndex answers exactly what the linear search answers, from short lists of
// candidates per cell of the colour cube, as display drivers kept inverse colour tables. The
// per-system cache keeps, until a palette or the system palette changes, the index of each
// palette that conversions match against and the translations of recent colour tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gdi_state.h"

namespace zeptal::gdi {

// The nearest colour (squared RGB distance) of a fixed list, the first in list order among
// equals: the answer of a linear search over the list, for any colour.
class NearestColorIndex {
 public:
  // Colours as 0x00RRGGBB, in search order.
  explicit NearestColorIndex(std::vector<std::uint32_t> colors);

  // The position in the list of the colour nearest to `rgb` (0x00RRGGBB); 0 for an empty
  // list.
  std::size_t Nearest(std::uint32_t rgb);
  std::size_t size() const { return size_; }

 private:
  // 16 x 16 x 16 cells, 16 values wide on each axis.
  static constexpr int kCellShift = 4;
  static constexpr int kCellsPerAxis = 256 >> kCellShift;
  static constexpr std::size_t kCells =
      static_cast<std::size_t>(kCellsPerAxis) * kCellsPerAxis * kCellsPerAxis;
  // A cell's candidates are worked out on its second question; a single question is answered
  // by the plain search, which costs less than the working out. A cell with too many
  // candidates, or one past the room for all cells, keeps the plain search. A short list
  // (the static colours of the default palette) is searched plainly: the cells would save
  // less than they cost to make.
  static constexpr BYTE kUnasked = 0, kAskedOnce = 1, kReady = 2, kSearch = 3;
  static constexpr std::size_t kMaxCandidates = 512;
  static constexpr std::size_t kMaxPool = std::size_t{1} << 20;
  static constexpr std::size_t kShortList = 32;

  struct Candidate {
    std::uint32_t rgb;
    std::uint32_t position;
  };

  std::size_t Linear(std::uint32_t rgb) const;
  void MakeCell(std::size_t cell);
  // The slot of `rgb` in the exact-colour table: where it is, or the empty slot it would take.
  std::size_t ExactSlot(std::uint32_t rgb) const;

  // Each colour once, at its first position in the list: a later equal colour never wins.
  std::vector<std::uint32_t> colors_;
  std::vector<std::uint32_t> positions_;
  // Each colour of the list (as rgb | kExactUsed) by hash, with its first position: a colour
  // of the list is its own nearest, found without a search. Colour tables are mostly matched
  // against palettes made from them.
  static constexpr std::uint32_t kExactUsed = 0x01000000u;
  std::vector<std::uint32_t> exact_key_;
  std::vector<std::uint32_t> exact_position_;
  int exact_shift_ = 32;
  std::size_t size_ = 0;              // of the list as given
  std::vector<BYTE> state_;           // per cell
  std::vector<std::uint32_t> first_;  // per cell: its candidates in pool_
  std::vector<std::uint32_t> count_;  // per cell
  std::vector<Candidate> pool_;
};

// Squared distance between two 0x00RRGGBB colours.
inline std::uint32_t RgbDistance(std::uint32_t a, std::uint32_t b) {
  const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return static_cast<std::uint32_t>(dr * dr + dg * dg + db * db);
}

// What RGB colours are matched against on an 8-bit surface drawn through a context: the
// context's palette on the palette device (each entry standing for the system entry it maps
// to), the system palette elsewhere; with the pixel value each colour of the index stands for.
struct PaletteMatch {
  NearestColorIndex index;
  std::vector<std::uint32_t> pixel;  // per position of the index

  std::uint32_t Pixel(std::uint32_t rgb) { return pixel.empty() ? 0 : pixel[index.Nearest(rgb)]; }
};

// The match for RGB colours (as PALETTERGB resolves them) on an 8-bit surface through the
// context, kept while no palette changes. Never null.
std::shared_ptr<PaletteMatch> MatchFor(DeviceContext& dc);

// A colour table (up to 256 colours as a converter resolves them, with its usage) translated
// into the pixel values of a surface format through a context's palette.
struct TableKey {
  Format format = Format::kRgb;
  UINT usage = 0;
  std::size_t count = 0;
  const COLORREF* colors = nullptr;
};
// The translation kept for the key through the context's palette, or null.
const std::array<std::uint32_t, 256>* FindTranslation(const DeviceContext& dc, const TableKey& key);
void KeepTranslation(const DeviceContext& dc, const TableKey& key,
                     const std::array<std::uint32_t, 256>& table);

// A palette, or the system palette, has changed: matches made before no longer hold.
void ColorsChanged();

}  // namespace zeptal::gdi
