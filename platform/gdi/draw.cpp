// Drawing: rectangle fills and frames, inversion, the focus rectangle, pixels and lines.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "core.h"

namespace zeptal::gdi {

namespace {

// Writes single pixels through the context's clipping, combined by a ternary operation
// whose pattern stands for the pen.
class PixelPainter {
 public:
  // Draws on the surface of a device context by two routes. Areas, such as fills, frames,
  // inversion and the inside of a rectangle, go through TransferSurface, mostly by way of
  // FillWith, while single pixels go through PixelPainter, on which LineDrawer builds its lines.
  // The painter works in surface coordinates, so callers convert with ToSurface first, and they
  // must test ok() before using it, since without a surface its pointers stay null. Both classes
  // finish their work in their destructors: LineDrawer paints what a wide pen has covered, then
  // its painter reports the changed box.
  PixelPainter(DeviceContext& dc, BYTE rop) : surface_(SurfaceOf(dc)), rop_(rop) {
    if (surface_) {
      clips_ = &ClipRects(dc);
      mask_ = PixelMask(surface_->format);
    }
  }
  ~PixelPainter() {
    // The box starts inside out, so left < right holds only once a pixel has been recorded. One
    // report then covers all of them.
    if (surface_ && changed_.left < changed_.right)
      NoteChange(*surface_, changed_.left, changed_.top, changed_.right, changed_.bottom);
  }
  // A copy would report the same box a second time from its own destructor.
  PixelPainter(const PixelPainter&) = delete;
  PixelPainter& operator=(const PixelPainter&) = delete;
  bool ok() const { return surface_ != nullptr; }
  const Surface& surface() const { return *surface_; }

  bool Visible(int x, int y) const {
    // Right and bottom edges are exclusive, so a rectangle from 2 to 5 covers x = 2, 3 and 4.
    for (const RECT& r : *clips_)
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
  }

  void Put(int x, int y, std::uint32_t value) {
    // This is the one bounds test before the row is indexed, so it must stay ahead of the access
    // below.
    if (!Visible(x, y)) return;
    if (surface_->tracking.on) {
      changed_.left = std::min(changed_.left, x);
      changed_.top = std::min(changed_.top, y);
      changed_.right = std::max(changed_.right, x + 1);
      changed_.bottom = std::max(changed_.bottom, y + 1);
    }
    std::uint32_t& d = surface_->Row(y)[x];
    // 0xF0 stores the pattern as it is, without the mask, so value must already be a pixel of the
    // surface's format. Other operations may set bits above the format's depth, which the mask
    // removes.
    d = rop_ == 0xF0 ? value : Rop3(rop_, value, 0, d) & mask_;
  }

 private:
  Surface* surface_;
  BYTE rop_;
  // Borrowed, not copied: the list must stay in place for as long as the painter is used.
  const std::vector<RECT>* clips_ = nullptr;
  std::uint32_t mask_ = 0;
  struct {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  } changed_;  // the box of the pixels written, while the surface is watched
};

// Dash lengths of the styled pens, on and off in turn, in pixels.
const std::vector<int>& DashesOf(UINT style) {
  // Even positions are drawn and odd ones are gaps. The vectors are static because LineDrawer
  // keeps a pointer to the one it gets.
  static const std::vector<int> kDash{18, 6}, kDot{3, 3}, kDashDot{9, 6, 3, 6},
      kDashDotDot{9, 3, 3, 3, 3, 3}, kSolid{};
  switch (style) {
    case PS_DASH:
      return kDash;
    case PS_DOT:
      return kDot;
    case PS_DASHDOT:
      return kDashDot;
    case PS_DASHDOTDOT:
      return kDashDotDot;
  }
  // Any other style, PS_INSIDEFRAME among them, gets the empty list, which Plot treats as a solid
  // line.
  return kSolid;
}

// Draws connected line segments with the context's pen and binary raster operation; each
// segment leaves out its end point, as LineTo does. Dashes run on across segments.
class LineDrawer {
 public:
  explicit LineDrawer(DeviceContext& dc) : dc_(dc), painter_(dc, Rop3FromRop2(dc.rop2)) {
    PenObject* pen = Find<PenObject>(dc.pen, OBJ_PEN);
    // Leaving here keeps active_ false, and Segment then does nothing, so callers need no test of
    // their own for a missing or null pen.
    if (!pen || pen->log.lopnStyle == static_cast<UINT>(PS_NULL) || !painter_.ok()) return;
    active_ = true;
    // A pen width of 0 counts as one pixel.
    width_ = std::max<int>(1, pen->log.lopnWidth.x);
    // Styled pens wider than one pixel draw solid.
    if (width_ == 1) dashes_ = &DashesOf(pen->log.lopnStyle);
    color_ = ColorToPixel(dc, painter_.surface(), pen->log.lopnColor);
    gap_opaque_ = dc.bk_mode == OPAQUE;
    gap_color_ = ColorToPixel(dc, painter_.surface(), dc.bk_color);
  }
  // The body runs before painter_ is destroyed, so the wide pixels are written in time to be part
  // of the painter's change report.
  ~LineDrawer() { Flush(); }

