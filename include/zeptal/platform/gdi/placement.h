// Placement of device contexts by the window manager.
//
// A context that draws on the screen for a window is placed there by the window manager: it
// has an origin (where its device point 0,0 lies on the surface: the window's client area on
// the screen), a visible region (the part of the surface that the window may show; no
// visible region means the whole surface) and the window that owns it. The application's
// clip region (SelectClipRgn, IntersectClipRect, ExcludeClipRect) is kept beside the visible
// region, in device coordinates; drawing lands only where both let it, and GetClipBox,
// PtVisible and RectVisible answer for that intersection. It is computed when the placement,
// the clip region or the surface changes and kept in the context, so drawing calls do not pay
// for it.
//
// The placement is not part of a state that SaveDC keeps: RestoreDC brings back the clip
// region and attributes saved, and leaves the placement as it is. Memory contexts can be
// placed too (an offset and a region on their bitmap).
#pragma once

#include <zeptal/platform/types.h>

// The context's origin on its surface, DWORD y << 16 | x; 0 for an unknown context.
ZEPTAL_EXPORT DWORD GetDCOrg(HDC dc);
// Moves the context's origin on its surface to (x, y). FALSE for an unknown context.
ZEPTAL_EXPORT BOOL SetDCOrg(HDC dc, std::int16_t x, std::int16_t y);
// Gives the context a copy of the region, in surface coordinates, as its visible region; a
// null region lets it touch the whole surface, an empty one nothing. The complexity of the
// area it may now draw on (NULLREGION, SIMPLEREGION, COMPLEXREGION); ERROR for an unknown
// context or region, which leaves the context as it was.
ZEPTAL_EXPORT std::int16_t SelectVisRgn(HDC dc, HRGN rgn);
// Copies the context's visible region into an existing region (the whole surface when it has
// none). The region's complexity; ERROR for an unknown context or region.
ZEPTAL_EXPORT std::int16_t GetVisRgn(HDC dc, HRGN rgn);
// The window the context belongs to; 0 for none (memory and display contexts).
ZEPTAL_EXPORT BOOL SetDCWindow(HDC dc, HWND window);
ZEPTAL_EXPORT HWND GetDCWindow(HDC dc);
// Origin, visible region and window in one step, with one computation of the clip: what the
// window manager does when it hands a window a context. Same results as SelectVisRgn.
ZEPTAL_EXPORT std::int16_t PlaceDC(HDC dc, std::int16_t x, std::int16_t y, HRGN visible,
                                   HWND window);
// Brings a context back to the state of a new one (stock objects, default colours, modes and
// origins, no clip region, no saved states) and keeps its placement: for contexts that the
// window manager keeps and hands out again. FALSE for an unknown context.
ZEPTAL_EXPORT BOOL ResetDCState(HDC dc);

namespace zeptal {

// What the window manager holds for itself (its update regions, the brushes of the system
// colours) as objects like any other, which applications can use and it deletes; they are
// left out of LiveGdiObjects, which counts what applications hold. FALSE for an unknown
// object.
ZEPTAL_EXPORT BOOL SetObjectOwnedBySystem(HGDIOBJ object);

// Realisations of a palette through a context on the screen, as the window manager hears of
// them: kChanging before the palette is mapped into the system palette, kChanged after the
// mapping changed entries of it, each with the window that owns the context (0 for the
// screen's own). One watcher per system; null removes it.
enum class PaletteEvent : BYTE { kChanging, kChanged };
using PaletteWatcher = void (*)(HWND window, PaletteEvent event);
ZEPTAL_EXPORT void SetPaletteWatcher(PaletteWatcher watcher);

// Whether a window's contexts realise their palettes in the foreground, as the window manager
// answers it (its active family); the others realise theirs in the background whatever
// SelectPalette asked. Contexts of no window, and all contexts while no test is set, keep
// what SelectPalette asked. One test per system; null removes it.
using ForegroundTest = bool (*)(HWND window);
ZEPTAL_EXPORT void SetForegroundTest(ForegroundTest test);

}  // namespace zeptal
