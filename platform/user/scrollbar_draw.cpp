// A scroll bar's parts and their look: a black outline round the bar, an arrow box at each
// end and a square thumb, raised in the button colours with a black arrow, the shaft between
// in the scroll bar brush; a pressed arrow sinks in, a pressed page area shows inverted.
#include <algorithm>

#include "scrollbar_parts.h"

namespace zeptal::user {

namespace {

// Draws in the bar's own terms, along its length and across it, for either direction.
class BarPainter {
 public:
  BarPainter(HDC dc, const BarLayout& l) : dc_(dc), l_(l) {}
  ~BarPainter() {
    for (HBRUSH b : brushes_)
      if (b) DeleteObject(b);
  }
  BarPainter(const BarPainter&) = delete;
  BarPainter& operator=(const BarPainter&) = delete;

  int across0() const { return l_.vertical ? l_.rect.left : l_.rect.top; }
  int across1() const { return l_.vertical ? l_.rect.right : l_.rect.bottom; }

  RECT Rect(int a0, int a1, int c0, int c1) const {
    auto s = [](int v) { return static_cast<std::int16_t>(v); };
    return l_.vertical ? RECT{s(c0), s(a0), s(c1), s(a1)} : RECT{s(a0), s(c0), s(a1), s(c1)};
  }
  void Fill(int a0, int a1, int c0, int c1, std::int16_t colour) const {
    if (a1 <= a0 || c1 <= c0) return;
    HBRUSH& b = brushes_[colour];
    if (!b) b = CreateSolidBrush(GetSysColor(colour));
    if (!b) return;
    RECT r = Rect(a0, a1, c0, c1);
    FillRect(dc_, &r, b);
  }
  void FillBrush(int a0, int a1, int c0, int c1, HBRUSH brush) const {
    if (a1 <= a0 || c1 <= c0 || !brush) return;
    RECT r = Rect(a0, a1, c0, c1);
    FillRect(dc_, &r, brush);
  }
  void Invert(int a0, int a1, int c0, int c1) const {
    if (a1 <= a0 || c1 <= c0) return;
    RECT r = Rect(a0, a1, c0, c1);
    PatBlt(dc_, r.left, r.top, static_cast<std::int16_t>(r.right - r.left),
           static_cast<std::int16_t>(r.bottom - r.top), DSTINVERT);
  }

  // A box from a0 to a1 along the bar, across all of it: outline, face, raised or sunk edges.
  void Box(int a0, int a1, bool pressed) const {
    int c0 = across0(), c1 = across1();
    Fill(a0, a1, c0, c0 + 1, COLOR_WINDOWFRAME);
    Fill(a0, a1, c1 - 1, c1, COLOR_WINDOWFRAME);
    Fill(a0, a0 + 1, c0, c1, COLOR_WINDOWFRAME);
    Fill(a1 - 1, a1, c0, c1, COLOR_WINDOWFRAME);
    int i0 = a0 + 1, i1 = a1 - 1, j0 = c0 + 1, j1 = c1 - 1;
    Fill(i0, i1, j0, j1, COLOR_BTNFACE);
    if (pressed) {
      Fill(i0, i0 + 1, j0, j1, COLOR_BTNSHADOW);
      Fill(i0, i1, j0, j0 + 1, COLOR_BTNSHADOW);
      return;
    }
    // Light on the top and left, two pixels of shadow on the bottom and right (the same
    // calls in either direction: along and across swap with x and y).
    auto top_left = [&](int depth, std::int16_t colour) {
      Fill(i0 + depth, i0 + depth + 1, j0, j1 - depth, colour);
      Fill(i0, i1 - depth, j0 + depth, j0 + depth + 1, colour);
    };
    auto bottom_right = [&](int depth, std::int16_t colour) {
      Fill(i1 - 1 - depth, i1 - depth, j0 + depth, j1, colour);
      Fill(i0 + depth, i1, j1 - 1 - depth, j1 - depth, colour);
    };
    top_left(0, COLOR_BTNHIGHLIGHT);
    bottom_right(0, COLOR_BTNSHADOW);
    bottom_right(1, COLOR_BTNSHADOW);
  }

  // The arrow's triangle in the middle of a box, its point toward `toward_start`.
  void Arrow(int a0, int a1, bool toward_start, bool pressed, bool grey) const {
    int c0 = across0(), c1 = across1();
    int shift = pressed ? 1 : 0;
    int mid_c = (c0 + c1 - 1) / 2 + shift;
    int mid_a = (a0 + a1) / 2 + shift;
    std::int16_t ink =
        grey ? (GetSysColor(COLOR_GRAYTEXT) ? COLOR_GRAYTEXT : COLOR_BTNSHADOW) : COLOR_BTNTEXT;
    for (int i = 0; i < 4; ++i) {
      int along = toward_start ? mid_a - 2 + i : mid_a + 1 - i;
      Fill(along, along + 1, mid_c - i, mid_c + i + 1, ink);
    }
  }

