// Logical palettes and their realisation into the system palette of the palette device.
//
// The system palette keeps its 20 static colours at 0-9 and 246-255; the 236 entries between
// are taken by realised palettes (owner) or free. Realising a palette maps each logical entry
// to a system entry:
// - PC_EXPLICIT entries name a system entry by index and change nothing;
// - other entries without PC_NOCOLLAPSE / PC_RESERVED first collapse onto an entry that
//   already shows the colour exactly: a static colour, an entry the palette took in this
//   realisation, or (in the background) an entry another palette holds;
// - otherwise the entry takes a free system entry (one already showing the colour first,
//   then the lowest), and a foreground palette, when none is free, takes entries other
//   palettes hold (those palettes must be realised again);
// - when nothing can be taken, the nearest entry in use.
// A palette is realised in the background when SelectPalette asked for it, or when its
// context's window is not in the window manager's foreground (the active window's family).
// Entries held for PC_RESERVED entries are animated, so nothing else maps onto them.
// A realised palette keeps its mapping, and realising it again does nothing, until it is
// unrealised (UnrealizeObject), its entries change, another palette takes its entries, or a
// palette realised in the background is realised in the foreground. A realisation that
// changes colours keeps the palette as it was for UpdateColors.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>

#include "color_match.h"
#include "gdi_state.h"
#include "palette_map.h"

