// The screen with the cursor over it, for pictures that show what the user sees.
#include <zeptal/platform/display/cursor_overlay.h>

#include <algorithm>

#include <zeptal/platform/display/headless.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>

namespace zeptal {

// Lays the current cursor over the screen's pixels, either as colours in memory or in a PNG file.
// Both functions fall back to the plain screen when CurrentCursorPicture returns false. The screen
// surface itself is never drawn on: the cursor goes into a vector or into a bitmap copy.
std::vector<std::uint32_t> ScreenColorsWithCursor() {
  std::vector<std::uint32_t> colours = ScreenColors();
  const SIZE size = ScreenSize();
  CursorPicture cursor;
  if (!colours.empty() && CurrentCursorPicture(&cursor))
    OverlayCursor(cursor, RECT{0, 0, size.cx, size.cy}, colours.data(),
                  static_cast<std::size_t>(size.cx));
  return colours;
}

bool SaveScreenPngWithCursor(const std::string& path) {
  if (!System::Current()) return false;
  CursorPicture cursor;
  if (!CurrentCursorPicture(&cursor)) return SaveScreenPng(path);
  // A copy of the screen, with the cursor's pixels set in it.
  const SIZE size = ScreenSize();
  HDC screen = GetDC(0);
  HDC copy_dc = screen ? CreateCompatibleDC(screen) : HDC(0);
  HBITMAP copy = screen ? CreateCompatibleBitmap(screen, size.cx, size.cy) : HBITMAP(0);
  bool saved = false;
  if (copy_dc && copy) {
    HGDIOBJ old = SelectObject(copy_dc, copy);
    BitBlt(copy_dc, 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
    // The cursor can hang over a screen edge, so its place is cut to the screen: -5 to 27 across
    // becomes 0 to 27, w = 27. A cursor wholly outside leaves w or h at zero or less, and the copy
    // is saved without it.
    RECT area{std::max<std::int16_t>(cursor.place.left, 0),
              std::max<std::int16_t>(cursor.place.top, 0),
              std::min<std::int16_t>(cursor.place.right, size.cx),
              std::min<std::int16_t>(cursor.place.bottom, size.cy)};
    int w = area.right - area.left, h = area.bottom - area.top;
    if (w > 0 && h > 0) {
      std::vector<std::uint32_t> under(static_cast<std::size_t>(w) * h);
      if (ReadScreenPixels(area, under.data(), static_cast<std::size_t>(w))) {
        OverlayCursor(cursor, area, under.data(), static_cast<std::size_t>(w));
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            std::uint32_t c = under[static_cast<std::size_t>(y) * w + x];
            // RGB puts red in the low byte, while these colours hold it in bits 16 to 23, so the
            // channels are taken apart first.
            SetPixel(copy_dc, static_cast<std::int16_t>(area.left + x),
                     static_cast<std::int16_t>(area.top + y),
                     RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
          }
      }
    }
    // The bitmap must leave the context before DeleteObject, which fails on a selected bitmap.
    SelectObject(copy_dc, old);
    saved = SaveBitmapPng(copy, path);
  }
  if (copy) DeleteObject(copy);
  if (copy_dc) DeleteDC(copy_dc);
  if (screen) ReleaseDC(0, screen);
  return saved;
}

}  // namespace zeptal
