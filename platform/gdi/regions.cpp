// Regions as y-x banded sets of disjoint rectangles. Every operation leaves the rectangles in
// one canonical form (bands top to bottom, rectangles left to right, touching bands with the
// same spans merged), so equal regions have equal rectangle lists.
#include <algorithm>

#include "core.h"

namespace zeptal::gdi {

namespace {

// A half-open x interval [left, right) within one band. The equality lets CombineRegions see that
// two neighbouring bands have the same spans.
struct Span {
  std::int16_t left, right;
  bool operator==(const Span&) const = default;
};

bool EmptyRect(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

// The spans of a canonical region's band that covers [top, bottom): rectangles that span it.
void SpansAt(const Region& r, std::int16_t top, std::vector<Span>& out) {
  // Testing the single row `top` is enough: the caller cuts at every top and bottom of both
  // regions, so no rectangle starts or ends inside the band.
  out.clear();
  for (const RECT& rc : r.rects)
    if (rc.top <= top && rc.bottom > top) out.push_back({rc.left, rc.right});
  std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
}

// Decides for one cell, from whether it lies in a and in b, if the result contains it. A mode
// outside the four cases keeps a.
bool Combine(bool a, bool b, std::int16_t mode) {
  switch (mode) {
    case RGN_AND:
      return a && b;
    case RGN_OR:
      return a || b;
    case RGN_XOR:
      return a != b;
    case RGN_DIFF:
      return a && !b;
  }
  return a;
}

// Sweeps the x edges of both span lists and keeps where the mode holds.
void CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, std::int16_t mode,
                  std::vector<Span>& out) {
  // Between two neighbouring edges membership cannot change, so one test at x0 settles the
  // interval. For [0, 10) and [5, 15) the edges are 0, 5, 10, 15: RGN_XOR keeps [0, 5) and [10,
  // 15), RGN_DIFF only [0, 5).
  out.clear();
  std::vector<std::int16_t> xs;
  xs.reserve((a.size() + b.size()) * 2);
  for (const Span& s : a) xs.insert(xs.end(), {s.left, s.right});
  for (const Span& s : b) xs.insert(xs.end(), {s.left, s.right});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::size_t ia = 0, ib = 0;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    std::int16_t x0 = xs[i], x1 = xs[i + 1];
    while (ia < a.size() && a[ia].right <= x0) ++ia;
    while (ib < b.size() && b[ib].right <= x0) ++ib;
    // The indices only move forward, which needs each list sorted by left and free of overlaps.
    // Spans ending at or before x0 are already skipped, so only the left edge is left to test.
    bool in_a = ia < a.size() && a[ia].left <= x0;
    bool in_b = ib < b.size() && b[ib].left <= x0;
    if (!Combine(in_a, in_b, mode)) continue;
    // Kept intervals that touch become one span. RGN_OR in the example above would otherwise give
    // three pieces instead of [0, 15), and the band would not be canonical.
    if (!out.empty() && out.back().right == x0)
      out.back().right = x1;
    else
      out.push_back({x0, x1});
  }
}

}  // namespace

