// CDC: ownership of one device context, the task's temporary contexts, and the drawing calls.
#include <zeptal/framework/dc.h>

#include <zeptal/platform/kernel/scope_guard.h>
#include <zeptal/platform/kernel/tasks.h>

#include "framework_state.h"
#include "temp_map.h"

using zeptal::detail::Coord;

// Wraps a device context handle in an object and forwards selection, attribute, clipping, drawing
// and text calls to the GDI with m_hDC, even while that is 0. Attach and CreateCompatibleDC put a
// handle into an empty object, Detach gives it up, and DeleteDC, which the destructor also runs,
// ends it. FromHandle serves handles that came from elsewhere: it keeps one temporary CDC per
// handle in a map belonging to the current task, which DeleteTempMap empties. Selection calls
// return what was selected before, so a caller can put it back when done.
IMPLEMENT_DYNCREATE(CDC, CObject)
ZEPTAL_FRAMEWORK_CLASS(CDC);

// ---------------------------------------------------------------------------------------
// Temporaries: one map per task.

namespace {

using DCTempMap = AfxTempMap<CDC, HDC>;

// Only the address of this constant is used, as the key that tells this map from others of the
// same task.
const char kDCTempMapKey = 0;

DCTempMap* CurrentDCTempMap(bool create) {
  return CurrentTaskTempMap<DCTempMap>(&kDCTempMapKey, create);
}

// A static object, so DeleteTempMap is handed to the releaser before any code here asks for a map
// at run time.
const AfxTempMapReleaser kDCReleaser(&CDC::DeleteTempMap);

// A null object becomes handle 0, so the calls below can take null pointers without checks of
// their own.
HGDIOBJ HandleOf(const CGdiObject* pObject) {
  return pObject ? pObject->m_hObject : 0;
}
// The same handle as the kind of object it is (a palette's HPALETTE, a region's HRGN).
template <class H>
H HandleAs(const CGdiObject* pObject) {
  return H(HandleOf(pObject));
}
HDC HandleOf(const CDC* pDC) {
  return pDC ? pDC->m_hDC : 0;
}

}  // namespace

// The result belongs to the task's map, so callers must not delete it or keep it past
// DeleteTempMap. Null comes back for handle 0 or when there is no map to be had.
CDC* CDC::FromHandle(HDC hDC) {
  if (hDC == 0) return nullptr;
  DCTempMap* map = CurrentDCTempMap(true);
  if (map == nullptr) return nullptr;
  // A temporary whose handle was detached or deleted no longer stands for this one.
  CDC* found = map->Find(hDC);
  if (found != nullptr && found->m_hDC == hDC) return found;
  CDC* pDC = new CDC;
  pDC->m_hDC = hDC;
  // If Add throws, the new object is not in the map and would leak. Its handle is zeroed first
  // because ~CDC would otherwise delete a device context that this object does not own.
  zeptal::ScopeFail discard([pDC] {
    pDC->m_hDC = 0;  // the handle stays its owner's
    delete pDC;
  });
  map->Add(hDC, pDC);
  return pDC;
}

void CDC::DeleteTempMap() {
  // Passing false avoids making a map just to empty it.
  if (DCTempMap* map = CurrentDCTempMap(false)) map->DeleteAll();
}

// ---------------------------------------------------------------------------------------
// Ownership

CDC::~CDC() {
  DeleteDC();
}

// Refuses handle 0 and refuses to replace a handle already held, which would otherwise be lost
// without being deleted. After success the destructor will delete hDC unless Detach is called
// first.
BOOL CDC::Attach(HDC hDC) {
  if (hDC == 0 || m_hDC != 0) return FALSE;
  m_hDC = hDC;
  return TRUE;
}

// Leaves the object empty, so deleting the returned handle is now the caller's job.
HDC CDC::Detach() {
  HDC hDC = m_hDC;
  m_hDC = 0;
  return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  // Checked before the GDI call: Attach would refuse a second handle, and the device context just
  // made would then have no owner.
  if (m_hDC != 0) return FALSE;
  // A null pDC passes 0, which asks for a context compatible with the screen. If the GDI fails it
  // returns 0, and Attach turns that into FALSE.
  return Attach(::CreateCompatibleDC(HandleOf(pDC)));
}

