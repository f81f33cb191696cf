// The GDI's DIB drawing against pixman doing the same work on the same pixels in the same run,
// and the cost of a short text output. The ratios are printed at the end of the run.
//
// 1. PAINTDIB unscaled (SetDIBitsToDevice) of an 8-bit 2048 x 2048 DIB with a 256-colour table
//    onto a true-colour memory bitmap of the same size, against pixman_image_composite32 with
//    PIXMAN_OP_SRC from a PIXMAN_c8 image (its pixman_indexed_t made from the DIB's colour
//    table) onto a PIXMAN_x8r8g8b8 image.
// 2. StretchDIBits with COLORONCOLOR from a 24-bit 1024 x 768 DIB (the deepest format that
//    Windows 3.1 knows) onto a 1600 x 1200 true-colour memory bitmap, against pixman scaling
//    the same pixels from a PIXMAN_r8g8b8 image with PIXMAN_FILTER_NEAREST and a scale
//    transform. A 32-bit source (PIXMAN_x8r8g8b8) is measured as well, for information.
// 3. ExtTextOut of "Hello, World" in the system font with a warm glyph cache, in ns per call,
//    next to a FillRect of the same cell.
// 4. SetPixel in ns per call, with no clip region and with a clip region of 8 rectangles (the
//    pixel in the last of them), which shows what keeping the context's clip costs a call.
// 5. PAINTDIB unscaled of a 32-bit 2048 x 2048 DIB onto a true-colour memory bitmap, against
//    pixman copying the same rows from a PIXMAN_x8r8g8b8 image.
// 6. BitBlt of 1024 x 1024 true-colour pixels with raster operations that combine pattern,
//    source and destination in ways no special case covers, against SRCCOPY of the same
//    pixels, in ns per pixel.
// On a second system, with the palette display:
// 7. PAINTDIB unscaled of an 8-bit 256 x 256 DIB, its palette selected and realised, onto an
//    8-bit memory bitmap, against pixman's PIXMAN_c8 to PIXMAN_x8r8g8b8 copy of the same size
//    (the same table look-up a pixel); what a call costs beyond its pixels shows here.
// 8. DIBTOBITMAP of a 24-bit 2048 x 2048 DIB, with no palette (the static colours) and with a
//    256-colour palette, in ms per call.
//
// pixman reads the DIB's own rows, bottom-up as they lie: its image starts at the last row in
// memory (the picture's top row) with a negative stride, so no copy or flip is made for it.
// The transform of the scaled case places pixman's samples on the columns and rows that
// deleting rows and columns keeps (destination pixel i shows source pixel i * src / dst), and
// before anything is timed both outputs are checked to be the same pixels.
//
// Flags are Google Benchmark's; by default every benchmark runs 5 times, interleaved at
// random, and the ratios use the medians. The two systems run one after the other, each with
// its own benchmarks; a filter applies to both.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <zeptal/platform/gdi.h>
#include <zeptal/zeptal.h>

#include "ratio_reporter.h"

namespace {

using zeptal::bench::RatioReporter;

constexpr LONG kPaintSize = 2048;
constexpr LONG kStretchSrcWidth = 1024;
constexpr LONG kStretchSrcHeight = 768;
constexpr LONG kStretchDstWidth = 1600;
constexpr LONG kStretchDstHeight = 1200;
constexpr LONG kRopSize = 1024;
constexpr LONG kSmallSize = 256;
constexpr LONG kConvertSize = 2048;
constexpr char kText[] = "Hello, World";
constexpr UINT kTextLength = sizeof kText - 1;

DWORD RowSize(LONG width, unsigned bits) {
  return ((static_cast<DWORD>(width) * bits + 31) / 32) * 4;
}

// Pixels that are not all alike, so no layer can take a short cut over them.
struct Noise {
  std::uint32_t x = 0x12345678;
  std::uint32_t Next() {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  }
};

// A bottom-up packed DIB with an info header in a zero-filled movable block, as the library
// keeps them: a colour table of 256 entries for 8 bits, none for 24 or 32.
HDIB MakeDib(LONG width, LONG height, WORD bits, Noise& noise) {
  const DWORD colours = bits == 8 ? 256 : 0;
  const DWORD image = RowSize(width, bits) * static_cast<DWORD>(height);
  HDIB dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40 + colours * 4 + image);
  if (!dib) return 0;
  auto* p = static_cast<BYTE*>(GlobalLock(dib));
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = bits;
  h.biCompression = BI_RGB;
  h.biSizeImage = image;
  std::memcpy(p, &h, sizeof h);
  auto* table = reinterpret_cast<RGBQUAD*>(p + 40);
  for (DWORD i = 0; i < colours; ++i) {
    std::uint32_t v = noise.Next();
    table[i] =
        RGBQUAD{static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), 0};
  }
  BYTE* rows = p + 40 + colours * 4;
  for (DWORD i = 0; i < image; ++i) rows[i] = static_cast<BYTE>(noise.Next());
  GlobalUnlock(dib);
  return dib;
}

