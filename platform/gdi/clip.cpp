// Clipping: where drawing on a context may land (surface, the visible region of its placement
// and the application's clip region), kept in the context as its effective clip, and the
// calls that set and query the clip region.
#include <algorithm>
#include <limits>

#include "core.h"

namespace zeptal::gdi {

namespace {

constexpr std::int32_t kMin16 = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t kMax16 = std::numeric_limits<std::int16_t>::max();

std::int16_t Clamp16(std::int32_t v) {
  return static_cast<std::int16_t>(std::clamp(v, kMin16, kMax16));
}

// The region moved by (dx, dy) in 32 bits and cut to the bounds, so that no rectangle wraps
// round the 16-bit range onto the other side.
Region MovedWithin(const Region& r, std::int32_t dx, std::int32_t dy, const RECT& bounds) {
  Region cut;
  cut.rects.reserve(r.rects.size());
  for (const RECT& rc : r.rects) {
    const std::int32_t l = std::max<std::int32_t>(rc.left + dx, bounds.left);
    const std::int32_t t = std::max<std::int32_t>(rc.top + dy, bounds.top);
    const std::int32_t rr = std::min<std::int32_t>(rc.right + dx, bounds.right);
    const std::int32_t b = std::min<std::int32_t>(rc.bottom + dy, bounds.bottom);
    if (l < rr && t < b)
      cut.rects.push_back(RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
                               static_cast<std::int16_t>(rr), static_cast<std::int16_t>(b)});
  }
  // Cutting can leave touching bands with equal spans; combining restores the canonical form.
  return CombineRegions(cut, RegionFromRect(bounds), RGN_AND);
}

constexpr RECT kDeviceRange{static_cast<std::int16_t>(kMin16), static_cast<std::int16_t>(kMin16),
                            static_cast<std::int16_t>(kMax16), static_cast<std::int16_t>(kMax16)};

// The part of the surface the placement lets the context touch, in device coordinates.
Region DeviceArea(const DeviceContext& dc) {
  Region area;
  if (const Surface* s = SurfaceOf(dc)) area = RegionFromRect(RECT{0, 0, s->width, s->height});
  if (dc.has_visible) area = CombineRegions(area, dc.visible, RGN_AND);
  return MovedWithin(area, -dc.dc_origin.x, -dc.dc_origin.y, kDeviceRange);
}

// Logical rectangle -> device rectangle, normalized and held to the 16-bit range.
RECT DeviceRect(const DeviceContext& dc, std::int16_t left, std::int16_t top, std::int16_t right,
                std::int16_t bottom) {
  Point32 a = ToDevice(dc, left, top), b = ToDevice(dc, right, bottom);
  return RECT{Clamp16(std::min(a.x, b.x)), Clamp16(std::min(a.y, b.y)), Clamp16(std::max(a.x, b.x)),
              Clamp16(std::max(a.y, b.y))};
}

std::int16_t ComplexityOf(const std::vector<RECT>& rects) {
  if (rects.empty()) return NULLREGION;
  return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Sets the clip region (null: none) once the effective clip it gives has been computed, so
// that a failure leaves the context as it was.
std::int16_t CommitClip(DeviceContext& dc, Region* clip) {
  std::vector<RECT> effective =
      EffectiveClip(SurfaceOf(dc), dc.has_visible ? &dc.visible : nullptr, dc.dc_origin, clip);
  dc.has_clip = clip != nullptr;
  dc.clip = clip ? std::move(*clip) : Region{};
  dc.effective = std::move(effective);
  return ComplexityOf(dc.effective);
}

bool Inside(const std::vector<RECT>& rects, std::int32_t x, std::int32_t y) {
  for (const RECT& r : rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

}  // namespace

std::vector<RECT> EffectiveClip(const Surface* s, const Region* visible, POINT origin,
                                const Region* clip) {
  if (!s || s->width <= 0 || s->height <= 0) return {};
  const RECT whole{0, 0, s->width, s->height};
  if (!visible && !clip) return {whole};
  Region r = RegionFromRect(whole);
  if (visible) r = CombineRegions(r, *visible, RGN_AND);
  if (clip && !r.Empty())
    r = CombineRegions(r, MovedWithin(*clip, origin.x, origin.y, whole), RGN_AND);
  return std::move(r.rects);
}

void UpdateClip(DeviceContext& dc) {
  dc.effective = EffectiveClip(SurfaceOf(dc), dc.has_visible ? &dc.visible : nullptr, dc.dc_origin,
                               dc.has_clip ? &dc.clip : nullptr);
}

}  // namespace zeptal::gdi

using namespace zeptal::gdi;

// The region is taken in device coordinates, as Windows takes it; it is copied.
std::int16_t SelectClipRgn(HDC dc, HRGN rgn) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return ERROR;
  if (rgn == 0) return CommitClip(*context, nullptr);
  RegionObject* r = Find<RegionObject>(rgn, OBJ_REGION);
  if (!r) return ERROR;
  Region clip = r->region;
  return CommitClip(*context, &clip);
} catch (const std::exception&) {
  return ERROR;
}

std::int16_t IntersectClipRect(HDC dc, std::int16_t left, std::int16_t top, std::int16_t right,
                               std::int16_t bottom) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return ERROR;
  Region rect = RegionFromRect(DeviceRect(*context, left, top, right, bottom));
  Region clip = context->has_clip ? CombineRegions(context->clip, rect, RGN_AND) : rect;
  return CommitClip(*context, &clip);
} catch (const std::exception&) {
  return ERROR;
}

