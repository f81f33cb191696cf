// Rectangle helpers. An empty rectangle is one without area, whatever its corners.
#include <algorithm>

#include "gdi_state.h"

void SetRect(RECT* rc, std::int16_t left, std::int16_t top, std::int16_t right,
             std::int16_t bottom) {
  if (rc) *rc = RECT{left, top, right, bottom};
}

void SetRectEmpty(RECT* rc) {
  if (rc) *rc = RECT{0, 0, 0, 0};
}

void CopyRect(RECT* dst, const RECT* src) {
  if (dst && src) *dst = *src;
}

// Each edge moves outwards by its delta, so the width grows by 2 * dx; negative deltas shrink and
// can leave the rectangle empty. The casts bring the int results back to 16 bits.
void InflateRect(RECT* rc, std::int16_t dx, std::int16_t dy) {
  if (!rc) return;
  rc->left = static_cast<std::int16_t>(rc->left - dx);
  rc->top = static_cast<std::int16_t>(rc->top - dy);
  rc->right = static_cast<std::int16_t>(rc->right + dx);
  rc->bottom = static_cast<std::int16_t>(rc->bottom + dy);
}

void OffsetRect(RECT* rc, std::int16_t dx, std::int16_t dy) {
  if (!rc) return;
  rc->left = static_cast<std::int16_t>(rc->left + dx);
  rc->top = static_cast<std::int16_t>(rc->top + dy);
  rc->right = static_cast<std::int16_t>(rc->right + dx);
  rc->bottom = static_cast<std::int16_t>(rc->bottom + dy);
}

BOOL IsRectEmpty(const RECT* rc) {
  return !rc || rc->right <= rc->left || rc->bottom <= rc->top ? TRUE : FALSE;
}

// The overlap is built in a local first, so dst may be the same rectangle as a or b. Without a
// common area, as when edges merely touch, dst becomes all zeros.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // The corners of an empty operand must not count: {0, 0, 0, 0} joined with {5, 5, 9, 9} gives
  // {5, 5, 9, 9}, not {0, 0, 9, 9}.
  bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
  if (ea && eb) {
    SetRectEmpty(dst);
    return FALSE;
  }
  if (ea) {
    *dst = *b;
  } else if (eb) {
    *dst = *a;
  } else {
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}

BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b) {
  // Only a cut that leaves one rectangle takes effect, as in Windows.
  if (!dst || !a || !b) return FALSE;
  RECT r = *a;
  RECT i;
  if (IntersectRect(&i, a, b)) {
    // The overlap has the full height of a, so a side strip can go: {0, 0, 10, 10} minus {0, 0, 4,
    // 10} leaves {4, 0, 10, 10}. A cut strictly inside the width matches neither test and leaves a
    // whole.
    if (i.top == r.top && i.bottom == r.bottom) {
      if (i.left == r.left)
        r.left = i.right;
      else if (i.right == r.right)
        r.right = i.left;
    } else if (i.left == r.left && i.right == r.right) {
      if (i.top == r.top)
        r.top = i.bottom;
      else if (i.bottom == r.bottom)
        r.bottom = i.top;
    }
  }
  if (IsRectEmpty(&r)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

// Compares corners, not areas, so two empty rectangles with different corners are unequal.
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
                 a->bottom == b->bottom
             ? TRUE
             : FALSE;
}

// Left and top edges are inside, right and bottom edges outside, so adjoining rectangles never
// share a point.
BOOL PtInRect(const RECT* rc, POINT pt) {
  return rc && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom ? TRUE
                                                                                            : FALSE;
}
