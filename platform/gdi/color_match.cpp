// Nearest-colour lists per cell of the colour cube, and the per-system cache of matches.
#include "color_match.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "palette_map.h"

namespace zeptal::gdi {

NearestColorIndex::NearestColorIndex(std::vector<std::uint32_t> colors) : size_(colors.size()) {
  // At most half full, so that probes stay short.
  std::size_t slots = 16;
  exact_shift_ = 28;
  while (slots < 2 * colors.size()) {
    slots *= 2;
    --exact_shift_;
  }
  exact_key_.assign(slots, 0);
  exact_position_.assign(slots, 0);
  colors_.reserve(colors.size());
  positions_.reserve(colors.size());
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const std::uint32_t c = colors[i] & 0x00FFFFFFu;
    const std::size_t slot = ExactSlot(c);
    if (exact_key_[slot] != 0) continue;  // an equal colour came earlier
    exact_key_[slot] = c | kExactUsed;
    exact_position_[slot] = static_cast<std::uint32_t>(i);
    colors_.push_back(c);
    positions_.push_back(static_cast<std::uint32_t>(i));
  }
}

std::size_t NearestColorIndex::ExactSlot(std::uint32_t rgb) const {
  const std::size_t mask = exact_key_.size() - 1;
  std::size_t slot = static_cast<std::size_t>((rgb * 0x9E3779B1u) >> exact_shift_) & mask;
  while (exact_key_[slot] != 0 && exact_key_[slot] != (rgb | kExactUsed)) slot = (slot + 1) & mask;
  return slot;
}

std::size_t NearestColorIndex::Linear(std::uint32_t rgb) const {
  std::size_t best = 0;
  std::uint32_t best_distance = std::numeric_limits<std::uint32_t>::max();
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    const std::uint32_t d = RgbDistance(rgb, colors_[i]);
    if (d < best_distance) {
      best = i;
      best_distance = d;
      if (d == 0) break;
    }
  }
  return positions_.empty() ? 0 : positions_[best];
}

// A colour nearest to some point of the cell is no farther from the cell than the farthest
// point of the cell is from the colour whose farthest point is nearest (the bound): every
// other colour is farther from every point. Ties at the nearest distance all lie within the
// bound too, so the candidates, kept in list order, give the first of them as the plain
// search does.
void NearestColorIndex::MakeCell(std::size_t cell) {
  const int lo[3] = {static_cast<int>(cell >> (2 * kCellShift)) << kCellShift,
                     static_cast<int>((cell >> kCellShift) & (kCellsPerAxis - 1)) << kCellShift,
                     static_cast<int>(cell & (kCellsPerAxis - 1)) << kCellShift};
  constexpr int kWidth = (1 << kCellShift) - 1;
  std::vector<std::uint32_t> near(colors_.size());
  std::uint32_t bound = std::numeric_limits<std::uint32_t>::max();
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    const std::uint32_t c = colors_[i];
    const int v[3] = {static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF),
                      static_cast<int>(c & 0xFF)};
    std::uint32_t dmin = 0, dmax = 0;
    for (int k = 0; k < 3; ++k) {
      const int a = lo[k], b = lo[k] + kWidth;
      const int below = v[k] < a ? a - v[k] : v[k] > b ? v[k] - b : 0;
      const int far = std::max(std::abs(v[k] - a), std::abs(v[k] - b));
      dmin += static_cast<std::uint32_t>(below * below);
      dmax += static_cast<std::uint32_t>(far * far);
    }
    near[i] = dmin;
    bound = std::min(bound, dmax);
  }
  std::size_t count = 0;
  for (std::size_t i = 0; i < colors_.size(); ++i) count += near[i] <= bound;
  if (count > kMaxCandidates || pool_.size() + count > kMaxPool) {
    state_[cell] = kSearch;
    return;
  }
  first_[cell] = static_cast<std::uint32_t>(pool_.size());
  for (std::size_t i = 0; i < colors_.size(); ++i)
    if (near[i] <= bound) pool_.push_back(Candidate{colors_[i], positions_[i]});
  count_[cell] = static_cast<std::uint32_t>(count);
  state_[cell] = kReady;
}