namespace zeptal::gdi {

namespace {

constexpr int kFirstFree = 10;
constexpr int kLastFree = 245;
constexpr WORD kPaletteVersion = 0x300;
constexpr UINT kNoIndex = 0xFFFF;

bool IsStatic(int i) {
  return i < kFirstFree || i > kLastFree;
}

// A PC_EXPLICIT entry names a system entry by its low word, taken modulo 256.
BYTE ExplicitIndex(const PALETTEENTRY& e) {
  const WORD index = static_cast<WORD>(e.peRed | (e.peGreen << 8));
  return static_cast<BYTE>(index & 0xFF);
}

// The mapping a logical entry has before its palette is realised.
BYTE InitialMapping(const PALETTEENTRY& e) {
  if (e.peFlags & PC_EXPLICIT) return ExplicitIndex(e);
  return NearestStatic(EntryColor(e));
}

const PaletteObject& DefaultPaletteFallback() {
  static const PaletteObject fallback = [] {
    PaletteObject p;
    p.type = OBJ_PAL;
    p.stock = true;
    p.entries.assign(kStaticColors.begin(), kStaticColors.end());
    return p;
  }();
  return fallback;
}

PaletteObject* FindPalette(HPALETTE handle) {
  return Find<PaletteObject>(handle, OBJ_PAL);
}

bool OnPaletteDevice() {
  return State().display == DisplayKind::kPalette8;
}

HPALETTE DefaultPaletteHandle() {
  return HPALETTE(State().stock[DEFAULT_PALETTE]);
}

bool SameColor(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

bool Animated(const SystemPalette& sp, int i) {
  return !IsStatic(i) && sp.owner[i] != 0 && (sp.entries[i].peFlags & PC_RESERVED);
}

// The nearest entry that shows a colour for good: statics and entries held by palettes, not
// animated ones. Lowest index on ties.
BYTE NearestInUse(const SystemPalette& sp, COLORREF color) {
  int best = 0;
  std::uint32_t best_distance = std::numeric_limits<std::uint32_t>::max();
  for (int i = 0; i < 256; ++i) {
    if (!IsStatic(i) && (sp.owner[i] == 0 || Animated(sp, i))) continue;
    const std::uint32_t d = ColorDistance(color, EntryColor(sp.entries[i]));
    if (d < best_distance) {
      best = i;
      best_distance = d;
      if (d == 0) break;
    }
  }
  return static_cast<BYTE>(best);
}

// System entries as 256 bits, entry i as bit i % 64 of word i / 64.
struct EntrySet {
  std::array<std::uint64_t, 4> words{};

  void Set(int i, bool on) {
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    words[static_cast<std::size_t>(i >> 6)] = on ? words[static_cast<std::size_t>(i >> 6)] | bit
                                                 : words[static_cast<std::size_t>(i >> 6)] & ~bit;
  }
  EntrySet operator&(const EntrySet& o) const {
    EntrySet r;
    for (std::size_t w = 0; w < 4; ++w) r.words[w] = words[w] & o.words[w];
    return r;
  }
  EntrySet operator~() const {
    EntrySet r;
    for (std::size_t w = 0; w < 4; ++w) r.words[w] = ~words[w];
    return r;
  }
  // The lowest entry of the set, or -1.
  int Lowest() const {
    for (std::size_t w = 0; w < 4; ++w)
      if (words[w]) return static_cast<int>(w * 64) + std::countr_zero(words[w]);
    return -1;
  }
};

// The free range's entries by colour, kept as entries change: which of them show a colour
// exactly, without a scan of the range per logical entry. A colour no entry shows any more
// leaves the table, so that it never holds more than the range's 236 colours.
class EntriesByColor {
 public:
  void Add(const PALETTEENTRY& e, int i) {
    const std::uint32_t key = Key(e);
    const std::size_t slot = Slot(key);
    keys_[slot] = key;
    sets_[slot].Set(i, true);
  }
  void Remove(const PALETTEENTRY& e, int i) {
    const std::size_t slot = Slot(Key(e));
    if (keys_[slot] == 0) return;
    sets_[slot].Set(i, false);
    if (sets_[slot].Lowest() < 0) Erase(slot);
  }
  EntrySet Showing(const PALETTEENTRY& e) const {
    const std::size_t slot = Slot(Key(e));
    return keys_[slot] ? sets_[slot] : EntrySet{};
  }

 private:
  static constexpr std::size_t kSlots = 512;  // at most 236 in use
  static constexpr std::size_t kMask = kSlots - 1;
  static std::uint32_t Key(const PALETTEENTRY& e) {
    return 0x01000000u | e.peRed | (std::uint32_t{e.peGreen} << 8) |
           (std::uint32_t{e.peBlue} << 16);
  }
  static std::size_t Home(std::uint32_t key) { return ((key * 0x9E3779B1u) >> 23) & kMask; }
  std::size_t Slot(std::uint32_t key) const {
    std::size_t slot = Home(key);
    while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) & kMask;
    return slot;
  }
  // Empties a slot, moving back the keys after it that would no longer be found past the gap.
  void Erase(std::size_t slot) {
    std::size_t gap = slot;
    for (std::size_t j = (gap + 1) & kMask; keys_[j] != 0; j = (j + 1) & kMask) {
      // The key at j may fill the gap when its home does not lie after the gap, up to j.
      if (((j - Home(keys_[j])) & kMask) >= ((j - gap) & kMask)) {
        keys_[gap] = keys_[j];
        sets_[gap] = sets_[j];
        gap = j;
      }
    }
    keys_[gap] = 0;
    sets_[gap] = EntrySet{};
  }
  std::array<std::uint32_t, kSlots> keys_{};
  std::array<EntrySet, kSlots> sets_{};
};

// Maps one palette into the system palette; returns the system entries whose colour changed.
UINT MapIntoSystem(HPALETTE handle, PaletteObject& palette, bool background) {
  // Made before anything changes, so that a failed allocation leaves all as it was.
  auto colors = std::make_unique<EntriesByColor>();
  std::vector<BYTE> map(palette.entries.size());
  ColorsChanged();
  GdiState& state = State();
  SystemPalette& sp = state.system_palette;
  const std::array<PALETTEENTRY, 256> before = sp.entries;

  // What the palette held before is free for it again.
  for (int i = kFirstFree; i <= kLastFree; ++i) {
    if (sp.owner[i] == handle) {
      sp.owner[i] = 0;
      sp.entries[i].peFlags = 0;
    }
  }

  // The free range as sets, each entry in the set of its colour and its kind of holder.
  EntrySet range, free, mine, animated;
  for (int i = kFirstFree; i <= kLastFree; ++i) {
    range.Set(i, true);
    free.Set(i, sp.owner[i] == 0);
    animated.Set(i, Animated(sp, i));
    colors->Add(sp.entries[i], i);
  }

  auto take = [&](int i, const PALETTEENTRY& e) {
    const HPALETTE previous = sp.owner[i];
    if (previous != 0 && previous != handle) {
      // That palette's mapping is stale now; its next realisation maps it afresh.
      if (PaletteObject* other = FindPalette(previous)) other->realized = false;
    }
    colors->Remove(sp.entries[i], i);
    sp.owner[i] = handle;
    sp.entries[i] =
        PALETTEENTRY{e.peRed, e.peGreen, e.peBlue, static_cast<BYTE>(e.peFlags & PC_RESERVED)};
    colors->Add(sp.entries[i], i);
    free.Set(i, false);
    mine.Set(i, true);
    animated.Set(i, Animated(sp, i));
  };

  // An entry that already shows the colour: a static colour, else the lowest held entry that
  // is not animated and is this palette's (or, in the background, any palette's).
  auto collapse = [&](const PALETTEENTRY& e) -> int {
    for (std::size_t s = 0; s < kStaticColors.size(); ++s) {
      if (SameColor(kStaticColors[s], e)) return StaticIndex(s);
    }
    const EntrySet held = colors->Showing(e) & ~free & ~animated;
    return (background ? held : held & mine).Lowest();
  };

  // A free entry, one that shows the colour first, then the lowest; in the foreground, when
  // none is free, an entry another palette holds, again one showing the colour first.
  auto free_entry = [&](const PALETTEENTRY& e) -> int {
    const EntrySet showing = colors->Showing(e);
    if (const int i = (showing & free).Lowest(); i >= 0) return i;
    if (const int i = free.Lowest(); i >= 0) return i;
    if (background) return -1;
    if (const int i = (showing & ~mine).Lowest(); i >= 0) return i;
    return (range & ~mine).Lowest();
  };

  for (std::size_t j = 0; j < palette.entries.size(); ++j) {
    const PALETTEENTRY& e = palette.entries[j];
    if (e.peFlags & PC_EXPLICIT) {
      map[j] = ExplicitIndex(e);
      continue;
    }
    if (!(e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED))) {
      const int hit = collapse(e);
      if (hit >= 0) {
        map[j] = static_cast<BYTE>(hit);
        continue;
      }
    }
    const int slot = free_entry(e);
    if (slot >= 0) {
      take(slot, e);
      map[j] = static_cast<BYTE>(slot);
      continue;
    }
    map[j] = NearestInUse(sp, EntryColor(e));
  }