BOOL CDC::DeleteDC() {
  if (m_hDC == 0) return FALSE;
  // Detach runs before the deletion, so m_hDC is 0 whatever the GDI answers and the destructor
  // will not try the same handle again.
  return ::DeleteDC(Detach());
}

// The number returned identifies the saved state for RestoreDC; 0 means the save failed.
int CDC::SaveDC() {
  return ::SaveDC(m_hDC);
}

// Takes a number from SaveDC, or a negative one counted back from the latest save: -1 restores the
// most recent state.
BOOL CDC::RestoreDC(int nSavedDC) {
  return ::RestoreDC(m_hDC, Coord(nSavedDC));
}

int CDC::GetDeviceCaps(int nIndex) const {
  return ::GetDeviceCaps(m_hDC, Coord(nIndex));
}

// ---------------------------------------------------------------------------------------
// Selection

CPen* CDC::SelectObject(CPen* pPen) {
  // The GDI returns the pen that was selected before, and FromHandle finds or makes an object for
  // it. Select that one back before deleting pPen, since a GDI object should not be deleted while
  // a device context uses it.
  return CPen::FromHandle(HPEN(::SelectObject(m_hDC, HandleOf(pPen))));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  return CBrush::FromHandle(HBRUSH(::SelectObject(m_hDC, HandleOf(pBrush))));
}

CFont* CDC::SelectObject(CFont* pFont) {
  return CFont::FromHandle(HFONT(::SelectObject(m_hDC, HandleOf(pFont))));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return CBitmap::FromHandle(HBITMAP(::SelectObject(m_hDC, HandleOf(pBitmap))));
}

int CDC::SelectObject(CRgn* pRgn) {
  // For a region the GDI answers with the region's kind, not a handle.
  return static_cast<std::int16_t>(::SelectObject(m_hDC, HandleOf(pRgn)).Value());
}

// Picks the call by run-time class, because the region call does not return a handle that
// FromHandle could wrap.
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  if (pObject != nullptr && pObject->IsKindOf(RUNTIME_CLASS(CRgn))) {
    // The cast selects the CRgn overload; without it this function would call itself forever. The
    // region's kind is dropped here, so callers who need it must use that overload directly.
    SelectObject(static_cast<CRgn*>(pObject));
    return nullptr;
  }
  return CGdiObject::FromHandle(::SelectObject(m_hDC, HandleOf(pObject)));
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ hObject = ::GetStockObject(Coord(nIndex));
  // An index the GDI does not know gives 0, and the current selection is then left alone.
  if (hObject == 0) return nullptr;
  return CGdiObject::FromHandle(::SelectObject(m_hDC, hObject));
}

// With bForceBackground nonzero the palette is treated as a background one even when the window is
// active. The new colours take effect at RealizePalette.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  return CPalette::FromHandle(
      ::SelectPalette(m_hDC, HandleAs<HPALETTE>(pPalette), bForceBackground));
}

UINT CDC::RealizePalette() {
  return ::RealizePalette(m_hDC);
}

void CDC::UpdateColors() {
  ::UpdateColors(m_hDC);
}

// ---------------------------------------------------------------------------------------
// Attributes