// A memory context over a new true-colour bitmap of the screen's format.
struct MemorySurface {
  HDC dc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ former = 0;

  bool Make(std::int16_t width, std::int16_t height) {
    HDC screen = GetDC(0);
    if (!screen) return false;
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(0, screen);
    if (!dc || !bitmap) return false;
    former = SelectObject(dc, bitmap);
    return former != 0;
  }
  void Free() {
    if (dc && former) SelectObject(dc, former);
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    *this = MemorySurface{};
  }
  // The bitmap's pixels as 0x00RRGGBB, rows top-down.
  std::vector<std::uint32_t> Pixels(LONG width, LONG height) const {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), out.data(), &info, DIB_RGB_COLORS) !=
        height)
      out.clear();
    for (auto& v : out) v &= 0xFFFFFF;
    return out;
  }
};

// A DIB's rows as a pixman image: the picture's top row is the last one in memory.
pixman_image_t* PixmanOfDib(pixman_format_code_t format, LONG width, LONG height, BYTE* rows,
                            DWORD row_size) {
  BYTE* top = rows + static_cast<std::size_t>(height - 1) * row_size;
  return pixman_image_create_bits(format, width, height, reinterpret_cast<std::uint32_t*>(top),
                                  -static_cast<int>(row_size));
}

// An 8-bit DIB of size x size as a pixman c8 image over its colour table, which fills
// `indexed`. The block stays locked while pixman holds its rows; it is unlocked at the end.
pixman_image_t* C8OfDib(HGLOBAL dib, int size, pixman_indexed_t& indexed) {
  auto* p = static_cast<BYTE*>(GlobalLock(dib));
  const auto* table = reinterpret_cast<const RGBQUAD*>(p + 40);
  indexed.color = 1;
  for (int i = 0; i < 256; ++i) {
    indexed.rgba[i] = 0xFF000000u | (static_cast<std::uint32_t>(table[i].rgbRed) << 16) |
                      (static_cast<std::uint32_t>(table[i].rgbGreen) << 8) | table[i].rgbBlue;
  }
  pixman_image_t* c8 = PixmanOfDib(PIXMAN_c8, size, size, p + 40 + 1024, RowSize(size, 8));
  if (c8) pixman_image_set_indexed(c8, &indexed);
  return c8;
}

// How many pixels differ between the two pictures (x8r8g8b8: the top byte is not compared).
std::size_t Differences(const std::vector<std::uint32_t>& ours, const std::uint32_t* theirs,
                        std::size_t count) {
  if (ours.size() != count) return count;
  std::size_t n = 0;
  for (std::size_t i = 0; i < count; ++i) n += ours[i] != (theirs[i] & 0xFFFFFF);
  return n;
}

struct Fixture {
  // Unscaled: the 8-bit DIB and both destinations.
  HDIB dib8 = 0;
  HPALETTE palette8 = 0;
  MemorySurface paint;
  pixman_indexed_t indexed{};
  pixman_image_t* c8 = nullptr;
  std::vector<std::uint32_t> paint_pixels;
  pixman_image_t* paint_dst = nullptr;

  // Scaled: 24- and 32-bit sources, both destinations.
  HDIB dib24 = 0;
  HDIB dib32 = 0;
  MemorySurface stretch;
  pixman_image_t* rgb24 = nullptr;
  pixman_image_t* rgb32 = nullptr;
  std::vector<std::uint32_t> stretch_pixels;
  pixman_image_t* stretch_dst = nullptr;

  // Text.
  MemorySurface text;
  RECT cell{};
  HBRUSH brush = 0;

  // Unscaled 32-bit: the DIB and pixman's view of its rows, onto the unscaled destinations.
  HDIB paint32 = 0;
  pixman_image_t* x8 = nullptr;

  // Raster operations: a source and a destination with a solid brush selected.
  MemorySurface rop_src;
  MemorySurface rop_dst;
  HBRUSH rop_brush = 0;
  HGDIOBJ rop_former_brush = 0;
};

// What the benchmarks on the palette display use.
struct PaletteFixture {
  // A small 8-bit DIB with its palette, onto an 8-bit memory bitmap; pixman's same-size copy.
  HDIB dib8 = 0;
  HPALETTE palette8 = 0;
  MemorySurface small;
  pixman_indexed_t indexed{};
  pixman_image_t* c8 = nullptr;
  std::vector<std::uint32_t> small_pixels;
  pixman_image_t* small_dst = nullptr;

