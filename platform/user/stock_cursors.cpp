// The stock cursors, drawn on a 32 x 32 grid: white shapes with a black rim (the arrows, the
// hourglass, the box), or lines that invert the screen (the I-beam and the cross).
#include "stock_cursors.h"

#include <cmath>
#include <string>

namespace zeptal::user {

namespace {

constexpr int kSize = 32;

// '.' the screen, '#' black, 'o' white, 'x' the screen inverted.
using Grid = std::string;

Grid Empty() {
  return Grid(kSize * kSize, '.');
}

char& At(Grid& g, int x, int y) {
  return g[static_cast<std::size_t>(y * kSize + x)];
}

bool Inside(int x, int y) {
  return x >= 0 && y >= 0 && x < kSize && y < kSize;
}

// Fills the pixels within half a thickness of a segment.
void Segment(Grid& g, double x0, double y0, double x1, double y1, double half, char c) {
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      double px = x + 0.5 - x0, py = y + 0.5 - y0, dx = x1 - x0, dy = y1 - y0;
      double len2 = dx * dx + dy * dy;
      double t = len2 > 0 ? std::fmax(0.0, std::fmin(1.0, (px * dx + py * dy) / len2)) : 0;
      double ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= half * half) At(g, x, y) = c;
    }
}

// Fills a triangle.
void Triangle(Grid& g, double ax, double ay, double bx, double by, double cx, double cy) {
  auto side = [](double x0, double y0, double x1, double y1, double x, double y) {
    return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
  };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      double px = x + 0.5, py = y + 0.5;
      double d1 = side(ax, ay, bx, by, px, py), d2 = side(bx, by, cx, cy, px, py),
             d3 = side(cx, cy, ax, ay, px, py);
      bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
      if (!(neg && pos)) At(g, x, y) = 'o';
    }
}

// A black rim around the white parts.
void Rim(Grid& g) {
  Grid out = g;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (At(g, x, y) != '.') continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (Inside(x + dx, y + dy) && At(g, x + dx, y + dy) == 'o') At(out, x, y) = '#';
    }
  g = out;
}

// An arrow from (x0, y0) to (x1, y1) with a head at the end, and at the start too when
// double.
void Arrow(Grid& g, double x0, double y0, double x1, double y1, bool both) {
  double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
  const double head = 6, wide = 5;
  auto tip = [&](double tx, double ty, double sx, double sy) {
    double bx = tx - sx * head, by = ty - sy * head;
    Triangle(g, tx, ty, bx + nx * wide, by + ny * wide, bx - nx * wide, by - ny * wide);
  };
  Segment(g, x0 + (both ? ux * head : 0), y0 + (both ? uy * head : 0), x1 - ux * head,
          y1 - uy * head, 1.0, 'o');
  tip(x1, y1, ux, uy);
  if (both) tip(x0, y0, -ux, -uy);
}

// The pointer: the rows of the Windows arrow, from its tip at the top-left corner.
Grid Pointer() {
  static const char* const kRows[] = {
      "#",        "##",       "#o#",       "#oo#",       "#ooo#",       "#oooo#",
      "#ooooo#",  "#oooooo#", "#ooooooo#", "#oooooooo#", "#ooooo#####", "#oo#oo#",
      "#o# #oo#", "##  #oo#", "#    #oo#", "     #oo#",  "      ##",
  };
  Grid g = Empty();
  int y = 0;
  for (const char* row : kRows) {
    for (int x = 0; row[x]; ++x)
      if (row[x] != ' ') At(g, x, y) = row[x];
    ++y;
  }
  return g;
}

Grid Hourglass() {
  Grid g = Empty();
  for (int y = 5; y <= 26; ++y) {
    double t = std::fabs(y - 15.5) / 10.5;  // 1 at the ends, 0 in the waist
    int half = static_cast<int>(1 + t * 8);
    for (int x = 16 - half; x < 16 + half; ++x) At(g, x, y) = 'o';
  }
  for (int x = 6; x < 26; ++x) At(g, x, 4) = At(g, x, 27) = 'o';  // the top and the base
  Rim(g);
  // The sand: black in the lower half.
  for (int y = 20; y <= 25; ++y)
    for (int x = 14 - (y - 20); x < 18 + (y - 20); ++x) At(g, x, y) = '#';
  return g;
}

}  // namespace

bool StockCursorImage(WORD id, CursorImage* image) {
  Grid g = Empty();
  POINT hot{16, 16};
  switch (id) {
    case 32512:  // IDC_ARROW
      g = Pointer();
      hot = POINT{0, 0};
      break;
    case 32513:  // IDC_IBEAM
      Segment(g, 16, 8, 16, 24, 0.5, 'x');
      Segment(g, 13, 8, 20, 8, 0.5, 'x');
      Segment(g, 13, 24, 20, 24, 0.5, 'x');
      break;
    case 32514:  // IDC_WAIT
      g = Hourglass();
      break;
    case 32515:  // IDC_CROSS
      Segment(g, 16, 4, 16, 29, 0.5, 'x');
      Segment(g, 4, 16, 29, 16, 0.5, 'x');
      break;
    case 32516:  // IDC_UPARROW
      Arrow(g, 16, 30, 16, 1, false);
      Rim(g);
      hot = POINT{16, 1};
      break;
    case 32640:  // IDC_SIZE
      Arrow(g, 16, 2, 16, 30, true);
      Arrow(g, 2, 16, 30, 16, true);
      Rim(g);
      break;
    case 32641:  // IDC_ICON: an empty box
      for (int i = 8; i < 24; ++i) At(g, i, 8) = At(g, i, 23) = At(g, 8, i) = At(g, 23, i) = 'o';
      Rim(g);
      break;
    case 32642:  // IDC_SIZENWSE
      Arrow(g, 6, 6, 26, 26, true);
      Rim(g);
      break;
    case 32643:  // IDC_SIZENESW
      Arrow(g, 26, 6, 6, 26, true);
      Rim(g);
      break;
    case 32644:  // IDC_SIZEWE
      Arrow(g, 3, 16, 29, 16, true);
      Rim(g);
      break;
    case 32645:  // IDC_SIZENS
      Arrow(g, 16, 3, 16, 29, true);
      Rim(g);
      break;
    default:
      return false;
  }
  image->width = image->height = kSize;
  image->hot = hot;
  image->and_mask.assign(g.size(), 1);
  image->xor_mask.assign(g.size(), 0);
  for (std::size_t i = 0; i < g.size(); ++i) {
    image->and_mask[i] = g[i] == '.' || g[i] == 'x';
    image->xor_mask[i] = g[i] == 'o' || g[i] == 'x';
  }
  return true;
}

}  // namespace zeptal::user
