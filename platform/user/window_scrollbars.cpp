// Scroll bar ranges and positions, for a window's own bars beside its client area and for the
// SCROLLBAR control: SetScrollRange, SetScrollPos and their getters, ShowScrollBar and
// EnableScrollBar, and the drawing of a window's bars in its non-client area.
#include <algorithm>
#include <cctype>

#include "scrollbar_parts.h"

namespace zeptal::user {

namespace {

// Keeps the range, position and disabled arrows of each bar in its window's record, and turns
// changes to them into drawing or a new frame. The setters fetch that state through BarInfo, alter
// it, and redraw through DrawBarNow when LooksChanged finds a visible difference. When a window's
// own bar has to appear or go, its style bit is flipped and SetWindowPos recalculates the client
// area. A window's bars lie beside its client rectangle, while a control's bar fills its own
// client area.
bool IsScrollBarControl(const Window* w) {
  if (!w || !w->cls) return false;
  const std::string& n = w->cls->name;
  static const char kName[] = "SCROLLBAR";
  // The size of kName counts its terminating zero, so the name must be 9 characters long; this
  // also keeps kName[i] in range below.
  if (n.size() != sizeof kName - 1) return false;
  // Case is ignored, so "ScrollBar" matches too. The cast matters because toupper is undefined for
  // negative char values.
  for (std::size_t i = 0; i < n.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(n[i])) != kName[i]) return false;
  return true;
}

DWORD StyleBit(std::int16_t bar) {
  // Everything but SB_VERT yields WS_HSCROLL, so callers must deal with SB_CTL and SB_BOTH before
  // asking.
  return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// Whether the window's frame ends in a black line that its bars overlap.
bool HasFrameLine(const Window* w) {
  return (w->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) ||
         (w->exstyle & WS_EX_DLGMODALFRAME);
}

// The window's bar shows or goes: its client area changes with it.
void SetBarShown(HWND hwnd, std::int16_t bar, bool show) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  DWORD bit = StyleBit(bar);
  // A bar already in the wanted state causes no frame change and no messages.
  if (((w->style & bit) != 0) == show) return;
  if (show) {
    w->style |= bit;
  } else {
    w->style &= ~bit;
  }
  // The zeros are ignored because of the NOMOVE, NOSIZE and NOZORDER flags. SWP_FRAMECHANGED has
  // the client area recalculated although the size stays, so the style bit must be set before this
  // call.
  SetWindowPos(hwnd, 0, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool BarShows(HWND hwnd, std::int16_t bar) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || !IsWindowVisible(hwnd)) return false;
  // A control has no style bit for its bar: the bar shows whenever the window does.
  if (bar == SB_CTL) return true;
  return (w->style & StyleBit(bar)) != 0;
}

// Whether the bar would look different now than with `before`: only then is it drawn again,
// so that a list growing by many items does not draw its bar for each.
bool LooksChanged(HWND hwnd, std::int16_t bar, const ScrollBarInfo& before,
                  const ScrollBarInfo& now) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return false;
  RECT r{};
  if (bar == SB_CTL) {
    GetClientRect(hwnd, &r);
  } else {
    r = WindowBarRect(w, bar);
  }
  bool vertical = BarVertical(hwnd, bar);
  // Only a control is drawn as disabled along with its window; a window's own bars are laid out as
  // enabled.
  bool enabled = bar != SB_CTL || IsWindowEnabled(hwnd);
  // Both states are laid out in the same rectangle, so a small step in a wide range that leaves
  // the thumb where it was counts as no change.
  BarLayout a = LayOutBar(r, vertical, before, enabled);
  BarLayout b = LayOutBar(r, vertical, now, enabled);
  return a.thumb != b.thumb || a.thumb_at != b.thumb_at || a.up_disabled != b.up_disabled ||
         a.down_disabled != b.down_disabled;
}

}  // namespace

// Null means an unknown window, SB_CTL on a window of another class, or a value that names no
// single bar, such as SB_BOTH. The pointer leads into the window's record and is good only while
// that record lives.
ScrollBarInfo* BarInfo(HWND hwnd, std::int16_t bar) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return nullptr;
  if (bar == SB_CTL) return IsScrollBarControl(w) ? &w->bars[SB_CTL] : nullptr;
  if (bar == SB_HORZ || bar == SB_VERT) return &w->bars[bar];
  return nullptr;
}

bool BarVertical(HWND hwnd, std::int16_t bar) {
  if (bar != SB_CTL) return bar == SB_VERT;
  Window* w = FindWindowRecord(hwnd);
  return w && (w->style & SBS_VERT);
}