  // The 24-bit DIB that DIBTOBITMAP converts.
  HDIB dib24 = 0;
};

Fixture* g_fixture = nullptr;
PaletteFixture* g_palette = nullptr;

RECT Rect(LONG right, LONG bottom) {
  return RECT{0, 0, static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
}

std::int16_t PaintUnscaled(Fixture& fx, HPALETTE palette, HDIB dib) {
  RECT rc = Rect(kPaintSize, kPaintSize);
  return PAINTDIB(fx.paint.dc, &rc, dib, &rc, palette);
}

std::int16_t PaintUnscaled(Fixture& fx, HPALETTE palette) {
  return PaintUnscaled(fx, palette, fx.dib8);
}

void PixmanUnscaled32(Fixture& fx) {
  pixman_image_composite32(PIXMAN_OP_SRC, fx.x8, nullptr, fx.paint_dst, 0, 0, 0, 0, 0, 0,
                           kPaintSize, kPaintSize);
}

void PixmanUnscaled(Fixture& fx) {
  pixman_image_composite32(PIXMAN_OP_SRC, fx.c8, nullptr, fx.paint_dst, 0, 0, 0, 0, 0, 0,
                           kPaintSize, kPaintSize);
}

std::int16_t Stretch(Fixture& fx, HDIB dib) {
  auto* p = static_cast<BYTE*>(GlobalLock(dib));
  std::int16_t lines = StretchDIBits(
      fx.stretch.dc, 0, 0, kStretchDstWidth, kStretchDstHeight, 0, 0, kStretchSrcWidth,
      kStretchSrcHeight, p + 40, reinterpret_cast<const BITMAPINFO*>(p), DIB_RGB_COLORS, SRCCOPY);
  GlobalUnlock(dib);
  return lines;
}

void PixmanStretch(Fixture& fx, pixman_image_t* src) {
  pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, fx.stretch_dst, 0, 0, 0, 0, 0, 0,
                           kStretchDstWidth, kStretchDstHeight);
}

// Destination pixel centre i + 1/2 maps to (i + 1/2) * s + t; nearest takes the pixel the
// point falls in. With t = -s/2 + 1/64 that is pixel floor(i * s + 1/64), which is
// floor(i * s) for these sizes (i * 0.64 never lies within 1/64 below an integer), the pixel
// that deleting rows and columns keeps.
void SetStretchTransform(pixman_image_t* image) {
  const double sx = static_cast<double>(kStretchSrcWidth) / kStretchDstWidth;
  const double sy = static_cast<double>(kStretchSrcHeight) / kStretchDstHeight;
  pixman_transform_t t;
  pixman_transform_init_identity(&t);
  t.matrix[0][0] = pixman_double_to_fixed(sx);
  t.matrix[0][2] = pixman_double_to_fixed(-sx / 2 + 1.0 / 64);
  t.matrix[1][1] = pixman_double_to_fixed(sy);
  t.matrix[1][2] = pixman_double_to_fixed(-sy / 2 + 1.0 / 64);
  pixman_image_set_transform(image, &t);
  pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
}

bool SetUpPaint(Fixture& fx, Noise& noise) {
  fx.dib8 = MakeDib(kPaintSize, kPaintSize, 8, noise);
  if (!fx.dib8 || !fx.paint.Make(kPaintSize, kPaintSize)) return false;
  fx.palette8 = CREATEDIBPALETTE(fx.dib8);
  if (!fx.palette8) return false;

  fx.c8 = C8OfDib(fx.dib8, kPaintSize, fx.indexed);
  if (!fx.c8) return false;
  fx.paint_pixels.assign(static_cast<std::size_t>(kPaintSize) * kPaintSize, 0);
  fx.paint_dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kPaintSize, kPaintSize,
                                          fx.paint_pixels.data(), kPaintSize * 4);
  if (!fx.paint_dst) return false;

  if (PaintUnscaled(fx, 0) != kPaintSize) {
    std::fprintf(stderr, "PAINTDIB of the 8-bit DIB drew nothing\n");
    return false;
  }
  PixmanUnscaled(fx);
  std::size_t diff = Differences(fx.paint.Pixels(kPaintSize, kPaintSize), fx.paint_pixels.data(),
                                 fx.paint_pixels.size());
  if (diff) {
    std::fprintf(stderr, "PAINTDIB and pixman differ in %zu pixels\n", diff);
    return false;
  }
  return true;
}