 private:
  static constexpr int kColours = COLOR_BTNHIGHLIGHT + 1;
  HDC dc_;
  const BarLayout& l_;
  mutable HBRUSH brushes_[kColours] = {};
};

}  // namespace

BarLayout LayOutBar(const RECT& rect, bool vertical, const ScrollBarInfo& info, bool enabled,
                    int thumb_at) {
  BarLayout l;
  l.rect = rect;
  l.vertical = vertical;
  l.start = vertical ? rect.top : rect.left;
  l.end = vertical ? rect.bottom : rect.right;
  int length = std::max(0, l.end - l.start);
  int standard = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  // Arrows of the standard length, shorter when the bar cannot hold two of them.
  l.arrow = std::min(standard, (length + 1) / 2);
  l.up_disabled = !enabled || (info.disabled & ESB_DISABLE_LTUP);
  l.down_disabled = !enabled || (info.disabled & ESB_DISABLE_RTDN);
  int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  // The thumb's outline overlaps the arrows' at either end of its travel.
  l.room = (l.end - l.arrow + 1) - (l.start + l.arrow - 1) - thumb;
  bool shows = enabled && info.max > info.min && l.room >= 0 &&
               (info.disabled & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH;
  if (!shows) {
    l.room = std::max(0, l.room);
    return l;
  }
  l.thumb = thumb;
  int offset = 0;
  if (thumb_at >= 0) {
    offset = std::clamp(thumb_at - (l.start + l.arrow - 1), 0, l.room);
  } else {
    int span = info.max - info.min;
    offset = static_cast<int>((static_cast<std::int64_t>(info.pos - info.min) * l.room) / span);
    offset = std::clamp(offset, 0, l.room);
  }
  l.thumb_at = l.start + l.arrow - 1 + offset;
  return l;
}

BarPart BarPartAt(const BarLayout& l, POINT p) {
  int along = l.vertical ? p.y : p.x;
  int across = l.vertical ? p.x : p.y;
  int c0 = l.vertical ? l.rect.left : l.rect.top;
  int c1 = l.vertical ? l.rect.right : l.rect.bottom;
  if (across < c0 || across >= c1 || along < l.start || along >= l.end) return BarPart::kNone;
  if (along < l.start + l.arrow) return BarPart::kLineUp;
  if (along >= l.end - l.arrow) return BarPart::kLineDown;
  if (l.thumb == 0) return BarPart::kNone;
  if (along < l.thumb_at) return BarPart::kPageUp;
  if (along >= l.thumb_at + l.thumb) return BarPart::kPageDown;
  return BarPart::kThumb;
}

std::int16_t BarPosFromThumb(const BarLayout& l, const ScrollBarInfo& info, int thumb_at) {
  if (l.room <= 0 || info.max <= info.min) return info.min;
  int offset = std::clamp(thumb_at - (l.start + l.arrow - 1), 0, l.room);
  std::int64_t span = info.max - info.min;
  return static_cast<std::int16_t>(info.min + (offset * span + l.room / 2) / l.room);
}

void DrawBar(HDC dc, const BarLayout& l, BarPart pressed, HBRUSH shaft) {
  if (l.end <= l.start) return;
  BarPainter p(dc, l);
  int c0 = p.across0(), c1 = p.across1();
  if (c1 - c0 < 2) return;
  int up1 = l.start + l.arrow, down0 = l.end - l.arrow;
  // The shaft: outline along both sides, the brush between.
  p.Fill(up1, down0, c0, c0 + 1, COLOR_WINDOWFRAME);
  p.Fill(up1, down0, c1 - 1, c1, COLOR_WINDOWFRAME);
  p.FillBrush(up1, down0, c0 + 1, c1 - 1, shaft);
  if (l.thumb > 0) {
    p.Box(l.thumb_at, l.thumb_at + l.thumb, false);
    if (pressed == BarPart::kPageUp) p.Invert(up1, l.thumb_at, c0 + 1, c1 - 1);
    if (pressed == BarPart::kPageDown) p.Invert(l.thumb_at + l.thumb, down0, c0 + 1, c1 - 1);
  }
  if (l.arrow >= 2) {
    bool up_pressed = pressed == BarPart::kLineUp, down_pressed = pressed == BarPart::kLineDown;
    p.Box(l.start, up1, up_pressed);
    p.Box(down0, l.end, down_pressed);
    if (l.arrow >= 9) {
      p.Arrow(l.start, up1, true, up_pressed, l.up_disabled);
      p.Arrow(down0, l.end, false, down_pressed, l.down_disabled);
    }
  }
}

}  // namespace zeptal::user
