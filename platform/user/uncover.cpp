// What a change of place, size, z-order or visibility of a window exposes and uncovers.
//
// What showed of the window before is compared with what shows after. A window that moves
// takes its pixels along: what showed before and still shows, at its new place, is copied on
// the screen, and only the rest of the window is invalidated (SWP_NOCOPYBITS, or a class with
// CS_HREDRAW / CS_VREDRAW whose width / height changed, invalidates all of it). A window that
// changes size keeps its client area's pixels and draws its frame again. What showed before
// and no longer does is invalidated in every window that shows there now, down the parent's
// tree, and painted at once where the desktop shows. SWP_NOREDRAW does none of this.
#include <algorithm>

#include <zeptal/platform/gdi.h>

#include "own_region.h"
#include "user_state.h"

namespace zeptal::user {

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::int16_t Width(const RECT& r) {
  return static_cast<std::int16_t>(r.right - r.left);
}
std::int16_t Height(const RECT& r) {
  return static_cast<std::int16_t>(r.bottom - r.top);
}

// Copies the screen's pixels from `area` moved back by (dx, dy) to `area`. Through a bitmap of
// its own, so that source and destination may overlap.
void CopyScreen(HRGN area, std::int16_t dx, std::int16_t dy) {
  RECT box{0, 0, 0, 0};
  if (GetRgnBox(area, &box) <= NULLREGION) return;
  std::int16_t w = Width(box), h = Height(box);
  HDC screen = CreateDisplayDC();
  if (!screen) return;
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bits = mem ? CreateCompatibleBitmap(screen, w, h) : HBITMAP{};
  if (bits) {
    HGDIOBJ old = SelectObject(mem, bits);
    BitBlt(mem, 0, 0, w, h, screen, static_cast<std::int16_t>(box.left - dx),
           static_cast<std::int16_t>(box.top - dy), SRCCOPY);
    SelectClipRgn(screen, area);
    BitBlt(screen, box.left, box.top, w, h, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bits);
  }
  if (mem) DeleteDC(mem);
  DeleteDC(screen);
}

HRGN OwnVisible(Window* w) {
  HRGN r = VisibleRegion(w, false);
  if (r) SetObjectOwnedBySystem(r);
  return r;
}

}  // namespace

ExposeRecord::ExposeRecord(Window* w, bool with_owned) {
  std::vector<Window*> windows{w};
  if (with_owned && !(w->style & WS_CHILD)) {
    // Windows it owns come up with it when it is raised, and may show more then.
    for (HWND h : Desktop()->children)
      if (Window* o = FindWindowRecord(h); o && o != w && o->owner == w->handle)
        windows.push_back(o);
  }
  before_.reserve(windows.size());
  for (Window* win : windows) {
    bool shown = IsWindowVisible(win->handle) != FALSE;
    HRGN vis = OwnVisible(win);
    before_.push_back(Before{win->handle, vis, ScreenRect(win), ScreenClientRect(win), shown});
  }
}

ExposeRecord::~ExposeRecord() {
  for (Before& b : before_)
    if (b.visible) DeleteObject(b.visible);
}

void ExposeRecord::Repaint(UINT swp_flags) {
  for (Before& b : before_) {
    Window* w = FindWindowRecord(b.hwnd);
    if (!w || !b.visible) continue;
    bool shown = IsWindowVisible(b.hwnd) != FALSE;
    OwnRegion now;
    if (HRGN vis = VisibleRegion(w, false)) {
      CombineRgn(now, vis, 0, RGN_COPY);
      DeleteObject(vis);
    }
    RECT window = ScreenRect(w);
    RECT client = ScreenClientRect(w);
    bool moved = window.left != b.window.left || window.top != b.window.top;
    bool sized = Width(window) != Width(b.window) || Height(window) != Height(b.window);
    bool framed = (swp_flags & SWP_FRAMECHANGED) && b.hwnd == before_.front().hwnd;
    bool client_changed = !Same(RECT{static_cast<std::int16_t>(client.left - window.left),
                                     static_cast<std::int16_t>(client.top - window.top),
                                     static_cast<std::int16_t>(client.right - window.left),
                                     static_cast<std::int16_t>(client.bottom - window.top)},
                                RECT{static_cast<std::int16_t>(b.client.left - b.window.left),
                                     static_cast<std::int16_t>(b.client.top - b.window.top),
                                     static_cast<std::int16_t>(b.client.right - b.window.left),
                                     static_cast<std::int16_t>(b.client.bottom - b.window.top)});

    // The part of the window whose pixels are right already.
    OwnRegion kept;
    if (b.shown && shown) {
      UINT style = w->cls ? w->cls->wc.style : 0;
      bool redraw = ((style & CS_HREDRAW) && Width(client) != Width(b.client)) ||
                    ((style & CS_VREDRAW) && Height(client) != Height(b.client));
      if (!moved && !sized && !framed && !client_changed) {
        CombineRgn(kept, b.visible, now, RGN_AND);
      } else if (!(swp_flags & SWP_NOCOPYBITS) && !redraw) {
        std::int16_t dx, dy;
        if (!sized && !framed && !client_changed) {
          // The whole window, frame and children, moves as it is.
          CombineRgn(kept, b.visible, 0, RGN_COPY);
          dx = static_cast<std::int16_t>(window.left - b.window.left);
          dy = static_cast<std::int16_t>(window.top - b.window.top);
        } else {
          // The client area keeps what it showed, from its top-left corner; the frame is
          // drawn anew.
          OwnRegion old_client(b.client);
          CombineRgn(kept, b.visible, old_client, RGN_AND);
          dx = static_cast<std::int16_t>(client.left - b.client.left);
          dy = static_cast<std::int16_t>(client.top - b.client.top);
        }
        OffsetRgn(kept, dx, dy);
        CombineRgn(kept, kept, now, RGN_AND);
        if (sized || framed || client_changed) {
          OwnRegion new_client(client);
          CombineRgn(kept, kept, new_client, RGN_AND);
        }
        if ((dx || dy) && !kept.Empty()) CopyScreen(kept, dx, dy);
      }
    }

    // The window's own newly shown parts, children included.
    if (shown) {
      OwnRegion fresh;
      CombineRgn(fresh, now, kept, RGN_DIFF);
      if (!fresh.Empty()) InvalidateTree(w, fresh);
      if ((sized || framed || client_changed) && (w = FindWindowRecord(b.hwnd))) {
        // The frame is drawn anew whatever the client area keeps.
        OwnRegion frame(window);
        OwnRegion inside(client);
        CombineRgn(frame, frame, inside, RGN_DIFF);
        CombineRgn(frame, frame, now, RGN_AND);
        AddUpdate(w, frame, true, false);
      }
    } else if ((w = FindWindowRecord(b.hwnd))) {
      DropUpdate(w, true);
    }

    // What it no longer covers.
    OwnRegion gone;
    CombineRgn(gone, b.visible, now, RGN_DIFF);
    if (!gone.Empty())
      if (Window* w2 = FindWindowRecord(b.hwnd))
        if (Window* parent = FindWindowRecord(w2->parent)) InvalidateUncovered(parent, gone);
  }
}

}  // namespace zeptal::user
