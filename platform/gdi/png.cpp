// Pictures of surfaces as PNG files, for tests and tools.
#include <cstdio>
#include <vector>

#include <png.h>

#include "core.h"

namespace zeptal {

namespace {

bool WritePng(const gdi::Surface& s, const std::string& path) {
  if (s.width <= 0 || s.height <= 0 || path.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  std::vector<png_byte> row(static_cast<std::size_t>(s.width) * 3);
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < s.height; ++y) {
      const std::uint32_t* px = s.Row(y);
      for (int x = 0; x < s.width; ++x) {
        COLORREF c = gdi::PixelToColor(s, px[x]);
        row[3 * x] = GetRValue(c);
        row[3 * x + 1] = GetGValue(c);
        row[3 * x + 2] = GetBValue(c);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  ok = (std::fclose(file) == 0) && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace

bool SaveBitmapPng(HBITMAP bitmap, const std::string& path) {
  gdi::BitmapObject* b = gdi::Find<gdi::BitmapObject>(bitmap, OBJ_BITMAP);
  return b && WritePng(b->surface, path);
}

bool SaveDCPng(HDC dc, const std::string& path) {
  gdi::DeviceContext* context = gdi::FindDC(dc);
  if (!context) return false;
  gdi::Surface* s = gdi::SurfaceOf(*context);
  return s && WritePng(*s, path);
}

}  // namespace zeptal
