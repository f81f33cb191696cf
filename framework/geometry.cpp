// CRect: the members that go through the system's rectangle helpers.
#include <zeptal/framework/geometry.h>

using zeptal::detail::Coord;

// Gives CRect its arithmetic by passing the rectangle itself to the system's helpers. The named
// methods and compound operators change this rectangle, while the binary operators work on a copy
// or a fresh result and leave it alone. The :: prefix is required, as the members hide the helpers
// and would otherwise call themselves.
void CRect::SetRect(int x1, int y1, int x2, int y2) {
  ::SetRect(this, Coord(x1), Coord(y1), Coord(x2), Coord(y2));
}

void CRect::SetRectEmpty() {
  ::SetRectEmpty(this);
}

void CRect::CopyRect(LPCRECT lpSrcRect) {
  ::CopyRect(this, lpSrcRect);
}

BOOL CRect::EqualRect(LPCRECT lpRect) const {
  return ::EqualRect(this, lpRect);
}

// Moves each side outwards, so the width grows by twice x: (10, 10, 20, 20) inflated by 2 and 3
// becomes (8, 7, 22, 23). Negative values shrink it.
void CRect::InflateRect(int x, int y) {
  ::InflateRect(this, Coord(x), Coord(y));
}

void CRect::InflateRect(SIZE size) {
  ::InflateRect(this, size.cx, size.cy);
}

void CRect::OffsetRect(int x, int y) {
  ::OffsetRect(this, Coord(x), Coord(y));
}

void CRect::OffsetRect(POINT point) {
  ::OffsetRect(this, point.x, point.y);
}

void CRect::OffsetRect(SIZE size) {
  ::OffsetRect(this, size.cx, size.cy);
}

// FALSE means that the two do not overlap, and this rectangle is then empty.
BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) {
  return ::IntersectRect(this, lpRect1, lpRect2);
}

BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) {
  return ::UnionRect(this, lpRect1, lpRect2);
}

// Cuts only where the overlap spans the full width or height, as the result must be one rectangle:
// (0, 0, 100, 50) less (60, 0, 100, 50) leaves (0, 0, 60, 50).
BOOL CRect::SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) {
  return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
}

void CRect::operator+=(POINT point) {
  OffsetRect(point);
}

void CRect::operator-=(POINT point) {
  OffsetRect(-point.x, -point.y);
}

void CRect::operator+=(SIZE size) {
  OffsetRect(size);
}

void CRect::operator-=(SIZE size) {
  OffsetRect(-size.cx, -size.cy);
}

// The helpers read both sources before they write, so this rectangle may be one of them.
void CRect::operator&=(const RECT& rect) {
  ::IntersectRect(this, this, &rect);
}

void CRect::operator|=(const RECT& rect) {
  ::UnionRect(this, this, &rect);
}

CRect CRect::operator+(POINT point) const {
  CRect rect(*this);
  rect.OffsetRect(point);
  return rect;
}

CRect CRect::operator-(POINT point) const {
  CRect rect(*this);
  rect.OffsetRect(-point.x, -point.y);
  return rect;
}

CRect CRect::operator+(SIZE size) const {
  CRect rect(*this);
  rect.OffsetRect(size);
  return rect;
}

CRect CRect::operator-(SIZE size) const {
  CRect rect(*this);
  rect.OffsetRect(-size.cx, -size.cy);
  return rect;
}

CRect CRect::operator&(const RECT& rect2) const {
  CRect rect;
  ::IntersectRect(&rect, this, &rect2);
  return rect;
}

CRect CRect::operator|(const RECT& rect2) const {
  CRect rect;
  ::UnionRect(&rect, this, &rect2);
  return rect;
}