// An empty region gives an all-zero box. Otherwise every rectangle is looked at, since the first
// and last bound the height but not the width.
RECT Region::Box() const {
  if (rects.empty()) return RECT{0, 0, 0, 0};
  RECT box = rects.front();
  for (const RECT& r : rects) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

std::int16_t Region::Complexity() const {
  if (rects.empty()) return NULLREGION;
  return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// An empty or inverted rectangle becomes a region with no rectangles, so that Empty and Complexity
// can go by the list alone.
Region RegionFromRect(const RECT& rc) {
  Region r;
  if (!EmptyRect(rc)) r.rects.push_back(rc);
  return r;
}

Region CombineRegions(const Region& a, const Region& b, std::int16_t mode) {
  CountAllocation();
  if (mode == RGN_COPY) return a;
  // Quick answers that need no sweep.
  if (mode == RGN_AND && (a.Empty() || b.Empty())) return Region{};
  if ((mode == RGN_OR || mode == RGN_XOR) && b.Empty()) return a;
  if ((mode == RGN_OR || mode == RGN_XOR) && a.Empty()) return b;
  // With a empty the difference is a itself, that is, empty; with b empty nothing is taken away.
  if (mode == RGN_DIFF && (a.Empty() || b.Empty())) return a;

  // Every top and bottom of both regions, sorted and without duplicates, is a cut. Each pair of
  // neighbouring cuts is a band in which both regions have constant spans.
  std::vector<std::int16_t> ys;
  for (const Region* r : {&a, &b})
    for (const RECT& rc : r->rects) ys.insert(ys.end(), {rc.top, rc.bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  Region out;
  std::vector<Span> sa, sb, band, previous;
  std::size_t previous_start = 0;  // first rectangle of the previous band in out
  std::int16_t previous_bottom = 0;
  bool have_previous = false;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    std::int16_t y0 = ys[i], y1 = ys[i + 1];
    SpansAt(a, y0, sa);
    SpansAt(b, y0, sb);
    CombineSpans(sa, sb, mode, band);
    if (band.empty()) {
      // A gap ends the run, so the next band starts new rectangles.
      have_previous = false;
      continue;
    }
    // For example, {0, 0, 10, 5} or {0, 5, 10, 9} gives cuts 0, 5, 9 and the span [0, 10) twice;
    // the second band stretches the first to {0, 0, 10, 9}.
    if (have_previous && previous_bottom == y0 && band == previous) {
      // Same spans directly below: the previous band grows down.
      for (std::size_t k = previous_start; k < out.rects.size(); ++k) out.rects[k].bottom = y1;
    } else {
      // Remembers where this band begins in `out`, so that a later equal band can stretch exactly
      // these rectangles.
      previous_start = out.rects.size();
      for (const Span& s : band) out.rects.push_back(RECT{s.left, y0, s.right, y1});
      previous = band;
      have_previous = true;
    }
    previous_bottom = y1;
  }
  return out;
}

// Moving all rectangles alike keeps their order and contacts, so the list stays canonical without
// a new sweep as long as no edge leaves the 16-bit range.
void OffsetRegion(Region& r, std::int16_t dx, std::int16_t dy) {
  for (RECT& rc : r.rects) {
    rc.left = static_cast<std::int16_t>(rc.left + dx);
    rc.right = static_cast<std::int16_t>(rc.right + dx);
    rc.top = static_cast<std::int16_t>(rc.top + dy);
    rc.bottom = static_cast<std::int16_t>(rc.bottom + dy);
  }
}

}  // namespace zeptal::gdi

using namespace zeptal::gdi;

namespace {

// The new object takes over the region, and its handle is returned. Without a current System the
// result is 0.
HRGN NewRegion(Region region) {
  if (!zeptal::System::Current()) return 0;
  auto object = std::make_unique<RegionObject>();
  object->type = OBJ_REGION;
  object->region = std::move(region);
  return HRGN(AddObject(std::move(object)));
}

Region* RegionOf(HRGN rgn) {
  RegionObject* r = Find<RegionObject>(rgn, OBJ_REGION);
  return r ? &r->region : nullptr;
}

}  // namespace

// An empty rectangle still yields a region object, one that holds no rectangles; 0 is returned
// only on failure.
HRGN CreateRectRgn(std::int16_t left, std::int16_t top, std::int16_t right,
                   std::int16_t bottom) try {
  return NewRegion(RegionFromRect(RECT{left, top, right, bottom}));
} catch (const std::exception&) {
  return 0;
}

HRGN CreateRectRgnIndirect(const RECT* rc) try {
  if (!rc) return 0;
  return NewRegion(RegionFromRect(*rc));
} catch (const std::exception&) {
  return 0;
}

void SetRectRgn(HRGN rgn, std::int16_t left, std::int16_t top, std::int16_t right,
                std::int16_t bottom) try {
  if (Region* r = RegionOf(rgn)) *r = RegionFromRect(RECT{left, top, right, bottom});
} catch (const std::exception&) {
}

std::int16_t CombineRgn(HRGN dst, HRGN a, HRGN b, std::int16_t mode) try {
  Region* d = RegionOf(dst);
  Region* ra = RegionOf(a);
  // The range test relies on RGN_AND and RGN_COPY being the lowest and highest modes. b is not
  // looked up yet because RGN_COPY ignores it and accepts any handle there.
  if (!d || !ra || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (mode == RGN_COPY) {
    *d = *ra;
    return d->Complexity();
  }
  Region* rb = RegionOf(b);
  // The combination is returned as a new region before it is assigned, so dst may be the same
  // handle as a or b.
  if (!rb) return ERROR;
  *d = CombineRegions(*ra, *rb, mode);
  return d->Complexity();
} catch (const std::exception&) {
  return ERROR;
}

BOOL EqualRgn(HRGN a, HRGN b) try {
  Region* ra = RegionOf(a);
  Region* rb = RegionOf(b);
  if (!ra || !rb) return FALSE;
  // The canonical form makes this plain list comparison enough: the same area always has the same
  // rectangles in the same order.
  if (ra->rects.size() != rb->rects.size()) return FALSE;
  for (std::size_t i = 0; i < ra->rects.size(); ++i) {
    const RECT &x = ra->rects[i], &y = rb->rects[i];
    if (x.left != y.left || x.top != y.top || x.right != y.right || x.bottom != y.bottom)
      return FALSE;
  }
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}

std::int16_t OffsetRgn(HRGN rgn, std::int16_t dx, std::int16_t dy) try {
  Region* r = RegionOf(rgn);
  if (!r) return ERROR;
  OffsetRegion(*r, dx, dy);
  return r->Complexity();
} catch (const std::exception&) {
  return ERROR;
}

std::int16_t GetRgnBox(HRGN rgn, RECT* rc) try {
  Region* r = RegionOf(rgn);
  // An empty region is no error: rc becomes all zeros and the result is NULLREGION.
  if (!r || !rc) return ERROR;
  *rc = r->Box();
  return r->Complexity();
} catch (const std::exception&) {
  return ERROR;
}

BOOL PtInRegion(HRGN rgn, std::int16_t x, std::int16_t y) try {
  Region* r = RegionOf(rgn);
  if (!r) return FALSE;
  for (const RECT& rc : r->rects)
    if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) return TRUE;
  return FALSE;
} catch (const std::exception&) {
  return FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rc) try {
  Region* r = RegionOf(rgn);
  if (!r || !rc) return FALSE;
  // Two rectangles overlap when the larger left is below the smaller right, and likewise in y. The
  // strict comparison means that touching edges do not count.
  for (const RECT& x : r->rects)
    if (std::max(x.left, rc->left) < std::min(x.right, rc->right) &&
        std::max(x.top, rc->top) < std::min(x.bottom, rc->bottom))
      return TRUE;
  return FALSE;
} catch (const std::exception&) {
  return FALSE;
}