COLORREF CDC::SetTextColor(COLORREF crColor) {
  return ::SetTextColor(m_hDC, crColor);
}
COLORREF CDC::GetTextColor() const {
  return ::GetTextColor(m_hDC);
}
COLORREF CDC::SetBkColor(COLORREF crColor) {
  return ::SetBkColor(m_hDC, crColor);
}
COLORREF CDC::GetBkColor() const {
  return ::GetBkColor(m_hDC);
}
int CDC::SetBkMode(int nBkMode) {
  return ::SetBkMode(m_hDC, Coord(nBkMode));
}
int CDC::GetBkMode() const {
  return ::GetBkMode(m_hDC);
}
UINT CDC::SetTextAlign(UINT nFlags) {
  return ::SetTextAlign(m_hDC, nFlags);
}
UINT CDC::GetTextAlign() const {
  return ::GetTextAlign(m_hDC);
}
int CDC::SetStretchBltMode(int nStretchMode) {
  return ::SetStretchBltMode(m_hDC, Coord(nStretchMode));
}
int CDC::GetStretchBltMode() const {
  return ::GetStretchBltMode(m_hDC);
}
int CDC::SetROP2(int nDrawMode) {
  return ::SetROP2(m_hDC, Coord(nDrawMode));
}
int CDC::GetROP2() const {
  return ::GetROP2(m_hDC);
}
// Asks which colour the device would really show for crColor; nothing in the context changes.
COLORREF CDC::GetNearestColor(COLORREF crColor) const {
  return ::GetNearestColor(m_hDC, crColor);
}

CPoint CDC::SetWindowOrg(int x, int y) {
  // The GDI returns the previous origin, which CPoint carries back so that it can be restored.
  return CPoint(::SetWindowOrg(m_hDC, Coord(x), Coord(y)));
}
CPoint CDC::SetWindowOrg(POINT point) {
  return CPoint(::SetWindowOrg(m_hDC, point.x, point.y));
}
CPoint CDC::GetWindowOrg() const {
  return CPoint(::GetWindowOrg(m_hDC));
}
CPoint CDC::SetViewportOrg(int x, int y) {
  return CPoint(::SetViewportOrg(m_hDC, Coord(x), Coord(y)));
}
CPoint CDC::SetViewportOrg(POINT point) {
  return CPoint(::SetViewportOrg(m_hDC, point.x, point.y));
}
CPoint CDC::GetViewportOrg() const {
  return CPoint(::GetViewportOrg(m_hDC));
}

// ---------------------------------------------------------------------------------------
// Clipping

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  return ::IntersectClipRect(m_hDC, Coord(x1), Coord(y1), Coord(x2), Coord(y2));
}

// The fields are read here, so a null rectangle is answered with ERROR before it is touched, and
// the clipping region stays as it was.
int CDC::IntersectClipRect(LPCRECT lpRect) {
  if (lpRect == nullptr) return ERROR;
  return ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
  return ::ExcludeClipRect(m_hDC, Coord(x1), Coord(y1), Coord(x2), Coord(y2));
}

int CDC::ExcludeClipRect(LPCRECT lpRect) {
  if (lpRect == nullptr) return ERROR;
  return ::ExcludeClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// A null pRgn passes handle 0, which removes the clipping region. Otherwise the GDI works from a
// copy, so the caller still owns pRgn.
int CDC::SelectClipRgn(CRgn* pRgn) {
  return ::SelectClipRgn(m_hDC, HandleAs<HRGN>(pRgn));
}

// The bounding rectangle goes to lpRect, and the return value is the region's kind.
int CDC::GetClipBox(LPRECT lpRect) const {
  return ::GetClipBox(m_hDC, lpRect);
}

BOOL CDC::PtVisible(int x, int y) const {
  return ::PtVisible(m_hDC, Coord(x), Coord(y));
}

BOOL CDC::PtVisible(POINT point) const {
  return ::PtVisible(m_hDC, point.x, point.y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const {
  return ::RectVisible(m_hDC, lpRect);
}

// ---------------------------------------------------------------------------------------
// Drawing

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  ::FillRect(m_hDC, lpRect, HandleAs<HBRUSH>(pBrush));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
  ::FrameRect(m_hDC, lpRect, HandleAs<HBRUSH>(pBrush));
}

void CDC::InvertRect(LPCRECT lpRect) {
  ::InvertRect(m_hDC, lpRect);
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
  ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  return ::PatBlt(m_hDC, Coord(x), Coord(y), Coord(nWidth), Coord(nHeight), dwRop);
}

// A null pSrcDC passes 0, which suits only raster operations that use no source, such as BLACKNESS
// or PATCOPY.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
  return ::BitBlt(m_hDC, Coord(x), Coord(y), Coord(nWidth), Coord(nHeight), HandleOf(pSrcDC),
                  Coord(xSrc), Coord(ySrc), dwRop);
}

// Widths or heights of opposite sign in source and destination mirror the image along that axis.
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop) {
  return ::StretchBlt(m_hDC, Coord(x), Coord(y), Coord(nWidth), Coord(nHeight), HandleOf(pSrcDC),
                      Coord(xSrc), Coord(ySrc), Coord(nSrcWidth), Coord(nSrcHeight), dwRop);
}