  palette.to_system = std::move(map);
  palette.realized = true;
  if (!background) state.foreground_palette = handle;

  UINT changed = 0;
  for (int i = 0; i < 256; ++i) {
    if (!SameColor(before[i], sp.entries[i])) ++changed;
  }
  if (changed != 0) {
    sp.before_last_change = before;
    ++sp.changes;
  }
  palette.mapped_at = sp.changes;
  return changed;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Shared mapping helpers.

const PaletteObject& PaletteOf(const DeviceContext& dc) {
  if (const PaletteObject* p = FindPalette(dc.palette); p && !p->entries.empty()) return *p;
  if (const PaletteObject* p = FindPalette(DefaultPaletteHandle()); p && !p->entries.empty()) {
    return *p;
  }
  return DefaultPaletteFallback();
}

std::size_t PaletteSlot(const PaletteObject& palette, WORD index) {
  return index < palette.entries.size() ? index : 0;
}

COLORREF EffectiveEntryColor(const PaletteObject& palette, std::size_t slot) {
  const PALETTEENTRY& e = palette.entries[slot];
  if (e.peFlags & PC_EXPLICIT) return EntryColor(State().system_palette.entries[ExplicitIndex(e)]);
  return EntryColor(e);
}

std::size_t NearestPaletteEntry(const PaletteObject& palette, COLORREF color) {
  std::size_t best = 0;
  std::uint32_t best_distance = std::numeric_limits<std::uint32_t>::max();
  for (std::size_t i = 0; i < palette.entries.size(); ++i) {
    const std::uint32_t d = ColorDistance(color, EffectiveEntryColor(palette, i));
    if (d < best_distance) {
      best = i;
      best_distance = d;
      if (d == 0) break;
    }
  }
  return best;
}

BYTE SystemIndexOfEntry(const PaletteObject& palette, std::size_t slot) {
  if (slot < palette.to_system.size()) return palette.to_system[slot];
  return InitialMapping(palette.entries[slot]);
}

// ---------------------------------------------------------------------------------------
// Hooks for the object unit.

void UnrealizePalette(HPALETTE, PaletteObject& palette) {
  ColorsChanged();
  palette.realized = false;
}

void ForgetPalette(HPALETTE handle) {
  if (handle == 0) return;
  // Matches are kept by the palette object's place in memory, which a new palette may take.
  ColorsChanged();
  GdiState& state = State();
  SystemPalette& sp = state.system_palette;
  for (int i = kFirstFree; i <= kLastFree; ++i) {
    if (sp.owner[i] == handle) {
      sp.owner[i] = 0;
      sp.entries[i].peFlags = 0;
    }
  }
  if (state.foreground_palette == handle) state.foreground_palette = 0;
}

}  // namespace zeptal::gdi

using namespace zeptal::gdi;

// ---------------------------------------------------------------------------------------
// Logical palettes.

HPALETTE CreatePalette(const LOGPALETTE* log) try {
  if (log == nullptr || log->palVersion != kPaletteVersion || log->palNumEntries == 0) return 0;
  auto palette = std::make_unique<PaletteObject>();
  palette->type = OBJ_PAL;
  CountAllocation();
  palette->entries.resize(log->palNumEntries);
  // The record carries its entries behind the header, as many as it says.
  std::memcpy(palette->entries.data(), log->palPalEntry,
              sizeof(PALETTEENTRY) * palette->entries.size());
  return HPALETTE(AddObject(std::move(palette)));
} catch (const std::exception&) {
  return 0;
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) try {
  const PaletteObject* palette = FindPalette(handle);
  if (palette == nullptr) return 0;
  const std::size_t size = palette->entries.size();
  if (entries == nullptr) return static_cast<UINT>(size);
  if (start >= size) return 0;
  const std::size_t n = std::min<std::size_t>(count, size - start);
  std::copy_n(palette->entries.begin() + start, n, entries);
  return static_cast<UINT>(n);
} catch (const std::exception&) {
  return 0;
}

UINT SetPaletteEntries(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) try {
  PaletteObject* palette = FindPalette(handle);
  // The default palette is every context's; it keeps the static colours.
  if (palette == nullptr || palette->stock || entries == nullptr) return 0;
  const std::size_t size = palette->entries.size();
  if (start >= size) return 0;
  const std::size_t n = std::min<std::size_t>(count, size - start);
  ColorsChanged();
  for (std::size_t i = 0; i < n; ++i) {
    palette->entries[start + i] = entries[i];
    // Until it is realised again the entry goes to the nearest static colour.
    if (start + i < palette->to_system.size()) {
      palette->to_system[start + i] = InitialMapping(entries[i]);
    }
  }
  palette->realized = false;
  return static_cast<UINT>(n);
} catch (const std::exception&) {
  return 0;
}

BOOL ResizePalette(HPALETTE handle, UINT count) try {
  PaletteObject* palette = FindPalette(handle);
  if (palette == nullptr || palette->stock || count == 0) return FALSE;
  CountAllocation();
  ColorsChanged();
  palette->entries.resize(count, PALETTEENTRY{0, 0, 0, 0});
  if (palette->to_system.size() > count) palette->to_system.resize(count);
  palette->realized = false;
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}

void AnimatePalette(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) try {
  PaletteObject* palette = FindPalette(handle);
  if (palette == nullptr || palette->stock || entries == nullptr) return;
  const std::size_t size = palette->entries.size();
  if (start >= size) return;
  const std::size_t n = std::min<std::size_t>(count, size - start);
  ColorsChanged();
  GdiState& state = State();
  SystemPalette& sp = state.system_palette;
  const bool device = OnPaletteDevice();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t slot = start + i;
    PALETTEENTRY& e = palette->entries[slot];
    if (!(e.peFlags & PC_RESERVED)) continue;
    e.peRed = entries[i].peRed;
    e.peGreen = entries[i].peGreen;
    e.peBlue = entries[i].peBlue;
    if (!device || !palette->realized || slot >= palette->to_system.size()) continue;
    // The system entry it holds shows the new colour at once, wherever it was drawn.
    const BYTE k = palette->to_system[slot];
    if (sp.owner[k] == handle && (sp.entries[k].peFlags & PC_RESERVED)) {
      sp.entries[k].peRed = e.peRed;
      sp.entries[k].peGreen = e.peGreen;
      sp.entries[k].peBlue = e.peBlue;
    }
  }
} catch (const std::exception&) {
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF color) try {
  const PaletteObject* palette = FindPalette(handle);
  if (palette == nullptr || palette->entries.empty()) return kNoIndex;
  return static_cast<UINT>(NearestPaletteEntry(*palette, color & 0x00FFFFFFu));
} catch (const std::exception&) {
  return kNoIndex;
}

