// How logical palette entries and colours find their system palette entries; shared by the
// colour functions and the palette calls.
#pragma once

#include "gdi_state.h"

namespace zeptal::gdi {

COLORREF EntryColor(const PALETTEENTRY& e);
// Squared distance in RGB space.
std::uint32_t ColorDistance(COLORREF a, COLORREF b);
// The system palette index of static colour i (0-19).
BYTE StaticIndex(std::size_t i);
// The system index of the static colour nearest to an RGB colour (lowest index on ties).
BYTE NearestStatic(COLORREF color);
// The system entry nearest to an RGB colour, over all 256 entries (lowest index on ties).
BYTE NearestSystemEntry(const SystemPalette& sp, COLORREF color);

// The palette that resolves palette colours of the context: its selected palette, else the
// default palette. Never null.
const PaletteObject& PaletteOf(const DeviceContext& dc);
// The logical entry that PALETTEINDEX(index) names: entries past the end name entry 0.
std::size_t PaletteSlot(const PaletteObject& palette, WORD index);
// The colour an entry stands for: a PC_EXPLICIT entry shows the system entry it names.
COLORREF EffectiveEntryColor(const PaletteObject& palette, std::size_t slot);
// The logical entry nearest to an RGB colour (lowest index on ties).
std::size_t NearestPaletteEntry(const PaletteObject& palette, COLORREF color);
// The system index a logical entry maps to (its realisation, or before that the nearest
// static colour).
BYTE SystemIndexOfEntry(const PaletteObject& palette, std::size_t slot);

inline BYTE PaletteIndexToSystem(const PaletteObject& palette, WORD index) {
  return SystemIndexOfEntry(palette, PaletteSlot(palette, index));
}
inline BYTE PaletteRgbToSystem(const PaletteObject& palette, COLORREF color) {
  return SystemIndexOfEntry(palette, NearestPaletteEntry(palette, color & 0x00FFFFFFu));
}

}  // namespace zeptal::gdi
