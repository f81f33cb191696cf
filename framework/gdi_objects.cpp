// CGdiObject and its classes: ownership of one GDI handle, and the task's temporaries.
#include <zeptal/framework/gdi_objects.h>

#include <zeptal/framework/dc.h>
#include <zeptal/framework/exceptions.h>
#include <zeptal/platform/kernel/scope_guard.h>
#include <zeptal/platform/kernel/tasks.h>

#include "framework_state.h"
#include "temp_map.h"

using zeptal::detail::Coord;

// Wraps GDI handles in objects that own them: a creation method makes the GDI object, Attach takes
// the handle, and the destructor deletes it through DeleteObject. The FromHandle methods instead
// wrap a handle that belongs to someone else in a temporary, kept in one map per task that
// DeleteTempMap empties. Temporaries share the owning destructor, so their handle must be cleared
// before they are deleted. A handle of 0 means that nothing is held, and creation works only in
// that state. Forwarding calls carry the :: prefix because the members hide GDI functions of the
// same name.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
ZEPTAL_FRAMEWORK_CLASS(CGdiObject);
ZEPTAL_FRAMEWORK_CLASS(CPen);
ZEPTAL_FRAMEWORK_CLASS(CBrush);
ZEPTAL_FRAMEWORK_CLASS(CPalette);
ZEPTAL_FRAMEWORK_CLASS(CBitmap);
ZEPTAL_FRAMEWORK_CLASS(CFont);
ZEPTAL_FRAMEWORK_CLASS(CRgn);

// ---------------------------------------------------------------------------------------
// Temporaries: one map per task for every kind of GDI object.

namespace {

using GdiTempMap = AfxTempMap<CGdiObject, HGDIOBJ>;

// The address of this constant serves as the key, so its value does not matter; a lookup that
// passed another object would not reach this map.
const char kGdiTempMapKey = 0;

// Finds the current task's map. DeleteTempMap passes false, so that clearing up does not first
// build an empty map.
GdiTempMap* CurrentGdiTempMap(bool create) {
  return CurrentTaskTempMap<GdiTempMap>(&kGdiTempMapKey, create);
}

// The temporary of class T for the handle. A temporary the handle has of another class (one
// made by CGdiObject::FromHandle, or left from an object that had the handle before the GDI
// gave it out again), or one whose handle was detached or deleted, is replaced by a new one.
template <class T>
T* TempObject(HGDIOBJ handle, const CRuntimeClass* pClass) {
  if (handle == 0) return nullptr;
  GdiTempMap* map = CurrentGdiTempMap(true);
  if (map == nullptr) return nullptr;
  CGdiObject* found = map->Find(handle);
  // All three tests are needed, as the map may still list an object whose handle was detached, or
  // one of too general a class. After CGdiObject::FromHandle on a pen, CPen::FromHandle fails
  // IsKindOf and builds a CPen; from then on the generic call can reuse that CPen, since it is
  // also a CGdiObject.
  if (found != nullptr && found->m_hObject == handle && found->IsKindOf(pClass)) {
    return static_cast<T*>(found);
  }
  T* object = new T;
  object->m_hObject = handle;
  // If Add throws, no map holds the object yet and it would leak. The handle is zeroed first
  // because ~CGdiObject would otherwise delete a GDI object that the temporary never owned.
  zeptal::ScopeFail discard([object] {
    object->m_hObject = 0;  // the handle stays its owner's
    delete object;
  });
  map->Add(handle, object);
  return object;
}

// Built during static initialisation, to pass DeleteTempMap on before any temporary of this file
// is needed.
const AfxTempMapReleaser kGdiReleaser(&CGdiObject::DeleteTempMap);

}  // namespace

// The object returned is a temporary: do not keep the pointer beyond the next DeleteTempMap.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
  // Any class will do for the generic form: every temporary is a CGdiObject.
  return TempObject<CGdiObject>(hObject, RUNTIME_CLASS(CGdiObject));
}

void CGdiObject::DeleteTempMap() {
  if (GdiTempMap* map = CurrentGdiTempMap(false)) map->DeleteAll();
}

// ---------------------------------------------------------------------------------------
// CGdiObject

CGdiObject::~CGdiObject() {
  // Has no effect after Detach or an earlier successful delete, since DeleteObject returns early
  // on 0.
  DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  // Refusing 0 turns a failed GDI creation into FALSE for the Create methods; refusing while a
  // handle is held keeps that handle from being overwritten and lost.
  if (hObject == 0 || m_hObject != 0) return FALSE;
  m_hObject = hObject;
  return TRUE;
}

