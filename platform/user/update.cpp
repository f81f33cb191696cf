// Update regions: what each window must paint again, the calls that add to it and take from
// it, and the WM_PAINT, WM_NCPAINT and WM_ERASEBKGND that bring a window up to date.
//
// A window's update region is kept relative to its own corner, so that it moves with the
// window. The desktop keeps none: what needs painting of it is painted at once, by the system
// itself, so that no task has to run for the screen's background.
#include <algorithm>
#include <optional>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user/paint.h>

#include "own_region.h"
#include "user_state.h"

namespace zeptal::user {

namespace {

POINT Corner(const Window* w) {
  RECT r = ScreenRect(w);
  return POINT{r.left, r.top};
}

std::int16_t Width(const RECT& r) {
  return static_cast<std::int16_t>(r.right - r.left);
}
std::int16_t Height(const RECT& r) {
  return static_cast<std::int16_t>(r.bottom - r.top);
}

// The whole window and its client area, relative to the window's corner.
RECT WholeBox(const Window* w) {
  return RECT{0, 0, Width(w->window), Height(w->window)};
}
RECT ClientBox(const Window* w) {
  return RECT{static_cast<std::int16_t>(w->client.left - w->window.left),
              static_cast<std::int16_t>(w->client.top - w->window.top),
              static_cast<std::int16_t>(w->client.right - w->window.left),
              static_cast<std::int16_t>(w->client.bottom - w->window.top)};
}

bool IsDesktop(const Window* w) {
  return w->handle == State()->desktop;
}

bool NeedsPaint(const Window* w) {
  return w->update || w->internal_paint;
}

void ClearUpdate(Window* w) {
  if (w->update) DeleteObject(w->update);
  w->update = 0;
  w->erase = false;
  w->unerased = false;
  w->frame = false;
}

// After the update region shrank: nothing left means nothing to erase or frame.
void Settle(Window* w) {
  if (!w->update) return;
  RECT box;
  if (GetRgnBox(w->update, &box) <= NULLREGION) {
    ClearUpdate(w);
    return;
  }
  OwnRegion client(ClientBox(w));
  OwnRegion outside;
  CombineRgn(outside, w->update, client, RGN_DIFF);
  if (outside.Empty() && w->frame) {
    // Only a frame without area is still due: it stays due.
    RECT whole = WholeBox(w);
    RECT inner = ClientBox(w);
    bool has_frame = whole.left != inner.left || whole.top != inner.top ||
                     whole.right != inner.right || whole.bottom != inner.bottom;
    if (has_frame) w->frame = false;
  }
}

// Takes `part` (window coordinates) out of the update region.
void Subtract(Window* w, HRGN part) {
  if (!w->update) return;
  CombineRgn(w->update, w->update, part, RGN_DIFF);
  Settle(w);
}

// Whether the children of w take part in a redraw with these flags.
bool WithChildren(const Window* w, UINT flags) {
  if (flags & RDW_NOCHILDREN) return false;
  if (flags & RDW_ALLCHILDREN) return true;
  return !(w->style & WS_CLIPCHILDREN);
}

// Applies the invalidating and validating flags to w and, as they say, to its children.
// `screen` null: the whole of each window.
void Apply(Window* w, HRGN screen, UINT flags, bool child) {
  bool desktop = IsDesktop(w);
  if (!desktop && !(w->style & WS_VISIBLE)) return;
  if (flags & RDW_INVALIDATE) {
    // A child's frame lies where its parent paints: it is drawn again with the rest.
    bool frame = (flags & RDW_FRAME) || child;
    if (screen) {
      AddUpdate(w, screen, frame, (flags & RDW_ERASE) != 0);
    } else {
      RECT r = frame ? ScreenRect(w) : ScreenClientRect(w);
      OwnRegion all(r);
      AddUpdate(w, all, frame, (flags & RDW_ERASE) != 0);
    }
  }
  if ((flags & RDW_INTERNALPAINT) && !desktop) {
    w->internal_paint = true;
    WakeTask(w->task);
  }
  if ((flags & RDW_VALIDATE) && w->update) {
    bool frame_too = !(flags & RDW_NOFRAME);
    if (!screen) {
      if (frame_too) {
        ClearUpdate(w);
      } else {
        OwnRegion client(ClientBox(w));
        Subtract(w, client);
      }
    } else {
      OwnRegion part;
      CopyRegion(part, screen);
      POINT c = Corner(w);
      OffsetRgn(part, static_cast<std::int16_t>(-c.x), static_cast<std::int16_t>(-c.y));
      if (!frame_too) {
        OwnRegion client(ClientBox(w));
        CombineRgn(part, part, client, RGN_AND);
      }
      Subtract(w, part);
    }
  }
  if (flags & RDW_NOERASE) w->erase = false;
  if (flags & RDW_NOINTERNALPAINT) w->internal_paint = false;
  if (!WithChildren(w, flags)) return;
  HWND self = w->handle;
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) {
    Window* c = FindWindowRecord(k);
    if (!c) continue;
    if (screen) {
      // Only what lies inside this window's client area reaches its children.
      Window* me = FindWindowRecord(self);
      if (!me) return;
      OwnRegion inside(ScreenClientRect(me));
      CombineRgn(inside, inside, screen, RGN_AND);
      RECT box = inside.Box();
      RECT cr = ScreenRect(c);
      if (box.right <= cr.left || box.left >= cr.right || box.bottom <= cr.top ||
          box.top >= cr.bottom)
        continue;
      Apply(c, inside, flags, true);
    } else {
      Apply(c, nullptr, flags, true);
    }
  }
}

// The part of the update region in the frame, on the screen, as a region for WM_NCPAINT; its
// handle is 1 when that is the whole frame.
void SendNcPaint(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || !w->frame) return;
  w->frame = false;
  OwnRegion client(ClientBox(w));
  OwnRegion frame_part;
  if (w->update) CombineRgn(frame_part, w->update, client, RGN_DIFF);
  OwnRegion whole_frame(WholeBox(w));
  CombineRgn(whole_frame, whole_frame, client, RGN_DIFF);
  bool whole = EqualRgn(frame_part, whole_frame) != FALSE;
  if (w->update) {
    CombineRgn(w->update, w->update, client, RGN_AND);
    Settle(w);
  }
  POINT c = Corner(w);
  OffsetRgn(frame_part, c.x, c.y);
  SendMessage(hwnd, WM_NCPAINT, whole ? WPARAM(1) : frame_part.get().Value(), 0);
}

