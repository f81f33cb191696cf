// The gallery's pictures: 8-bit DIBs whose colours lie outside the system's static ones, so
// that on the palette display they show right only through their own palettes.
#pragma once

#include <string>

#include <zeptal/zeptal.h>

namespace gallery {

enum class Picture { kSun, kSea, kMeadow, kLandscape };

// The picture as a DIB in a CDIB, with the palette made from its colour table; FALSE when
// it cannot be made.
BOOL MakePicture(Picture which, CDIB& dib);
// The picture saved as a bitmap file at `path`, loaded again from there into `dib` (with its
// palette), and the file removed; FALSE when any of it fails.
BOOL LoadPictureFile(Picture which, const std::string& path, CDIB& dib);
// The colour the picture has at a point, counted from its top-left corner.
COLORREF PictureColour(Picture which, int x, int y);

}  // namespace gallery
