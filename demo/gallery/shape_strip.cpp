// The shapes' strip, made at start-up and registered as a module of its own.
#include "shape_strip.h"

#include <cstring>
#include <vector>

namespace gallery {

namespace {

constexpr char kModule[] = "GALSHAPE";

// The strip: four shapes, each in its colour on the bands' key colours (blue above,
// magenta for the selected band below, where the shapes are lighter).
std::vector<BYTE> StripDib() {
  const int width = kShapes * kShapeCell, height = 36, row = width * 3;
  static const COLORREF kColours[2][kShapes] = {
      {RGB(200, 0, 0), RGB(0, 150, 0), RGB(220, 180, 0), RGB(130, 0, 160)},
      {RGB(255, 150, 150), RGB(150, 255, 150), RGB(255, 255, 140), RGB(230, 160, 255)}};
  BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), width, height, 1, 24, 0, 0, 0, 0, 0, 0};
  std::vector<BYTE> dib(sizeof h + static_cast<std::size_t>(row * height));
  std::memcpy(dib.data(), &h, sizeof h);
  for (int y = 0; y < height; ++y) {
    const int band = y / 18, by = y % 18;
    for (int x = 0; x < width; ++x) {
      const int cell = x / kShapeCell, cx = x % kShapeCell;
      const int dx2 = 2 * cx - 15, dy2 = 2 * by - 17;  // twice the distance from the middle
      bool inside = false;
      switch (cell) {
        case 0:
          inside = cx >= 3 && cx <= 12 && by >= 4 && by <= 13;
          break;
        case 1:
          inside = dx2 * dx2 + dy2 * dy2 <= 120;
          break;
        case 2:
          inside = by >= 3 && by <= 14 && (dx2 < 0 ? -dx2 : dx2) <= by - 2;
          break;
        default:
          inside = (dx2 < 0 ? -dx2 : dx2) + (dy2 < 0 ? -dy2 : dy2) <= 13;
      }
      COLORREF c = inside ? kColours[band][cell] : band ? RGB(255, 0, 255) : RGB(0, 0, 255);
      BYTE* p = dib.data() + sizeof h + static_cast<std::size_t>((height - 1 - y) * row + x * 3);
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  return dib;
}
const std::vector<BYTE> kStrip = StripDib();

std::int16_t StripLoad(HINSTANCE, WORD segment, WORD heap, LPCSTR) {
  return LocalInit(HGLOBAL(segment), 0, heap);
}
const zeptal::ResourceEntry kResources[] = {
    {RT_BITMAP, static_cast<WORD>(kShapeStripId), kStrip.data(), static_cast<DWORD>(kStrip.size())},
};
const zeptal::ModuleImage kStripImage = {kModule, 512, StripLoad, nullptr, kResources, 1};
const bool kStripRegistered = (zeptal::RegisterModuleImage(&kStripImage), true);

}  // namespace

const char* ShapeStripModule() {
  (void)kStripRegistered;
  return kModule;
}

}  // namespace gallery