std::int16_t ExcludeClipRect(HDC dc, std::int16_t left, std::int16_t top, std::int16_t right,
                             std::int16_t bottom) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return ERROR;
  Region rect = RegionFromRect(DeviceRect(*context, left, top, right, bottom));
  Region clip =
      CombineRegions(context->has_clip ? context->clip : DeviceArea(*context), rect, RGN_DIFF);
  return CommitClip(*context, &clip);
} catch (const std::exception&) {
  return ERROR;
}

std::int16_t GetClipBox(HDC dc, RECT* rc) try {
  DeviceContext* context = FindDC(dc);
  if (!context || !rc) return ERROR;
  const std::vector<RECT>& rects = ClipRects(*context);
  if (rects.empty()) {
    *rc = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  RECT box = rects.front();
  for (const RECT& r : rects) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  // Surface -> logical: back by where the logical origin lies on the surface.
  const Point32 origin = ToSurface(*context, 0, 0);
  const std::int32_t dx = -origin.x;
  const std::int32_t dy = -origin.y;
  *rc = RECT{Clamp16(box.left + dx), Clamp16(box.top + dy), Clamp16(box.right + dx),
             Clamp16(box.bottom + dy)};
  return ComplexityOf(rects);
} catch (const std::exception&) {
  return ERROR;
}

BOOL PtVisible(HDC dc, std::int16_t x, std::int16_t y) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  Point32 p = ToSurface(*context, x, y);
  return Inside(ClipRects(*context), p.x, p.y) ? TRUE : FALSE;
} catch (const std::exception&) {
  return FALSE;
}

BOOL RectVisible(HDC dc, const RECT* rc) try {
  DeviceContext* context = FindDC(dc);
  if (!context || !rc) return FALSE;
  Point32 a = ToSurface(*context, std::min(rc->left, rc->right), std::min(rc->top, rc->bottom));
  Point32 b = ToSurface(*context, std::max(rc->left, rc->right), std::max(rc->top, rc->bottom));
  for (const RECT& c : ClipRects(*context))
    if (std::max<std::int32_t>(c.left, a.x) < std::min<std::int32_t>(c.right, b.x) &&
        std::max<std::int32_t>(c.top, a.y) < std::min<std::int32_t>(c.bottom, b.y))
      return TRUE;
  return FALSE;
} catch (const std::exception&) {
  return FALSE;
}