bool SetUpStretch(Fixture& fx, Noise& noise) {
  fx.dib24 = MakeDib(kStretchSrcWidth, kStretchSrcHeight, 24, noise);
  fx.dib32 = MakeDib(kStretchSrcWidth, kStretchSrcHeight, 32, noise);
  if (!fx.dib24 || !fx.dib32 || !fx.stretch.Make(kStretchDstWidth, kStretchDstHeight)) return false;
  SetStretchBltMode(fx.stretch.dc, COLORONCOLOR);
  auto* p24 = static_cast<BYTE*>(GlobalLock(fx.dib24));
  auto* p32 = static_cast<BYTE*>(GlobalLock(fx.dib32));
  fx.rgb24 = PixmanOfDib(PIXMAN_r8g8b8, kStretchSrcWidth, kStretchSrcHeight, p24 + 40,
                         RowSize(kStretchSrcWidth, 24));
  fx.rgb32 = PixmanOfDib(PIXMAN_x8r8g8b8, kStretchSrcWidth, kStretchSrcHeight, p32 + 40,
                         RowSize(kStretchSrcWidth, 32));
  if (!fx.rgb24 || !fx.rgb32) return false;
  SetStretchTransform(fx.rgb24);
  SetStretchTransform(fx.rgb32);
  fx.stretch_pixels.assign(static_cast<std::size_t>(kStretchDstWidth) * kStretchDstHeight, 0);
  fx.stretch_dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kStretchDstWidth, kStretchDstHeight,
                                            fx.stretch_pixels.data(), kStretchDstWidth * 4);
  if (!fx.stretch_dst) return false;

  for (auto [dib, image, bits] : {std::tuple{fx.dib24, fx.rgb24, 24}, {fx.dib32, fx.rgb32, 32}}) {
    if (Stretch(fx, dib) != kStretchSrcHeight) {
      std::fprintf(stderr, "StretchDIBits of the %d-bit DIB drew nothing\n", bits);
      return false;
    }
    PixmanStretch(fx, image);
    std::size_t diff = Differences(fx.stretch.Pixels(kStretchDstWidth, kStretchDstHeight),
                                   fx.stretch_pixels.data(), fx.stretch_pixels.size());
    if (diff) {
      std::fprintf(stderr, "StretchDIBits of %d bits and pixman differ in %zu pixels\n", bits,
                   diff);
      return false;
    }
  }
  return true;
}

bool SetUpText(Fixture& fx) {
  if (!fx.text.Make(256, 64)) return false;
  DWORD extent = GetTextExtent(fx.text.dc, kText, kTextLength);
  fx.cell = RECT{4, 4, static_cast<std::int16_t>(4 + LOWORD(extent)),
                 static_cast<std::int16_t>(4 + HIWORD(extent))};
  fx.brush = CreateSolidBrush(RGB(0, 128, 128));
  // Warms the glyph cache.
  return fx.brush && LOWORD(extent) > 0 &&
         ExtTextOut(fx.text.dc, 4, 4, 0, nullptr, kText, kTextLength, nullptr);
}

bool SetUpPaint32(Fixture& fx, Noise& noise) {
  fx.paint32 = MakeDib(kPaintSize, kPaintSize, 32, noise);
  if (!fx.paint32) return false;
  auto* p = static_cast<BYTE*>(GlobalLock(fx.paint32));
  fx.x8 = PixmanOfDib(PIXMAN_x8r8g8b8, kPaintSize, kPaintSize, p + 40, RowSize(kPaintSize, 32));
  if (!fx.x8) return false;
  if (PaintUnscaled(fx, 0, fx.paint32) != kPaintSize) {
    std::fprintf(stderr, "PAINTDIB of the 32-bit DIB drew nothing\n");
    return false;
  }
  PixmanUnscaled32(fx);
  std::size_t diff = Differences(fx.paint.Pixels(kPaintSize, kPaintSize), fx.paint_pixels.data(),
                                 fx.paint_pixels.size());
  if (diff) {
    std::fprintf(stderr, "PAINTDIB of 32 bits and pixman differ in %zu pixels\n", diff);
    return false;
  }
  return true;
}

bool SetUpRop(Fixture& fx) {
  if (!fx.rop_src.Make(kRopSize, kRopSize) || !fx.rop_dst.Make(kRopSize, kRopSize)) return false;
  // Pictures that are not all alike, drawn with the GDI itself.
  Noise noise;
  for (int i = 0; i < 64; ++i) {
    HBRUSH b = CreateSolidBrush(noise.Next() & 0xFFFFFF);
    RECT rc{static_cast<std::int16_t>(noise.Next() % kRopSize),
            static_cast<std::int16_t>(noise.Next() % kRopSize), kRopSize, kRopSize};
    FillRect(fx.rop_src.dc, &rc, b);
    rc.left = static_cast<std::int16_t>(noise.Next() % kRopSize);
    FillRect(fx.rop_dst.dc, &rc, b);
    DeleteObject(b);
  }
  fx.rop_brush = CreateSolidBrush(RGB(0x5A, 0xC3, 0x3C));
  if (!fx.rop_brush) return false;
  fx.rop_former_brush = SelectObject(fx.rop_dst.dc, fx.rop_brush);
  return fx.rop_former_brush != 0;
}

