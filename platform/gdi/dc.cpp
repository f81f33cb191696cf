// Device contexts: memory contexts, selection rules, saved states, device capabilities,
// attributes and origins.
#include <algorithm>
#include <type_traits>
#include <utility>

#include "core.h"

namespace zeptal::gdi {

namespace {

void CountSelection(HGDIOBJ handle, int delta) {
  // A handle that finds no object is skipped, and the count stops at 0 rather than going negative.
  if (GdiObject* o = FindObject(handle)) o->selections = std::max(0, o->selections + delta);
}

// Every object a state holds counts as selected, saved states included, so that none of
// them can be deleted while a RestoreDC could bring it back.
void CountSelections(const DeviceContext& s, int delta) {
  // The clip region is not in this list, so neither saving nor restoring a clip moves a selection
  // count.
  for (HGDIOBJ h :
       {HGDIOBJ(s.bitmap), HGDIOBJ(s.brush), HGDIOBJ(s.pen), HGDIOBJ(s.font), HGDIOBJ(s.palette)})
    CountSelection(h, delta);
}

// Looking one level deep is enough: the copies SaveDC pushes carry no saved list of their own,
// since StateOf sets it aside first.
bool Holds(const DeviceContext& s, HBITMAP bitmap) {
  if (s.bitmap == bitmap) return true;
  for (const DeviceContext& saved : s.saved)
    if (saved.bitmap == bitmap) return true;
  return false;
}

// A bitmap can be in one memory context at a time (the context's saved states count as
// that context); the 1 x 1 stock bitmap is shared by every new memory context.
bool HeldElsewhere(HBITMAP bitmap, const DeviceContext* self) {
  // The context asking is left out together with its saved states, so a bitmap that one of its own
  // SaveDC levels holds can still be selected into it again.
  for (const auto& [h, dc] : State().contexts)
    if (dc.get() != self && Holds(*dc, bitmap)) return true;
  return false;
}

// A memory context takes monochrome bitmaps and bitmaps of the screen's format.
bool SuitsMemoryContext(const Surface& s) {
  if (s.format == Format::kMono) return true;
  // On a palette display this means 8-bit bitmaps, otherwise kRgb ones; a 4-bit bitmap is refused
  // on both.
  return s.format == (State().display == DisplayKind::kPalette8 ? Format::kIndex8 : Format::kRgb);
}

// A copy of what SaveDC keeps: the placement (the visible region), the effective clip and the
// saved states themselves are set aside while the rest is copied.
DeviceContext StateOf(DeviceContext& dc) {
  // The destructor puts the three members back even when the copy throws, so a failed SaveDC
  // leaves the context as it was.
  struct Aside {
    DeviceContext& dc;
    std::vector<DeviceContext> saved = std::move(dc.saved);
    Region visible = std::move(dc.visible);
    std::vector<RECT> effective = std::move(dc.effective);
    ~Aside() {
      dc.saved = std::move(saved);
      dc.visible = std::move(visible);
      dc.effective = std::move(effective);
    }
  } aside{dc};
  // The returned copy is made before `aside` is destroyed, that is, while the saved list and the
  // effective clip of `dc` are still moved out; this keeps each saved state from containing all
  // earlier ones.
  return dc;
}

// x goes into the low word and y into the high word, each cut to 16 bits: (-1, 2) gives
// 0x0002FFFF. The point (0, 0) packs to 0, which is also what the callers below return on failure.
DWORD PackPoint(POINT p) {
  return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

}  // namespace

// What a new context on the bitmap holds: the stock objects and default attributes.
void SetDefaults(DeviceContext& dc, bool memory, HBITMAP bitmap) {
  // Only the flag and the handles are set here; other attributes keep the values the DeviceContext
  // was constructed with. Selection counts are not touched, so a caller has to add them once the
  // context is certain to stay.
  GdiState& state = State();
  dc.memory = memory;
  dc.bitmap = bitmap;
  dc.brush = HBRUSH(state.stock[WHITE_BRUSH]);
  dc.pen = HPEN(state.stock[BLACK_PEN]);
  dc.font = HFONT(state.stock[SYSTEM_FONT]);
  dc.palette = HPALETTE(state.stock[DEFAULT_PALETTE]);
}

// The context is built in full before a handle is taken, so a throw up to that point has no handle
// to give back. The selections are counted last, when the context is already in the table.
HDC AddContext(bool memory, HBITMAP bitmap) {
  GdiState& state = State();
  CountAllocation();
  auto dc = std::make_unique<DeviceContext>();
  SetDefaults(*dc, memory, bitmap);
  UpdateClip(*dc);
  HDC handle = HDC(NewHandle(HandleKind::kDC));
  if (!handle) return 0;
  try {
    state.contexts[handle] = std::move(dc);
  } catch (...) {
    // Without this the handle would stay taken with no context behind it.
    ReleaseHandle(handle);
    throw;
  }
  CountSelections(*state.contexts[handle], +1);
  return handle;
}

DeviceContext* FindDC(HDC dc) {
  // The check for a current system comes first, so that State() is not asked for when there is
  // none.
  if (!dc || !System::Current()) return nullptr;
  GdiState& state = State();
  auto it = state.contexts.find(dc);
  return it == state.contexts.end() ? nullptr : it->second.get();
}

// The pointer leads into the bitmap object itself and holds no longer than that object does. It is
// null when the context's bitmap handle finds no bitmap.
Surface* SurfaceOf(DeviceContext& dc) {
  BitmapObject* b = Find<BitmapObject>(dc.bitmap, OBJ_BITMAP);
  return b ? &b->surface : nullptr;
}

const Surface* SurfaceOf(const DeviceContext& dc) {
  const BitmapObject* b = Find<BitmapObject>(dc.bitmap, OBJ_BITMAP);
  return b ? &b->surface : nullptr;
}

}  // namespace zeptal::gdi

using namespace zeptal::gdi;

HDC CreateCompatibleDC(HDC dc) try {
  if (!zeptal::System::Current()) return 0;
  // The given context is only checked for existence; nothing is copied from it. The new one starts
  // on the stock bitmap with default attributes, and 0 is accepted as well.
  if (dc != 0 && !FindDC(dc)) return 0;
  return AddContext(true, State().stock_bitmap);
} catch (const std::exception&) {
  return 0;
}

// Each saved state took its own counts in SaveDC, so each gives them back here along with the
// current state; otherwise their objects would stay marked as selected for good. The objects
// themselves are not deleted.
BOOL DeleteDC(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  for (const DeviceContext& saved : context->saved) CountSelections(saved, -1);
  CountSelections(*context, -1);
  // This destroys what `context` points to, so the counts have to be lowered before it. The handle
  // is released after its entry is gone, so a reused handle cannot meet the old context.
  State().contexts.erase(dc);
  zeptal::ReleaseHandle(dc);
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}

std::int16_t SaveDC(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  // The depth is returned as a 16-bit signed level, so it is capped at 0x7FFE (32766), which still
  // fits.
  if (!context || context->saved.size() >= 0x7FFE) return 0;
  DeviceContext copy = StateOf(*context);
  context->saved.push_back(std::move(copy));
  // Counting after the push means that a failed copy or push leaves no count raised.
  CountSelections(context->saved.back(), +1);
  return static_cast<std::int16_t>(context->saved.size());
} catch (const std::exception&) {
  return 0;
}

BOOL RestoreDC(HDC dc, std::int16_t saved) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  int depth = static_cast<int>(context->saved.size());
  // Levels count from 1, and a negative value counts back from the newest: with 3 saved states, -1
  // gives 3 + 1 - 1 = level 3 and -3 gives level 1. -4 gives 0 and is refused below, as is
  // anything above the depth.
  int level = saved < 0 ? depth + 1 + saved : saved;
  if (saved == 0 || level < 1 || level > depth) return FALSE;
  // The placement stays as it is: it is not part of a saved state. The effective clip of
  // the restored state is computed before anything changes, so a failure changes nothing.
  DeviceContext& target = context->saved[level - 1];
  // The saved state is about to replace the whole context, so the present placement is written
  // into it first; otherwise the context would jump back to where it was when saved.
  target.dc_origin = context->dc_origin;
  target.window = context->window;
  target.has_visible = context->has_visible;
  std::vector<RECT> effective =
      EffectiveClip(SurfaceOf(target), context->has_visible ? &context->visible : nullptr,
                    context->dc_origin, target.has_clip ? &target.clip : nullptr);
  // States above the one restored are dropped; the current one gives way to it.
  for (int i = depth - 1; i >= level; --i) CountSelections(context->saved[i], -1);
  // The counts of the restored state are left alone: SaveDC raised them for the saved copy, and
  // they now serve the current state.
  CountSelections(*context, -1);
  DeviceContext restored = std::move(target);
  // The restored level goes too, not just those above it: restoring level 2 of 3 leaves one saved
  // state.
  context->saved.resize(level - 1);
  restored.memory = context->memory;
  // The visible region can be moved only now, because EffectiveClip above read it through a
  // pointer into the context.
  restored.visible = std::move(context->visible);
  restored.effective = std::move(effective);
  // The remaining lower levels have to travel with the restored state, whose own list is empty;
  // the assignment below would otherwise discard them.
  restored.saved = std::move(context->saved);
  *context = std::move(restored);
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}

