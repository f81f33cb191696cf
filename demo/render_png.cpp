// The bitmap is painted as a client's window would paint it (palette selected and realised,
// then PAINTDIB), only onto a memory context, whose bitmap the GDI then writes as a PNG.
#include "render_png.h"

#include <zeptal/platform/gdi.h>

namespace {

// A memory context over a new screen-compatible bitmap; everything is given back on every way
// out.
class MemoryPicture {
 public:
  MemoryPicture(std::int16_t width, std::int16_t height) {
    HDC screen = GetDC(0);
    if (!screen) return;
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(0, screen);
    if (dc_ && bitmap_) former_ = SelectObject(dc_, bitmap_);
  }
  ~MemoryPicture() {
    if (former_) SelectObject(dc_, former_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  MemoryPicture(const MemoryPicture&) = delete;
  MemoryPicture& operator=(const MemoryPicture&) = delete;

  bool ok() const { return former_ != 0; }
  HDC dc() const { return dc_; }

 private:
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ former_ = 0;
};

}  // namespace

bool RenderDibPng(HDIB dib, const std::string& path, std::string& error) {
  LONG width = 0, height = 0;
  if (const auto* p = static_cast<const char*>(GlobalLock(dib))) {
    width = DIBWIDTH(p);
    height = DIBHEIGHT(p);
    GlobalUnlock(dib);
  }
  if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF) {
    error = "its size cannot be painted";
    return false;
  }
  const auto w = static_cast<std::int16_t>(width), h = static_cast<std::int16_t>(height);

  // The demo's system drives a true-colour display, so the screen-compatible bitmap is one.
  MemoryPicture picture(w, h);
  if (!picture.ok()) {
    error = "no memory bitmap of its size could be made";
    return false;
  }
  HDC dc = picture.dc();
  if (!PatBlt(dc, 0, 0, w, h, WHITENESS)) {
    error = "the memory bitmap could not be cleared";
    return false;
  }

  HPALETTE palette = CREATEDIBPALETTE(dib);  // 0 for a DIB without a colour table
  HPALETTE former = 0;
  if (palette) {
    former = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
  }
  RECT whole{0, 0, w, h};
  std::int16_t lines = PAINTDIB(dc, &whole, dib, &whole, palette);
  bool saved = lines > 0 && zeptal::SaveDCPng(dc, path);
  if (palette) {
    if (former) SelectPalette(dc, former, FALSE);
    DeleteObject(palette);
  }
  if (lines <= 0) {
    error = "PAINTDIB drew nothing";
    return false;
  }
  if (!saved) {
    error = "the file could not be written";
    return false;
  }
  return true;
}
