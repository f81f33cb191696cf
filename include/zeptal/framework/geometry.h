// CPoint, CSize and CRect: the system's POINT, SIZE and RECT with the framework's members.
// Coordinates are 16-bit as in the system's records; arguments come as int and are narrowed
// to 16 bits the way the 16-bit machine's int would have held them.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/gdi/rects.h>

// Pointer names of the system's records, as the framework's signatures use them.
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

namespace zeptal::detail {
constexpr std::int16_t Coord(int v) {
  return static_cast<std::int16_t>(v);
}
}  // namespace zeptal::detail

class ZEPTAL_EXPORT CSize : public SIZE {
 public:
  constexpr CSize() : SIZE{0, 0} {}
  constexpr CSize(int initCX, int initCY)
      : SIZE{zeptal::detail::Coord(initCX), zeptal::detail::Coord(initCY)} {}
  constexpr CSize(SIZE initSize) : SIZE(initSize) {}
  constexpr CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}
  // Width in the low word, height in the high word (as GetTextExtent returns them).
  constexpr CSize(DWORD dwSize)
      : SIZE{static_cast<std::int16_t>(LOWORD(dwSize)), static_cast<std::int16_t>(HIWORD(dwSize))} {
  }

  // Comparisons take both sides as the plain record, so that either side may be one.
  friend constexpr bool operator==(const SIZE& a, const SIZE& b) {
    return a.cx == b.cx && a.cy == b.cy;
  }
  friend constexpr bool operator!=(const SIZE& a, const SIZE& b) {
    return a.cx != b.cx || a.cy != b.cy;
  }
  constexpr void operator+=(SIZE size) {
    cx = zeptal::detail::Coord(cx + size.cx);
    cy = zeptal::detail::Coord(cy + size.cy);
  }
  constexpr void operator-=(SIZE size) {
    cx = zeptal::detail::Coord(cx - size.cx);
    cy = zeptal::detail::Coord(cy - size.cy);
  }
  constexpr CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
  constexpr CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
  constexpr CSize operator-() const { return CSize(-cx, -cy); }
};

class ZEPTAL_EXPORT CPoint : public POINT {
 public:
  constexpr CPoint() : POINT{0, 0} {}
  constexpr CPoint(int initX, int initY)
      : POINT{zeptal::detail::Coord(initX), zeptal::detail::Coord(initY)} {}
  constexpr CPoint(POINT initPt) : POINT(initPt) {}
  constexpr CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
  // x in the low word, y in the high word (as MoveTo and the origin calls return them).
  constexpr CPoint(DWORD dwPoint)
      : POINT{static_cast<std::int16_t>(LOWORD(dwPoint)),
              static_cast<std::int16_t>(HIWORD(dwPoint))} {}

  constexpr void Offset(int xOffset, int yOffset) {
    x = zeptal::detail::Coord(x + xOffset);
    y = zeptal::detail::Coord(y + yOffset);
  }
  constexpr void Offset(POINT point) { Offset(point.x, point.y); }
  constexpr void Offset(SIZE size) { Offset(size.cx, size.cy); }

  friend constexpr bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
  }
  friend constexpr bool operator!=(const POINT& a, const POINT& b) {
    return a.x != b.x || a.y != b.y;
  }
  constexpr void operator+=(SIZE size) { Offset(size); }
  constexpr void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
  constexpr CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  constexpr CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  constexpr CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
  constexpr CPoint operator-() const { return CPoint(-x, -y); }
};

// The rectangle's helpers are the system's (IntersectRect and kin), so a CRect gives the same
// answers as the plain calls: an empty result is (0, 0, 0, 0), an empty rectangle is one
// without area whatever its corners, the right and bottom edges lie outside.
class ZEPTAL_EXPORT CRect : public RECT {
 public:
  constexpr CRect() : RECT{0, 0, 0, 0} {}
  constexpr CRect(int l, int t, int r, int b)
      : RECT{zeptal::detail::Coord(l), zeptal::detail::Coord(t), zeptal::detail::Coord(r),
             zeptal::detail::Coord(b)} {}
  constexpr CRect(const RECT& srcRect) : RECT(srcRect) {}
  // A null pointer gives the empty rectangle.
  constexpr CRect(LPCRECT lpSrcRect) : RECT(lpSrcRect ? *lpSrcRect : RECT{0, 0, 0, 0}) {}
  constexpr CRect(POINT point, SIZE size)
      : CRect(point.x, point.y, point.x + size.cx, point.y + size.cy) {}
  constexpr CRect(POINT topLeft, POINT bottomRight)
      : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr CSize Size() const { return CSize(right - left, bottom - top); }
  // The corners as points of the rectangle itself, so that they can be assigned to.
  CPoint& TopLeft() { return reinterpret_cast<CPoint*>(this)[0]; }
  CPoint& BottomRight() { return reinterpret_cast<CPoint*>(this)[1]; }
  constexpr CPoint TopLeft() const { return CPoint(left, top); }
  constexpr CPoint BottomRight() const { return CPoint(right, bottom); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // All four coordinates 0.
  constexpr BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }

  void SetRect(int x1, int y1, int x2, int y2);
  void SetRectEmpty();
  void CopyRect(LPCRECT lpSrcRect);
  BOOL EqualRect(LPCRECT lpRect) const;

  void InflateRect(int x, int y);
  void InflateRect(SIZE size);
  void OffsetRect(int x, int y);
  void OffsetRect(POINT point);
  void OffsetRect(SIZE size);

  // Each sets this rectangle to the result and returns whether it is not empty.
  BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2);
  BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2);
  BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2);

  CRect& operator=(const RECT& srcRect) {
    RECT::operator=(srcRect);
    return *this;
  }
  friend bool operator==(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }
  friend bool operator!=(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) == FALSE; }
  void operator+=(POINT point);
  void operator-=(POINT point);
  void operator+=(SIZE size);
  void operator-=(SIZE size);
  void operator&=(const RECT& rect);
  void operator|=(const RECT& rect);

  CRect operator+(POINT point) const;
  CRect operator-(POINT point) const;
  CRect operator+(SIZE size) const;
  CRect operator-(SIZE size) const;
  CRect operator&(const RECT& rect2) const;
  CRect operator|(const RECT& rect2) const;
};
