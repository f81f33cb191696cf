// CExtComboBox's drawing: an image of the strip and a whole item, on every request.
#include <zeptal/controls/ext_combo_box.h>

#include "controls/object_item_draw.h"
#include "controls/strip_image.h"

void CExtComboBox::DRAWBITMAP(CDC* pDC, int nImage, RECT rc, int bSelected) {
  if (!m_bBitmap) return;
  zeptal::DrawStripImage(pDC, m_bitmap, m_nBitmapWidth, nImage, rc, bSelected != 0);
}

void CExtComboBox::DRAWITEMCONTENTS(LPDRAWITEMSTRUCT lpDIS, int nImage, CString& strText,
                                    int nIndent) {
  if (lpDIS == nullptr) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (pDC == nullptr) return;
  // No focus-only path: the background goes first, so no earlier frame survives a change.
  zeptal::DrawWholeItem(
      pDC, *lpDIS, nIndent, m_bBitmap ? m_nBitmapWidth + 4 : 0, strText,
      [&](const RECT& rc, int bSelected) { DRAWBITMAP(pDC, nImage, rc, bSelected); });
}