COLORREF GetNearestColor(HDC handle, COLORREF color) try {
  DeviceContext* dc = FindDC(handle);
  if (dc == nullptr) return CLR_INVALID;
  const Surface* surface = SurfaceOf(*dc);
  if (surface == nullptr) return CLR_INVALID;
  return PixelToColor(*surface, ColorToPixel(*dc, *surface, color));
} catch (const std::exception&) {
  return CLR_INVALID;
}

// ---------------------------------------------------------------------------------------
// Palettes in contexts.

HPALETTE SelectPalette(HDC handle, HPALETTE palette_handle, BOOL force_background) try {
  DeviceContext* dc = FindDC(handle);
  PaletteObject* palette = FindPalette(palette_handle);
  if (dc == nullptr || palette == nullptr) return 0;
  const HPALETTE previous = dc->palette != 0 ? dc->palette : DefaultPaletteHandle();
  if (PaletteObject* old = FindPalette(dc->palette); old && old->selections > 0) {
    --old->selections;
  }
  ++palette->selections;
  dc->palette = palette_handle;
  dc->palette_background = force_background != FALSE;
  return previous;
} catch (const std::exception&) {
  return 0;
}

UINT RealizePalette(HDC handle) try {
  DeviceContext* dc = FindDC(handle);
  if (dc == nullptr || !OnPaletteDevice()) return 0;
  HPALETTE palette_handle = dc->palette != 0 ? dc->palette : DefaultPaletteHandle();
  PaletteObject* palette = FindPalette(palette_handle);
  if (palette == nullptr || palette->entries.empty()) return 0;
  // Only the window manager's foreground windows take entries from other palettes; a
  // context of another window realises in the background, whatever it asked.
  const zeptal::ForegroundTest foreground = State().foreground_test;
  const bool background =
      dc->palette_background || (dc->window != 0 && foreground && !foreground(dc->window));
  // Realised before and still mapped, onto entries that kept their colours: nothing to do,
  // unless a palette realised in the background now comes to the foreground.
  if (palette->realized && palette->mapped_at == State().system_palette.changes &&
      (background || State().foreground_palette == palette_handle)) {
    return 0;
  }
  // The window manager tells the windows; what they do about it may realise palettes too, so
  // nothing of this call is held across the watcher.
  const zeptal::PaletteWatcher watcher = State().palette_watcher;
  const bool on_screen = dc->bitmap == State().screen;
  const HWND window = dc->window;
  if (watcher && on_screen) {
    watcher(window, zeptal::PaletteEvent::kChanging);
    dc = FindDC(handle);
    palette = FindPalette(palette_handle);
    if (dc == nullptr || palette == nullptr || palette->entries.empty()) return 0;
  }
  const UINT changed = MapIntoSystem(palette_handle, *palette, background);
  if (changed != 0 && watcher && on_screen && State().palette_watcher == watcher) {
    watcher(window, zeptal::PaletteEvent::kChanged);
  }
  return changed;
} catch (const std::exception&) {
  return 0;
}