// WM_ERASEBKGND with a context clipped to the update region; when the window did not erase
// it, BeginPaint tells the window so.
void SendErase(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || !w->erase) return;
  w->erase = false;
  OwnRegion clip;
  if (w->update) {
    CopyRegion(clip, w->update);
    OffsetRgn(clip, static_cast<std::int16_t>(w->window.left - w->client.left),
              static_cast<std::int16_t>(w->window.top - w->client.top));
  }
  HDC dc = WindowDC(hwnd, true, clip);
  if (!dc) return;
  LRESULT erased = SendMessage(hwnd, WM_ERASEBKGND, dc.Value(), 0);
  ReleaseDC(hwnd, dc);
  if (Window* again = FindWindowRecord(hwnd); again && again->update) again->unerased = !erased;
}

// Sends what is due now to w and, as the flags say, its children, parents first.
void PaintNow(HWND hwnd, UINT flags) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  if (!IsDesktop(w) && IsWindowVisible(hwnd)) {
    SendNcPaint(hwnd);
    SendErase(hwnd);
    if ((flags & RDW_UPDATENOW) && (w = FindWindowRecord(hwnd)) && NeedsPaint(w))
      SendMessage(hwnd, WM_PAINT, 0, 0);
  }
  if (!(w = FindWindowRecord(hwnd)) || !WithChildren(w, flags)) return;
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) PaintNow(k, flags);
}

Window* FirstToPaint(Window* level, HTASK task) {
  for (HWND h : level->children) {
    Window* c = FindWindowRecord(h);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    if (c->task == task && NeedsPaint(c)) return c;
    if (Window* inner = FirstToPaint(c, task)) return inner;
  }
  return nullptr;
}

BOOL Redraw(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
  UserState* s = State();
  if (!s) return FALSE;
  Window* w = hwnd ? FindWindowRecord(hwnd) : Desktop();
  if (!w) return FALSE;
  hwnd = w->handle;
  if (rgn || rect) {
    OwnRegion screen;
    if (rgn) {
      if (CombineRgn(screen, rgn, 0, RGN_COPY) == ERROR) return FALSE;
    } else {
      SetRectRgn(screen, rect->left, rect->top, rect->right, rect->bottom);
    }
    POINT origin = ClientOrigin(w);
    OffsetRgn(screen, origin.x, origin.y);
    Apply(w, screen, flags, false);
  } else if (flags & RDW_INVALIDATE) {
    OwnRegion screen(flags & RDW_FRAME ? ScreenRect(w) : ScreenClientRect(w));
    Apply(w, screen, flags, false);
  } else {
    Apply(w, nullptr, flags, false);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(hwnd, flags);
  return TRUE;
}

}  // namespace

