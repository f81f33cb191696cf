// Clipping: where drawing on a context may land (surface, USER's visible region and the
// application's clip region), and the calls that set and query the clip region.
#include <algorithm>

#include "core.h"

namespace zeptal::gdi {

namespace {

// The part of the surface the context may touch, in device coordinates.
Region DeviceArea(DeviceContext& dc) {
  Region area;
  if (Surface* s = SurfaceOf(dc)) area = RegionFromRect(RECT{0, 0, s->width, s->height});
  if (dc.has_visible) area = CombineRegions(area, dc.visible, RGN_AND);
  OffsetRegion(area, static_cast<std::int16_t>(-dc.dc_origin.x),
               static_cast<std::int16_t>(-dc.dc_origin.y));
  return area;
}

// What drawing may touch, in device coordinates.
Region Effective(DeviceContext& dc) {
  Region area = DeviceArea(dc);
  return dc.has_clip ? CombineRegions(area, dc.clip, RGN_AND) : area;
}

// Logical rectangle -> device rectangle (origins only: there is no scaling).
RECT ToDevice(const DeviceContext& dc, std::int16_t left, std::int16_t top, std::int16_t right,
              std::int16_t bottom) {
  int dx = dc.viewport_org.x - dc.window_org.x;
  int dy = dc.viewport_org.y - dc.window_org.y;
  return RECT{static_cast<std::int16_t>(left + dx), static_cast<std::int16_t>(top + dy),
              static_cast<std::int16_t>(right + dx), static_cast<std::int16_t>(bottom + dy)};
}

RECT Normalized(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

bool SurfacePointVisible(DeviceContext& dc, int x, int y) {
  for (const RECT& r : ClipRects(dc))
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

}  // namespace

std::vector<RECT> ClipRects(DeviceContext& dc) {
  Surface* s = SurfaceOf(dc);
  if (!s || s->width <= 0 || s->height <= 0) return {};
  RECT whole{0, 0, s->width, s->height};
  if (!dc.has_visible && !dc.has_clip) return {whole};
  Region r = RegionFromRect(whole);
  if (dc.has_visible) r = CombineRegions(r, dc.visible, RGN_AND);
  if (dc.has_clip) {
    Region clip = dc.clip;
    OffsetRegion(clip, dc.dc_origin.x, dc.dc_origin.y);
    r = CombineRegions(r, clip, RGN_AND);
  }
  return std::move(r.rects);
}

}  // namespace zeptal::gdi

using namespace zeptal::gdi;

// The region is taken in device coordinates, as Windows takes it; it is copied.
std::int16_t SelectClipRgn(HDC dc, HRGN rgn) {
  DeviceContext* context = FindDC(dc);
  if (!context) return ERROR;
  if (rgn == 0) {
    context->has_clip = false;
    context->clip = Region{};
  } else {
    RegionObject* r = Find<RegionObject>(rgn, OBJ_REGION);
    if (!r) return ERROR;
    context->has_clip = true;
    context->clip = r->region;
  }
  return Effective(*context).Complexity();
}

std::int16_t IntersectClipRect(HDC dc, std::int16_t left, std::int16_t top, std::int16_t right,
                               std::int16_t bottom) {
  DeviceContext* context = FindDC(dc);
  if (!context) return ERROR;
  Region rect = RegionFromRect(Normalized(ToDevice(*context, left, top, right, bottom)));
  context->clip = context->has_clip ? CombineRegions(context->clip, rect, RGN_AND) : rect;
  context->has_clip = true;
  return Effective(*context).Complexity();
}

std::int16_t ExcludeClipRect(HDC dc, std::int16_t left, std::int16_t top, std::int16_t right,
                             std::int16_t bottom) {
  DeviceContext* context = FindDC(dc);
  if (!context) return ERROR;
  Region rect = RegionFromRect(Normalized(ToDevice(*context, left, top, right, bottom)));
  Region base = context->has_clip ? context->clip : DeviceArea(*context);
  context->clip = CombineRegions(base, rect, RGN_DIFF);
  context->has_clip = true;
  return Effective(*context).Complexity();
}

std::int16_t GetClipBox(HDC dc, RECT* rc) {
  DeviceContext* context = FindDC(dc);
  if (!context || !rc) return ERROR;
  Region area = Effective(*context);
  RECT box = area.Box();
  if (!area.Empty()) {
    int dx = context->window_org.x - context->viewport_org.x;
    int dy = context->window_org.y - context->viewport_org.y;
    box =
        RECT{static_cast<std::int16_t>(box.left + dx), static_cast<std::int16_t>(box.top + dy),
             static_cast<std::int16_t>(box.right + dx), static_cast<std::int16_t>(box.bottom + dy)};
  }
  *rc = box;
  return area.Complexity();
}

BOOL PtVisible(HDC dc, std::int16_t x, std::int16_t y) {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  POINT p = ToSurface(*context, x, y);
  return SurfacePointVisible(*context, p.x, p.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC dc, const RECT* rc) {
  DeviceContext* context = FindDC(dc);
  if (!context || !rc) return FALSE;
  RECT r = Normalized(*rc);
  POINT a = ToSurface(*context, r.left, r.top);
  POINT b = ToSurface(*context, r.right, r.bottom);
  for (const RECT& c : ClipRects(*context))
    if (std::max<int>(c.left, a.x) < std::min<int>(c.right, b.x) &&
        std::max<int>(c.top, a.y) < std::min<int>(c.bottom, b.y))
      return TRUE;
  return FALSE;
}