  // Logical coordinates.
  void Segment(int x0, int y0, int x1, int y1) {
    if (!active_) return;
    Point32 a = ToSurface(dc_, x0, y0), b = ToSurface(dc_, x1, y1);
    // Bresenham's method with dy held negative, so that one error term serves lines of any slope
    // and direction.
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    int x = a.x, y = a.y;
    // The loop ends on reaching b without plotting it, and a segment of no length draws nothing.
    // From (0,0) to (4,2) the points are (0,0), (1,1), (2,1) and (3,2).
    while (x != b.x || y != b.y) {
      Plot(x, y);
      // Both tests must see the same doubled error, taken before either step changes err; when
      // both pass, the step is diagonal.
      int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  }

 private:
  void Plot(int x, int y) {
    bool on = true;
    if (dashes_ && !dashes_->empty()) {
      on = (dash_index_ % 2) == 0;
      // Each point advances the pattern, even one that clipping later hides, so clipping does not
      // shift the dashes. With {18, 6}, points 0 to 17 are drawn and 18 to 23 are the gap.
      if (++dash_run_ >= (*dashes_)[dash_index_]) {
        dash_run_ = 0;
        dash_index_ = (dash_index_ + 1) % dashes_->size();
      }
    }
    if (!on) {
      // In opaque mode gaps take the background colour through the same raster operation;
      // otherwise the surface shows through.
      if (gap_opaque_) painter_.Put(x, y, gap_color_);
      return;
    }
    if (width_ == 1) {
      painter_.Put(x, y, color_);
      return;
    }
    // Wide pens: a square of the pen's width around each point, marked on the surface
    // first so that every pixel is drawn once.
    const Surface& s = painter_.surface();
    // The marks are allocated at the first wide point, so thin pens never pay for them.
    if (wide_.empty()) wide_.assign(s.pixels.size(), false);
    // An even width reaches one pixel further right and down: width 4 at x = 10 covers 9 to 12.
    // Clamping to the surface keeps the index into wide_ valid for points that lie outside it.
    const int half = (width_ - 1) / 2;
    const int x0 = std::max(0, x - half), x1 = std::min<int>(s.width, x - half + width_);
    const int y0 = std::max(0, y - half), y1 = std::min<int>(s.height, y - half + width_);
    for (int yy = y0; yy < y1; ++yy)
      for (int xx = x0; xx < x1; ++xx) wide_[static_cast<std::size_t>(yy) * s.width + xx] = true;
    wide_used_ = true;
  }

  void Flush() {
    // Painting waits until the whole stroke is marked, because neighbouring squares overlap and an
    // inverting operation would undo itself where pixels were written twice.
    if (!wide_used_) return;
    const Surface& s = painter_.surface();
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        if (wide_[static_cast<std::size_t>(y) * s.width + x]) painter_.Put(x, y, color_);
    wide_used_ = false;
  }

  DeviceContext& dc_;
  PixelPainter painter_;
  bool active_ = false;
  int width_ = 1;
  const std::vector<int>* dashes_ = nullptr;
  std::size_t dash_index_ = 0;
  int dash_run_ = 0;
  std::uint32_t color_ = 0;
  bool gap_opaque_ = false;
  std::uint32_t gap_color_ = 0;
  std::vector<bool> wide_;  // the pixels a wide pen covers, one a surface pixel
  bool wide_used_ = false;
};

bool EmptyRect(const RECT& rc) {
  return rc.right <= rc.left || rc.bottom <= rc.top;
}

// Fills a logical rectangle with a brush by a ternary operation.
void FillWith(DeviceContext& dc, HBRUSH brush, int left, int top, int right, int bottom,
              DWORD rop) {
  // Callers may pass bands that have shrunk to nothing or turned inside out; they end here.
  if (right <= left || bottom <= top) return;
  HBRUSH saved = dc.brush;
  // TransferSurface has no brush argument, so the brush is placed in the context for the call.
  dc.brush = brush;
  TransferSurface(dc, left, top, right - left, bottom - top, nullptr, 0, 0, 0, 0, 0, rop);
  dc.brush = saved;
}

}  // namespace

}  // namespace zeptal::gdi

using namespace zeptal::gdi;

std::int16_t FillRect(HDC dc, const RECT* rc, HBRUSH brush) try {
  DeviceContext* context = FindDC(dc);
  if (!context || !rc || !Find<BrushObject>(brush, OBJ_BRUSH)) return 0;
  // An empty rectangle draws nothing, yet the function still returns 1.
  FillWith(*context, brush, rc->left, rc->top, rc->right, rc->bottom, PATCOPY);
  return 1;
} catch (const std::exception&) {
  return 0;
}

std::int16_t FrameRect(HDC dc, const RECT* rc, HBRUSH brush) try {
  DeviceContext* context = FindDC(dc);
  if (!context || !rc || !Find<BrushObject>(brush, OBJ_BRUSH)) return 0;
  if (EmptyRect(*rc)) return 1;
  const int l = rc->left, t = rc->top, r = rc->right, b = rc->bottom;
  // The top and bottom bands run the full width and the side bands fit between them. For
  // (0,0,10,5) those are rows 0 and 4, with the sides on rows 1 to 3.
  FillWith(*context, brush, l, t, r, t + 1, PATCOPY);
  // In a frame one unit high the bottom band would be the top one again; the test on r below does
  // the same for the sides.
  if (b - 1 > t) FillWith(*context, brush, l, b - 1, r, b, PATCOPY);
  FillWith(*context, brush, l, t + 1, l + 1, b - 1, PATCOPY);
  if (r - 1 > l) FillWith(*context, brush, r - 1, t + 1, r, b - 1, PATCOPY);
  return 1;
} catch (const std::exception&) {
  return 0;
}

void InvertRect(HDC dc, const RECT* rc) try {
  DeviceContext* context = FindDC(dc);
  if (!context || !rc || EmptyRect(*rc)) return;
  // DSTINVERT uses the destination alone, which is why no source surface is passed. Inverting the
  // same area twice restores it.
  TransferSurface(*context, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, nullptr,
                  0, 0, 0, 0, 0, DSTINVERT);
} catch (const std::exception&) {
}

// Every other pixel of the frame, counted on the surface, is inverted; each pixel of the
// frame is touched once, so a second call gives back what was there.
void DrawFocusRect(HDC dc, const RECT* rc) try {
  DeviceContext* context = FindDC(dc);
  if (!context || !rc || EmptyRect(*rc)) return;
  PixelPainter painter(*context, 0x5A);  // PATINVERT with the pattern all ones
  if (!painter.ok()) return;
  const std::uint32_t ones = PixelMask(painter.surface().format);
  Point32 a = ToSurface(*context, rc->left, rc->top);
  Point32 b = ToSurface(*context, rc->right, rc->bottom);
  auto dot = [&](int x, int y) {
    // The parity comes from surface coordinates, not from the corner of the rectangle: (3,5) is
    // inverted and (4,5) is not, wherever the frame begins.
    if (((x + y) & 1) == 0) painter.Put(x, y, ones);
  };
  for (int x = a.x; x < b.x; ++x) {
    dot(x, a.y);
    // In a frame one pixel high this row is the top row, and inverting it again would erase the
    // dots. The sides start one row in for the same reason, as the corners are already done.
    if (b.y - 1 > a.y) dot(x, b.y - 1);
  }
  for (int y = a.y + 1; y < b.y - 1; ++y) {
    dot(a.x, y);
    if (b.x - 1 > a.x) dot(b.x - 1, y);
  }
} catch (const std::exception&) {
}

COLORREF GetPixel(HDC dc, std::int16_t x, std::int16_t y) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  // The painter serves only for its surface and clipping here; nothing is written, so the
  // operation code has no effect.
  PixelPainter painter(*context, 0xAA);
  if (!painter.ok()) return CLR_INVALID;
  Point32 p = ToSurface(*context, x, y);
  // A clipped point gives CLR_INVALID even if the surface has a pixel there, and the test also
  // guards the row access.
  if (!painter.Visible(p.x, p.y)) return CLR_INVALID;
  return PixelToColor(painter.surface(), painter.surface().Row(p.y)[p.x]);
} catch (const std::exception&) {
  return CLR_INVALID;
}