void AddUpdate(Window* w, HRGN screen, bool frame, bool erase) {
  if (IsDesktop(w)) {
    PaintDesktop(screen);
    return;
  }
  if (!IsWindowVisible(w->handle)) return;
  OwnRegion part;
  if (CopyRegion(part, screen), part.Empty()) return;
  POINT c = Corner(w);
  OffsetRgn(part, static_cast<std::int16_t>(-c.x), static_cast<std::int16_t>(-c.y));
  OwnRegion box(frame ? WholeBox(w) : ClientBox(w));
  CombineRgn(part, part, box, RGN_AND);
  if (part.Empty()) return;
  if (!w->update) {
    w->update = part.release();
  } else {
    CombineRgn(w->update, w->update, part, RGN_OR);
  }
  if (erase) w->erase = true;
  if (frame) w->frame = true;
  Settle(w);
  WakeTask(w->task);
}

void InvalidateTree(Window* w, HRGN screen) {
  Apply(w, screen, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN, false);
}

namespace {

// InvalidateUncovered below root, with the box of `screen`; windows outside it are passed by.
void Uncover(Window* root, HRGN screen, const RECT& box) {
  if (!(root->style & WS_VISIBLE)) return;
  RECT r = ScreenRect(root);
  if (box.right <= r.left || box.left >= r.right || box.bottom <= r.top || box.top >= r.bottom)
    return;
  if (IsDesktop(root)) {
    PaintDesktop(screen);
  } else {
    HRGN shows = VisibleRegion(root, false);
    if (shows) {
      SetObjectOwnedBySystem(shows);
      CombineRgn(shows, shows, screen, RGN_AND);
      AddUpdate(root, shows, true, true);
      DeleteObject(shows);
    }
  }
  // Nothing here sends a message: the tree stays as it is meanwhile.
  for (HWND k : root->children)
    if (Window* c = FindWindowRecord(k)) Uncover(c, screen, box);
}

}  // namespace

void InvalidateUncovered(Window* root, HRGN screen) {
  if (!IsDesktop(root) && !IsWindowVisible(root->handle)) return;
  RECT box{0, 0, 0, 0};
  if (GetRgnBox(screen, &box) <= NULLREGION) return;
  Uncover(root, screen, box);
}

void DropUpdate(Window* w, bool with_children) {
  ClearUpdate(w);
  w->internal_paint = false;
  if (!with_children) return;
  for (HWND k : w->children)
    if (Window* c = FindWindowRecord(k)) DropUpdate(c, true);
}

bool TaskNeedsPaint(HTASK task) {
  UserState& s = *State();
  for (auto& [h, w] : s.windows)
    if (w->task == task && !w->freed && NeedsPaint(w.get()) && IsWindowVisible(h)) return true;
  return false;
}

bool TakePaint(TaskQueue& q, MSG* msg, HWND hwnd, UINT min, UINT max) {
  if ((min || max) && (WM_PAINT < min || WM_PAINT > max)) return false;
  if (!TaskNeedsPaint(q.task)) return false;
  Window* found = nullptr;
  if (hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (w && w->task == q.task && NeedsPaint(w) && IsWindowVisible(hwnd)) found = w;
  } else {
    found = FirstToPaint(Desktop(), q.task);
  }
  if (!found) return false;
  *msg = MSG{found->handle, WM_PAINT, 0, 0, Now(), State()->cursor_pos};
  return true;
}

void PaintDispatched(HWND hwnd, DWORD paints_before) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || w->paints != paints_before || !NeedsPaint(w)) return;
  ClearUpdate(w);
  w->internal_paint = false;
}

void PaintDesktop(HRGN screen) {
  Window* desk = Desktop();
  if (!desk) return;
  // What of `screen` no top-level window covers; only the windows that reach into it are cut
  // out, so that a small area costs little among many windows.
  OwnRegion shows(desk->window);
  if (screen) CombineRgn(shows, shows, screen, RGN_AND);
  RECT box = shows.Box();
  std::optional<OwnRegion> cut;  // made once a window reaches into the area
  for (HWND h : desk->children) {
    if (box.right <= box.left || box.bottom <= box.top) return;
    Window* top = FindWindowRecord(h);
    if (!top || !(top->style & WS_VISIBLE)) continue;
    const RECT& r = top->window;
    if (r.right <= box.left || r.left >= box.right || r.bottom <= box.top || r.top >= box.bottom)
      continue;
    if (!cut) cut.emplace();
    SetRectRgn(*cut, r.left, r.top, r.right, r.bottom);
    CombineRgn(shows, shows, *cut, RGN_DIFF);
    box = shows.Box();
  }
  if (shows.Empty()) return;
  HDC dc = CreateDisplayDC();
  if (!dc) return;
  PlaceDC(dc, 0, 0, shows, desk->handle);
  EraseBackground(desk, dc);
  DeleteDC(dc);
}

