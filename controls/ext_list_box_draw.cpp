// CExtListBox's drawing: an image of the strip and a whole item.
#include <zeptal/controls/ext_list_box.h>

#include <zeptal/platform/user.h>

#include "controls/object_item_draw.h"
#include "controls/strip_image.h"

void CExtListBox::DRAWBITMAP(CDC* pDC, int nImage, RECT rc, int bSelected) {
  if (!m_bBitmap) return;
  zeptal::DrawStripImage(pDC, m_bitmap, m_nBitmapWidth, nImage, rc, bSelected != 0);
}

void CExtListBox::DRAWITEMCONTENTS(LPDRAWITEMSTRUCT lpDIS, int nImage, CString& strText,
                                   int nIndent) {
  if (lpDIS == nullptr) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (pDC == nullptr) return;
  if ((lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
    zeptal::DrawWholeItem(
        pDC, *lpDIS, nIndent, m_bBitmap ? m_nBitmapWidth + 4 : 0, strText,
        [&](const RECT& rc, int bSelected) { DRAWBITMAP(pDC, nImage, rc, bSelected); });
    return;
  }
  if ((lpDIS->itemAction & ODA_FOCUS) != 0) {
    RECT focus = lpDIS->rcItem;
    // An empty list asks for its focus frame with an item of no height: an item's height.
    if (static_cast<std::int16_t>(lpDIS->itemID) == -1 && focus.bottom == focus.top) {
      MEASUREITEMSTRUCT measure{};
      measure.CtlType = ODT_LISTBOX;
      measure.CtlID = lpDIS->CtlID;
      measure.itemID = lpDIS->itemID;
      MEASUREITEM(&measure);
      focus.bottom = static_cast<std::int16_t>(focus.top + measure.itemHeight);
    }
    pDC->DrawFocusRect(&focus);
  }
}
