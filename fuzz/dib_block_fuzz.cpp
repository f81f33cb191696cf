// Fuzz target: any bytes as a DIB block, in a global block of exactly their size. On both kinds
// of display the DIB is painted unscaled and stretched (with and without its palette) onto a
// small memory context, made into a palette, a device bitmap and back into a DIB; then a CDIB
// takes a copy of the block and is copied, assigned, compared, stored into a memory archive
// and loaded back. Painting must stay inside the destination rectangle, every comparison must
// hold, and no global block, bitmap, palette or context may be left behind.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <zeptal/platform/gdi.h>

#include "fuzz_support.h"

namespace {

constexpr std::int16_t kSurface = 24;  // the memory bitmap, square
constexpr std::int16_t kAt = 2;        // where the destination rectangles start
constexpr std::int16_t kStretchWidth = 17;
constexpr std::int16_t kStretchHeight = 13;

// This fuzzer's systems hold at most the largest global block of standard mode (1 MiB) in one
// GDI allocation, where the other fuzzers' allow 16 MiB. An input is a few kilobytes, so a
// bitmap beyond 1 MiB comes from a header that claims far more than the block holds, or from
// run-length codes that spread a few bytes over a large picture: its allocation fails on the
// same path as it would at 16 MiB, only before the conversion rather than after it. The
// conversions themselves are the same for every picture below the cap.
constexpr std::size_t kStandardModeCap = std::size_t{1} << 20;

WORD Word(const BYTE* p) {
  return static_cast<WORD>(p[0] | (p[1] << 8));
}
DWORD Dword(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
         (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

// What the layout's rules say of the block: header kind, colour table, and whether the block
// is a DIB as the library stores them (an uncompressed info-header DIB whose count n = 40 +
// table + height x row size covers its DIBSIZE and lies within the block).
struct Layout {
  bool header = false;  // the header lies within the block
  bool info = false;
  WORD colours = 0;
  bool table = false;  // the colour table lies within the block as CREATEDIBPALETTE reads it
  bool storable = false;
};

Layout Measure(const BYTE* p, std::size_t size) {
  Layout m;
  m.info = size >= 4 && Dword(p) == 40;
  m.header = size >= (m.info ? 40u : 12u);
  if (!m.header) return m;
  WORD bits = Word(p + (m.info ? 14 : 10));
  DWORD used = m.info ? Dword(p + 32) : 0;
  m.colours = used ? static_cast<WORD>(used)
                   : static_cast<WORD>(bits == 1   ? 2
                                       : bits == 4 ? 16
                                       : bits == 8 ? 256
                                                   : 0);
  m.table = (m.info ? 40u : 12u) + std::size_t{m.colours} * (m.info ? 4u : 3u) <= size;
  if (m.info && Dword(p + 16) == BI_RGB) {
    auto width = static_cast<std::int32_t>(Dword(p + 4));
    auto height = static_cast<std::int32_t>(Dword(p + 8));
    if (width > 0 && height > 0) {
      std::uint64_t row = ((std::uint64_t(width) * bits + 31) / 32) * 4;
      std::uint64_t n = 40 + std::uint64_t{m.colours} * 4 + row * std::uint64_t(height);
      DWORD image = Dword(p + 20);
      std::uint64_t dib_size = 40 + std::uint64_t{m.colours} * 4 + (image ? image : row * height);
      m.storable = n <= size && dib_size <= n;
    }
  }
  return m;
}

// A fresh system on the given display, with the library loaded and a client task current.
class Session {
 public:
  explicit Session(zeptal::DisplayKind display) : system_(Options(display)) {
    FUZZ_CHECK(LoadLibrary("ZEPTAL.DLL") >= HINSTANCE_ERROR);
    task_ = system_.CreateTask("FUZZ");
    FUZZ_CHECK(task_ != 0 && system_.SwitchTask(task_));
    INITZEPTAL();
  }
  zeptal::System& system() { return system_; }
  HTASK task() const { return task_; }

 private:
  static zeptal::SystemOptions Options(zeptal::DisplayKind display) {
    zeptal::SystemOptions options;
    options.profile_path = zeptal::fuzz::ScratchFile("win.ini");
    options.display = display;
    options.screen_width = zeptal::fuzz::kScreenSize;
    options.screen_height = zeptal::fuzz::kScreenSize;
    options.gdi_allocation_cap = kStandardModeCap;
    std::remove(options.profile_path.c_str());
    return options;
  }
  zeptal::System system_;
  HTASK task_ = 0;
};

HDIB CopyOf(const std::uint8_t* data, std::size_t size) {
  HDIB dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(size));
  FUZZ_CHECK(dib != 0 && GlobalSize(dib) >= size);
  void* p = GlobalLock(dib);
  FUZZ_CHECK(p != nullptr);
  std::memcpy(p, data, size);
  GlobalUnlock(dib);
  return dib;
}

// The surface's bits, read in one call: what white looks like after a WHITENESS fill, and
// the bits after each painting, compared pixel by pixel.
class SurfaceBits {
 public:
  explicit SurfaceBits(HBITMAP surface) : surface_(surface) {
    BITMAP bm{};
    FUZZ_CHECK(GetObject(surface, sizeof bm, &bm) == static_cast<std::int16_t>(sizeof bm));
    FUZZ_CHECK(bm.bmPlanes == 1 && bm.bmBitsPixel % 8 == 0 && bm.bmWidth == kSurface &&
               bm.bmHeight == kSurface);
    row_ = bm.bmWidthBytes;
    pixel_ = bm.bmBitsPixel / 8;
    white_.resize(static_cast<std::size_t>(row_) * kSurface);
    bits_.resize(white_.size());
  }
  // Reads the white the surface holds now.
  void TakeWhite() { Read(white_); }

  // Every pixel outside [left, right) x [top, bottom) is still white: whole rows above and
  // below it, and the pixels left and right of it on the rows between.
  void CheckOutsideWhite(int left, int top, int right, int bottom) {
    Read(bits_);
    const int inner_left = std::clamp(left, 0, int{kSurface});
    const int inner_right = std::clamp(right, inner_left, int{kSurface});
    for (int y = 0; y < kSurface; ++y) {
      const bool inside = y >= top && y < bottom;
      Same(y, 0, inside ? inner_left : kSurface);
      if (inside) Same(y, inner_right, kSurface);
    }
  }

 private:
  // Pixels [from, to) of row y are as white as they were.
  void Same(int y, int from, int to) {
    if (from >= to) return;
    const std::size_t at =
        static_cast<std::size_t>(y) * row_ + static_cast<std::size_t>(from) * pixel_;
    FUZZ_CHECK(std::memcmp(&bits_[at], &white_[at], static_cast<std::size_t>(to - from) * pixel_) ==
               0);
  }
  void Read(std::vector<BYTE>& to) {
    const auto count = static_cast<LONG>(to.size());
    FUZZ_CHECK(GetBitmapBits(surface_, count, to.data()) == count);
  }
  HBITMAP surface_;
  std::size_t row_ = 0;
  std::size_t pixel_ = 0;
  std::vector<BYTE> white_, bits_;
};

// PAINTDIB unscaled and stretched, each onto a white surface, with and without the palette.
void Paint(HDC dc, SurfaceBits& surface, HDIB dib, const BYTE* p, const Layout& m,
           HPALETTE palette) {
  std::int32_t width = m.header ? DIBWIDTH(reinterpret_cast<const char*>(p)) : 0;
  std::int32_t height = m.header ? DIBHEIGHT(reinterpret_cast<const char*>(p)) : 0;
  RECT whole{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
  RECT same{kAt, kAt, static_cast<std::int16_t>(kAt + whole.right),
            static_cast<std::int16_t>(kAt + whole.bottom)};
  RECT stretched{kAt, kAt, kAt + kStretchWidth, kAt + kStretchHeight};
  for (HPALETTE pal : {HPALETTE{0}, palette}) {
    FUZZ_CHECK(PatBlt(dc, 0, 0, kSurface, kSurface, WHITENESS));
    std::int16_t lines = PAINTDIB(dc, &same, dib, &whole, pal);
    FUZZ_CHECK(lines >= 0);
    // Nothing above or left of the destination; right of and below it only where its
    // extent is a plain positive one.
    int right = whole.right > 0 && kAt + whole.right <= kSurface ? kAt + whole.right : kSurface;
    int bottom = whole.bottom > 0 && kAt + whole.bottom <= kSurface ? kAt + whole.bottom : kSurface;
    if (whole.right > 0 && whole.bottom > 0) surface.CheckOutsideWhite(kAt, kAt, right, bottom);

    FUZZ_CHECK(PatBlt(dc, 0, 0, kSurface, kSurface, WHITENESS));
    lines = PAINTDIB(dc, &stretched, dib, &whole, pal);
    FUZZ_CHECK(lines >= 0);
    surface.CheckOutsideWhite(stretched.left, stretched.top, stretched.right, stretched.bottom);
    if (!palette) break;
  }
  // The former palette is back: the DIB's palette is selected nowhere.
  FUZZ_CHECK(palette == 0 || GetCurrentObject(dc, OBJ_PAL) != palette);
}

// The palette's entries are the colour table's, flags 0.
void CheckPalette(HPALETTE palette, const BYTE* p, const Layout& m) {
  if (!palette) return;
  FUZZ_CHECK(m.table && m.colours > 0);
  FUZZ_CHECK(GetPaletteEntries(palette, 0, 0, nullptr) == m.colours);
  std::vector<PALETTEENTRY> entries(m.colours);
  FUZZ_CHECK(GetPaletteEntries(palette, 0, m.colours, entries.data()) == m.colours);
  const BYTE* table = p + (m.info ? 40 : 12);
  const std::size_t step = m.info ? 4 : 3;
  for (UINT i = 0; i < m.colours; ++i) {
    const PALETTEENTRY& e = entries[i];
    const BYTE* t = table + i * step;
    FUZZ_CHECK(e.peRed == t[2] && e.peGreen == t[1] && e.peBlue == t[0] && e.peFlags == 0);
  }
}

void RunGdi(Session& session, const std::uint8_t* data, std::size_t size) {
  zeptal::System& sys = session.system();
  const DWORD blocks = sys.LiveGlobalBlocks();
  const DWORD bitmaps = zeptal::LiveGdiObjects(OBJ_BITMAP);
  const DWORD palettes = zeptal::LiveGdiObjects(OBJ_PAL);
  const DWORD contexts = zeptal::LiveGdiObjects(OBJ_DC);

  HDIB dib = CopyOf(data, size);
  const Layout m = Measure(data, size);

  HDC screen = GetDC(0);
  FUZZ_CHECK(screen != 0);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP surface = CreateCompatibleBitmap(screen, kSurface, kSurface);
  ReleaseDC(0, screen);
  FUZZ_CHECK(dc != 0 && surface != 0);
  HGDIOBJ former = SelectObject(dc, surface);
  FUZZ_CHECK(former != 0);

  SurfaceBits bits(surface);
  FUZZ_CHECK(PatBlt(dc, 0, 0, kSurface, kSurface, WHITENESS));
  bits.TakeWhite();
  // White reads back as white: the reference is the colour the checks mean.
  FUZZ_CHECK(GetPixel(dc, 0, 0) == RGB(255, 255, 255));

  HPALETTE palette = CREATEDIBPALETTE(dib);
  CheckPalette(palette, data, m);
  Paint(dc, bits, dib, data, m, palette);

  for (HPALETTE pal : {HPALETTE{0}, palette}) {
    HBITMAP bitmap = DIBTOBITMAP(dib, pal);
    if (bitmap) {
      HDIB back = BITMAPTODIB(bitmap, pal);
      if (back) FUZZ_CHECK(DESTROYDIB(back) == 0);
      FUZZ_CHECK(DeleteObject(bitmap));
    }
    if (!palette) break;
  }
  if (palette) FUZZ_CHECK(DeleteObject(palette));

  // The block is as it was given.
  const void* p = GlobalLock(dib);
  FUZZ_CHECK(p != nullptr && std::memcmp(p, data, size) == 0);
  GlobalUnlock(dib);
  FUZZ_CHECK(DESTROYDIB(dib) == 0);

  FUZZ_CHECK(SelectObject(dc, former) == surface);
  FUZZ_CHECK(DeleteObject(surface));
  FUZZ_CHECK(DeleteDC(dc));
  FUZZ_CHECK(sys.LiveGlobalBlocks() == blocks);
  FUZZ_CHECK(zeptal::LiveGdiObjects(OBJ_BITMAP) == bitmaps);
  FUZZ_CHECK(zeptal::LiveGdiObjects(OBJ_PAL) == palettes);
  FUZZ_CHECK(zeptal::LiveGdiObjects(OBJ_DC) == contexts);
}

// A CDIB over a copy of the block: copies, comparison and the archive form.
void RunCdib(Session& session, const std::uint8_t* data, std::size_t size) {
  zeptal::System& sys = session.system();
  const DWORD blocks = sys.LiveGlobalBlocks();
  const DWORD task_blocks = sys.LiveTaskBlocks(session.task());
  const DWORD palettes = zeptal::LiveGdiObjects(OBJ_PAL);
  const Layout m = Measure(data, size);
  {
    CDIB original;
    FUZZ_CHECK(original.ATTACH(CopyOf(data, size)));
    FUZZ_CHECK(original.GETBUFSIZE() >= size);
    FUZZ_CHECK(original.GETDIBSIZE() <= original.GETBUFSIZE());
    FUZZ_CHECK(original == original);

    CDIB copy(original);
    FUZZ_CHECK(copy == original && original == copy);
    FUZZ_CHECK(copy.GETBUFSIZE() == original.GETBUFSIZE());
    CDIB assigned;
    assigned = original;
    FUZZ_CHECK(assigned == original);
    // Assignment makes the palette member from the colour table.
    if (assigned.m_palette.GetSafeHandle()) FUZZ_CHECK(m.table && m.colours > 0);

    CMemFile file;
    try {
      CArchive ar(&file, CArchive::store);
      original.SERIALIZE(ar);
      ar.Close();
    } catch (CArchiveException&) {
      FUZZ_CHECK(false);
    } catch (CFileException&) {
      FUZZ_CHECK(false);
    }
    file.SeekToBegin();
    CDIB loaded;
    try {
      CArchive ar(&file, CArchive::load);
      loaded.SERIALIZE(ar);
    } catch (CArchiveException&) {
      FUZZ_CHECK(false);  // what was stored must load
    }
    // A DIB as the library stores them must come back equal; the library keeps that promise
    // for every other block with a readable header as well, by storing the measured size.
    if (m.storable) FUZZ_CHECK(loaded == original);
    FUZZ_CHECK(loaded == original);
    // The count stored is n (or 0 for an object without a DIB header) and n bytes follow.
    FUZZ_CHECK(file.GetLength() >= 4);
    const BYTE* stored = file.GetData();
    FUZZ_CHECK(Dword(stored) == file.GetLength() - 4);
    FUZZ_CHECK(std::memcmp(stored + 4, data, std::min<std::size_t>(size, file.GetLength() - 4)) ==
               0);

    original.DESTROYDIB();
    FUZZ_CHECK(original.m_hDIB == 0 && original.GETBUFSIZE() == 0);
  }
  AfxDeleteTempMaps();
  FUZZ_CHECK(sys.LiveGlobalBlocks() == blocks);
  FUZZ_CHECK(sys.LiveTaskBlocks(session.task()) == task_blocks);
  FUZZ_CHECK(zeptal::LiveGdiObjects(OBJ_PAL) == palettes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;  // a block of 0 bytes is no DIB block
  {
    // The CDIB part runs in the same system after the GDI part, which leaves nothing behind:
    // a system fewer per input.
    Session session(zeptal::DisplayKind::kTrueColor);
    RunGdi(session, data, size);
    RunCdib(session, data, size);
  }
  Session session(zeptal::DisplayKind::kPalette8);
  RunGdi(session, data, size);
  return 0;
}