bool EraseBackground(Window* w, HDC dc) {
  HBRUSH brush = w->cls ? w->cls->wc.hbrBackground : HBRUSH{};
  if (!brush) return false;
  // Small values name a system colour, one more than its index.
  if (brush.Value() <= COLOR_BTNHIGHLIGHT + 1)
    brush = SysColorBrush(static_cast<std::int16_t>(brush.Value() - 1));
  if (!brush) return false;
  RECT r{0, 0, Width(w->client), Height(w->client)};
  FillRect(dc, &r, brush);
  return true;
}

}  // namespace zeptal::user

using namespace zeptal;
using namespace zeptal::user;

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN rgn, UINT flags) {
  return Redraw(window, rect, rgn, flags);
}

void InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!window) {
    Redraw(0, rect, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASENOW);
    return;
  }
  Redraw(window, rect, 0, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

void InvalidateRgn(HWND window, HRGN rgn, BOOL erase) {
  if (!window) {
    Redraw(0, nullptr, rgn,
           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASENOW);
    return;
  }
  Redraw(window, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

void ValidateRect(HWND window, const RECT* rect) {
  if (window) Redraw(window, rect, 0, RDW_VALIDATE | RDW_NOCHILDREN | RDW_NOFRAME);
}

void ValidateRgn(HWND window, HRGN rgn) {
  if (window) Redraw(window, nullptr, rgn, RDW_VALIDATE | RDW_NOCHILDREN | RDW_NOFRAME);
}

void UpdateWindow(HWND window) {
  if (window) Redraw(window, nullptr, 0, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

namespace {

// The client part of the update region, in client coordinates, into `out`.
void ClientUpdate(const Window* w, HRGN out) {
  SetRectRgn(out, 0, 0, 0, 0);
  if (!w->update) return;
  OwnRegion client(ClientBox(w));
  CombineRgn(out, w->update, client, RGN_AND);
  OffsetRgn(out, static_cast<std::int16_t>(w->window.left - w->client.left),
            static_cast<std::int16_t>(w->window.top - w->client.top));
}

}  // namespace

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase) {
  Window* w = FindWindowRecord(window);
  if (rect) *rect = RECT{0, 0, 0, 0};
  if (!w) return FALSE;
  if (erase) {
    SendNcPaint(window);
    SendErase(window);
    if (!(w = FindWindowRecord(window))) return FALSE;
  }
  OwnRegion part;
  ClientUpdate(w, part);
  RECT box = part.Box();
  if (rect) *rect = box;
  return box.right > box.left && box.bottom > box.top ? TRUE : FALSE;
}

std::int16_t GetUpdateRgn(HWND window, HRGN rgn, BOOL erase) {
  Window* w = FindWindowRecord(window);
  RECT probe;
  if (!w || GetRgnBox(rgn, &probe) == ERROR) return ERROR;
  if (erase) {
    SendNcPaint(window);
    SendErase(window);
    if (!(w = FindWindowRecord(window))) return ERROR;
  }
  ClientUpdate(w, rgn);
  return GetRgnBox(rgn, &probe);
}

HDC BeginPaint(HWND window, PAINTSTRUCT* ps) {
  Window* w = FindWindowRecord(window);
  if (!w || !ps) return 0;
  *ps = PAINTSTRUCT{};
  ++w->paints;
  CaretPaintBegin(window);  // off the screen until EndPaint, so painting leaves none of it
  SendNcPaint(window);
  if (!(w = FindWindowRecord(window))) return 0;
  // What is painted now is taken out of the update region before anything is drawn, so
  // that what is invalidated while painting is painted next time.
  OwnRegion paint;
  ClientUpdate(w, paint);
  bool erase = w->erase;
  bool unerased = w->unerased;
  w->erase = false;
  w->unerased = false;
  w->internal_paint = false;
  if (w->update) {
    OwnRegion client(ClientBox(w));
    Subtract(w, client);
  }
  HDC dc = WindowDC(window, true, paint);
  if (!dc) return 0;
  ps->hdc = dc;
  RECT box = paint.Box();
  ps->rcPaint = box;
  ps->fErase = unerased ? TRUE : FALSE;
  if (erase) {
    ps->fErase = SendMessage(window, WM_ERASEBKGND, dc.Value(), 0) ? FALSE : TRUE;
  }
  return dc;
}

void EndPaint(HWND window, const PAINTSTRUCT* ps) {
  if (!ps) return;
  ReleaseDC(window, ps->hdc);
  CaretPaintEnd(window);
}