bool SetUp(Fixture& fx) {
  Noise noise;
  return SetUpPaint(fx, noise) && SetUpStretch(fx, noise) && SetUpText(fx) &&
         SetUpPaint32(fx, noise) && SetUpRop(fx);
}

bool SetUpPalette(PaletteFixture& fx) {
  Noise noise;
  fx.dib8 = MakeDib(kSmallSize, kSmallSize, 8, noise);
  fx.dib24 = MakeDib(kConvertSize, kConvertSize, 24, noise);
  if (!fx.dib8 || !fx.dib24 || !fx.small.Make(kSmallSize, kSmallSize)) return false;
  fx.palette8 = CREATEDIBPALETTE(fx.dib8);
  if (!fx.palette8) return false;
  SelectPalette(fx.small.dc, fx.palette8, FALSE);
  RealizePalette(fx.small.dc);

  fx.c8 = C8OfDib(fx.dib8, kSmallSize, fx.indexed);
  if (!fx.c8) return false;
  fx.small_pixels.assign(static_cast<std::size_t>(kSmallSize) * kSmallSize, 0);
  fx.small_dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kSmallSize, kSmallSize,
                                          fx.small_pixels.data(), kSmallSize * 4);
  return fx.small_dst != nullptr;
}

void TearDownPalette(PaletteFixture& fx) {
  for (pixman_image_t* image : {fx.c8, fx.small_dst})
    if (image) pixman_image_unref(image);
  for (HDIB dib : {fx.dib8, fx.dib24}) {
    if (!dib) continue;
    while (GlobalUnlock(dib)) {
    }
    DESTROYDIB(dib);
  }
  fx.small.Free();
  if (fx.palette8) DeleteObject(fx.palette8);
}

void TearDown(Fixture& fx) {
  for (pixman_image_t* image : {fx.c8, fx.paint_dst, fx.rgb24, fx.rgb32, fx.stretch_dst, fx.x8})
    if (image) pixman_image_unref(image);
  for (HDIB dib : {fx.dib8, fx.dib24, fx.dib32, fx.paint32}) {
    if (!dib) continue;
    while (GlobalUnlock(dib)) {
    }
    DESTROYDIB(dib);
  }
  if (fx.palette8) DeleteObject(fx.palette8);
  if (fx.brush) DeleteObject(fx.brush);
  if (fx.rop_former_brush) SelectObject(fx.rop_dst.dc, fx.rop_former_brush);
  if (fx.rop_brush) DeleteObject(fx.rop_brush);
  fx.rop_src.Free();
  fx.rop_dst.Free();
  fx.paint.Free();
  fx.stretch.Free();
  fx.text.Free();
}

