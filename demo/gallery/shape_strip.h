// The gallery's strip of shapes for its object lists: a square, a circle, a triangle and a
// diamond, each in its colour, in a module of its own that the lists load the strip from.
#pragma once

#include <zeptal/zeptal.h>

namespace gallery {

inline constexpr UINT kShapeStripId = 100;
inline constexpr int kShapeCell = 16;
inline constexpr int kShapes = 4;

// The name of the module that holds the strip, for LoadLibrary.
const char* ShapeStripModule();

}  // namespace gallery
