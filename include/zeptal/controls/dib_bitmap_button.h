// CDIBitmapButton: an owner-drawn push button that shows a client's CDIB centred on a solid
// background, with the DIB's palette realised so that its colours come out right on palette
// displays.
//
// The button's dialog template gives it BS_OWNERDRAW; SUBCLASSBUTTON ties the object to it,
// SETDIB hands it the picture (the client keeps the CDIB alive while it is shown) and the
// client forwards the palette messages of its own window through UPDATEPALETTE. The picture
// is the same in every state of the button (up, pushed, focused, disabled): no frame, focus
// rectangle or pushed offset is drawn.
#pragma once

#include <zeptal/dib/cdib.h>
#include <zeptal/frame/frame.h>
#include <zeptal/framework/controls.h>
#include <zeptal/framework/dc.h>
#include <zeptal/framework/gdi_objects.h>

class ZEPTAL_EXPORT CDIBitmapButton : public CButton {
 public:
  // No window yet; the background is the system's button-face colour.
  CDIBitmapButton();
  // Deletes the brush; the CDIB is the client's.
  ~CDIBitmapButton() override;

  // Ties the object to the parent's child with the id (its style is left as it is). FALSE
  // when the parent has no such child or the subclassing fails.
  BOOL SUBCLASSBUTTON(UINT id, CWnd* parent);
  // Shows the CDIB (null: only the background, painted at once). Its size is taken now.
  void SETDIB(CDIB* dib);
  // The background from now on; nothing is repainted until the next erase.
  void SETBUTTONCOLOR(COLORREF colour);
  // Realises the DIB's palette in the background and repaints the button; the number of
  // palette entries that changed. The argument is not used.
  UINT UPDATEPALETTE(BOOL unused);

  // The picture centred in the item rectangle, squeezed on an axis where it does not fit.
  void DRAWITEM(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  CDIB* m_pDIB = nullptr;
  std::int16_t m_nHeight = 0;
  std::int16_t m_nWidth = 0;
  CBrush m_brush;

  ZEPTAL_DECLARE_ALLOCATION()

 protected:
  // Fills the client rectangle with the background brush.
  BOOL ONERASEBKGND(CDC* pDC);

  DECLARE_MESSAGE_MAP()
};
