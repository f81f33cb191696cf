// The strip's loading, and the transparent copy of a cell: a mask of the key colour, the key
// pixels cleared with it and filled, then the cell copied whole.
#include "controls/strip_image.h"

#include <zeptal/framework/module.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>

namespace zeptal {

BOOL LoadStrip(CBitmap& strip, HINSTANCE hInst, UINT nIDBitmap) {
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(hInst);
  // A strip given before is released, not leaked.
  strip.DeleteObject();
  const BOOL loaded = strip.LoadBitmap(nIDBitmap);
  AfxSetResourceHandle(previous);
  return loaded;
}

void DrawStripImage(CDC* pDC, CBitmap& strip, int nWidth, int nImage, const RECT& rc,
                    bool bSelected) {
  if (pDC == nullptr || strip.m_hObject == 0 || nWidth <= 0) return;
  const int w = nWidth;
  const int h = rc.bottom - rc.top;
  BITMAP info{};
  if (strip.GetBitmap(&info) == 0 || h <= 0) return;
  if (nImage < 0 || (nImage + 1) * w > info.bmWidth) return;
  const int x = nImage * w;
  const int y = bSelected ? h : 0;
  const COLORREF key = bSelected ? RGB(255, 0, 255) : RGB(0, 0, 255);
  const COLORREF fill = GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);

  CDC image;
  CDC masking;
  CBitmap mask;
  if (!image.CreateCompatibleDC(nullptr) || !masking.CreateCompatibleDC(nullptr) ||
      !mask.CreateCompatibleBitmap(&masking, w, h))
    return;
  CBitmap* old_image = image.SelectObject(&strip);
  CBitmap* old_mask = masking.SelectObject(&mask);

  // Key pixels become 1 in the mask.
  image.SetBkColor(key);
  masking.BitBlt(0, 0, w, h, &image, x, y, SRCCOPY);
  // The mask's 1s turn the key pixels black, the 0s keep the rest.
  image.SetTextColor(RGB(255, 255, 255));
  image.SetBkColor(RGB(0, 0, 0));
  image.BitBlt(x, y, w, h, &masking, 0, 0, SRCAND);
  // The key pixels, black now, take the fill colour.
  image.SetTextColor(RGB(0, 0, 0));
  image.SetBkColor(fill);
  image.BitBlt(x, y, w, h, &masking, 0, 0, SRCPAINT);

  pDC->BitBlt(rc.left, rc.top, w, h, &image, x, y, SRCCOPY);

  if (old_image) image.SelectObject(old_image);
  if (old_mask) masking.SelectObject(old_mask);
  mask.DeleteObject();
}

}  // namespace zeptal
