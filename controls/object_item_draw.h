// The drawing of a whole object item, the same in the list box and the combo box: the
// background, the image, the text and the focus frame.
#pragma once

#include <zeptal/framework/dc.h>
#include <zeptal/framework/gdi_objects.h>
#include <zeptal/framework/string.h>
#include <zeptal/platform/user.h>

namespace zeptal {

// Fills d's whole item rectangle, the indent too, with the window colour, or with the
// highlight when the item is selected (its text then in the highlight's text colour, on a
// transparent background); calls drawImage(rc, selected) with the item rectangle from the
// indent on; writes the text nImageSpace pixels right of the indent; frames the whole item
// when it has the focus. The text colour is the context's again afterwards.
template <class DrawImage>
void DrawWholeItem(CDC* pDC, const DRAWITEMSTRUCT& d, int nIndent, int nImageSpace,
                   const CString& text, DrawImage drawImage) {
  RECT rc = d.rcItem;
  rc.left = static_cast<std::int16_t>(rc.left + nIndent);
  const bool selected = (d.itemState & ODS_SELECTED) != 0;
  COLORREF old_text = 0;
  {
    CBrush background(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    pDC->FillRect(&d.rcItem, &background);
  }
  if (selected) {
    old_text = pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    pDC->SetBkMode(TRANSPARENT);
  }
  drawImage(rc, selected ? TRUE : FALSE);
  pDC->TextOut(rc.left + nImageSpace, rc.top, text);
  if (selected) pDC->SetTextColor(old_text);
  if ((d.itemState & ODS_FOCUS) != 0) pDC->DrawFocusRect(&d.rcItem);
}

}  // namespace zeptal