// Passes ownership to the caller, who must now see to deleting the GDI object. This object is
// empty again and can take another handle.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ hObject = m_hObject;
  m_hObject = 0;
  return hObject;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == 0) return FALSE;
  // The handle is cleared only after success, so on failure this object still owns it and the call
  // can be repeated.
  if (!::DeleteObject(m_hObject)) return FALSE;
  m_hObject = 0;
  return TRUE;
}

int CGdiObject::GetObject(int nCount, void* lpObject) const {
  if (m_hObject == 0) return 0;
  return ::GetObject(m_hObject, Coord(nCount), lpObject);
}

// For a palette, this makes GDI map the colours afresh when it is next realised; for a brush, it
// lets the origin be reset.
BOOL CGdiObject::UnrealizeObject() {
  if (m_hObject == 0) return FALSE;
  return ::UnrealizeObject(m_hObject);
}

// ---------------------------------------------------------------------------------------
// Creation. Each checks first that nothing is held, so that no new GDI object is made that
// Attach would then refuse and leave without an owner.

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
  // Throwing here still runs the base destructor, which finds nothing to delete because the failed
  // creation left m_hObject at 0.
  if (!CreatePen(nPenStyle, nWidth, crColor)) AfxThrowResourceException();
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  if (m_hObject != 0) return FALSE;
  return Attach(::CreatePen(Coord(nPenStyle), Coord(nWidth), crColor));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen) {
  if (m_hObject != 0) return FALSE;
  return Attach(::CreatePenIndirect(lpLogPen));
}

CPen* CPen::FromHandle(HPEN hPen) {
  return TempObject<CPen>(hPen, RUNTIME_CLASS(CPen));
}

CBrush::CBrush(COLORREF crColor) {
  if (!CreateSolidBrush(crColor)) AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap) {
  if (!CreatePatternBrush(pBitmap)) AfxThrowResourceException();
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
  if (m_hObject != 0) return FALSE;
  return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  // A bitmap object without a handle is refused here, before GDI is asked. The brush takes no
  // ownership of pBitmap, which still deletes its own handle.
  if (m_hObject != 0 || pBitmap == nullptr || pBitmap->m_hObject == 0) return FALSE;
  return Attach(::CreatePatternBrush(HBITMAP(pBitmap->m_hObject)));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
  if (m_hObject != 0) return FALSE;
  return Attach(::CreateBrushIndirect(lpLogBrush));
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) {
  return TempObject<CBrush>(hBrush, RUNTIME_CLASS(CBrush));
}

// ---------------------------------------------------------------------------------------
// CPalette

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette) {
  if (m_hObject != 0) return FALSE;
  return Attach(::CreatePalette(lpLogPalette));
}