// The result counts from the window's top left corner, not the client area's, and is empty when
// the bar is absent or the window is minimized. With a client area of {1, 20, 181, 120} in those
// coordinates, a frame line and a bar width of 17, the vertical bar is {181, 19, 199, 121}.
RECT WindowBarRect(const Window* w, std::int16_t bar) {
  RECT none{0, 0, 0, 0};
  if (!w || (bar != SB_VERT && bar != SB_HORZ) || !(w->style & StyleBit(bar)) ||
      (w->style & WS_MINIMIZE))
    return none;
  RECT win = ScreenRect(w), c = ScreenClientRect(w);
  OffsetRect(&c, static_cast<std::int16_t>(-win.left), static_cast<std::int16_t>(-win.top));
  int line = HasFrameLine(w) ? 1 : 0;
  auto s = [](int v) { return static_cast<std::int16_t>(v); };
  if (bar == SB_VERT)
    return RECT{c.right, s(c.top - line), s(c.right + GetSystemMetrics(SM_CXVSCROLL) + line),
                s(c.bottom + line)};
  return RECT{s(c.left - line), c.bottom, s(c.right + line),
              s(c.bottom + GetSystemMetrics(SM_CYHSCROLL) + line)};
}

void DrawWindowBars(Window* w, HDC dc) {
  HBRUSH shaft = SysColorBrush(COLOR_SCROLLBAR);
  for (std::int16_t bar : {SB_VERT, SB_HORZ}) {
    RECT r = WindowBarRect(w, bar);
    // An empty rectangle stands for a bar that is not there.
    if (r.right <= r.left) continue;
    DrawBar(dc, LayOutBar(r, bar == SB_VERT, w->bars[bar], true), BarPart::kNone, shaft);
  }
  if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) {
    // The box where the two bars meet.
    RECT v = WindowBarRect(w, SB_VERT), h = WindowBarRect(w, SB_HORZ);
    int line = HasFrameLine(w) ? 1 : 0;
    RECT corner{static_cast<std::int16_t>(v.left + 1), static_cast<std::int16_t>(h.top + 1),
                static_cast<std::int16_t>(v.right - line),
                static_cast<std::int16_t>(h.bottom - line)};
    HBRUSH face = SysColorBrush(COLOR_BTNFACE);
    // A minimized window gives two empty bar rectangles, hence a corner without area, and nothing
    // is filled.
    if (face && corner.right > corner.left && corner.bottom > corner.top)
      FillRect(dc, &corner, face);
  }
}

void DrawControlBar(HWND hwnd, HDC dc, BarPart pressed, int thumb_at) {
  RECT r{};
  GetClientRect(hwnd, &r);
  HBRUSH shaft = SysColorBrush(COLOR_SCROLLBAR);
  if (HWND parent = GetParent(hwnd)) {
    // The parent may choose the shaft's brush; a reply that is no live GDI object falls back to
    // the system colour.
    LRESULT given = SendMessage(parent, WM_CTLCOLOR, static_cast<WPARAM>(dc.Value()),
                                MAKELPARAM(hwnd.Value(), CTLCOLOR_SCROLLBAR));
    HBRUSH b(static_cast<WORD>(given));
    if (b && IsGDIObject(b)) shaft = b;
  }
  // The state is looked up only now, since the parent's handler may have destroyed the control.
  if (ScrollBarInfo* info = BarInfo(hwnd, SB_CTL))
    DrawBar(dc, LayOutBar(r, BarVertical(hwnd, SB_CTL), *info, IsWindowEnabled(hwnd), thumb_at),
            pressed, shaft);
}

void DrawBarNow(HWND hwnd, std::int16_t bar, BarPart pressed, int thumb_at) {
  Window* w = FindWindowRecord(hwnd);
  ScrollBarInfo* info = BarInfo(hwnd, bar);
  if (!w || !info || !BarShows(hwnd, bar)) return;
  if (bar == SB_CTL) {
    HDC dc = GetDC(hwnd);
    if (!dc) return;
    DrawControlBar(hwnd, dc, pressed, thumb_at);
    ReleaseDC(hwnd, dc);
    return;
  }
  // WindowBarRect counts from the window's corner, so drawing needs the window DC rather than the
  // client one.
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  DrawBar(dc, LayOutBar(WindowBarRect(w, bar), bar == SB_VERT, *info, true, thumb_at), pressed,
          SysColorBrush(COLOR_SCROLLBAR));
  ReleaseDC(hwnd, dc);
}