std::size_t NearestColorIndex::Nearest(std::uint32_t rgb) {
  rgb &= 0x00FFFFFFu;
  if (colors_.size() <= 1) return 0;
  // A colour of the list: at distance 0, and its first position is the first among equals.
  if (const std::size_t slot = ExactSlot(rgb); exact_key_[slot] != 0) return exact_position_[slot];
  if (colors_.size() <= kShortList) return Linear(rgb);
  if (state_.empty()) {
    state_.assign(kCells, kUnasked);
    first_.assign(kCells, 0);
    count_.assign(kCells, 0);
  }
  const std::size_t cell = ((rgb >> (16 + kCellShift)) << (2 * kCellShift)) |
                           (((rgb >> (8 + kCellShift)) & (kCellsPerAxis - 1)) << kCellShift) |
                           ((rgb & 0xFF) >> kCellShift);
  if (state_[cell] != kReady) {
    if (state_[cell] == kUnasked) {
      state_[cell] = kAskedOnce;
      return Linear(rgb);
    }
    if (state_[cell] == kAskedOnce) MakeCell(cell);
    if (state_[cell] == kSearch) return Linear(rgb);
  }
  const Candidate* c = pool_.data() + first_[cell];
  const std::uint32_t n = count_[cell];
  std::uint32_t best = c[0].position;
  std::uint32_t best_distance = RgbDistance(rgb, c[0].rgb);
  for (std::uint32_t i = 1; i < n && best_distance != 0; ++i) {
    const std::uint32_t d = RgbDistance(rgb, c[i].rgb);
    if (d < best_distance) {
      best = c[i].position;
      best_distance = d;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------------------
// The per-system cache.

struct ColorMatchCache {
  static constexpr std::size_t kMatches = 4;
  static constexpr std::size_t kTables = 8;

  struct MatchSlot {
    std::uint32_t epoch = 0;
    const PaletteObject* palette = nullptr;
    std::shared_ptr<PaletteMatch> match;
  };
  struct TableSlot {
    std::uint32_t epoch = 0;
    const PaletteObject* palette = nullptr;
    Format format = Format::kRgb;
    UINT usage = 0;
    std::size_t count = 0;
    bool used = false;
    std::array<COLORREF, 256> colors{};
    std::array<std::uint32_t, 256> table{};
  };

  std::array<MatchSlot, kMatches> matches;
  std::size_t next_match = 0;
  std::array<TableSlot, kTables> tables;
  std::size_t next_table = 0;
};

namespace {

ColorMatchCache& Cache() {
  GdiState& state = State();
  if (!state.colour_cache) state.colour_cache = std::make_shared<ColorMatchCache>();
  return *state.colour_cache;
}

// The palette whose entries a context's colours resolve through on the palette device; on
// other displays the system palette decides, and the palette does not enter the key.
const PaletteObject* KeyPalette(const DeviceContext& dc) {
  return State().display == DisplayKind::kPalette8 ? &PaletteOf(dc) : nullptr;
}

std::shared_ptr<PaletteMatch> MakeMatch(const PaletteObject* palette) {
  const SystemPalette& sp = State().system_palette;
  std::vector<std::uint32_t> colors;
  std::vector<std::uint32_t> pixels;
  if (palette) {
    colors.resize(palette->entries.size());
    pixels.resize(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
      colors[i] = EffectiveEntryColor(*palette, i);
      pixels[i] = SystemIndexOfEntry(*palette, i);
    }
  } else {
    colors.resize(sp.entries.size());
    pixels.resize(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
      colors[i] = EntryColor(sp.entries[i]);
      pixels[i] = static_cast<std::uint32_t>(i);
    }
  }
  // COLORREF (0x00BBGGRR) to 0x00RRGGBB: the index measures the same distance either way, but
  // its callers ask in 0x00RRGGBB.
  for (auto& c : colors) c = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  return std::make_shared<PaletteMatch>(
      PaletteMatch{NearestColorIndex(std::move(colors)), std::move(pixels)});
}

}  // namespace

std::shared_ptr<PaletteMatch> MatchFor(DeviceContext& dc) {
  const std::uint32_t epoch = State().colour_epoch;
  const PaletteObject* palette = KeyPalette(dc);
  ColorMatchCache& cache = Cache();
  for (auto& slot : cache.matches)
    if (slot.match && slot.epoch == epoch && slot.palette == palette) return slot.match;
  auto& slot = cache.matches[cache.next_match];
  cache.next_match = (cache.next_match + 1) % cache.matches.size();
  slot.epoch = epoch;
  slot.palette = palette;
  slot.match = MakeMatch(palette);
  return slot.match;
}

const std::array<std::uint32_t, 256>* FindTranslation(const DeviceContext& dc,
                                                      const TableKey& key) {
  const std::uint32_t epoch = State().colour_epoch;
  const PaletteObject* palette = &PaletteOf(dc);
  ColorMatchCache& cache = Cache();
  for (const auto& slot : cache.tables) {
    if (slot.used && slot.epoch == epoch && slot.palette == palette && slot.format == key.format &&
        slot.usage == key.usage && slot.count == key.count &&
        std::memcmp(slot.colors.data(), key.colors, key.count * sizeof(COLORREF)) == 0)
      return &slot.table;
  }
  return nullptr;
}

void KeepTranslation(const DeviceContext& dc, const TableKey& key,
                     const std::array<std::uint32_t, 256>& table) {
  if (key.count > 256) return;
  ColorMatchCache& cache = Cache();
  auto& slot = cache.tables[cache.next_table];
  cache.next_table = (cache.next_table + 1) % cache.tables.size();
  slot.used = true;
  slot.epoch = State().colour_epoch;
  slot.palette = &PaletteOf(dc);
  slot.format = key.format;
  slot.usage = key.usage;
  slot.count = key.count;
  std::copy_n(key.colors, key.count, slot.colors.begin());
  slot.table = table;
}

void ColorsChanged() {
  GdiState& state = State();
  ++state.colour_epoch;
  // Whatever was kept is of an older epoch now; the matches go at once rather than when
  // replaced. The cache itself stays for the next epoch: palettes change on most paints of a
  // palette program, and its tables are a few pages to clear again each time.
  if (ColorMatchCache* cache = state.colour_cache.get()) {
    for (auto& slot : cache->matches) slot = {};
    for (auto& slot : cache->tables) slot.used = false;
  }
}

}  // namespace zeptal::gdi
