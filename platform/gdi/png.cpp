// Pictures of surfaces as PNG files, for tests and tools.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <png.h>

#include <exception>

#include "core.h"

namespace zeptal {

namespace {

// Writes the part [x0, x1) x [y0, y1) of the surface, already cut to it.
bool WritePng(const gdi::Surface& s, int x0, int y0, int x1, int y1, const std::string& path) {
  // Checked before the file is opened, so an empty area or path neither creates nor truncates a
  // file. The clipping caller relies on this: an area outside the surface arrives here with x1 <=
  // x0 or y1 <= y0.
  if (x1 <= x0 || y1 <= y0 || path.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  const int width = x1 - x0;
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  // libpng reports an error by jumping back here with a nonzero value, which skips the writing and
  // goes on to the cleanup. The row buffer is built earlier, so such a jump does not pass over its
  // construction.
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(y1 - y0), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = y0; y < y1; ++y) {
      const std::uint32_t* px = s.Row(y) + x0;
      for (int x = 0; x < width; ++x) {
        COLORREF c = gdi::PixelToColor(s, px[x]);
        row[3 * x] = GetRValue(c);
        row[3 * x + 1] = GetGValue(c);
        row[3 * x + 2] = GetBValue(c);
      }
      png_write_row(png, row.data());
    }
    // `ok` turns true only after this last writing call, so an error jump from libpng leaves it
    // false.
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // fclose stands first in the condition so that it runs even after a failure. It also flushes
  // buffered data, so a write error can first show up here.
  ok = (std::fclose(file) == 0) && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

bool WritePng(const gdi::Surface& s, const std::string& path) {
  return WritePng(s, 0, 0, s.width, s.height, path);
}

}  // namespace

bool SaveBitmapPng(HBITMAP bitmap, const std::string& path) try {
  gdi::BitmapObject* b = gdi::Find<gdi::BitmapObject>(bitmap, OBJ_BITMAP);
  return b && WritePng(b->surface, path);
} catch (const std::exception&) {
  return false;
}

bool SaveBitmapPng(HBITMAP bitmap, const RECT& area, const std::string& path) try {
  gdi::BitmapObject* b = gdi::Find<gdi::BitmapObject>(bitmap, OBJ_BITMAP);
  if (!b) return false;
  const gdi::Surface& s = b->surface;
  // Cuts the area to the surface: left -5 and right 20 on a surface 16 wide become columns 0 to
  // 15.
  return WritePng(s, std::max<int>(area.left, 0), std::max<int>(area.top, 0),
                  std::min<int>(area.right, s.width), std::min<int>(area.bottom, s.height), path);
} catch (const std::exception&) {
  return false;
}

bool SaveDCPng(HDC dc, const std::string& path) try {
  gdi::DeviceContext* context = gdi::FindDC(dc);
  if (!context) return false;
  gdi::Surface* s = gdi::SurfaceOf(*context);
  return s && WritePng(*s, path);
} catch (const std::exception&) {
  return false;
}

}  // namespace zeptal
