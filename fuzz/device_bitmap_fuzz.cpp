// Fuzz target: device-dependent bitmaps of any size and format. The input gives the width,
// height, planes and bits a pixel of CreateBitmap (the rest are the bits), and the byte counts
// of GetBitmapBits and SetBitmapBits. A bitmap must be refused exactly when its format is not
// one the GDI makes, its size is negative, it holds too many pixels or its rows do not fit
// BITMAP's 16-bit bmWidthBytes; a bitmap that is made describes its rows truly, gives and
// takes its bits within the counts, and nothing is left behind. Heights are kept small for
// wide rows, so that every input stays fast.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <zeptal/platform/gdi.h>

#include "fuzz_support.h"

namespace {

std::int16_t Short(const BYTE* p) {
  return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

bool KnownFormat(UINT planes, UINT bits) {
  if (planes == 1)
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  return bits == 1 && planes >= 2 && planes <= 4;
}

// One system for the process with a small screen: the target leaves nothing in it.
zeptal::System& TheSystem() {
  static zeptal::System* const system = [] {
    zeptal::SystemOptions options;
    options.profile_path = zeptal::fuzz::ScratchFile("win.ini");
    options.screen_width = 16;
    options.screen_height = 16;
    return new zeptal::System(options);
  }();
  return *system;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  TheSystem();
  std::int16_t width = Short(data);
  std::int16_t height = Short(data + 2);
  const UINT planes = data[4] % 6;
  const UINT bits = data[5];
  const LONG get_count = Short(data + 6) * 4;
  const DWORD set_count = static_cast<WORD>(Short(data + 8)) * 4u;
  data += 10;
  size -= 10;
  // Wide rows get few of them.
  if (height > 4 && std::int64_t{width} * height > (1 << 20))
    height = static_cast<std::int16_t>(height % 4);

  const std::int64_t row = ((std::int64_t{width} * bits + 15) / 16) * 2;
  const std::int64_t total = row * planes * (height > 0 ? height : 0);
  // A zero width or height (neither negative) makes a 1 x 1 monochrome bitmap.
  const bool blank = width >= 0 && height >= 0 && (width == 0 || height == 0);
  const bool fits =
      blank || (width > 0 && height > 0 && KnownFormat(planes, bits) &&
                std::int64_t{width} * height <= (std::int64_t{1} << 26) && row <= 0x7FFF);
  // The caller's bits are given when the input holds all of them.
  const bool given = !blank && total > 0 && static_cast<std::uint64_t>(total) <= size;
  HBITMAP bitmap = CreateBitmap(width, height, planes, bits, given ? data : nullptr);
  FUZZ_CHECK((bitmap != 0) == fits);
  if (!bitmap) return 0;

  BITMAP bm{};
  FUZZ_CHECK(GetObject(bitmap, sizeof bm, &bm) == static_cast<std::int16_t>(sizeof bm));
  const std::int64_t made_total = std::int64_t{bm.bmWidthBytes} * bm.bmPlanes * bm.bmHeight;
  FUZZ_CHECK(bm.bmWidthBytes > 0 && bm.bmWidthBytes % 2 == 0);
  FUZZ_CHECK(bm.bmWidthBytes == ((std::int64_t{bm.bmWidth} * bm.bmBitsPixel + 15) / 16) * 2);

  // Buffers of exactly the counts asked for, so that a write past them is seen.
  if (get_count > 0) {
    auto out = std::make_unique<BYTE[]>(static_cast<std::size_t>(get_count));
    LONG got = GetBitmapBits(bitmap, get_count, out.get());
    FUZZ_CHECK(got == std::min<std::int64_t>(get_count, made_total));
  }
  if (set_count > 0 && set_count <= size) {
    LONG put = SetBitmapBits(bitmap, set_count, data);
    FUZZ_CHECK(put == std::min<std::int64_t>(set_count, made_total));
  }

  // Drawn with and onto a small context when a memory context takes it.
  HDC dc = CreateCompatibleDC(0);
  FUZZ_CHECK(dc != 0);
  if (HGDIOBJ old = SelectObject(dc, bitmap)) {
    HDC screen = zeptal::CreateDisplayDC();
    BitBlt(screen, 0, 0, 16, 16, dc, bm.bmWidth - 8, bm.bmHeight - 8, SRCCOPY);
    PatBlt(dc, bm.bmWidth - 4, 0, 8, 8, DSTINVERT);
    DeleteDC(screen);
    SelectObject(dc, old);
  }
  DeleteDC(dc);
  FUZZ_CHECK(DeleteObject(bitmap));
  FUZZ_CHECK(zeptal::LiveGdiObjects(OBJ_BITMAP) == 0 && zeptal::LiveGdiObjects(OBJ_DC) == 0);
  return 0;
}
