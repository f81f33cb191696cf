// The screen: its bitmap, contexts on it, and the live object counts that tests assert on.
#include <array>
#include <utility>

#include <exception>

#include "core.h"

namespace zeptal {

// Gives access to the current system's screen and to the GDI state behind it: the bitmap handle,
// new contexts on it, a copy of its pixels, and the allocation and object counters. Each function
// first checks that a system is current, and answers 0 or false if there is none or if a standard
// exception is thrown.
HBITMAP GetScreenBitmap() try {
  if (!System::Current()) return 0;
  return gdi::State().screen;
} catch (const std::exception&) {
  return 0;
}

HDC CreateDisplayDC() try {
  if (!System::Current()) return 0;
  return gdi::AddContext(false, gdi::State().screen);
} catch (const std::exception&) {
  return 0;
}

bool ReadScreenPixels(const RECT& area, std::uint32_t* pixels, std::size_t stride) try {
  if (!System::Current() || !pixels) return false;
  gdi::BitmapObject* b = gdi::Find<gdi::BitmapObject>(gdi::State().screen, OBJ_BITMAP);
  if (!b) return false;
  const gdi::Surface& s = b->surface;
  const int width = area.right - area.left;
  // An area that reaches outside the screen is refused whole, not clipped. The width is known to
  // be positive before it is cast for the comparison with stride.
  if (area.left < 0 || area.top < 0 || area.right > s.width || area.bottom > s.height ||
      width <= 0 || area.bottom <= area.top || stride < static_cast<std::size_t>(width))
    return false;
  auto rgb = [](COLORREF c) {
    return (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
  };
  // Colour surfaces other than RGB hold few values: look each up once.
  std::array<std::uint32_t, 256> table{};
  const bool direct = s.format == gdi::Format::kRgb;
  // 256 slots match the 0xFF mask used on lookup, so no pixel value can index past the table.
  if (!direct)
    for (std::uint32_t v = 0; v < table.size(); ++v) table[v] = rgb(gdi::PixelToColor(s, v));
  for (int y = area.top; y < area.bottom; ++y) {
    const std::uint32_t* row = s.Row(y) + area.left;
    // The stride counts pixels, not bytes: with a stride of 16 the second row starts at pixels +
    // 16.
    std::uint32_t* out = pixels + static_cast<std::size_t>(y - area.top) * stride;
    if (direct) {
      for (int x = 0; x < width; ++x) out[x] = row[x] & 0xFFFFFFu;
    } else {
      for (int x = 0; x < width; ++x) out[x] = table[row[x] & 0xFFu];
    }
  }
  return true;
} catch (const std::exception&) {
  return false;
}

unsigned FailGdiAlloc(unsigned nth) try {
  if (!System::Current()) return 0;
  // The previous setting is returned, so a caller can put it back.
  return std::exchange(gdi::State().fail_allocation, nth);
} catch (const std::exception&) {
  return 0;
}

DWORD LiveGdiObjects(UINT object_type) try {
  if (!System::Current()) return 0;
  gdi::GdiState& state = gdi::State();
  // This count includes the memory contexts, which OBJ_MEMDC counts alone.
  if (object_type == OBJ_DC) return static_cast<DWORD>(state.contexts.size());
  if (object_type == OBJ_MEMDC) {
    DWORD n = 0;
    for (const auto& [h, dc] : state.contexts) n += dc->memory ? 1 : 0;
    return n;
  }
  // find is used so that asking about a type does not add an entry for it.
  auto it = state.live.find(object_type);
  return it == state.live.end() ? 0 : it->second;
} catch (const std::exception&) {
  return 0;
}

}  // namespace zeptal
