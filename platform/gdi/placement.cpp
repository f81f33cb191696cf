// Placement of contexts by the window manager: origin on the surface, visible region and
// owning window, each change followed by a new effective clip.
#include <utility>

#include "core.h"

namespace zeptal::gdi {

namespace {

// Sets the placement once the effective clip it gives has been computed, so that a failure
// leaves the context as it was. `visible` null: the whole surface.
std::int16_t Place(DeviceContext& dc, POINT origin, const Region* visible, HWND window) {
  Region copy = visible ? *visible : Region{};
  std::vector<RECT> effective = EffectiveClip(SurfaceOf(dc), visible ? &copy : nullptr, origin,
                                              dc.has_clip ? &dc.clip : nullptr);
  dc.dc_origin = origin;
  dc.has_visible = visible != nullptr;
  dc.visible = std::move(copy);
  dc.window = window;
  dc.effective = std::move(effective);
  if (dc.effective.empty()) return NULLREGION;
  return dc.effective.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

const Region* VisibleOf(const DeviceContext& dc) {
  return dc.has_visible ? &dc.visible : nullptr;
}

// A region argument: null handle = none; `ok` false for a handle that is not a region.
const Region* RegionArgument(HRGN rgn, bool& ok) {
  ok = true;
  if (!rgn) return nullptr;
  RegionObject* r = Find<RegionObject>(rgn, OBJ_REGION);
  ok = r != nullptr;
  return r ? &r->region : nullptr;
}

}  // namespace

}  // namespace zeptal::gdi

using namespace zeptal::gdi;

DWORD GetDCOrg(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  return MAKELONG(static_cast<WORD>(context->dc_origin.x), static_cast<WORD>(context->dc_origin.y));
} catch (const std::exception&) {
  return 0;
}

BOOL SetDCOrg(HDC dc, std::int16_t x, std::int16_t y) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  Place(*context, POINT{x, y}, VisibleOf(*context), context->window);
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}

std::int16_t SelectVisRgn(HDC dc, HRGN rgn) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return ERROR;
  bool ok = false;
  const Region* visible = RegionArgument(rgn, ok);
  if (!ok) return ERROR;
  return Place(*context, context->dc_origin, visible, context->window);
} catch (const std::exception&) {
  return ERROR;
}

std::int16_t GetVisRgn(HDC dc, HRGN rgn) try {
  DeviceContext* context = FindDC(dc);
  RegionObject* r = Find<RegionObject>(rgn, OBJ_REGION);
  if (!context || !r) return ERROR;
  if (context->has_visible) {
    r->region = context->visible;
  } else {
    const Surface* s = SurfaceOf(*context);
    r->region = s ? RegionFromRect(RECT{0, 0, s->width, s->height}) : Region{};
  }
  return r->region.Complexity();
} catch (const std::exception&) {
  return ERROR;
}

BOOL SetDCWindow(HDC dc, HWND window) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  context->window = window;
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}

HWND GetDCWindow(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  return context ? context->window : 0;
} catch (const std::exception&) {
  return 0;
}

std::int16_t PlaceDC(HDC dc, std::int16_t x, std::int16_t y, HRGN visible, HWND window) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return ERROR;
  bool ok = false;
  const Region* region = RegionArgument(visible, ok);
  if (!ok) return ERROR;
  return Place(*context, POINT{x, y}, region, window);
} catch (const std::exception&) {
  return ERROR;
}
