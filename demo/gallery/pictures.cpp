// The pictures are computed: a colour table of a few dozen shades and an index a pixel.
#include "pictures.h"

#include <cstdio>
#include <cstring>

namespace gallery {

namespace {

// Each picture uses 48 colours of its own, so that the four of them fit the palette
// display's free entries together.
constexpr int kColours = 48;

struct Shape {
  int width, height;
};

Shape SizeOf(Picture p) {
  switch (p) {
    case Picture::kSun:
    case Picture::kSea:
      return {32, 32};
    case Picture::kMeadow:
      return {40, 20};
    case Picture::kLandscape:
      return {120, 72};
  }
  return {1, 1};
}

RGBQUAD Colour(Picture p, int i) {
  auto b = [](int v) { return static_cast<BYTE>(v); };
  switch (p) {
    case Picture::kSun:  // orange to yellow
      return RGBQUAD{b(10 + i), b(90 + i * 3), b(250), 0};
    case Picture::kSea:  // deep to light blue
      return RGBQUAD{b(120 + i * 2), b(40 + i * 3), b(10 + i), 0};
    case Picture::kMeadow:  // greens
      return RGBQUAD{b(30 + i), b(100 + i * 3), b(60 + i), 0};
    case Picture::kLandscape:  // sky shades, then hill shades
      return i < 24 ? RGBQUAD{b(230), b(130 + i * 4), b(70 + i * 3), 0}
                    : RGBQUAD{b(20 + (i - 24)), b(90 + (i - 24) * 5), b(110 + (i - 24) * 2), 0};
  }
  return RGBQUAD{};
}

// The colour index at a point counted from the top-left corner.
int IndexAt(Picture p, int x, int y) {
  Shape s = SizeOf(p);
  int dx = x - s.width / 2, dy = y - s.height / 2;
  int r2 = dx * dx + dy * dy;
  switch (p) {
    case Picture::kSun:  // rings from the middle
      return r2 / 6 % kColours;
    case Picture::kSea:  // waves
      return (y * 3 + (x % 8 < 4 ? x % 4 : 3 - x % 4) * 2) % kColours;
    case Picture::kMeadow:  // a ramp
      return x * kColours / s.width;
    case Picture::kLandscape: {
      int hill = s.height / 2 + (dx * dx) / 160;
      return y < hill ? y * 24 / s.height : 24 + (y - hill) * 24 / (s.height - hill + 1);
    }
  }
  return 0;
}

HDIB Build(Picture p) {
  Shape s = SizeOf(p);
  const DWORD row = static_cast<DWORD>((s.width + 3) / 4 * 4);
  const DWORD size = 40 + kColours * 4 + row * static_cast<DWORD>(s.height);
  HDIB dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* bytes = dib ? static_cast<BYTE*>(GlobalLock(dib)) : nullptr;
  if (!bytes) {
    if (dib) GlobalFree(dib);
    return 0;
  }
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biWidth = s.width;
  h.biHeight = s.height;
  h.biPlanes = 1;
  h.biBitCount = 8;
  h.biClrUsed = kColours;
  std::memcpy(bytes, &h, sizeof h);
  for (int i = 0; i < kColours; ++i) {
    RGBQUAD q = Colour(p, i);
    std::memcpy(bytes + 40 + i * 4, &q, 4);
  }
  BYTE* rows = bytes + 40 + kColours * 4;
  for (int y = 0; y < s.height; ++y)  // bottom-up
    for (int x = 0; x < s.width; ++x)
      rows[static_cast<DWORD>(s.height - 1 - y) * row + static_cast<DWORD>(x)] =
          static_cast<BYTE>(IndexAt(p, x, y));
  GlobalUnlock(dib);
  return dib;
}

BOOL TakePalette(CDIB& dib) {
  CPalette* palette = dib.GETPALETTE();
  if (!palette) return FALSE;
  dib.m_palette.DeleteObject();
  return dib.m_palette.Attach(palette->Detach());
}

}  // namespace

BOOL MakePicture(Picture which, CDIB& dib) {
  HDIB block = Build(which);
  if (!block || !dib.ATTACH(block)) {
    if (block) GlobalFree(block);
    return FALSE;
  }
  return TakePalette(dib);
}

BOOL LoadPictureFile(Picture which, const std::string& path, CDIB& dib) {
  HDIB block = Build(which);
  if (!block) return FALSE;
  WORD saved = SAVEDIB(block, path.c_str());
  DESTROYDIB(block);
  if (saved != SAVEDIB_OK) return FALSE;
  dib.LOADDIB(path.c_str());
  std::remove(path.c_str());
  return dib.m_hDIB && TakePalette(dib);
}

COLORREF PictureColour(Picture which, int x, int y) {
  RGBQUAD q = Colour(which, IndexAt(which, x, y));
  return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

}  // namespace gallery
