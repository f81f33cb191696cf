// Rectangle and point helpers.
#pragma once

#include <zeptal/platform/types.h>

ZEPTAL_EXPORT void SetRect(RECT* rc, std::int16_t left, std::int16_t top, std::int16_t right,
                           std::int16_t bottom);
ZEPTAL_EXPORT void SetRectEmpty(RECT* rc);
ZEPTAL_EXPORT void CopyRect(RECT* dst, const RECT* src);
ZEPTAL_EXPORT void InflateRect(RECT* rc, std::int16_t dx, std::int16_t dy);
ZEPTAL_EXPORT void OffsetRect(RECT* rc, std::int16_t dx, std::int16_t dy);
// TRUE when the intersection is not empty; an empty result is set to (0, 0, 0, 0).
ZEPTAL_EXPORT BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
ZEPTAL_EXPORT BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
ZEPTAL_EXPORT BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b);
ZEPTAL_EXPORT BOOL EqualRect(const RECT* a, const RECT* b);
ZEPTAL_EXPORT BOOL IsRectEmpty(const RECT* rc);
ZEPTAL_EXPORT BOOL PtInRect(const RECT* rc, POINT pt);
