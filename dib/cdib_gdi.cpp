// CDIB's painting forms and its conversion to a framework bitmap object.
#include <zeptal/dib/cdib.h>

#include <zeptal/framework/dc.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>

namespace {

// What DIBTOCBITMAP answers when no bitmap could be made: one object per task that holds no
// handle, so that the caller can tell it from a real bitmap (GetSafeHandle() is 0).
struct EmptyBitmap {
  CBitmap bitmap;
};
const char kEmptyBitmapKey = 0;

CBitmap& NoBitmap() {
  if (auto* empty = zeptal::TaskExtension<EmptyBitmap>(GetCurrentTask(), zeptal::Layer::kLibrary,
                                                       &kEmptyBitmapKey)) {
    return empty->bitmap;
  }
  static CBitmap outside_any_task;  // holds no handle either, ever
  return outside_any_task;
}

}  // namespace

CBitmap& CDIB::DIBTOCBITMAP(CPalette& palette) const {
  HBITMAP bitmap = DIBTOBITMAP(m_hDIB, palette);
  if (!bitmap) return NoBitmap();
  zeptal::ScopeFail no_owner([bitmap] { ::DeleteObject(bitmap); });  // no wrapper, no owner
  return *CBitmap::FromHandle(bitmap);
}

void CDIB::Paint(const CDC& dc, const RECT& source, const RECT& destination,
                 HPALETTE palette) const {
  ::PAINTDIB(dc.GetSafeHdc(), &destination, m_hDIB, &source, palette);
}

void CDIB::PAINTDIB(const CDC& dc, CRect source, CRect destination, HPALETTE palette) const {
  Paint(dc, source, destination, palette);
}

void CDIB::PAINTDIB(const CDC& dc, CRect source, CPoint at, HPALETTE palette) const {
  // The DIB's full size at the point, whatever the source's size.
  auto width = static_cast<std::int16_t>(GETWIDTH());
  auto height = static_cast<std::int16_t>(GETHEIGHT());
  Paint(dc, source, CRect(at.x, at.y, at.x + width, at.y + height), palette);
}

void CDIB::PAINTDIB(const CDC& dc, CRect destination, HPALETTE palette) const {
  auto width = static_cast<std::int16_t>(GETWIDTH());
  auto height = static_cast<std::int16_t>(GETHEIGHT());
  Paint(dc, CRect(0, 0, width, height), destination, palette);
}

void CDIB::PAINTDIB(const CDC& dc, CPoint at, HPALETTE palette) const {
  auto width = static_cast<std::int16_t>(GETWIDTH());
  auto height = static_cast<std::int16_t>(GETHEIGHT());
  Paint(dc, CRect(0, 0, width, height), CRect(at.x, at.y, at.x + width, at.y + height), palette);
}