int CPalette::GetEntryCount() const {
  // A palette's description is its entry count.
  WORD nEntries = 0;
  // A result of 0 from GetObject means that no count was written, so a failed query and an object
  // without a palette both give 0.
  if (m_hObject == 0 || ::GetObject(m_hObject, sizeof(nEntries), &nEntries) == 0) return 0;
  return nEntries;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries,
                                 PALETTEENTRY* lpPaletteColors) const {
  if (m_hObject == 0) return 0;
  return ::GetPaletteEntries(HPALETTE(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries,
                                 const PALETTEENTRY* lpPaletteColors) {
  if (m_hObject == 0) return 0;
  return ::SetPaletteEntries(HPALETTE(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

void CPalette::AnimatePalette(UINT nStartIndex, UINT nNumEntries,
                              const PALETTEENTRY* lpPaletteColors) {
  if (m_hObject != 0)
    ::AnimatePalette(HPALETTE(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const {
  return ::GetNearestPaletteIndex(HPALETTE(m_hObject), crColor);
}

BOOL CPalette::ResizePalette(UINT nNumEntries) {
  if (m_hObject == 0) return FALSE;
  return ::ResizePalette(HPALETTE(m_hObject), nNumEntries);
}

CPalette* CPalette::FromHandle(HPALETTE hPalette) {
  return TempObject<CPalette>(hPalette, RUNTIME_CLASS(CPalette));
}

// ---------------------------------------------------------------------------------------
// CBitmap

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount,
                           const void* lpBits) {
  if (m_hObject != 0) return FALSE;
  return Attach(::CreateBitmap(Coord(nWidth), Coord(nHeight), nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap) {
  if (m_hObject != 0) return FALSE;
  return Attach(::CreateBitmapIndirect(lpBitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  if (m_hObject != 0) return FALSE;
  // A null pDC is not refused: the call is then made with a DC handle of 0.
  return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : 0, Coord(nWidth), Coord(nHeight)));
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
  if (m_hObject == 0) return 0;
  return static_cast<DWORD>(::SetBitmapBits(HBITMAP(m_hObject), dwCount, lpBits));
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, void* lpBits) const {
  if (m_hObject == 0) return 0;
  return static_cast<DWORD>(
      ::GetBitmapBits(HBITMAP(m_hObject), static_cast<LONG>(dwCount), lpBits));
}

// The result is GetObject's byte count, so 0 means that nothing was filled in, for instance
// because no bitmap is held.
int CBitmap::GetBitmap(BITMAP* pBitMap) const {
  return GetObject(static_cast<int>(sizeof(BITMAP)), pBitMap);
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
  return TempObject<CBitmap>(hBitmap, RUNTIME_CLASS(CBitmap));
}

// ---------------------------------------------------------------------------------------
// CFont

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                       LPCSTR lpszFacename) {
  if (m_hObject != 0) return FALSE;
  return Attach(::CreateFont(Coord(nHeight), Coord(nWidth), Coord(nEscapement), Coord(nOrientation),
                             Coord(nWeight), bItalic, bUnderline, cStrikeOut, nCharSet,
                             nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
                             lpszFacename));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  if (m_hObject != 0) return FALSE;
  return Attach(::CreateFontIndirect(lpLogFont));
}

CFont* CFont::FromHandle(HFONT hFont) {
  return TempObject<CFont>(hFont, RUNTIME_CLASS(CFont));
}

// ---------------------------------------------------------------------------------------
// CRgn

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
  if (m_hObject != 0) return FALSE;
  return Attach(::CreateRectRgn(Coord(x1), Coord(y1), Coord(x2), Coord(y2)));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
  if (m_hObject != 0 || lpRect == nullptr) return FALSE;
  return Attach(::CreateRectRgnIndirect(lpRect));
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
  // Reshapes the region in place: the handle stays the same, so others that use it see the new
  // rectangle.
  if (m_hObject != 0) ::SetRectRgn(HRGN(m_hObject), Coord(x1), Coord(y1), Coord(x2), Coord(y2));
}

void CRgn::SetRectRgn(LPCRECT lpRect) {
  // The overload with four ints checks for a held region, so only the pointer needs a test here.
  if (lpRect != nullptr) SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// This region receives the result and must already exist, for example from CreateRectRgn(0, 0, 0,
// 0); its former shape is replaced. A null argument goes on as a null handle, which CopyRgn relies
// on. The result is the region's kind, such as NULLREGION or COMPLEXREGION, or ERROR.
int CRgn::CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode) {
  return ::CombineRgn(HRGN(m_hObject), pRgn1 ? HRGN(pRgn1->m_hObject) : nullptr,
                      pRgn2 ? HRGN(pRgn2->m_hObject) : nullptr, Coord(nCombineMode));
}

int CRgn::CopyRgn(CRgn* pRgnSrc) {
  // RGN_COPY reads the first source alone, so the second may be null. As with CombineRgn, this
  // object must already hold a region.
  return CombineRgn(pRgnSrc, nullptr, RGN_COPY);
}

// Compares the shape and position of the two regions, so different handles can be equal.
BOOL CRgn::EqualRgn(CRgn* pRgn) const {
  return ::EqualRgn(HRGN(m_hObject), pRgn ? HRGN(pRgn->m_hObject) : nullptr);
}

int CRgn::OffsetRgn(int x, int y) {
  return ::OffsetRgn(HRGN(m_hObject), Coord(x), Coord(y));
}

int CRgn::OffsetRgn(POINT point) {
  return ::OffsetRgn(HRGN(m_hObject), point.x, point.y);
}

int CRgn::GetRgnBox(LPRECT lpRect) const {
  return ::GetRgnBox(HRGN(m_hObject), lpRect);
}

BOOL CRgn::PtInRegion(int x, int y) const {
  return ::PtInRegion(HRGN(m_hObject), Coord(x), Coord(y));
}

BOOL CRgn::PtInRegion(POINT point) const {
  return ::PtInRegion(HRGN(m_hObject), point.x, point.y);
}

// TRUE as soon as some part of the rectangle lies inside the region; it need not be wholly
// covered.
BOOL CRgn::RectInRegion(LPCRECT lpRect) const {
  return ::RectInRegion(HRGN(m_hObject), lpRect);
}

CRgn* CRgn::FromHandle(HRGN hRgn) {
  return TempObject<CRgn>(hRgn, RUNTIME_CLASS(CRgn));
}
