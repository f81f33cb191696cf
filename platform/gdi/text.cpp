// Text output and measurement: strings of the selected font drawn through the context's clip,
// turned by the font's escapement in exact quarter turns.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fonts.h"

namespace zeptal::gdi {
namespace {

// A half-open box of surface pixels, wide enough for any sum of 16-bit coordinates.
struct Box {
  std::int32_t left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
};

// Boxes that do not meet give crossed edges, as [0, 4) and [6, 9) give [6, 4), so callers test
// Empty() before using the result.
Box Intersect(const Box& a, const Box& b) {
  return Box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
}

// Text space runs along the baseline (u, the reading direction) and across it (v, downwards
// for unturned text), from the reference point. A quarter turn counter-clockwise maps the
// reading direction up the surface; three map it down.
//
// The surface box covered by the text-space box [u0, u1) x [v0, v1).
Box TurnedBox(int turns, std::int32_t rx, std::int32_t ry, std::int32_t u0, std::int32_t v0,
              std::int32_t u1, std::int32_t v1) {
  // With one turn, reference point (100, 50), u in [0, 30) and v in [-12, 4), the box is x 88 to
  // 104 and y 20 to 50: the text climbs from y 49 to y 20.
  switch (turns) {
    case 1:
      return Box{rx + v0, ry - u1, rx + v1, ry - u0};
    case 2:
      return Box{rx - u1, ry - v1, rx - u0, ry - v0};
    case 3:
      return Box{rx - v1, ry + u0, rx - v0, ry + u1};
    default:
      return Box{rx + u0, ry + v0, rx + u1, ry + v1};
  }
}

// The text-space pixel that a surface pixel shows.
void TextPixelAt(int turns, std::int32_t rx, std::int32_t ry, std::int32_t sx, std::int32_t sy,
                 std::int32_t& u, std::int32_t& v) {
  // Inverse of TurnedBox for single pixels. The -1 comes from the half-open edges: after one turn,
  // u = 0 lies on row ry - 1, not on row ry.
  switch (turns) {
    case 1:
      u = ry - 1 - sy;
      v = sx - rx;
      return;
    case 2:
      u = rx - 1 - sx;
      v = ry - 1 - sy;
      return;
    case 3:
      u = sy - ry;
      v = rx - 1 - sx;
      return;
    default:
      u = sx - rx;
      v = sy - ry;
  }
}

void FillBox(Surface& s, const std::vector<Box>& clips, const Box& box, std::uint32_t pixel) {
  if (box.Empty()) return;
  for (const Box& clip : clips) {
    const Box b = Intersect(box, clip);
    if (b.Empty()) continue;
    // Reports just the part inside this clip, before its pixels are written.
    NoteChange(s, b.left, b.top, b.right, b.bottom);
    for (std::int32_t y = b.top; y < b.bottom; ++y)
      std::fill(s.Row(y) + b.left, s.Row(y) + b.right, pixel);
  }
}

// Sets the glyph's ink pixels, whose text-space box starts at (gu, gv), to the pixel value.
void DrawGlyph(Surface& s, const std::vector<Box>& clips, const Glyph& g, int turns,
               std::int32_t rx, std::int32_t ry, std::int32_t gu, std::int32_t gv,
               std::uint32_t pixel) {
  const Box box = TurnedBox(turns, rx, ry, gu, gv, gu + g.width, gv + g.height);
  const std::ptrdiff_t w = g.width;
  // How the ink position moves for one surface step to the right and one down.
  static constexpr std::ptrdiff_t kStepX[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  static constexpr std::ptrdiff_t kStepY[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
  // The ink is stored row by row, so a step in u moves by 1 and a step in v by w. After one turn
  // with w = 8, going right adds 8 and going down subtracts 1. The tables are indexed directly, so
  // turns must be 0 to 3.
  const std::ptrdiff_t step_x = kStepX[turns][0] + kStepX[turns][1] * w;
  const std::ptrdiff_t step_y = kStepY[turns][0] + kStepY[turns][1] * w;
  for (const Box& clip : clips) {
    const Box b = Intersect(box, clip);
    if (b.Empty()) continue;
    NoteChange(s, b.left, b.top, b.right, b.bottom);
    std::int32_t u, v;
    TextPixelAt(turns, rx, ry, b.left, b.top, u, v);
    const std::uint8_t* ink = g.ink.data();
    // Starts at the first visible pixel, not the glyph's corner: unturned, with 2 rows and 3
    // columns clipped away and w = 8, that is index 19. As b lies inside the glyph's box, the
    // indexes read stay within its ink.
    std::ptrdiff_t line = (v - gv) * w + (u - gu);
    for (std::int32_t y = b.top; y < b.bottom; ++y, line += step_y) {
      std::uint32_t* row = s.Row(y);
      std::ptrdiff_t at = line;
      for (std::int32_t x = b.left; x < b.right; ++x, at += step_x)
        if (ink[at]) row[x] = pixel;
    }
  }
}

// Distances in dx replace both the font's advance and the extra spacing. Output moves its pen by
// the same rule, so the two must change together.
std::int32_t StringWidth(const RealizedFont& font, std::int16_t extra, const char* text,
                         std::int32_t count, const std::int16_t* dx) {
  std::int32_t width = 0;
  for (std::int32_t i = 0; i < count; ++i)
    width += dx ? dx[i] : font.instance->Advance(static_cast<BYTE>(text[i])) + extra;
  return width;
}

BOOL Output(HDC handle, std::int32_t x, std::int32_t y, UINT options, const RECT* rc,
            const char* text, std::int32_t count, const std::int16_t* dx) {
  DeviceContext* dc = FindDC(handle);
  // A null text is accepted with a count of 0, which lets a caller paint just the rectangle.
  if (!dc || count < 0 || (count > 0 && !text)) return FALSE;
  Surface* surface = SurfaceOf(*dc);
  if (!surface) return FALSE;
  Surface& s = *surface;

  std::vector<Box> clips;
  for (const RECT& r : ClipRects(*dc)) clips.push_back(Box{r.left, r.top, r.right, r.bottom});
  // Logical to surface coordinates, kept wide.
  const Point32 origin = ToSurface(*dc, 0, 0);
  const std::int32_t ox = origin.x;
  const std::int32_t oy = origin.y;

  Box frame{0, 0, 0, 0};
  if (rc) frame = Box{rc->left + ox, rc->top + oy, rc->right + ox, rc->bottom + oy};
  // Comes before the empty-string return, so an opaque rectangle is painted even without text.
  if ((options & ETO_OPAQUE) && rc) FillBox(s, clips, frame, ColorToPixel(*dc, s, dc->bk_color));
  if (count == 0) return TRUE;
  // Narrows the clips for everything drawn below. Even if none remain the call goes on, because
  // the current position must still move.
  if ((options & ETO_CLIPPED) && rc) {
    for (Box& c : clips) c = Intersect(c, frame);
    std::erase_if(clips, [](const Box& c) { return c.Empty(); });
  }

  const RealizedFont& font = ContextFont(*dc);
  const TEXTMETRIC& tm = font.metrics;
  const int turns = font.quarter_turns;
  const std::int32_t width = StringWidth(font, dc->char_extra, text, count, dx);

  const bool update_cp = (dc->text_align & TA_UPDATECP) != 0;
  if (update_cp) {
    x = dc->position.x;
    y = dc->position.y;
  }
  const std::int32_t rx = x + ox, ry = y + oy;
  // TA_CENTER includes the TA_RIGHT bit and TA_BASELINE the TA_BOTTOM bit, so each masks its whole
  // field and the result is compared as a value.
  const UINT horizontal = dc->text_align & TA_CENTER;
  const UINT vertical = dc->text_align & TA_BASELINE;
  // The text box is placed relative to the reference point before any turning: a centred width of
  // 101 starts at u = -50 and ends before 51.
  const std::int32_t u0 = horizontal == TA_CENTER  ? -(width / 2)
                          : horizontal == TA_RIGHT ? -width
                                                   : 0;
  const std::int32_t v0 = vertical == TA_BASELINE ? -tm.tmAscent
                          : vertical == TA_BOTTOM ? -tm.tmHeight
                                                  : 0;

  // The background must precede the glyphs, or it would cover them.
  if (dc->bk_mode == OPAQUE)
    FillBox(s, clips, TurnedBox(turns, rx, ry, u0, v0, u0 + width, v0 + tm.tmHeight),
            ColorToPixel(*dc, s, dc->bk_color));

  const std::uint32_t ink = ColorToPixel(*dc, s, dc->text_color);
  const std::int32_t baseline = v0 + tm.tmAscent;
  std::int32_t pen = u0;
  for (std::int32_t i = 0; i < count; ++i) {
    const BYTE c = static_cast<BYTE>(text[i]);
    const Glyph& g = font.instance->Ink(c);
    // A glyph without ink, such as a blank, draws nothing but still advances the pen below.
    if (g.width > 0 && g.height > 0)
      DrawGlyph(s, clips, g, turns, rx, ry, pen + g.left, baseline - g.top, ink);
    pen += dx ? dx[i] : font.instance->Advance(c) + dc->char_extra;
  }
  // The line spans the measured width, not the ink, and is turned together with the text.
  if (font.underline)
    FillBox(s, clips,
            TurnedBox(turns, rx, ry, u0, v0 + font.underline_row, u0 + width,
                      v0 + font.underline_row + font.underline_height),
            ink);
  if (font.strike_out)
    FillBox(s, clips,
            TurnedBox(turns, rx, ry, u0, v0 + font.strike_row, u0 + width,
                      v0 + font.strike_row + font.strike_height),
            ink);

  if (update_cp && horizontal != TA_CENTER) {
    // Left-aligned output leaves the position after the text, right-aligned before it.
    const std::int32_t d = horizontal == TA_RIGHT ? -width : width;
    // Unit steps of the reading direction on the surface. One turn reads upwards, so left-aligned
    // text of width 30 takes the position's y from 200 to 170.
    static constexpr int kDirX[4] = {1, 0, -1, 0};
    static constexpr int kDirY[4] = {0, -1, 0, 1};
    dc->position.x = static_cast<std::int16_t>(dc->position.x + d * kDirX[turns]);
    dc->position.y = static_cast<std::int16_t>(dc->position.y + d * kDirY[turns]);
  }
  return TRUE;
}

}  // namespace
}  // namespace zeptal::gdi

using zeptal::gdi::DeviceContext;
using zeptal::gdi::FindDC;

UINT SetTextAlign(HDC dc, UINT align) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  const UINT previous = context->text_align;
  context->text_align = align;
  return previous;
} catch (const std::exception&) {
  return 0;
}

UINT GetTextAlign(HDC dc) try {
  DeviceContext* context = FindDC(dc);
  return context ? context->text_align : 0;
} catch (const std::exception&) {
  return 0;
}

// The coordinates are ignored when the alignment has TA_UPDATECP; Output then starts from the
// current position.
BOOL TextOut(HDC dc, std::int16_t x, std::int16_t y, LPCSTR text, std::int16_t count) try {
  return zeptal::gdi::Output(dc, x, y, 0, nullptr, text, count, nullptr);
} catch (const std::exception&) {
  return FALSE;
}

// The opaque and clipped options take effect only with a rectangle; with a null rc they are
// ignored.
BOOL ExtTextOut(HDC dc, std::int16_t x, std::int16_t y, UINT options, const RECT* rc, LPCSTR text,
                UINT count, const std::int16_t* dx) try {
  return zeptal::gdi::Output(dc, x, y, options, rc, text, count, dx);
} catch (const std::exception&) {
  return FALSE;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, std::int16_t count) try {
  DeviceContext* context = FindDC(dc);
  if (!context || count < 0 || (count > 0 && !text)) return 0;
  const zeptal::gdi::RealizedFont& font = zeptal::gdi::ContextFont(*context);
  // Negative extra spacing can bring the sum below zero, and the result has just 16 bits for the
  // width, so it is held to 0 to 65,535: a width of 70,000 is reported as 65,535. The font's turn
  // plays no part.
  const std::int32_t width =
      std::max(0, zeptal::gdi::StringWidth(font, context->char_extra, text, count, nullptr));
  return MAKELONG(static_cast<WORD>(std::min(width, 0xFFFF)),
                  static_cast<WORD>(font.metrics.tmHeight));
} catch (const std::exception&) {
  return 0;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) try {
  DeviceContext* context = FindDC(dc);
  if (!context || !metrics) return FALSE;
  *metrics = zeptal::gdi::ContextFont(*context).metrics;
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}

std::int16_t GetTextFace(HDC dc, std::int16_t size, LPSTR face) try {
  DeviceContext* context = FindDC(dc);
  if (!context || !face || size <= 0) return 0;
  const char* name = zeptal::gdi::ContextFont(*context).face;
  // One byte is kept for the terminator, which the result does not count: "System" with a size of
  // 5 gives "Syst" and returns 4.
  const std::size_t n =
      std::min<std::size_t>(std::strlen(name), static_cast<std::size_t>(size - 1));
  std::memcpy(face, name, n);
  face[n] = '\0';
  return static_cast<std::int16_t>(n);
} catch (const std::exception&) {
  return 0;
}

std::int16_t SetTextCharacterExtra(HDC dc, std::int16_t extra) try {
  DeviceContext* context = FindDC(dc);
  // Failure is 0x8000 rather than 0, since 0 is an ordinary spacing that a successful call may
  // return.
  if (!context) return static_cast<std::int16_t>(0x8000);
  const std::int16_t previous = context->char_extra;
  context->char_extra = extra;
  return previous;
} catch (const std::exception&) {
  return static_cast<std::int16_t>(0x8000);
}