COLORREF CDC::GetPixel(int x, int y) const {
  return ::GetPixel(m_hDC, Coord(x), Coord(y));
}

COLORREF CDC::GetPixel(POINT point) const {
  return ::GetPixel(m_hDC, point.x, point.y);
}

// Returns the colour actually painted, which may differ from crColor on a device with few colours.
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
  return ::SetPixel(m_hDC, Coord(x), Coord(y), crColor);
}

COLORREF CDC::SetPixel(POINT point, COLORREF crColor) {
  return ::SetPixel(m_hDC, point.x, point.y, crColor);
}

// Draws nothing: it sets where the next LineTo starts and returns the previous position.
CPoint CDC::MoveTo(int x, int y) {
  return CPoint(::MoveTo(m_hDC, Coord(x), Coord(y)));
}

CPoint CDC::MoveTo(POINT point) {
  return CPoint(::MoveTo(m_hDC, point.x, point.y));
}

CPoint CDC::GetCurrentPosition() const {
  return CPoint(::GetCurrentPosition(m_hDC));
}

// Draws from the current position up to, but not including, the end point, which then becomes the
// current position.
BOOL CDC::LineTo(int x, int y) {
  return ::LineTo(m_hDC, Coord(x), Coord(y));
}

BOOL CDC::LineTo(POINT point) {
  return ::LineTo(m_hDC, point.x, point.y);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
  return ::Rectangle(m_hDC, Coord(x1), Coord(y1), Coord(x2), Coord(y2));
}

BOOL CDC::Rectangle(LPCRECT lpRect) {
  if (lpRect == nullptr) return FALSE;
  return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Joins the points in order without using or moving the current position.
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
  return ::Polyline(m_hDC, lpPoints, Coord(nCount));
}

// ---------------------------------------------------------------------------------------
// Text

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) {
  return ::TextOut(m_hDC, Coord(x), Coord(y), lpszString, Coord(nCount));
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
  // The length comes from the string object, not from a search for a terminator.
  return TextOut(x, y, str, str.GetLength());
}

// lpRect matters for the clipping and opaque options; a null lpDxWidths keeps the font's own
// spacing.
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                     const std::int16_t* lpDxWidths) {
  return ::ExtTextOut(m_hDC, Coord(x), Coord(y), nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                     const std::int16_t* lpDxWidths) {
  return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
  return CSize(::GetTextExtent(m_hDC, lpszString, Coord(nCount)));
}

CSize CDC::GetTextExtent(const CString& str) const {
  return GetTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* lpMetrics) const {
  return ::GetTextMetrics(m_hDC, lpMetrics);
}

int CDC::GetTextFace(int nCount, LPSTR lpszFacename) const {
  return ::GetTextFace(m_hDC, Coord(nCount), lpszFacename);
}

int CDC::GetTextFace(CString& rString) const {
  LPSTR buffer = rString.GetBuffer(LF_FACESIZE);
  buffer[LF_FACESIZE] = '\0';  // the name ends within the buffer whatever the GDI wrote
  int n = ::GetTextFace(m_hDC, LF_FACESIZE, buffer);
  // -1 makes ReleaseBuffer measure the text up to its terminator; 0 leaves an empty string when
  // the GDI reported no name. The result is therefore the string's length, not the GDI's count.
  rString.ReleaseBuffer(n > 0 ? -1 : 0);
  return rString.GetLength();
}

int CDC::SetTextCharacterExtra(int nCharExtra) {
  return ::SetTextCharacterExtra(m_hDC, Coord(nCharExtra));
}
