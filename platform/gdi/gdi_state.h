// What the GDI holds per system: surfaces, objects, contexts and the system palette.
// Shared by the GDI's units (objects, contexts, clipping, drawing, DIBs, palettes, text).
//
// Every API call turns a standard-library exception (an allocation that failed, a size the
// library refused) into its failure value: a Win16 caller cannot expect an exception.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>

#include "allocation.h"
#include "object_table.h"

namespace zeptal::gdi {

// ---------------------------------------------------------------------------------------
// Surfaces. Every bitmap keeps one 32-bit value a pixel, rows top-down, whatever its format;
// what a value means depends on the format.
enum class Format : BYTE {
  kMono,    // 0 black, 1 white
  kVga4,    // 0..15, the 16 colours of the VGA palette (4 planes of 1 bit, or 4 bits)
  kIndex8,  // 0..255, an entry of the system palette
  kRgb,     // 0x00RRGGBB
};

// Set on the screen's surface while something watches its changes; a copy of a surface never
// carries it.
struct ChangeTracking {
  bool on = false;
  ChangeTracking() = default;
  ChangeTracking(const ChangeTracking&) {}
  ChangeTracking& operator=(const ChangeTracking&) { return *this; }
};

struct Surface {
  std::int16_t width = 0;
  std::int16_t height = 0;
  ChangeTracking tracking;
  BYTE planes = 1;          // as created, for GetObject
  BYTE bits_per_pixel = 1;  // as created, for GetObject
  Format format = Format::kMono;
  std::vector<std::uint32_t> pixels;  // width * height