void zeptal::SetPaletteWatcher(PaletteWatcher watcher) {
  if (zeptal::System::Current()) zeptal::GuardedCall([&] { State().palette_watcher = watcher; });
}

void zeptal::SetForegroundTest(ForegroundTest test) {
  if (zeptal::System::Current()) zeptal::GuardedCall([&] { State().foreground_test = test; });
}

std::int16_t UpdateColors(HDC handle) try {
  DeviceContext* dc = FindDC(handle);
  if (dc == nullptr) return 0;
  GdiState& state = State();
  if (!OnPaletteDevice() || dc->bitmap != state.screen) return TRUE;
  Surface* surface = SurfaceOf(*dc);
  if (surface == nullptr || surface->format != Format::kIndex8) return TRUE;

  // Old index -> the current entry nearest to the colour it showed before the last change.
  const SystemPalette& sp = state.system_palette;
  std::array<std::uint32_t, 256> remap{};
  bool any = false;
  for (int i = 0; i < 256; ++i) {
    if (SameColor(sp.before_last_change[i], sp.entries[i])) {
      remap[i] = static_cast<std::uint32_t>(i);
      continue;
    }
    remap[i] = NearestInUse(sp, EntryColor(sp.before_last_change[i]));
    any = true;
  }
  if (!any) return TRUE;

  for (const RECT& rc : ClipRects(*dc)) {
    NoteChange(*surface, rc.left, rc.top, rc.right, rc.bottom);
    for (int y = rc.top; y < rc.bottom; ++y) {
      std::uint32_t* row = surface->Row(y);
      for (int x = rc.left; x < rc.right; ++x) row[x] = remap[row[x] & 0xFFu];
    }
  }
  return TRUE;
} catch (const std::exception&) {
  return 0;
}

UINT GetSystemPaletteEntries(HDC handle, UINT start, UINT count, PALETTEENTRY* entries) try {
  if (FindDC(handle) == nullptr || !OnPaletteDevice()) return 0;
  const SystemPalette& sp = State().system_palette;
  if (entries == nullptr) return static_cast<UINT>(sp.entries.size());
  if (start >= sp.entries.size()) return 0;
  const std::size_t n = std::min<std::size_t>(count, sp.entries.size() - start);
  std::copy_n(sp.entries.begin() + start, n, entries);
  return static_cast<UINT>(n);
} catch (const std::exception&) {
  return 0;
}

UINT GetSystemPaletteUse(HDC handle) try {
  return FindDC(handle) != nullptr ? SYSPAL_STATIC : SYSPAL_ERROR;
} catch (const std::exception&) {
  return SYSPAL_ERROR;
}
