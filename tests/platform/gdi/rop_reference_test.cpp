// Every ternary raster operation, through every kind of source and destination, brush and
// geometry, against the operation worked out bit by bit on the stored pixels: the source and
// the brush are first drawn alone (SRCCOPY, PATCOPY) onto bitmaps like the destination, and
// the result must be the operation's minterms over those and the destination's own bits.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_fixture.h"

namespace zeptal::testing {
namespace {

// The test draws with each 8-bit operation index on noise-filled bitmaps and compares the stored
// result, byte by byte, with a computed value. Three bitmaps of one format work together: copied
// receives the source alone, brushed the brush alone, and dst the operation being checked. All
// three start each geometry from the same random bytes, so byte i means the same pixels in every
// one of them. Stored and Store carry the bytes in and out, and Minterms combines the three
// operands into the expected byte.
class RopReferenceTest : public GdiTest {};
ZEPTAL_GDI_ON_BOTH_DISPLAYS(RopReferenceTest);

// The width makes rows of every format end on a 16-bit boundary, so that the stored rows
// hold pixel bits only.
constexpr std::int16_t kW = 32, kH = 4;
constexpr std::int16_t kSrcW = 64, kSrcH = 8;

// A xorshift generator with a fixed seed, so a run repeats the same bytes. Its state must not be
// zero, since the shifts and xors would then yield only zeros.
struct Noise {
  std::uint32_t x = 0x13579BDF;
  BYTE Next() {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return static_cast<BYTE>(x >> 7);
  }
};

// The size is row bytes times height times planes, so it covers a bitmap whose planes are stored
// separately.
std::vector<BYTE> Stored(HBITMAP bitmap) {
  BITMAP b{};
  GetObject(bitmap, sizeof b, &b);
  std::vector<BYTE> v(static_cast<std::size_t>(b.bmWidthBytes) * b.bmHeight * b.bmPlanes);
  GetBitmapBits(bitmap, static_cast<LONG>(v.size()), v.data());
  return v;
}

void Store(HBITMAP bitmap, const std::vector<BYTE>& bytes) {
  SetBitmapBits(bitmap, static_cast<DWORD>(bytes.size()), bytes.data());
}

// Only the length of the stored bytes matters here; each one is then overwritten.
std::vector<BYTE> RandomBytes(HBITMAP like, Noise& noise) {
  std::vector<BYTE> v = Stored(like);
  for (BYTE& b : v) b = noise.Next();
  return v;
}

// Bit m of the index is the result for brush bit m&4, source bit m&2 and destination bit m&1,
// worked out for eight pixel bits at once. Index 0xCC sets m = 2, 3, 6 and 7, exactly the terms
// with the source bit set, so r equals s.
BYTE Minterms(unsigned index, BYTE p, BYTE s, BYTE d) {
  BYTE r = 0;
  for (int m = 0; m < 8; ++m) {
    if (!((index >> m) & 1)) continue;
    const BYTE pm = (m & 4) ? p : static_cast<BYTE>(~p);
    const BYTE sm = (m & 2) ? s : static_cast<BYTE>(~s);
    const BYTE dm = (m & 1) ? d : static_cast<BYTE>(~d);
    r = static_cast<BYTE>(r | (pm & sm & dm));
  }
  return r;
}

struct Geometry {
  const char* name;
  // A negative extent runs back from x or y: x 32 with width -32 covers columns 0 to 31, mirrored.
  std::int16_t x, y, width, height;                  // destination
  std::int16_t src_x, src_y, src_width, src_height;  // source
  std::int16_t stretch_mode;
};

// Each within the source, so that every destination pixel has one.
const Geometry kGeometries[] = {
    {"unscaled", 0, 0, kW, kH, 5, 2, kW, kH, COLORONCOLOR},
    {"enlarged", 0, 0, kW, kH, 3, 1, kW / 2, kH / 2, COLORONCOLOR},
    {"mirrored and shrunk, pixels combined", kW, 0, -kW, kH, 0, 0, kSrcW, kSrcH, BLACKONWHITE},
    {"shrunk, pixels deleted, upside down", 0, kH, kW, -kH, 0, 0, kSrcW, kSrcH, COLORONCOLOR},
};

enum class BrushKind { kSolid, kMonoPattern, kScreenPattern, kHatch };

TEST_P(RopReferenceTest, EveryOperationIsItsMintermsOverSourceBrushAndDestination) {
  Noise noise;
  const COLORREF text = RGB(0, 0, 128), back = RGB(255, 255, 0), source_back = RGB(255, 0, 0);
  for (bool dst_mono : {false, true}) {
    for (bool src_mono : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << (src_mono ? "monochrome" : "screen-format") << " source onto "
                   << (dst_mono ? "monochrome" : "screen format"));
      MemoryDC src(kSrcW, kSrcH, !src_mono);
      MemoryDC dst(kW, kH, !dst_mono), copied(kW, kH, !dst_mono), brushed(kW, kH, !dst_mono);
      ASSERT_TRUE(src.ok() && dst.ok() && copied.ok() && brushed.ok());
      Store(src.bitmap(), RandomBytes(src.bitmap(), noise));
      // Some source pixels in the source context's background colour, which colour-to-
      // monochrome copies single out.
      SetBkColor(src, source_back);
      for (int i = 0; i < kSrcW * kSrcH / 3; ++i)
        SetPixel(src, static_cast<std::int16_t>(noise.Next() % kSrcW),
                 static_cast<std::int16_t>(noise.Next() % kSrcH), source_back);
      // Monochrome sources and patterns take their colours from the destination context, so the
      // reference contexts need the same pair as dst or they would convert differently.
      for (HDC dc : {dst.dc(), copied.dc(), brushed.dc()}) {
        SetTextColor(dc, text);
        SetBkColor(dc, back);
      }

      for (BrushKind kind : {BrushKind::kSolid, BrushKind::kMonoPattern, BrushKind::kScreenPattern,
                             BrushKind::kHatch}) {
        SCOPED_TRACE(static_cast<int>(kind));
        MemoryDC pattern(8, 8, kind != BrushKind::kMonoPattern);
        Store(pattern.bitmap(), RandomBytes(pattern.bitmap(), noise));
        HBRUSH brush = kind == BrushKind::kSolid   ? CreateSolidBrush(RGB(0x5A, 0xC3, 0x3C))
                       : kind == BrushKind::kHatch ? CreateHatchBrush(HS_DIAGCROSS, RGB(0, 255, 0))
                                                   : CreatePatternBrush(pattern.bitmap());
        ASSERT_NE(brush, nullptr);
        // The copied context gets no brush because SRCCOPY does not use one.
        HGDIOBJ former_dst = SelectObject(dst, brush);
        HGDIOBJ former_brushed = SelectObject(brushed, brush);

        for (const Geometry& g : kGeometries) {
          SCOPED_TRACE(g.name);
          for (HDC dc : {dst.dc(), copied.dc()}) SetStretchBltMode(dc, g.stretch_mode);
          const std::vector<BYTE> before = RandomBytes(dst.bitmap(), noise);
          Store(copied.bitmap(), before);
          ASSERT_TRUE(StretchBlt(copied, g.x, g.y, g.width, g.height, src, g.src_x, g.src_y,
                                 g.src_width, g.src_height, SRCCOPY));
          Store(brushed.bitmap(), before);
          ASSERT_TRUE(PatBlt(brushed, g.x, g.y, g.width, g.height, PATCOPY));
          const std::vector<BYTE> s = Stored(copied.bitmap());
          const std::vector<BYTE> p = Stored(brushed.bitmap());

          int failures = 0;
          for (unsigned index = 0; index < 256 && failures < 3; ++index) {
            // The previous operation overwrote dst, and the destination is an operand, so it must
            // be restored each time.
            Store(dst.bitmap(), before);
            // The index belongs in bits 16 to 23 of the operation code: 0xCC becomes 0x00CC0000,
            // where SRCCOPY itself is 0x00CC0020.
            ASSERT_TRUE(StretchBlt(dst, g.x, g.y, g.width, g.height, src, g.src_x, g.src_y,
                                   g.src_width, g.src_height, index << 16));
            const std::vector<BYTE> got = Stored(dst.bitmap());
            for (std::size_t i = 0; i < got.size(); ++i) {
              const BYTE want = Minterms(index, p[i], s[i], before[i]);
              if (got[i] != want) {
                ADD_FAILURE() << "rop index " << index << ", stored byte " << i << ": "
                              << int{got[i]} << " where " << int{want} << " was expected";
                ++failures;
                // One wrong byte is reported per operation, and the outer loop ends after three
                // failed operations.
                break;
              }
            }
          }
        }
        // The brush has to leave both contexts before it is deleted.
        SelectObject(dst, former_dst);
        SelectObject(brushed, former_brushed);
        DeleteObject(brush);
      }
    }
  }
}

}  // namespace
}  // namespace zeptal::testing
