// An object list's bitmap strip: loaded from a client's module, one image drawn transparently.
#pragma once

#include <zeptal/framework/dc.h>
#include <zeptal/framework/gdi_objects.h>

namespace zeptal {

// Loads bitmap resource nIDBitmap of module hInst into the strip, which releases a bitmap it
// held before; the framework's resource module is the caller's again afterwards. FALSE when
// the module gives no such bitmap.
BOOL LoadStrip(CBitmap& strip, HINSTANCE hInst, UINT nIDBitmap);

// Draws cell nImage (cells nWidth wide) of the strip at rc's top left, rc's height high, from
// the selected band (the rows below the first rc-height ones) when bSelected. The band's key
// colour (blue unselected, magenta selected) becomes the fill colour (window or highlight),
// in the strip itself, so a cell drawn once keeps that fill. A cell outside the strip draws
// nothing.
void DrawStripImage(CDC* pDC, CBitmap& strip, int nWidth, int nImage, const RECT& rc,
                    bool bSelected);

}  // namespace zeptal