BOOL ResetDCState(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  DeviceContext fresh;
  // The selected bitmap, the memory flag and the placement survive a reset; the other objects, the
  // attributes, the clip region and every saved state do not.
  SetDefaults(fresh, context->memory, context->bitmap);
  // Computed first because it can fail and because it reads the visible region that is moved out
  // below. The null clip stands for the fresh state having none.
  fresh.effective =
      EffectiveClip(SurfaceOf(fresh), context->has_visible ? &context->visible : nullptr,
                    context->dc_origin, nullptr);
  fresh.dc_origin = context->dc_origin;
  fresh.has_visible = context->has_visible;
  fresh.visible = std::move(context->visible);
  fresh.window = context->window;
  for (const DeviceContext& saved : context->saved) CountSelections(saved, -1);
  // The old state's counts are given back and the fresh one's taken, so the bitmap, which is in
  // both, ends with its count for the current state unchanged.
  CountSelections(*context, -1);
  CountSelections(fresh, +1);
  *context = std::move(fresh);
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}

// The context only has to exist: the answers describe the display, so a memory context holding a
// monochrome bitmap still reports the screen's size and depth.
std::int16_t GetDeviceCaps(HDC dc, std::int16_t index) try {
  if (!FindDC(dc)) return 0;
  GdiState& state = State();
  const Surface* screen = &Find<BitmapObject>(state.screen, OBJ_BITMAP)->surface;
  const bool palette = state.display == zeptal::DisplayKind::kPalette8;
  switch (index) {
    case DRIVERVERSION:
      return 0x030A;
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZSIZE:  // millimetres, as a VGA driver reports them
      // Multiplying before dividing keeps the integer result exact for common sizes: 640 pixels
      // give 8320 / 40 = 208, and 480 give 156.
      return static_cast<std::int16_t>(screen->width * 13 / 40);
    case VERTSIZE:
      return static_cast<std::int16_t>(screen->height * 13 / 40);
    case HORZRES:
      return screen->width;
    case VERTRES:
      return screen->height;
    case BITSPIXEL:
      return palette ? 8 : 24;
    case PLANES:
      return 1;
    case NUMBRUSHES:
    case NUMPENS:
      // 20 is the number of static colours in the system palette, the entries plain RGB colours
      // are matched to on the palette device.
      return palette ? 20 : -1;
    case NUMFONTS:
      return 0;
    case NUMCOLORS:
      return palette ? 20 : -1;
    case ASPECTX:
    case ASPECTY:
      return 36;
    case ASPECTXY:
      // The diagonal of the two aspects above: the square root of 36 * 36 + 36 * 36 is about 50.9.
      return 51;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case RASTERCAPS: {
      UINT caps = RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV |
                  RC_BIGFONT | RC_STRETCHBLT | RC_STRETCHDIB;
      if (palette) caps |= RC_PALETTE;
      return static_cast<std::int16_t>(caps);
    }
    case SIZEPALETTE:
      return palette ? 256 : 0;
    case NUMRESERVED:
      return palette ? 20 : 0;
    case COLORRES:
      return palette ? 18 : 24;
  }
  // An index not handled above gives 0, which a caller cannot tell from a capability whose value
  // is 0.
  return 0;
} catch (const std::exception&) {
  return 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) try {
  DeviceContext* context = FindDC(dc);
  GdiObject* o = FindObject(object);
  if (!context || !o) return 0;
  // Puts the object into its slot of the context; the object it replaces.
  auto select_into = [&](auto& slot) -> HGDIOBJ {
    HGDIOBJ previous = slot;
    // Selecting the object already in the slot succeeds and leaves the counts as they are.
    if (previous == object) return previous;
    CountSelection(object, +1);
    CountSelection(previous, -1);
    // The slots have different handle types, so the generic handle is converted to the type of the
    // slot passed in.
    slot = std::remove_reference_t<decltype(slot)>(object);
    return previous;
  };
  switch (o->type) {
    case OBJ_PEN:
      return select_into(context->pen);
    case OBJ_BRUSH:
      return select_into(context->brush);
    case OBJ_FONT:
      return select_into(context->font);
    case OBJ_BITMAP: {
      if (!context->memory) return 0;
      // Reselecting the current bitmap succeeds before the checks below are reached.
      if (object == context->bitmap) return object;
      GdiState& state = State();
      if (object == state.screen) return 0;
      if (!SuitsMemoryContext(static_cast<BitmapObject*>(o)->surface)) return 0;
      // This keeps two memory contexts from drawing on one bitmap, counting bitmaps that another
      // context holds only in a saved state.
      if (object != state.stock_bitmap && HeldElsewhere(HBITMAP(object), context)) return 0;
      // A new surface gives a new effective clip; it is computed first, so that a failure
      // leaves the old bitmap selected.
      std::vector<RECT> effective =
          EffectiveClip(&static_cast<BitmapObject*>(o)->surface,
                        context->has_visible ? &context->visible : nullptr, context->dc_origin,
                        context->has_clip ? &context->clip : nullptr);
      HGDIOBJ previous = context->bitmap;
      CountSelection(object, +1);
      CountSelection(previous, -1);
      context->bitmap = HBITMAP(object);
      context->effective = std::move(effective);
      return previous;
    }
    case OBJ_REGION:
      // Here the result is the region type code of SelectClipRgn, not the handle of a replaced
      // object.
      return HGDIOBJ(SelectClipRgn(dc, HRGN(object)));
    default:  // palettes go through SelectPalette
      return 0;
  }
} catch (const std::exception&) {
  return 0;
}

