// The framework's GDI objects: CGdiObject, which owns one GDI object handle, and its pen,
// brush, palette, bitmap, font and region classes.
//
// An object owns what it holds: destruction deletes the GDI object (an object still selected
// into a context cannot be deleted, as with the plain call). FromHandle gives the current
// task's temporary object for a handle instead, one per handle until the temporaries are
// released (AfxDeleteTempMaps); a temporary only wraps and never deletes the GDI object.
//
// Every Create call takes an object that holds nothing: on one that already holds a handle it
// returns FALSE and leaves both the object and the GDI alone. The constructors that create
// throw CResourceException when the GDI cannot make the object.
#pragma once

#include <zeptal/platform/gdi/bitmap_types.h>
#include <zeptal/platform/gdi/objects.h>
#include <zeptal/platform/gdi/palette.h>
#include <zeptal/platform/gdi/regions.h>
#include <zeptal/platform/gdi/text.h>
#include <zeptal/framework/object.h>
#include <zeptal/framework/geometry.h>

class CDC;

class ZEPTAL_EXPORT CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)
 public:
  CGdiObject() = default;
  // Deletes the GDI object it holds.
  ~CGdiObject() override;

  HGDIOBJ m_hObject = 0;

  // The handle, or 0 for a null object or one that holds none.
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // Takes a handle over; FALSE for 0 or when the object holds one already.
  BOOL Attach(HGDIOBJ hObject);
  // Gives the handle up without deleting it; 0 when none was held.
  HGDIOBJ Detach();
  // Deletes the GDI object and clears the handle; FALSE when none was held or the GDI
  // refused (the object is selected into a context: the handle is kept then).
  BOOL DeleteObject();

  // The GDI's description of the object (GetObject); 0 when none is held.
  int GetObject(int nCount, void* lpObject) const;
  BOOL UnrealizeObject();

  // The temporary object for the handle (any GDI object); null for 0.
  static CGdiObject* FromHandle(HGDIOBJ hObject);
  // Deletes the current task's temporary GDI objects.
  static void DeleteTempMap();
};

class ZEPTAL_EXPORT CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
 public:
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor);

  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  BOOL CreatePenIndirect(const LOGPEN* lpLogPen);

  static CPen* FromHandle(HPEN hPen);
  operator HPEN() const { return HPEN(m_hObject); }
};

class CBitmap;

class ZEPTAL_EXPORT CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  CBrush() = default;
  explicit CBrush(COLORREF crColor);
  explicit CBrush(CBitmap* pBitmap);

  BOOL CreateSolidBrush(COLORREF crColor);
  BOOL CreatePatternBrush(CBitmap* pBitmap);
  BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);

  static CBrush* FromHandle(HBRUSH hBrush);
  operator HBRUSH() const { return HBRUSH(m_hObject); }
};

class ZEPTAL_EXPORT CPalette : public CGdiObject {
  DECLARE_DYNAMIC(CPalette)
 public:
  CPalette() = default;

  BOOL CreatePalette(const LOGPALETTE* lpLogPalette);
  // Entries of the palette; 0 when none is held.
  int GetEntryCount() const;
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* lpPaletteColors) const;
  UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors);
  void AnimatePalette(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors);
  UINT GetNearestPaletteIndex(COLORREF crColor) const;
  BOOL ResizePalette(UINT nNumEntries);

  static CPalette* FromHandle(HPALETTE hPalette);
  operator HPALETTE() const { return HPALETTE(m_hObject); }
};

class ZEPTAL_EXPORT CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  CBitmap() = default;

  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
  BOOL CreateBitmapIndirect(const BITMAP* lpBitmap);
  // A bitmap of the context's format.
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  // A bitmap resource (RT_BITMAP, a packed DIB) of the first module of the task's chain that
  // holds it, as a bitmap of the screen's format. FALSE when the object holds a bitmap
  // already, no module has it, or its DIB does not fit in the resource.
  BOOL LoadBitmap(UINT nIDResource);
  BOOL LoadBitmap(LPCSTR lpszResourceName);

  DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
  DWORD GetBitmapBits(DWORD dwCount, void* lpBits) const;
  // The BITMAP description (GetObject); 0 when none is held.
  int GetBitmap(BITMAP* pBitMap) const;

  static CBitmap* FromHandle(HBITMAP hBitmap);
  operator HBITMAP() const { return HBITMAP(m_hObject); }
};

class ZEPTAL_EXPORT CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
 public:
  CFont() = default;

  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                  BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision,
                  BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename);
  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);

  static CFont* FromHandle(HFONT hFont);
  operator HFONT() const { return HFONT(m_hObject); }
};

class ZEPTAL_EXPORT CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)
 public:
  CRgn() = default;

  BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
  BOOL CreateRectRgnIndirect(LPCRECT lpRect);
  void SetRectRgn(int x1, int y1, int x2, int y2);
  void SetRectRgn(LPCRECT lpRect);
  // Sets this region to the combination of the two (the second is not used by RGN_COPY);
  // the result's kind (NULLREGION, SIMPLEREGION, COMPLEXREGION) or ERROR.
  int CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode);
  int CopyRgn(CRgn* pRgnSrc);
  BOOL EqualRgn(CRgn* pRgn) const;
  int OffsetRgn(int x, int y);
  int OffsetRgn(POINT point);
  int GetRgnBox(LPRECT lpRect) const;
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT point) const;
  BOOL RectInRegion(LPCRECT lpRect) const;

  static CRgn* FromHandle(HRGN hRgn);
  operator HRGN() const { return HRGN(m_hObject); }
};