void NotifyScroll(HWND hwnd, std::int16_t bar, WORD code, std::int16_t pos) {
  UINT msg = BarVertical(hwnd, bar) ? WM_VSCROLL : WM_HSCROLL;
  if (bar == SB_CTL) {
    HWND parent = GetParent(hwnd);
    // The control's handle in the high word tells the parent which bar moved; a window's own bar
    // sends 0 there. A position of -1 travels as 0xFFFF.
    if (parent) SendMessage(parent, msg, code, MAKELPARAM(static_cast<WORD>(pos), hwnd.Value()));
    return;
  }
  SendMessage(hwnd, msg, code, MAKELPARAM(static_cast<WORD>(pos), 0));
}

}  // namespace zeptal::user

using namespace zeptal::user;

std::int16_t SetScrollPos(HWND hwnd, std::int16_t bar, std::int16_t pos, BOOL redraw) {
  ScrollBarInfo* info = BarInfo(hwnd, bar);
  if (!info) return 0;
  ScrollBarInfo before = *info;
  // A range may run backwards, and std::clamp needs its bounds in order. In a range of 0 to 10, a
  // request for 15 stores 10.
  std::int16_t lo = std::min(info->min, info->max), hi = std::max(info->min, info->max);
  info->pos = std::clamp(pos, lo, hi);
  // A bar told what it has already looks the same: a list growing item by item does that.
  if (redraw && info->pos != before.pos && LooksChanged(hwnd, bar, before, *info))
    DrawBarNow(hwnd, bar);
  return before.pos;
}

std::int16_t GetScrollPos(HWND hwnd, std::int16_t bar) {
  ScrollBarInfo* info = BarInfo(hwnd, bar);
  return info ? info->pos : 0;
}

void SetScrollRange(HWND hwnd, std::int16_t bar, std::int16_t minPos, std::int16_t maxPos,
                    BOOL redraw) {
  ScrollBarInfo* info = BarInfo(hwnd, bar);
  if (!info) return;
  ScrollBarInfo before = *info;
  info->min = minPos;
  info->max = maxPos;
  std::int16_t lo = std::min(minPos, maxPos), hi = std::max(minPos, maxPos);
  // Shrinking the range pulls the position along: 40 in 0 to 50 becomes 20 once the range is 0 to
  // 20.
  info->pos = std::clamp(info->pos, lo, hi);
  if (bar != SB_CTL) {
    // A window's bar is there while it has somewhere to scroll.
    bool wanted = maxPos != minPos;
    Window* w = FindWindowRecord(hwnd);
    if (w && ((w->style & StyleBit(bar)) != 0) != wanted) {
      // The frame change replaces the redraw below. It also sends messages that may destroy the
      // window, so info must not be used afterwards.
      SetBarShown(hwnd, bar, wanted);
      return;
    }
  }
  const bool same = info->min == before.min && info->max == before.max && info->pos == before.pos;
  if (redraw && !same && LooksChanged(hwnd, bar, before, *info)) DrawBarNow(hwnd, bar);
}

void GetScrollRange(HWND hwnd, std::int16_t bar, std::int16_t* minPos, std::int16_t* maxPos) {
  ScrollBarInfo* info = BarInfo(hwnd, bar);
  if (minPos) *minPos = info ? info->min : 0;
  if (maxPos) *maxPos = info ? info->max : 0;
}

void ShowScrollBar(HWND hwnd, std::int16_t bar, BOOL show) {
  if (bar == SB_CTL) {
    if (BarInfo(hwnd, SB_CTL)) ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return;
  }
  if (!FindWindowRecord(hwnd)) return;
  if (bar == SB_BOTH) {
    Window* w = FindWindowRecord(hwnd);
    DWORD bits = WS_VSCROLL | WS_HSCROLL;
    DWORD want = show ? bits : 0;
    // Both bits are compared together, so a window with just one bar still goes on, and one frame
    // change serves both bars.
    if ((w->style & bits) == want) return;
    w->style = (w->style & ~bits) | want;
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return;
  }
  if (bar == SB_VERT || bar == SB_HORZ) SetBarShown(hwnd, bar, show != 0);
}

BOOL EnableScrollBar(HWND hwnd, std::int16_t bar, UINT arrows) {
  BOOL changed = FALSE;
  for (std::int16_t b : {SB_HORZ, SB_VERT, SB_CTL}) {
    // SB_BOTH covers the window's two bars but not a control.
    if (bar != b && !(bar == SB_BOTH && b != SB_CTL)) continue;
    ScrollBarInfo* info = BarInfo(hwnd, b);
    // Only the two arrow bits count, and 0 enables both arrows. A bar already in that state is
    // skipped, so the result is TRUE only if at least one bar changed.
    if (!info || info->disabled == (arrows & ESB_DISABLE_BOTH)) continue;
    info->disabled = arrows & ESB_DISABLE_BOTH;
    changed = TRUE;
    DrawBarNow(hwnd, b);
  }
  return changed;
}
