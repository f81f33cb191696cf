// CBitmapArea: the area taken from a control of the parent, the picture's place in it, and
// painting and palette realising in the parent's client area.
#include <zeptal/controls/bitmap_area.h>

#include <zeptal/framework/window_dcs.h>
#include <zeptal/platform/user.h>

namespace {

// Centres a picture extent on one axis of the area when the area is larger; otherwise the
// picture keeps the area's extent.
void PlaceOnAxis(std::int16_t* start, std::int16_t* end, std::int16_t picture) {
  const auto extent = static_cast<std::int16_t>(*end - *start);
  if (extent <= picture) return;
  *start = static_cast<std::int16_t>(*start + (extent - picture) / 2);
  *end = static_cast<std::int16_t>(*start + picture);
}

}  // namespace

CBitmapArea::~CBitmapArea() = default;

HWND CBitmapArea::ParentWindow() const {
  return m_pParent ? m_pParent->m_hWnd : HWND(0);
}

void CBitmapArea::INIT(CWnd* parent, UINT id) {
  m_pParent = parent;
  m_rcArea = RECT{};
  HWND owner = ParentWindow();
  HWND control = owner ? ::GetDlgItem(owner, static_cast<std::int16_t>(id)) : HWND(0);
  if (control == 0) return;
  RECT rc{};
  ::GetWindowRect(control, &rc);
  POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
  ::ScreenToClient(owner, &corners[0]);
  ::ScreenToClient(owner, &corners[1]);
  rc = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  ::InflateRect(&rc, -2, -2);
  m_rcArea = rc;
}

void CBitmapArea::SETDIB(CDIB* dib) {
  m_rcDraw = m_rcArea;
  m_pDIB = dib;
  m_nHeight = dib ? static_cast<std::int16_t>(dib->GETHEIGHT()) : 0;
  m_nWidth = dib ? static_cast<std::int16_t>(dib->GETWIDTH()) : 0;
  // Without a CDIB the picture's place is the whole area, not a point at its centre.
  if (dib) {
    PlaceOnAxis(&m_rcDraw.left, &m_rcDraw.right, m_nWidth);
    PlaceOnAxis(&m_rcDraw.top, &m_rcDraw.bottom, m_nHeight);
  }
  // Before INIT there is no parent to paint in.
  if (ParentWindow() == 0) return;
  CClientDC dc(m_pParent);
  if (dib && dib->m_hDIB) {
    dib->m_palette.UnrealizeObject();
    CPalette* old = dc.SelectPalette(&dib->m_palette, FALSE);
    dc.RealizePalette();
    if (old) dc.SelectPalette(old, FALSE);
  }
  m_pParent->InvalidateRect(&m_rcArea, TRUE);
}

void CBitmapArea::ONDRAW(CDC* pDC) {
  if (pDC == nullptr || m_pDIB == nullptr || m_pDIB->m_hDIB == 0) return;
  CPalette* old = pDC->SelectPalette(&m_pDIB->m_palette, FALSE);
  pDC->RealizePalette();
  // The palette is selected here already, so PAINTDIB selects none of its own.
  m_pDIB->PAINTDIB(*pDC, CRect(m_rcDraw), HPALETTE(0));
  if (old) pDC->SelectPalette(old, FALSE);
}

UINT CBitmapArea::UPDATEPALETTE(BOOL unrealize) {
  if (m_pDIB == nullptr || m_pDIB->m_hDIB == 0 || ParentWindow() == 0) return 0;
  CClientDC dc(m_pParent);
  if (unrealize) m_pDIB->m_palette.UnrealizeObject();
  CPalette* old = dc.SelectPalette(&m_pDIB->m_palette, FALSE);
  UINT changed = dc.RealizePalette();
  if (old) dc.SelectPalette(old, FALSE);
  m_pParent->InvalidateRect(&m_rcDraw, TRUE);
  return changed;
}