// PAINTDIB of a source onto the paint target unscaled, and pixman's composite of the same
// picture, for each kind of source; items are pixels.
void PaintDibLoop(benchmark::State& state, HPALETTE palette, HDIB dib) {
  for (auto _ : state) {
    if (PaintUnscaled(*g_fixture, palette, dib) != kPaintSize) {
      state.SkipWithError("PAINTDIB drew nothing");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPaintSize * kPaintSize);
}

void PixmanLoop(benchmark::State& state, void (*composite)(Fixture&)) {
  for (auto _ : state) {
    composite(*g_fixture);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPaintSize * kPaintSize);
}

// Argument: 0 without a palette, 1 with the DIB's palette selected.
void BM_PAINTDIB_8bit(benchmark::State& state) {
  PaintDibLoop(state, state.range(0) ? g_fixture->palette8 : HPALETTE(0), g_fixture->dib8);
}

void BM_Pixman_c8(benchmark::State& state) {
  PixmanLoop(state, &PixmanUnscaled);
}

// Argument: the source's bits a pixel.
void BM_StretchDIBits(benchmark::State& state) {
  HDIB dib = state.range(0) == 24 ? g_fixture->dib24 : g_fixture->dib32;
  for (auto _ : state) {
    if (Stretch(*g_fixture, dib) != kStretchSrcHeight) {
      state.SkipWithError("StretchDIBits drew nothing");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kStretchDstWidth *
                          kStretchDstHeight);
}

void BM_Pixman_nearest(benchmark::State& state) {
  pixman_image_t* src = state.range(0) == 24 ? g_fixture->rgb24 : g_fixture->rgb32;
  for (auto _ : state) {
    PixmanStretch(*g_fixture, src);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kStretchDstWidth *
                          kStretchDstHeight);
}

// Argument: the background mode (OPAQUE fills the cell, TRANSPARENT draws the glyphs only).
void BM_ExtTextOut(benchmark::State& state) {
  HDC dc = g_fixture->text.dc;
  SetBkMode(dc, static_cast<std::int16_t>(state.range(0)));
  for (auto _ : state) {
    if (!ExtTextOut(dc, 4, 4, 0, nullptr, kText, kTextLength, nullptr)) {
      state.SkipWithError("ExtTextOut failed");
      break;
    }
  }
  SetBkMode(dc, OPAQUE);
}

void BM_ExtTextOut_ETO_OPAQUE(benchmark::State& state) {
  HDC dc = g_fixture->text.dc;
  for (auto _ : state) {
    if (!ExtTextOut(dc, 4, 4, ETO_OPAQUE, &g_fixture->cell, kText, kTextLength, nullptr)) {
      state.SkipWithError("ExtTextOut failed");
      break;
    }
  }
}

void BM_FillRect_cell(benchmark::State& state) {
  for (auto _ : state) FillRect(g_fixture->text.dc, &g_fixture->cell, g_fixture->brush);
}

// Argument: the rectangles of the clip region (0: none).
void BM_SetPixel(benchmark::State& state) {
  HDC dc = g_fixture->text.dc;
  HRGN clip = 0;
  const int rects = static_cast<int>(state.range(0));
  for (int i = 0; i < rects; ++i) {
    HRGN r = CreateRectRgn(static_cast<std::int16_t>(i * 30), 0,
                           static_cast<std::int16_t>(i * 30 + 20), 60);
    if (!clip) {
      clip = r;
      continue;
    }
    CombineRgn(clip, clip, r, RGN_OR);
    DeleteObject(r);
  }
  if (clip) SelectClipRgn(dc, clip);
  const std::int16_t x = static_cast<std::int16_t>(rects ? (rects - 1) * 30 + 5 : 5);
  COLORREF colour = RGB(10, 20, 30);
  for (auto _ : state) {
    if (SetPixel(dc, x, 5, colour) == CLR_INVALID) {
      state.SkipWithError("SetPixel failed");
      break;
    }
    colour ^= 1;
  }
  SelectClipRgn(dc, 0);
  if (clip) DeleteObject(clip);
}

void BM_PAINTDIB_32bit(benchmark::State& state) {
  PaintDibLoop(state, 0, g_fixture->paint32);
}

void BM_Pixman_x8r8g8b8(benchmark::State& state) {
  PixmanLoop(state, &PixmanUnscaled32);
}

// Argument: the ternary operation's index (the high word of the raster operation). Items are
// pixels, so the report shows the time a pixel.
void BM_BitBlt_rop(benchmark::State& state) {
  const DWORD rop = static_cast<DWORD>(state.range(0)) << 16;
  for (auto _ : state) {
    if (!BitBlt(g_fixture->rop_dst.dc, 0, 0, kRopSize, kRopSize, g_fixture->rop_src.dc, 0, 0,
                rop)) {
      state.SkipWithError("BitBlt failed");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kRopSize * kRopSize);
}

void BM_Pal_PAINTDIB_small(benchmark::State& state) {
  RECT rc = Rect(kSmallSize, kSmallSize);
  for (auto _ : state) {
    if (PAINTDIB(g_palette->small.dc, &rc, g_palette->dib8, &rc, g_palette->palette8) !=
        kSmallSize) {
      state.SkipWithError("PAINTDIB drew nothing");
      break;
    }
  }
}

void BM_Pal_Pixman_c8_small(benchmark::State& state) {
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, g_palette->c8, nullptr, g_palette->small_dst, 0, 0, 0,
                             0, 0, 0, kSmallSize, kSmallSize);
    benchmark::ClobberMemory();
  }
}

// Argument: 0 without a palette, 1 with the 256-colour palette.
void BM_Pal_DIBTOBITMAP_24bit(benchmark::State& state) {
  HPALETTE palette = state.range(0) ? g_palette->palette8 : 0;
  for (auto _ : state) {
    HBITMAP bitmap = DIBTOBITMAP(g_palette->dib24, palette);
    if (!bitmap) {
      state.SkipWithError("DIBTOBITMAP failed");
      break;
    }
    DeleteObject(bitmap);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kConvertSize *
                          kConvertSize);
}

// Raster operations that no special case covers; and the common ones, for comparison.
constexpr int kGenericRops[] = {0x96, 0x69, 0x1B, 0xD4, 0x8E};
constexpr int kCommonRops[] = {0xCC, 0x66, 0x88, 0xB8};

using BenchmarkFunction = void (*)(benchmark::State&);

// A benchmark timed by the wall clock, in the unit its figures read best in.
benchmark::internal::Benchmark* WallClock(const char* name, BenchmarkFunction fn,
                                          benchmark::TimeUnit unit) {
  return benchmark::RegisterBenchmark(name, fn)->Unit(unit)->UseRealTime();
}

// A benchmark of one call, timed in ns.
benchmark::internal::Benchmark* Call(const char* name, BenchmarkFunction fn) {
  return benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kNanosecond);
}