COLORREF SetPixel(HDC dc, std::int16_t x, std::int16_t y, COLORREF color) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  // 0xF0 stores the colour directly, so the context's binary raster operation plays no part.
  PixelPainter painter(*context, 0xF0);
  if (!painter.ok()) return CLR_INVALID;
  Point32 p = ToSurface(*context, x, y);
  if (!painter.Visible(p.x, p.y)) return CLR_INVALID;
  std::uint32_t value = ColorToPixel(*context, painter.surface(), color);
  painter.Put(p.x, p.y, value);
  // The answer is the colour as the surface holds it, which can differ from the one asked for when
  // the format has few colours.
  return PixelToColor(painter.surface(), value);
} catch (const std::exception&) {
  return CLR_INVALID;
}

DWORD MoveTo(HDC dc, std::int16_t x, std::int16_t y) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  POINT previous = context->position;
  context->position = POINT{x, y};
  // The old position is packed with x in the low word: (3,5) returns 0x00050003.
  return MAKELONG(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y));
} catch (const std::exception&) {
  return 0;
}

BOOL LineTo(HDC dc, std::int16_t x, std::int16_t y) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  {
    // The inner scope ends the drawer, and with it any wide-pen painting, before the position
    // moves on.
    LineDrawer line(*context);
    line.Segment(context->position.x, context->position.y, x, y);
  }
  // The position moves even when a null pen drew nothing. The end point left out now is the first
  // point of a following LineTo.
  context->position = POINT{x, y};
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}