COLORREF SetTextColor(HDC dc, COLORREF color) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  // The colour is stored as given, with its high byte, so palette-relative colours are not
  // resolved here. Failure gives CLR_INVALID, while GetTextColor answers 0, the same value as
  // black.
  return std::exchange(context->text_color, color);
} catch (const std::exception&) {
  return CLR_INVALID;
}

COLORREF GetTextColor(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  return context ? context->text_color : 0;
} catch (const std::exception&) {
  return 0;
}

COLORREF SetBkColor(HDC dc, COLORREF color) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  return std::exchange(context->bk_color, color);
} catch (const std::exception&) {
  return CLR_INVALID;
}

COLORREF GetBkColor(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  return context ? context->bk_color : 0;
} catch (const std::exception&) {
  return 0;
}

std::int16_t SetBkMode(HDC dc, std::int16_t mode) try {
  DeviceContext* context = FindDC(dc);
  // A mode other than these two is refused and the old one stays in force.
  if (!context || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(context->bk_mode, mode);
} catch (const std::exception&) {
  return 0;
}

std::int16_t GetBkMode(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  return context ? context->bk_mode : 0;
} catch (const std::exception&) {
  return 0;
}

std::int16_t SetStretchBltMode(HDC dc, std::int16_t mode) try {
  DeviceContext* context = FindDC(dc);
  if (!context || mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
  return std::exchange(context->stretch_mode, mode);
} catch (const std::exception&) {
  return 0;
}

std::int16_t GetStretchBltMode(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  return context ? context->stretch_mode : 0;
} catch (const std::exception&) {
  return 0;
}

std::int16_t SetROP2(HDC dc, std::int16_t mode) try {
  DeviceContext* context = FindDC(dc);
  // The range matters beyond this call: Rop3FromRop2 uses the mode minus 1 as a 4-bit truth table,
  // so 1 to 16 map onto 0 to 15.
  if (!context || mode < R2_BLACK || mode > R2_WHITE) return 0;
  return std::exchange(context->rop2, mode);
} catch (const std::exception&) {
  return 0;
}

std::int16_t GetROP2(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  return context ? context->rop2 : 0;
} catch (const std::exception&) {
  return 0;
}

DWORD SetWindowOrg(HDC dc, std::int16_t x, std::int16_t y) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  // The previous origin is returned packed, so 0 can mean either failure or an old origin of (0,
  // 0).
  return PackPoint(std::exchange(context->window_org, POINT{x, y}));
} catch (const std::exception&) {
  return 0;
}

DWORD GetWindowOrg(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  return context ? PackPoint(context->window_org) : 0;
} catch (const std::exception&) {
  return 0;
}

DWORD SetViewportOrg(HDC dc, std::int16_t x, std::int16_t y) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  return PackPoint(std::exchange(context->viewport_org, POINT{x, y}));
} catch (const std::exception&) {
  return 0;
}

DWORD GetViewportOrg(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  return context ? PackPoint(context->viewport_org) : 0;
} catch (const std::exception&) {
  return 0;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT object_type) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  // A type with no slot in the context, such as a region, falls through to 0. The handle is handed
  // out without changing its selection count.
  switch (object_type) {
    case OBJ_PEN:
      return context->pen;
    case OBJ_BRUSH:
      return context->brush;
    case OBJ_FONT:
      return context->font;
    case OBJ_PAL:
      return context->palette;
    case OBJ_BITMAP:
      return context->bitmap;
  }
  return 0;
} catch (const std::exception&) {
  return 0;
}

DWORD GetCurrentPosition(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  return context ? PackPoint(context->position) : 0;
} catch (const std::exception&) {
  return 0;
}
