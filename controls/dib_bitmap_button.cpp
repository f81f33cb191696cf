// CDIBitmapButton: the background brush, the picture's place in the button and the realising
// of its palette.
#include <zeptal/controls/dib_bitmap_button.h>

#include <zeptal/framework/window_dcs.h>
#include <zeptal/platform/user.h>

namespace {

// Where an extent of the picture goes on one axis of the item: centred at its own size when
// it fits, else over the item's whole extent.
void PlaceOnAxis(std::int16_t item_start, std::int16_t item_end, std::int16_t picture,
                 std::int16_t* start, std::int16_t* end) {
  const auto extent = static_cast<std::int16_t>(item_end - item_start);
  if (extent < picture) {
    *start = item_start;
    *end = item_end;
    return;
  }
  // The item rectangle of a button starts at its client origin.
  *start = static_cast<std::int16_t>((extent - picture) / 2);
  *end = static_cast<std::int16_t>(*start + picture);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDIBitmapButton, CWnd)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDIBitmapButton::CDIBitmapButton() {
  m_brush.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

CDIBitmapButton::~CDIBitmapButton() {
  m_brush.DeleteObject();
}

BOOL CDIBitmapButton::SUBCLASSBUTTON(UINT id, CWnd* parent) {
  if (parent == nullptr || parent->m_hWnd == 0) return FALSE;
  HWND button = ::GetDlgItem(parent->m_hWnd, static_cast<std::int16_t>(id));
  if (button == 0) return FALSE;
  return SubclassWindow(button);
}

void CDIBitmapButton::SETDIB(CDIB* dib) {
  m_pDIB = dib;
  m_nHeight = dib ? static_cast<std::int16_t>(dib->GETHEIGHT()) : 0;
  m_nWidth = dib ? static_cast<std::int16_t>(dib->GETWIDTH()) : 0;
  // Without a window there is nothing to paint yet; the first paint shows the picture.
  if (m_hWnd == 0) return;
  CClientDC dc(this);
  if (dib) {
    CPalette* old = dc.SelectPalette(&dib->m_palette, FALSE);
    dc.RealizePalette();
    if (old) dc.SelectPalette(old, FALSE);
    InvalidateRect(nullptr, TRUE);
  } else {
    CRect rc;
    GetClientRect(&rc);
    dc.FillRect(&rc, &m_brush);
  }
}

void CDIBitmapButton::SETBUTTONCOLOR(COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  // Without a new brush the former one stays, so the button keeps a background.
  if (brush == 0) return;
  m_brush.DeleteObject();
  m_brush.Attach(brush);
}

UINT CDIBitmapButton::UPDATEPALETTE(BOOL) {
  if (m_hWnd == 0) return 0;
  CClientDC dc(this);
  if (m_pDIB == nullptr) {
    CRect rc;
    GetClientRect(&rc);
    dc.FillRect(&rc, &m_brush);
    return 0;
  }
  CPalette* old = dc.SelectPalette(&m_pDIB->m_palette, TRUE);
  UINT changed = dc.RealizePalette();
  if (old) dc.SelectPalette(old, TRUE);
  if (changed != 0) dc.UpdateColors();
  InvalidateRect(nullptr, TRUE);
  return changed;
}

void CDIBitmapButton::DRAWITEM(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct == nullptr) return;
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (dc == nullptr) return;
  if (m_pDIB == nullptr || m_pDIB->m_hDIB == 0) {
    ONERASEBKGND(dc);
    return;
  }
  const RECT& item = lpDrawItemStruct->rcItem;
  RECT to{};
  PlaceOnAxis(item.left, item.right, m_nWidth, &to.left, &to.right);
  PlaceOnAxis(item.top, item.bottom, m_nHeight, &to.top, &to.bottom);
  m_pDIB->PAINTDIB(*dc, CRect(to), static_cast<HPALETTE>(m_pDIB->m_palette));
}

BOOL CDIBitmapButton::ONERASEBKGND(CDC* pDC) {
  if (pDC == nullptr) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillRect(&rc, &m_brush);
  return TRUE;
}
