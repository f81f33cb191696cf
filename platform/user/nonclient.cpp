// The non-client area as Windows 3.1 drew it: the frame rules (thin border, dialog frame,
// sizing frame, caption) that size the client area and answer hit tests, the frame and
// caption painting of WM_NCPAINT and the active and inactive caption of WM_NCACTIVATE.
#include <algorithm>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user/icon.h>
#include <zeptal/platform/user/syscolors.h>

#include "scrollbar_parts.h"
#include "user_state.h"

namespace zeptal::user {

namespace {

// A dialog frame: asked for outright, or WS_DLGFRAME without the border that would make it
// a caption.
bool HasDlgFrame(const Window* w) {
  return (w->exstyle & WS_EX_DLGMODALFRAME) ||
         ((w->style & WS_DLGFRAME) && !(w->style & WS_BORDER));
}

bool HasThickFrame(const Window* w) {
  return (w->style & WS_THICKFRAME) && !HasDlgFrame(w);
}

bool HasThinBorder(const Window* w) {
  return (w->style & WS_BORDER) && !HasDlgFrame(w);
}

bool HasCaption(const Window* w) {
  return (w->style & WS_CAPTION) == WS_CAPTION;
}

void Inset(RECT* r, std::int16_t dx, std::int16_t dy) {
  r->left = static_cast<std::int16_t>(r->left + dx);
  r->right = static_cast<std::int16_t>(r->right - dx);
  r->top = static_cast<std::int16_t>(r->top + dy);
  r->bottom = static_cast<std::int16_t>(r->bottom - dy);
}

// The window rect inside its frame.
RECT InsideFrame(const Window* w, RECT r) {
  if (HasDlgFrame(w)) {
    Inset(&r, GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME));
    return r;
  }
  if (HasThickFrame(w)) Inset(&r, GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
  if (w->style & WS_BORDER) Inset(&r, GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
  return r;
}

// The caption's rows above the client area: its coloured band and the line under it.
std::int16_t CaptionHeight() {
  return static_cast<std::int16_t>(GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER));
}

bool In(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// --- Drawing --------------------------------------------------------------------------

// Fills in system colours, each colour's brush made once per drawing.
class Painter {
 public:
  explicit Painter(HDC dc) : dc_(dc) {}
  ~Painter() {
    for (HBRUSH b : brushes_)
      if (b) DeleteObject(b);
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void Fill(int l, int t, int r, int b, std::int16_t colour) const {
    if (r <= l || b <= t || colour < 0 || colour >= kColours) return;
    HBRUSH& brush = brushes_[colour];
    if (!brush) brush = CreateSolidBrush(GetSysColor(colour));
    if (!brush) return;
    RECT rc{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
            static_cast<std::int16_t>(r), static_cast<std::int16_t>(b)};
    FillRect(dc_, &rc, brush);
  }
  void Outline(const RECT& r, std::int16_t colour) const {
    Fill(r.left, r.top, r.right, r.top + 1, colour);
    Fill(r.left, r.bottom - 1, r.right, r.bottom, colour);
    Fill(r.left, r.top, r.left + 1, r.bottom, colour);
    Fill(r.right - 1, r.top, r.right, r.bottom, colour);
  }
  // A band `width` thick along the inside of r.
  void Band(const RECT& r, int width, std::int16_t colour) const {
    Fill(r.left, r.top, r.right, r.top + width, colour);
    Fill(r.left, r.bottom - width, r.right, r.bottom, colour);
    Fill(r.left, r.top + width, r.left + width, r.bottom - width, colour);
    Fill(r.right - width, r.top + width, r.right, r.bottom - width, colour);
  }
  HDC dc() const { return dc_; }

 private:
  static constexpr int kColours = COLOR_BTNHIGHLIGHT + 1;
  HDC dc_;
  mutable HBRUSH brushes_[kColours] = {};
};

// The sizing frame: outer line (with a border), band of the border colour, inner line, and
// the marks across the band where the sizing corners end.
void DrawThickFrame(const Painter& p, const Window* w, RECT* r) {
  if (w->style & WS_BORDER) {
    p.Outline(*r, COLOR_WINDOWFRAME);
    Inset(r, 1, 1);
  }
  int band = GetSystemMetrics(SM_CXFRAME) - 1;
  RECT outer = *r;
  p.Band(*r, band, w->caption_active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
  Inset(r, static_cast<std::int16_t>(band), static_cast<std::int16_t>(band));
  p.Outline(*r, COLOR_WINDOWFRAME);
  Inset(r, 1, 1);
  // r is now inside the frame; the marks span from the outer edge to the inner line.
  const RECT& in = *r;
  int cx = GetSystemMetrics(SM_CXSIZE), cy = GetSystemMetrics(SM_CYCAPTION) - 2;
  int thick = in.left - outer.left;
  for (int x : {in.left + cx - 1, in.right - cx}) {
    p.Fill(x, outer.top, x + 1, outer.top + thick, COLOR_WINDOWFRAME);
    p.Fill(x, outer.bottom - thick, x + 1, outer.bottom, COLOR_WINDOWFRAME);
  }
  for (int y : {in.top + cy, in.bottom - 1 - cy}) {
    p.Fill(outer.left, y, outer.left + thick, y + 1, COLOR_WINDOWFRAME);
    p.Fill(outer.right - thick, y, outer.right, y + 1, COLOR_WINDOWFRAME);
  }
}

// The dialog frame: a double line with the caption's colour between.
void DrawDlgFrame(const Painter& p, const Window* w, RECT* r) {
  p.Outline(*r, COLOR_WINDOWFRAME);
  Inset(r, 1, 1);
  int band = GetSystemMetrics(SM_CXDLGFRAME) - 2;
  p.Band(*r, band, w->caption_active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  Inset(r, static_cast<std::int16_t>(band), static_cast<std::int16_t>(band));
  p.Outline(*r, COLOR_WINDOWFRAME);
  Inset(r, 1, 1);
}

// A caption button face with a black arrow, up, down or both (the restore box): raised, or
// pressed in with the arrow moved a pixel down and to the right.
void DrawCaptionButton(const Painter& p, const RECT& face, bool up, bool down, bool pressed) {
  int l = face.left, t = face.top, r = face.right, b = face.bottom;
  p.Fill(l, t, r, b, COLOR_BTNFACE);
  if (pressed) {
    p.Fill(l, t, r, t + 1, COLOR_BTNSHADOW);
    p.Fill(l, t, l + 1, b, COLOR_BTNSHADOW);
  } else {
    p.Fill(l, t, r - 1, t + 1, COLOR_BTNHIGHLIGHT);
    p.Fill(l, t, l + 1, b - 1, COLOR_BTNHIGHLIGHT);
    p.Fill(l + 1, b - 2, r, b, COLOR_BTNSHADOW);
    p.Fill(r - 2, t + 1, r, b, COLOR_BTNSHADOW);
  }
  int shift = pressed ? 1 : 0;
  int cx = l + (r - l - 1) / 2 + shift, cy = t + (b - t) / 2 + shift;
  auto row = [&](int y, int half) { p.Fill(cx - half, y, cx + half + 1, y + 1, COLOR_BTNTEXT); };
  if (up && down) {
    for (int i = 0; i < 3; ++i) row(cy - 5 + i, i);
    for (int i = 0; i < 3; ++i) row(cy + 3 - i, i);
  } else if (up) {
    for (int i = 0; i < 4; ++i) row(cy - 3 + i, i);
  } else {
    for (int i = 0; i < 4; ++i) row(cy + 1 - i, i);
  }
}

// The system-menu box: grey, with a bar (a short one for a child window) and its shadow.
void DrawSysMenuBox(const Painter& p, const Window* w, const RECT& face) {
  int l = face.left, t = face.top, r = face.right, b = face.bottom;
  p.Fill(l, t, r, b, COLOR_BTNFACE);
  bool child = (w->style & WS_CHILD) != 0;
  int bl = child ? l + 5 : l + 2, br = child ? r - 5 : r - 2;
  int bt = t + (b - t) / 2 - 2;
  p.Fill(bl + 1, bt + 1, br + 1, bt + 4, COLOR_BTNSHADOW);
  p.Outline(RECT{static_cast<std::int16_t>(bl), static_cast<std::int16_t>(bt),
                 static_cast<std::int16_t>(br), static_cast<std::int16_t>(bt + 3)},
            COLOR_WINDOWFRAME);
  p.Fill(bl + 1, bt + 1, br - 1, bt + 2, COLOR_BTNHIGHLIGHT);
}

// Where the caption's parts lie, in the coordinates of `in` (the rect inside the frame):
// the coloured band, the boxes' faces (empty when absent; each box's line to the text is
// beside its face) and the title's room between them.
struct CaptionLayout {
  RECT band{}, sys{}, min{}, max{}, text{};
};

RECT Box(int l, int t, int r, int b) {
  return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
              static_cast<std::int16_t>(r), static_cast<std::int16_t>(b)};
}

CaptionLayout Layout(const Window* w, const RECT& in) {
  CaptionLayout c;
  int top = in.top, bottom = in.top + CaptionHeight() - 1;
  c.band = Box(in.left, top, in.right, bottom);
  int box = GetSystemMetrics(SM_CXSIZE);
  int left = in.left, right = in.right;
  if (w->style & WS_SYSMENU) {
    c.sys = Box(left, top, left + box - 1, bottom);
    left += box;
  }
  if (w->style & WS_MAXIMIZEBOX) {
    right -= box;
    c.max = Box(right + 1, top, right + box, bottom);
  }
  if (w->style & WS_MINIMIZEBOX) {
    right -= box;
    c.min = Box(right + 1, top, right + box, bottom);
  }
  c.text = Box(left, top, std::max(left, right), bottom);
  return c;
}

bool Present(const RECT& r) {
  return r.right > r.left;
}

void DrawCaption(const Painter& p, const Window* w, const RECT& in, std::int16_t pressed) {
  CaptionLayout c = Layout(w, in);
  bool active = w->caption_active;
  const RECT& band = c.band;
  p.Fill(band.left, band.top, band.right, band.bottom,
         active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  p.Fill(band.left, band.bottom, band.right, band.bottom + 1, COLOR_WINDOWFRAME);
  if (Present(c.sys)) {
    DrawSysMenuBox(p, w, c.sys);
    p.Fill(c.sys.right, band.top, c.sys.right + 1, band.bottom, COLOR_WINDOWFRAME);
  }
  bool maximized = (w->style & WS_MAXIMIZE) != 0;
  if (Present(c.max)) {
    p.Fill(c.max.left - 1, band.top, c.max.left, band.bottom, COLOR_WINDOWFRAME);
    DrawCaptionButton(p, c.max, true, maximized, pressed == HTMAXBUTTON);
  }
  if (Present(c.min)) {
    p.Fill(c.min.left - 1, band.top, c.min.left, band.bottom, COLOR_WINDOWFRAME);
    DrawCaptionButton(p, c.min, false, true, pressed == HTMINBUTTON);
  }
  if (w->text.empty() || !Present(c.text)) return;
  HDC dc = p.dc();
  HGDIOBJ old_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  COLORREF old_colour =
      SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  std::int16_t old_mode = SetBkMode(dc, TRANSPARENT);
  auto count = static_cast<std::int16_t>(std::min<std::size_t>(w->text.size(), 0x7FFF));
  DWORD extent = GetTextExtent(dc, w->text.c_str(), count);
  int width = LOWORD(extent), height = HIWORD(extent);
  // Centred; a title too long for the caption starts at its left and is cut at its right.
  int x = std::max(c.text.left + 1, (c.text.left + c.text.right - width) / 2);
  int y = band.top + (band.bottom - band.top - height + 1) / 2;
  ExtTextOut(dc, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), ETO_CLIPPED, &c.text,
             w->text.c_str(), count, nullptr);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_colour);
  SelectObject(dc, old_font);
}

// Draws the frame and caption through a window context, within `update` (on the screen;
// 0 or 1 for everywhere), with a caption box shown pressed.
void Draw(Window* w, HRGN update, std::int16_t pressed) {
  HWND hwnd = w->handle;
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  GuardedCall([&] {
    RECT r = ScreenRect(w);
    RECT client = ScreenClientRect(w);
    if (update && update != HRGN(1)) {
      HRGN part = CreateRectRgn(0, 0, 0, 0);
      if (part && CombineRgn(part, update, HRGN(0), RGN_COPY) != ERROR) {
        OffsetRgn(part, static_cast<std::int16_t>(-r.left), static_cast<std::int16_t>(-r.top));
        SelectClipRgn(dc, part);
      }
      if (part) DeleteObject(part);
    }
    OffsetRect(&client, static_cast<std::int16_t>(-r.left), static_cast<std::int16_t>(-r.top));
    OffsetRect(&r, static_cast<std::int16_t>(-r.left), static_cast<std::int16_t>(-r.top));
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    Painter p(dc);
    if (w->style & WS_MINIMIZE) {
      // An icon: the class's picture in the middle of the window.
      if (w->cls && w->cls->wc.hIcon)
        DrawIcon(dc, static_cast<std::int16_t>((r.right - GetSystemMetrics(SM_CXICON)) / 2),
                 static_cast<std::int16_t>((r.bottom - GetSystemMetrics(SM_CYICON)) / 2),
                 w->cls->wc.hIcon);
      return;
    }
    if (HasDlgFrame(w)) {
      DrawDlgFrame(p, w, &r);
    } else if (HasThickFrame(w)) {
      DrawThickFrame(p, w, &r);
    } else if (HasThinBorder(w)) {
      p.Outline(r, COLOR_WINDOWFRAME);
      Inset(&r, 1, 1);
    }
    if (HasCaption(w)) DrawCaption(p, w, r, pressed);
    DrawWindowBars(w, dc);
  });
  ReleaseDC(hwnd, dc);
}

}  // namespace

void CalcClientRect(Window* w, RECT* rect) {
  if (w->style & WS_MINIMIZE) {
    rect->right = rect->left;
    rect->bottom = rect->top;
    return;
  }
  RECT r = InsideFrame(w, *rect);
  // The caption's top line is the frame's own line.
  if (HasCaption(w)) r.top = static_cast<std::int16_t>(r.top + CaptionHeight());
  if (w->style & WS_VSCROLL)
    r.right = static_cast<std::int16_t>(r.right - GetSystemMetrics(SM_CXVSCROLL));
  if (w->style & WS_HSCROLL)
    r.bottom = static_cast<std::int16_t>(r.bottom - GetSystemMetrics(SM_CYHSCROLL));
  r.right = std::max(r.left, r.right);
  r.bottom = std::max(r.top, r.bottom);
  *rect = r;
}

std::int16_t HitTest(Window* w, POINT p) {
  RECT r = ScreenRect(w);
  if (!In(r, p)) return HTNOWHERE;
  if (w->style & WS_MINIMIZE) return HTCAPTION;
  RECT client = ScreenClientRect(w);
  if (In(client, p)) return HTCLIENT;
  RECT inner = InsideFrame(w, r);
  if (!In(inner, p)) {
    if (!HasThickFrame(w)) return HTBORDER;
    // The sizing corners reach a caption button's size past the frame along each edge.
    std::int16_t cx = GetSystemMetrics(SM_CXSIZE);
    std::int16_t cy = GetSystemMetrics(SM_CYSIZE);
    if (p.y < inner.top || p.y >= inner.bottom) {
      bool top = p.y < inner.top;
      if (p.x < inner.left + cx) return top ? HTTOPLEFT : HTBOTTOMLEFT;
      if (p.x >= inner.right - cx) return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
      return top ? HTTOP : HTBOTTOM;
    }
    bool left = p.x < inner.left;
    if (p.y < inner.top + cy) return left ? HTTOPLEFT : HTTOPRIGHT;
    if (p.y >= inner.bottom - cy) return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    return left ? HTLEFT : HTRIGHT;
  }
  if (HasCaption(w) && p.y < inner.top + CaptionHeight()) {
    std::int16_t box = GetSystemMetrics(SM_CXSIZE);
    if ((w->style & WS_SYSMENU) && p.x < inner.left + box) return HTSYSMENU;
    std::int16_t right = inner.right;
    if (w->style & WS_MAXIMIZEBOX) {
      if (p.x >= right - box) return HTMAXBUTTON;
      right = static_cast<std::int16_t>(right - box);
    }
    if ((w->style & WS_MINIMIZEBOX) && p.x >= right - box) return HTMINBUTTON;
    return HTCAPTION;
  }
  if ((w->style & WS_VSCROLL) && p.x >= client.right && p.y < client.bottom) return HTVSCROLL;
  if ((w->style & WS_HSCROLL) && p.y >= client.bottom && p.x < client.right) return HTHSCROLL;
  if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) return HTSIZE;
  return HTNOWHERE;
}

void GetMinMaxInfo(Window* w, MINMAXINFO* mmi) {
  // A maximised window fills its parent's client area with its frame just outside it.
  Window* p = FindWindowRecord(w->parent);
  std::int16_t pw = p ? static_cast<std::int16_t>(p->client.right - p->client.left) : 0;
  std::int16_t ph = p ? static_cast<std::int16_t>(p->client.bottom - p->client.top) : 0;
  RECT probe{0, 0, 100, 100};
  RECT inner = InsideFrame(w, probe);
  std::int16_t fx = inner.left, fy = inner.top;
  mmi->ptReserved = POINT{0, 0};
  mmi->ptMaxSize =
      POINT{static_cast<std::int16_t>(pw + 2 * fx), static_cast<std::int16_t>(ph + 2 * fy)};
  mmi->ptMaxPosition = POINT{static_cast<std::int16_t>(-fx), static_cast<std::int16_t>(-fy)};
  mmi->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi->ptMaxTrackSize = POINT{static_cast<std::int16_t>(GetSystemMetrics(SM_CXSCREEN) + 2 * fx),
                              static_cast<std::int16_t>(GetSystemMetrics(SM_CYSCREEN) + 2 * fy)};
}

void NcPaint(Window* w, HRGN update) {
  Draw(w, update, HTNOWHERE);
}

RECT CaptionBoxRect(Window* w, std::int16_t hit) {
  RECT none{0, 0, 0, 0};
  if (!HasCaption(w) || (w->style & WS_MINIMIZE)) return none;
  RECT screen = ScreenRect(w);
  CaptionLayout c = Layout(w, InsideFrame(w, screen));
  switch (hit) {
    case HTSYSMENU:
      return c.sys;
    case HTMINBUTTON:
      return c.min;
    case HTMAXBUTTON:
      return c.max;
    default:
      return none;
  }
}

void DrawCaptionBox(Window* w, std::int16_t hit, bool pressed) {
  RECT box = CaptionBoxRect(w, hit);
  if (!Present(box)) return;
  HRGN part = CreateRectRgnIndirect(&box);
  if (!part) return;
  Draw(w, part, pressed ? hit : HTNOWHERE);
  DeleteObject(part);
}

LRESULT NcActivate(Window* w, bool active) {
  w->caption_active = active;
  if (!(w->style & WS_MINIMIZE)) NcPaint(w, HRGN(1));
  return TRUE;
}

void RedrawCaption(Window* w) {
  if (HasCaption(w)) NcPaint(w, HRGN(1));
}

}  // namespace zeptal::user