  std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const std::uint32_t* Row(int y) const {
    return pixels.data() + static_cast<std::size_t>(y) * width;
  }
  // Bytes of one row of one plane as the device stores it: a multiple of 16 bits. Kept wide;
  // a bitmap is only made when it fits the 16-bit field that describes it.
  std::int32_t WidthBytes() const { return ((std::int32_t{width} * bits_per_pixel + 15) / 16) * 2; }
};

// The format a bitmap of these planes and bits takes.
Format FormatFor(UINT planes, UINT bits_per_pixel);

// Records that the box [left, right) x [top, bottom) of a watched surface (the screen) was
// written. Every write path onto a surface calls NoteChange with what it wrote.
void RecordScreenChange(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom);
inline void NoteChange(const Surface& s, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
  if (s.tracking.on) RecordScreenChange(left, top, right, bottom);
}

// ---------------------------------------------------------------------------------------
// Regions: disjoint rectangles, none empty. Operations keep them disjoint.
struct Region {
  std::vector<RECT> rects;
  bool Empty() const { return rects.empty(); }
  RECT Box() const;
  std::int16_t Complexity() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
};

Region RegionFromRect(const RECT& rc);
Region CombineRegions(const Region& a, const Region& b, std::int16_t mode);
void OffsetRegion(Region& r, std::int16_t dx, std::int16_t dy);

// ---------------------------------------------------------------------------------------
// Objects. One table for every kind; handles come from the kernel's handle space.
struct GdiObject {
  virtual ~GdiObject() = default;
  UINT type = 0;        // OBJ_PEN, OBJ_BRUSH, OBJ_BITMAP, OBJ_REGION, OBJ_FONT, OBJ_PAL
  bool stock = false;   // stock objects are never deleted
  bool system = false;  // held by the window manager for itself: deletable, not counted
  int selections = 0;   // contexts that hold it selected
};

struct PenObject : GdiObject {
  LOGPEN log{};
};

struct BrushObject : GdiObject {
  LOGBRUSH log{};
  std::shared_ptr<Surface> pattern;  // BS_PATTERN: a copy of the bitmap at creation
};

struct BitmapObject : GdiObject {
  Surface surface;
};

struct RegionObject : GdiObject {
  Region region;
};

struct FontObject : GdiObject {
  LOGFONT log{};
  std::shared_ptr<void> realized;  // the text unit's resolved face and glyph cache
};

struct PaletteObject : GdiObject {
  std::vector<PALETTEENTRY> entries;
  // Logical entry -> system palette index, set by realisation on the palette device (and
  // by a first nearest-colour mapping before that).
  std::vector<BYTE> to_system;
  bool realized = false;
  // The system palette's change count when it was last mapped: a mapping onto entries that
  // changed colour since then is stale, though the palette owns none of them.
  DWORD mapped_at = 0;
};

// The object behind a handle when it is of the wanted type (0 = any), else null.
GdiObject* FindObject(HGDIOBJ handle, UINT type = 0);
template <class T>
T* Find(HGDIOBJ handle, UINT type) {
  return static_cast<T*>(FindObject(handle, type));
}
// Enters an object into the table and returns its new handle; 0 when no handle is left.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object);
// The same for a stock object, which the table refers to without owning it.
HGDIOBJ AddKeptObject(GdiObject* object);

// ---------------------------------------------------------------------------------------
// Device contexts.
struct DeviceContext {
  bool memory = false;  // a memory context (CreateCompatibleDC)
  HBITMAP bitmap = 0;   // the surface drawn on: the selected bitmap, or the screen
  HBRUSH brush = 0;
  HPEN pen = 0;
  HFONT font = 0;
  HPALETTE palette = 0;
  bool palette_background = false;
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF bk_color = RGB(255, 255, 255);
  std::int16_t bk_mode = OPAQUE;
  std::int16_t stretch_mode = BLACKONWHITE;
  std::int16_t rop2 = R2_COPYPEN;
  UINT text_align = TA_LEFT | TA_TOP;
  std::int16_t char_extra = 0;
  POINT position{0, 0};
  POINT window_org{0, 0};
  POINT viewport_org{0, 0};
  // The placement (set by the window manager for window contexts): where the context's
  // device origin lies on its surface, the part of the surface it may touch (unset: the
  // whole surface) and the window it belongs to. Not part of a saved state.
  POINT dc_origin{0, 0};
  bool has_visible = false;
  Region visible;  // surface coordinates
  HWND window = 0;
  // The application's clip region, in device coordinates; unset: no clip.
  bool has_clip = false;
  Region clip;
  // What drawing may touch, in surface coordinates: the surface, the visible region and the
  // clip region intersected. Recomputed whenever one of them changes, so that drawing calls
  // only read it.
  std::vector<RECT> effective;
  std::vector<DeviceContext> saved;  // SaveDC stack
};

DeviceContext* FindDC(HDC dc);
Surface* SurfaceOf(DeviceContext& dc);
const Surface* SurfaceOf(const DeviceContext& dc);

// The mapping from logical to surface coordinates: the window and viewport origins (there is
// no scaling) and the context's origin on its surface. Every unit maps through these, in 32
// bits, so that a point that lies off the surface never wraps onto it.
struct Point32 {
  std::int32_t x, y;
};
// Logical point -> device point (relative to the context's origin).
inline Point32 ToDevice(const DeviceContext& dc, std::int32_t x, std::int32_t y) {
  return Point32{x - dc.window_org.x + dc.viewport_org.x, y - dc.window_org.y + dc.viewport_org.y};
}
// Logical point -> surface point.
inline Point32 ToSurface(const DeviceContext& dc, std::int32_t x, std::int32_t y) {
  Point32 p = ToDevice(dc, x, y);
  return Point32{p.x + dc.dc_origin.x, p.y + dc.dc_origin.y};
}
// The disjoint surface rectangles that drawing on the context may touch (its effective clip).
inline const std::vector<RECT>& ClipRects(const DeviceContext& dc) {
  return dc.effective;
}
// Recomputes the effective clip after the surface, the placement or the clip region changed.
// On failure (std::bad_alloc) the context is left as it was.
void UpdateClip(DeviceContext& dc);
// The effective clip of a context on this surface with this placement and clip region (null:
// unset), for callers that commit a change only once it has been computed.
std::vector<RECT> EffectiveClip(const Surface* surface, const Region* visible, POINT origin,
                                const Region* clip);

// ---------------------------------------------------------------------------------------
// Colours. Owned by the palette unit.

// The 20 static colours of the palette device: system palette entries 0-9 and 246-255.
extern const std::array<PALETTEENTRY, 20> kStaticColors;
// The 16 colours of the VGA palette, the meaning of a kVga4 pixel.
extern const std::array<COLORREF, 16> kVgaColors;

// What a pixel value of the surface shows, as an RGB colour.
COLORREF PixelToColor(const Surface& surface, std::uint32_t pixel);
// The pixel value that a colour (RGB, PALETTEINDEX or PALETTERGB) takes on the surface when
// drawn through the context (its selected palette resolves palette colours).
std::uint32_t ColorToPixel(DeviceContext& dc, const Surface& surface, COLORREF color);
// A colour with palette-relative forms resolved to plain RGB through the context's palette.
COLORREF ResolveColor(DeviceContext& dc, COLORREF color);

// Palette unit hooks for the core: UnrealizeObject of a palette, and a palette leaving the
// table (its system palette entries become free).
void UnrealizePalette(HPALETTE handle, PaletteObject& palette);
void ForgetPalette(HPALETTE handle);

// ---------------------------------------------------------------------------------------
// Block transfers. Owned by the core's blit unit; the DIB unit draws through it.
//
// Copies (scaling when the sizes differ, by the context's stretch mode; mirrored for negative
// sizes) the source rectangle of `src` onto the destination rectangle of the context, given in
// the context's logical coordinates, combining source, destination and the context's brush by
// the ternary raster operation, clipped by the context. Pixel rules between formats:
// monochrome source onto colour: 1 becomes the destination context's background colour, 0
// its text colour; colour source onto monochrome: pixels equal to `src_bk` (the source
// context's background colour, as a pixel of the source) become 1, all others 0; colour onto
// colour of another format goes through the RGB colour. `src` may be null for operations
// without a source. Returns false when nothing could be done (bad arguments).
bool TransferSurface(DeviceContext& dst, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height, const Surface* src, std::uint32_t src_bk,
                     std::int32_t src_x, std::int32_t src_y, std::int32_t src_width,
                     std::int32_t src_height, DWORD rop);

// ---------------------------------------------------------------------------------------
// Text unit hook for the core: the logical font of a stock font (SYSTEM_FONT, ANSI_VAR_FONT,
// ANSI_FIXED_FONT, OEM_FIXED_FONT, SYSTEM_FIXED_FONT, DEVICE_DEFAULT_FONT).
LOGFONT StockFontLog(std::int16_t index);

// ---------------------------------------------------------------------------------------
// The per-system GDI state.
struct SystemPalette {
  std::array<PALETTEENTRY, 256> entries{};
  std::array<HPALETTE, 256> owner{};  // the palette that took a free entry; 0 for none
  std::array<PALETTEENTRY, 256> before_last_change{};  // for UpdateColors
  DWORD changes = 0;  // counts the realisations that changed an entry's colour
};

struct ColorMatchCache;  // colour_match.cpp

// The stock objects of a system, made in one block when its GDI starts and kept until it
// ends; the object table refers to them without owning them.
struct StockObjects {
  std::array<BrushObject, 6> brushes;
  std::array<PenObject, 3> pens;
  std::array<FontObject, 6> fonts;
  PaletteObject palette;
  BitmapObject mono;  // 1 x 1, for new memory contexts
  BitmapObject screen;
};

struct GdiState {
  DisplayKind display = DisplayKind::kTrueColor;
  HBITMAP screen = 0;  // the screen's surface, an object of its own (not deletable)
  std::unique_ptr<StockObjects> stock_objects;
  ObjectTable<HGDIOBJ, GdiObject> objects;
  std::unordered_map<HDC, std::unique_ptr<DeviceContext>> contexts;
  std::array<HGDIOBJ, 17> stock{};
  HBITMAP stock_bitmap = 0;  // the 1 x 1 monochrome bitmap of a new memory context
  SystemPalette system_palette;
  HPALETTE foreground_palette = 0;
  std::unordered_map<UINT, DWORD> live;  // object type -> live count, stock not counted
  // Colour matches kept between calls; any change of a palette or of the system palette moves
  // the epoch on and drops them (ColorsChanged).
  std::uint32_t colour_epoch = 0;
  std::shared_ptr<ColorMatchCache> colour_cache;
  std::shared_ptr<void> screen_watchers;  // the screen change unit's record of its watchers
  unsigned fail_allocation = 0;  // the GDI allocation from now that fails (1 = the next); 0 none
  PaletteWatcher palette_watcher = nullptr;  // told of realisations on the screen
  ForegroundTest foreground_test = nullptr;  // which windows realise in the foreground
};

// The live system's GDI state, made on first use (screen, stock objects, system palette).
GdiState& State();

// Hooks for the units: the palette unit fills the system palette when the state is made.
void InitSystemPalette(GdiState& state);

}  // namespace zeptal::gdi