BOOL Rectangle(HDC dc, std::int16_t left, std::int16_t top, std::int16_t right,
               std::int16_t bottom) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  // Corners may come in any order; the code below relies on l <= r and t <= b.
  int l = std::min(left, right), r = std::max(left, right);
  int t = std::min(top, bottom), b = std::max(top, bottom);
  if (r - l < 1 || b - t < 1) return TRUE;
  PenObject* pen = Find<PenObject>(context->pen, OBJ_PEN);
  const bool no_pen = !pen || pen->log.lopnStyle == static_cast<UINT>(PS_NULL);
  const int width = pen ? std::max<int>(1, pen->log.lopnWidth.x) : 1;
  const bool inside_frame =
      pen && pen->log.lopnStyle == static_cast<UINT>(PS_INSIDEFRAME) && width > 1;
  // The operation code sits in bits 16 to 23 of the DWORD, where PATCOPY carries its 0xF0.
  const DWORD fill_rop = static_cast<DWORD>(Rop3FromRop2(context->rop2)) << 16;

  // The interior takes the brush; without a pen the rectangle is one pixel smaller.
  BrushObject* brush = Find<BrushObject>(context->brush, OBJ_BRUSH);
  // The interior is filled before the outline, so a wide pen centred on the edge paints over the
  // brush.
  if (brush && brush->log.lbStyle != BS_NULL) {
    if (no_pen)
      FillWith(*context, context->brush, l, t, r - 1, b - 1, fill_rop);
    else if (inside_frame)
      FillWith(*context, context->brush, l + width, t + width, r - width, b - width, fill_rop);
    else
      FillWith(*context, context->brush, l + 1, t + 1, r - 1, b - 1, fill_rop);
  }
  if (no_pen) return TRUE;
  if (inside_frame) {
    // An inside frame lies within the rectangle: four bands of the pen's width.
    HBRUSH solid = CreateSolidBrush(pen->log.lopnColor);
    // Half of each side, rounded up, is the limit, so that thick bands meet without crossing the
    // far edge: a pen of 8 in a 10 by 6 rectangle gives min(8, 5, 3) = 3.
    int w = std::min({width, (r - l + 1) / 2, (b - t + 1) / 2});
    FillWith(*context, solid, l, t, r, t + w, fill_rop);
    FillWith(*context, solid, l, b - w, r, b, fill_rop);
    FillWith(*context, solid, l, t + w, l + w, b - w, fill_rop);
    FillWith(*context, solid, r - w, t + w, r, b - w, fill_rop);
    DeleteObject(solid);
    return TRUE;
  }
  // One drawer takes all four sides in a loop, each leaving its last point to the next. For
  // (0,0,4,3) that is 3 + 2 + 3 + 2 = 10 points, the whole outline once.
  LineDrawer line(*context);
  line.Segment(l, t, r - 1, t);
  line.Segment(r - 1, t, r - 1, b - 1);
  line.Segment(r - 1, b - 1, l, b - 1);
  line.Segment(l, b - 1, l, t);
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}

BOOL Polyline(HDC dc, const POINT* points, std::int16_t count) try {
  DeviceContext* context = FindDC(dc);
  if (!context || !points || count < 2) return FALSE;
  // A single drawer for all segments lets a wide pen paint overlapping joints once. The final
  // point stays undrawn, and the context's position is neither used nor changed.
  LineDrawer line(*context);
  for (int i = 0; i + 1 < count; ++i)
    line.Segment(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}
