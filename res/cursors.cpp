// The drag cursors, drawn at compile time on a 32 x 32 grid and stored as cursor resources:
// the hot spot, a one-bit header of twice the height, two colours, the XOR rows, then the AND
// rows, bottom-up. Pages and the pointer are white with black outlines; the plus box tells a
// copy from a move; the no-drop sign is a black ring crossed by a bar.
#include "res/cursors.h"

#include <cstdint>

namespace zeptal {

namespace {

constexpr int kSize = 32;
constexpr int kRow = kSize / 8;
constexpr int kHeader = 40;

enum Ink : char { kClear, kBlack, kWhite };

struct Grid {
  Ink px[kSize][kSize]{};  // [y][x]
  constexpr void Put(int x, int y, Ink ink) {
    if (x >= 0 && x < kSize && y >= 0 && y < kSize) px[y][x] = ink;
  }
};

// A page of w x h with its top-right corner of c pixels turned down.
constexpr void Page(Grid& g, int x0, int y0, int w, int h, int c) {
  const int right = x0 + w - 1;
  const int bottom = y0 + h - 1;
  for (int y = y0; y <= bottom; ++y) {
    for (int x = x0; x <= right; ++x) {
      const int into_corner = x - (right - c);                // > 0 right of the fold
      if (into_corner > 0 && into_corner > y - y0) continue;  // cut off
      const bool edge = x == x0 || x == right || y == y0 || y == bottom ||
                        (into_corner > 0 && into_corner == y - y0);
      const bool fold = (x == right - c && y - y0 <= c) || (y == y0 + c && into_corner >= 0);
      g.Put(x, y, edge || fold ? kBlack : kWhite);
    }
  }
}

// The arrow pointer with its tip at (x0, y0).
constexpr void Arrow(Grid& g, int x0, int y0) {
  constexpr const char* kShape[] = {
      "#",        "##",        "#o#",       "#oo#",       "#ooo#",      "#oooo#",
      "#ooooo#",  "#oooooo#",  "#ooooooo#", "#oooooooo#", "#ooooo####", "#oo#oo#",
      "#o# #oo#", "##   #oo#", "#    #oo#", "      #oo#", "       ##",
  };
  int y = y0;
  for (const char* line : kShape) {
    for (int x = 0; line[x] != '\0'; ++x) {
      if (line[x] == '#') g.Put(x0 + x, y, kBlack);
      if (line[x] == 'o') g.Put(x0 + x, y, kWhite);
    }
    ++y;
  }
}

// A white box of 11 x 11 with a black outline and a black plus in it.
constexpr void Plus(Grid& g, int x0, int y0) {
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 11; ++x) {
      const bool edge = x == 0 || x == 10 || y == 0 || y == 10;
      const bool bar =
          ((x == 5 || x == 4) && y >= 2 && y <= 8) || ((y == 5 || y == 4) && x >= 2 && x <= 8);
      g.Put(x0 + x, y0 + y, edge || bar ? kBlack : kWhite);
    }
  }
}

constexpr Grid ItemCursor(bool copy) {
  Grid g;
  Page(g, 9, 12, 16, 20, 5);
  if (copy) Plus(g, 21, 21);
  Arrow(g, 5, 9);
  return g;
}

constexpr Grid GroupCursor(bool copy) {
  Grid g;
  Page(g, 17, 5, 14, 18, 4);
  Page(g, 14, 8, 14, 18, 4);
  Page(g, 11, 11, 14, 18, 4);
  if (copy) Plus(g, 21, 21);
  Arrow(g, 9, 9);
  return g;
}

// A ring about (15, 15) crossed from top left to bottom right, black with white borders.
constexpr Grid NoDropCursor() {
  Grid g;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int dx = x - 15;
      const int dy = y - 15;
      const int d2 = dx * dx + dy * dy;
      const int bar = dx - dy;  // 0 on the diagonal
      const bool inside = d2 <= 11 * 11;
      if (d2 <= 14 * 14 && d2 > 10 * 10) g.Put(x, y, kBlack);
      if ((d2 <= 15 * 15 && d2 > 14 * 14) || (d2 <= 10 * 10 && d2 > 9 * 9)) g.Put(x, y, kWhite);
      if (inside && bar >= -2 && bar <= 2) g.Put(x, y, kBlack);
      if (d2 <= 9 * 9 && (bar == -3 || bar == 3)) g.Put(x, y, kWhite);
    }
  }
  return g;
}

using Bytes = DragCursorBytes;

constexpr void PutWord(Bytes& b, int at, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[static_cast<std::size_t>(at + i)] = (v >> (8 * i)) & 0xFF;
}

constexpr Bytes Encode(const Grid& g, int hot_x, int hot_y) {
  Bytes b{};
  PutWord(b, 0, static_cast<std::uint32_t>(hot_x), 2);
  PutWord(b, 2, static_cast<std::uint32_t>(hot_y), 2);
  PutWord(b, 4, kHeader, 4);
  PutWord(b, 8, kSize, 4);       // width
  PutWord(b, 12, 2 * kSize, 4);  // both masks
  PutWord(b, 16, 1, 2);          // planes
  PutWord(b, 18, 1, 2);          // bits a pixel
  PutWord(b, 40, 2, 4);          // colours used
  // Colour 0 black, colour 1 white.
  PutWord(b, 4 + kHeader + 4, 0x00FFFFFF, 4);
  const int xor_at = 4 + kHeader + 8;
  const int and_at = xor_at + kRow * kSize;
  for (int y = 0; y < kSize; ++y) {
    const int row = (kSize - 1 - y) * kRow;  // bottom-up
    for (int x = 0; x < kSize; ++x) {
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
      const auto at = static_cast<std::size_t>(row + x / 8);
      if (g.px[y][x] == kClear) b[static_cast<std::size_t>(and_at) + at] |= bit;
      if (g.px[y][x] == kWhite) b[static_cast<std::size_t>(xor_at) + at] |= bit;
    }
  }
  return b;
}

}  // namespace

const DragCursorBytes kCopyGroupCursor = Encode(GroupCursor(true), 9, 9);
const DragCursorBytes kCopyItemCursor = Encode(ItemCursor(true), 5, 9);
const DragCursorBytes kMoveGroupCursor = Encode(GroupCursor(false), 9, 9);
const DragCursorBytes kMoveItemCursor = Encode(ItemCursor(false), 5, 9);
const DragCursorBytes kNoDropCursor = Encode(NoDropCursor(), 15, 15);

}  // namespace zeptal