void RegisterTrueColor() {
  constexpr auto ms = benchmark::kMillisecond;
  WallClock("BM_PAINTDIB_8bit", BM_PAINTDIB_8bit, ms)->Arg(0)->Arg(1);
  WallClock("BM_Pixman_c8", BM_Pixman_c8, ms);
  WallClock("BM_PAINTDIB_32bit", BM_PAINTDIB_32bit, ms);
  WallClock("BM_Pixman_x8r8g8b8", BM_Pixman_x8r8g8b8, ms);
  WallClock("BM_StretchDIBits", BM_StretchDIBits, ms)->Arg(24)->Arg(32);
  WallClock("BM_Pixman_nearest", BM_Pixman_nearest, ms)->Arg(24)->Arg(32);
  auto* rops = WallClock("BM_BitBlt_rop", BM_BitBlt_rop, ms);
  for (int rop : kCommonRops) rops->Arg(rop);
  for (int rop : kGenericRops) rops->Arg(rop);
  Call("BM_ExtTextOut", BM_ExtTextOut)->Arg(OPAQUE)->Arg(TRANSPARENT);
  Call("BM_ExtTextOut_ETO_OPAQUE", BM_ExtTextOut_ETO_OPAQUE);
  Call("BM_FillRect_cell", BM_FillRect_cell);
  Call("BM_SetPixel", BM_SetPixel)->Arg(0)->Arg(8);
}

void RegisterPalette() {
  WallClock("BM_Pal_PAINTDIB_small", BM_Pal_PAINTDIB_small, benchmark::kMicrosecond);
  WallClock("BM_Pal_Pixman_c8_small", BM_Pal_Pixman_c8_small, benchmark::kMicrosecond);
  WallClock("BM_Pal_DIBTOBITMAP_24bit", BM_Pal_DIBTOBITMAP_24bit, benchmark::kMillisecond)
      ->Arg(0)
      ->Arg(1);
}

bool PrintRatio(const RatioReporter& r, const char* label, const char* ours, const char* anchor,
                const char* unit) {
  double a = r.Time(ours);
  double b = r.Time(anchor);
  if (a < 0 || b <= 0) return false;
  std::printf("ratio %s = %.2f  (%.2f %s / %.2f %s)\n", label, a / b, a, unit, b, unit);
  return true;
}

void PrintTime(const RatioReporter& r, const char* label, const char* name) {
  double t = r.Time(name);
  if (t >= 0) std::printf("%-40s %8.0f ns per call\n", label, t);
}

// Makes a system on the display kind with the library loaded in a task of its own, runs `body`
// in it; false when the library does not load.
template <class Body>
bool WithSystem(const std::string& profile_dir, zeptal::DisplayKind display, Body body) {
  zeptal::SystemOptions options;
  options.profile_path = profile_dir + "/win.ini";
  options.display = display;
  zeptal::System sys(options);
  if (LoadLibrary("ZEPTAL.DLL") < HINSTANCE_ERROR) {
    std::fprintf(stderr, "ZEPTAL.DLL did not load\n");
    return false;
  }
  HTASK task = sys.CreateTask("BENCH");
  sys.SwitchTask(task);
  INITZEPTAL();
  return body();
}

// The time a pixel of one BitBlt, from its time a call in ms.
double NsPerRopPixel(double ms) {
  return ms * 1e6 / (static_cast<double>(kRopSize) * kRopSize);
}

