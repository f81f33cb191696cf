// CBitmapArea: a client's CDIB shown in a rectangle of a parent window's client area, with the
// DIB's palette realised. It is no window: the rectangle is a control's (typically a frame in
// a dialog template) shrunk by 2 pixels, and the client draws the picture from its own
// painting (ONDRAW) and forwards its palette messages (UPDATEPALETTE).
#pragma once

#include <zeptal/dib/cdib.h>
#include <zeptal/frame/frame.h>
#include <zeptal/framework/dc.h>
#include <zeptal/framework/object.h>
#include <zeptal/framework/wnd.h>

class ZEPTAL_EXPORT CBitmapArea : public CObject {
 public:
  CBitmapArea() = default;
  ~CBitmapArea() override;

  // Binds the area to the parent and takes the rectangle of its child control with the id,
  // shrunk by 2 pixels on every side. For an id that names no child the area is empty, and
  // nothing is drawn in it.
  virtual void INIT(CWnd* parent, UINT id);
  // Paints the picture (centred at its own size; squeezed on an axis where it is larger than
  // the area) in the parent's painting, the DIB's palette selected and realised.
  virtual void ONDRAW(CDC* pDC);

  // Shows the CDIB (null clears the picture) and has the whole area painted again. Its size
  // is taken now; the client keeps the CDIB alive while it is shown.
  void SETDIB(CDIB* dib);
  // Realises the DIB's palette in the foreground (unrealised first when asked, so that it is
  // mapped afresh) and has the picture painted again; the number of palette entries that
  // changed, 0 without a DIB.
  UINT UPDATEPALETTE(BOOL unrealize);

  CDIB* m_pDIB = nullptr;
  RECT m_rcArea{};
  RECT m_rcDraw{};
  CWnd* m_pParent = nullptr;
  std::int16_t m_nHeight = 0;
  std::int16_t m_nWidth = 0;

  ZEPTAL_DECLARE_ALLOCATION()

 private:
  // The parent's window, 0 before INIT or when it has none.
  HWND ParentWindow() const;
};
