// The stock icons' pictures. The round and eight-sided shapes are computed, their outlines
// found by depth from the edge; the signs on them are small glyph tables stamped on top.
#include "stock_icons.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace zeptal::user {

namespace {

constexpr int N = kStockIconSize;

using Shape = std::function<bool(int x, int y)>;

// How many steps a pixel lies inside the shape (1 on its outline, 0 outside), by erosion
// through the four neighbours.
std::vector<int> Depth(const Shape& inside) {
  std::vector<int> depth(N * N, 0);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) depth[y * N + x] = inside(x, y) ? N : 0;
  auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= N || y >= N ? 0 : depth[y * N + x]; };
  for (int pass = 1; pass < N; ++pass) {
    bool changed = false;
    for (int y = 0; y < N; ++y) {
      for (int x = 0; x < N; ++x) {
        int& d = depth[y * N + x];
        if (d <= pass) continue;
        int m = std::min({at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)});
        if (m < pass) {
          d = pass;
          changed = true;
        }
      }
    }
    if (!changed) break;
  }
  return depth;
}

void Stamp(IconPicture* p, int left, int top, const std::vector<std::string>& glyph) {
  for (std::size_t row = 0; row < glyph.size(); ++row)
    for (std::size_t col = 0; col < glyph[row].size(); ++col)
      if (glyph[row][col] != '.') (*p)[top + row][left + col] = glyph[row][col];
}

IconPicture Blank() {
  IconPicture p;
  p.fill(std::string(N, '.'));
  return p;
}

// A speech balloon: black outline, white inside, its tail to the lower left.
IconPicture Balloon() {
  auto ellipse = [](int x, int y) {
    double dx = (x + 0.5 - 16.0) / 15.5, dy = (y + 0.5 - 12.0) / 11.5;
    return dx * dx + dy * dy <= 1.0;
  };
  auto tail = [](int x, int y) {
    // The triangle (7, 19) (14, 20) (4, 30).
    auto side = [&](double ax, double ay, double bx, double by) {
      return (bx - ax) * (y + 0.5 - ay) - (by - ay) * (x + 0.5 - ax);
    };
    double a = side(7, 19, 14, 20), b = side(14, 20, 4, 30), c = side(4, 30, 7, 19);
    return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
  };
  std::vector<int> depth = Depth([&](int x, int y) { return ellipse(x, y) || tail(x, y); });
  IconPicture p = Blank();
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      int d = depth[y * N + x];
      if (d) p[y][x] = d == 1 ? 'K' : 'W';
    }
  return p;
}

// The stop sign: an octagon with a black outline, a white ring, red inside, "STOP" in white.
IconPicture Stop() {
  constexpr int kCut = 9;
  std::vector<int> depth = Depth([](int x, int y) {
    int rx = N - 1 - x, ry = N - 1 - y;
    return x + y >= kCut && rx + y >= kCut && x + ry >= kCut && rx + ry >= kCut;
  });
  IconPicture p = Blank();
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      int d = depth[y * N + x];
      if (d) p[y][x] = d == 1 ? 'K' : d == 2 ? 'W' : 'R';
    }
  const std::vector<std::vector<std::string>> letters = {
      {".WWWW", "W....", "W....", ".WWW.", "....W", "....W", "WWWW."},  // S
      {"WWWWW", "..W..", "..W..", "..W..", "..W..", "..W..", "..W.."},  // T
      {".WWW.", "W...W", "W...W", "W...W", "W...W", "W...W", ".WWW."},  // O
      {"WWWW.", "W...W", "W...W", "WWWW.", "W....", "W....", "W...."},  // P
  };
  for (std::size_t i = 0; i < letters.size(); ++i)
    Stamp(&p, 5 + static_cast<int>(i) * 6, 12, letters[i]);
  return p;
}

// An empty window: black frame, dark blue caption with the system-menu box, white inside.
IconPicture Application() {
  IconPicture p = Blank();
  for (int y = 2; y <= 29; ++y)
    for (int x = 1; x <= 30; ++x) {
      bool edge = y == 2 || y == 29 || x == 1 || x == 30;
      char c = edge ? 'K' : y <= 7 ? 'b' : y == 8 ? 'K' : 'W';
      if (!edge && y <= 7 && x <= 7) c = x == 7 ? 'K' : 'L';
      p[y][x] = c;
    }
  // The system-menu box's bar with its shadow.
  Stamp(&p, 3, 5, {"WWW.", ".DDD"});
  return p;
}

const std::vector<std::string> kQuestion = {
    "..KKKKKK..", ".KKKKKKKK.", "KKK....KKK", "KKK....KKK", ".......KKK",
    "......KKK.", ".....KKK..", "....KKK...", "....KKK...", "....KKK...",
    "..........", "....KKK...", "....KKK...", "....KKK...",
};
const std::vector<std::string> kExclamation = {
    "KKKK", "KKKK", "KKKK", "KKKK", "KKKK", ".KK.", ".KK.",
    ".KK.", ".KK.", "....", "....", ".KK.", "KKKK", ".KK.",
};
const std::vector<std::string> kInformation = {
    "..BB..", "..BB..", "......", "......", ".BBB..", "..BB..", "..BB..",
    "..BB..", "..BB..", "..BB..", "..BB..", "..BB..", ".BBBB.", ".BBBB.",
};

// A balloon with the sign centred in its round part.
IconPicture BalloonWith(const std::vector<std::string>& sign) {
  IconPicture p = Balloon();
  int w = static_cast<int>(sign[0].size()), h = static_cast<int>(sign.size());
  Stamp(&p, 16 - (w + 1) / 2, 12 - h / 2, sign);
  return p;
}

}  // namespace

bool StockIconPicture(WORD id, IconPicture* picture) {
  switch (id) {
    case 32512:
      *picture = Application();
      return true;
    case 32513:
      *picture = Stop();
      return true;
    case 32514:
      *picture = BalloonWith(kQuestion);
      return true;
    case 32515:
      *picture = BalloonWith(kExclamation);
      return true;
    case 32516:
      *picture = BalloonWith(kInformation);
      return true;
    default:
      return false;
  }
}

int StockIconColour(char c) {
  // The VGA order: black, dark red, dark green, dark yellow, dark blue, dark magenta, dark
  // cyan, light grey, dark grey, then the bright red, green, yellow, blue, magenta, cyan, white.
  static const char kLetters[] = "KrGybmcLDRgYBMCW";
  if (c == '.') return -1;
  for (int i = 0; i < 16; ++i)
    if (kLetters[i] == c) return i;
  return 0;
}

}  // namespace zeptal::user