bool RunTrueColor(const std::string& profile_dir) {
  return WithSystem(profile_dir, zeptal::DisplayKind::kTrueColor, [] {
    Fixture fx;
    bool ok = false;
    if (SetUp(fx)) {
      std::printf("the outputs of PAINTDIB and StretchDIBits equal pixman's, pixel for pixel\n");
      g_fixture = &fx;
      RegisterTrueColor();
      RatioReporter reporter;
      benchmark::RunSpecifiedBenchmarks(&reporter);
      benchmark::ClearRegisteredBenchmarks();
      std::printf("\n");
      bool paint = PrintRatio(reporter, "PAINTDIB 8-bit/pixman c8", "BM_PAINTDIB_8bit/0",
                              "BM_Pixman_c8", "ms");
      PrintRatio(reporter, "PAINTDIB 8-bit with palette/pixman c8", "BM_PAINTDIB_8bit/1",
                 "BM_Pixman_c8", "ms");
      PrintRatio(reporter, "PAINTDIB 32-bit/pixman x8r8g8b8", "BM_PAINTDIB_32bit",
                 "BM_Pixman_x8r8g8b8", "ms");
      bool stretch = PrintRatio(reporter, "StretchDIBits 24-bit/pixman nearest",
                                "BM_StretchDIBits/24", "BM_Pixman_nearest/24", "ms");
      PrintRatio(reporter, "StretchDIBits 32-bit/pixman nearest", "BM_StretchDIBits/32",
                 "BM_Pixman_nearest/32", "ms");
      const std::string copy = "BM_BitBlt_rop/" + std::to_string(0xCC);
      if (double t = reporter.Time(copy); t > 0) {
        std::printf("BitBlt SRCCOPY %36.3f ns a pixel\n", NsPerRopPixel(t));
        for (int rop : kGenericRops) {
          const std::string name = "BM_BitBlt_rop/" + std::to_string(rop);
          const double r = reporter.Time(name);
          if (r < 0) continue;
          std::printf("BitBlt rop 0x%02X %34.3f ns a pixel, ratio to SRCCOPY %.2f\n", rop,
                      NsPerRopPixel(r), r / t);
        }
        for (int rop : kCommonRops) {
          if (rop == 0xCC) continue;
          const std::string name = "BM_BitBlt_rop/" + std::to_string(rop);
          const double r = reporter.Time(name);
          if (r >= 0) std::printf("BitBlt rop 0x%02X %34.3f ns a pixel\n", rop, NsPerRopPixel(r));
        }
      }
      std::string opaque = "BM_ExtTextOut/" + std::to_string(OPAQUE);
      std::string transparent = "BM_ExtTextOut/" + std::to_string(TRANSPARENT);
      PrintTime(reporter, "ExtTextOut \"Hello, World\", OPAQUE", opaque.c_str());
      PrintTime(reporter, "ExtTextOut \"Hello, World\", TRANSPARENT", transparent.c_str());
      PrintTime(reporter, "ExtTextOut \"Hello, World\", ETO_OPAQUE", "BM_ExtTextOut_ETO_OPAQUE");
      PrintTime(reporter, "FillRect of the same cell", "BM_FillRect_cell");
      PrintTime(reporter, "SetPixel, no clip region", "BM_SetPixel/0");
      PrintTime(reporter, "SetPixel, clip region of 8 rectangles", "BM_SetPixel/8");
      PrintRatio(reporter, "ExtTextOut OPAQUE/FillRect", opaque.c_str(), "BM_FillRect_cell", "ns");
      ok = paint || stretch;
      g_fixture = nullptr;
    }
    TearDown(fx);
    return ok;
  });
}

bool RunPalette(const std::string& profile_dir) {
  return WithSystem(profile_dir, zeptal::DisplayKind::kPalette8, [] {
    PaletteFixture fx;
    bool ok = false;
    if (SetUpPalette(fx)) {
      std::printf("\non the palette display:\n");
      g_palette = &fx;
      RegisterPalette();
      RatioReporter reporter;
      benchmark::RunSpecifiedBenchmarks(&reporter);
      benchmark::ClearRegisteredBenchmarks();
      std::printf("\n");
      PrintRatio(reporter, "palette display: PAINTDIB 8-bit 256 x 256/pixman c8",
                 "BM_Pal_PAINTDIB_small", "BM_Pal_Pixman_c8_small", "us");
      for (auto [arg, label] : {std::pair{0, "no palette"}, {1, "256-colour palette"}}) {
        const double t = reporter.Time("BM_Pal_DIBTOBITMAP_24bit/" + std::to_string(arg));
        if (t >= 0)
          std::printf("palette display: DIBTOBITMAP 24-bit 2048 x 2048, %s: %.1f ms\n", label, t);
      }
      ok = true;
      g_palette = nullptr;
    }
    TearDownPalette(fx);
    return ok;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (!zeptal::bench::InitializeBenchmarks(argc, argv, 5)) return 2;

  std::string profile_dir =
      (std::filesystem::temp_directory_path() / "zeptal-bench-profile-XXXXXX").string();
  if (!::mkdtemp(profile_dir.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const bool true_colour = RunTrueColor(profile_dir);
  const bool palette = RunPalette(profile_dir);
  std::error_code ec;
  std::filesystem::remove_all(profile_dir, ec);
  benchmark::Shutdown();
  return true_colour && palette ? 0 : 1;
}
