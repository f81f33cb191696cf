// CDC: the framework's device context. Each member passes its context's handle to the GDI
// call of the same name and hands the GDI's answer back, with handles of GDI objects turned
// into the task's temporary objects (CGdiObject::FromHandle and its classes).
//
// A CDC owns the context it holds: destruction and DeleteDC delete it. FromHandle gives the
// current task's temporary CDC for a handle, which only wraps and never deletes the context.
#pragma once

#include <zeptal/platform/gdi.h>
#include <zeptal/framework/object.h>
#include <zeptal/framework/string.h>
#include <zeptal/framework/geometry.h>
#include <zeptal/framework/gdi_objects.h>

class ZEPTAL_EXPORT CDC : public CObject {
  DECLARE_DYNCREATE(CDC)
 public:
  CDC() = default;
  // Deletes the context it holds (DeleteDC).
  ~CDC() override;

  HDC m_hDC = 0;

  HDC GetSafeHdc() const { return m_hDC; }
  // Takes a handle over; FALSE for 0 or when the object holds one already.
  BOOL Attach(HDC hDC);
  // Gives the handle up without deleting it; 0 when none was held.
  HDC Detach();

  // The temporary object for the handle; null for 0.
  static CDC* FromHandle(HDC hDC);
  // Deletes the current task's temporary CDC objects.
  static void DeleteTempMap();

  // A memory context compatible with the given one (with the screen for null). FALSE when
  // the object holds a context already or the GDI makes none.
  BOOL CreateCompatibleDC(CDC* pDC);
  // Deletes the context and clears the handle; FALSE when none was held.
  BOOL DeleteDC();

  int SaveDC();
  BOOL RestoreDC(int nSavedDC);
  int GetDeviceCaps(int nIndex) const;

  // Selection: each returns the object selected before, as a temporary object, or null
  // when the selection failed.
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  // A region becomes the clip region (a copy of it); the result is its kind or ERROR.
  int SelectObject(CRgn* pRgn);
  // Any GDI object; for a region the clip is set and null is returned, as there is no
  // previous object.
  CGdiObject* SelectObject(CGdiObject* pObject);
  CGdiObject* SelectStockObject(int nIndex);
  CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
  UINT RealizePalette();
  void UpdateColors();

  COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const;
  int SetBkMode(int nBkMode);
  int GetBkMode() const;
  UINT SetTextAlign(UINT nFlags);
  UINT GetTextAlign() const;
  int SetStretchBltMode(int nStretchMode);
  int GetStretchBltMode() const;
  int SetROP2(int nDrawMode);
  int GetROP2() const;
  COLORREF GetNearestColor(COLORREF crColor) const;

  // Origins: each setter returns the origin before.
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point);
  CPoint GetWindowOrg() const;
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point);
  CPoint GetViewportOrg() const;

  // Clipping, in logical coordinates; results are the clip's kind or ERROR.
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT lpRect);
  int ExcludeClipRect(int x1, int y1, int x2, int y2);
  int ExcludeClipRect(LPCRECT lpRect);
  // Null removes the clip.
  int SelectClipRgn(CRgn* pRgn);
  int GetClipBox(LPRECT lpRect) const;
  BOOL PtVisible(int x, int y) const;
  BOOL PtVisible(POINT point) const;
  BOOL RectVisible(LPCRECT lpRect) const;

  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FrameRect(LPCRECT lpRect, CBrush* pBrush);
  void InvertRect(LPCRECT lpRect);
  void DrawFocusRect(LPCRECT lpRect);
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
  // A null source serves the operations that read none.
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight, DWORD dwRop);
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT point) const;
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  COLORREF SetPixel(POINT point, COLORREF crColor);

  // Returns the current position before the move.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point);
  CPoint GetCurrentPosition() const;
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point);
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect);
  BOOL Polyline(const POINT* lpPoints, int nCount);

  BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str);
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                  const std::int16_t* lpDxWidths);
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                  const std::int16_t* lpDxWidths);
  CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const;
  BOOL GetTextMetrics(TEXTMETRIC* lpMetrics) const;
  int GetTextFace(int nCount, LPSTR lpszFacename) const;
  // The face name into a string; its length, 0 on failure (the string is then empty).
  int GetTextFace(CString& rString) const;
  int SetTextCharacterExtra(int nCharExtra);
};
