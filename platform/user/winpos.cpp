// Placing windows: SetWindowPos and the calls made of it, geometry, and finding the window
// under a point. Rectangles are kept in the parent's client coordinates.
#include <algorithm>
#include <optional>

#include <zeptal/platform/gdi.h>

#include "user_state.h"

namespace zeptal::user {

// Places, orders, shows and hides windows, and converts between client and screen coordinates.
// MoveWindow, BringWindowToTop and ShowWindow turn their arguments into a call of SetWindowPos,
// which lets the window adjust the request, stores the new rectangles, order and visibility,
// repaints and then notifies. Screen positions are not stored but summed up through the parents,
// so moving a parent carries its children along. Message handlers may destroy a window, so its
// record is looked up again before it is used after a SendMessage.
POINT ClientOrigin(const Window* w) {
  POINT p{0, 0};
  UserState& s = *State();
  // The desktop adds nothing. A child whose client area starts at (5, 5), in a top-level window
  // whose client area starts at (103, 122), gets (108, 127).
  while (w && w->handle != s.desktop) {
    p.x = static_cast<std::int16_t>(p.x + w->client.left);
    p.y = static_cast<std::int16_t>(p.y + w->client.top);
    w = FindWindowRecord(w->parent);
  }
  return p;
}

namespace {

RECT Offset(RECT r, POINT by) {
  return RECT{static_cast<std::int16_t>(r.left + by.x), static_cast<std::int16_t>(r.top + by.y),
              static_cast<std::int16_t>(r.right + by.x),
              static_cast<std::int16_t>(r.bottom + by.y)};
}

POINT ParentOrigin(const Window* w) {
  return ClientOrigin(FindWindowRecord(w->parent));
}

bool In(const RECT& r, POINT p) {
  // The right and bottom edges lie outside, so two windows that touch never share a point and an
  // empty rectangle holds none.
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The top-level windows owned (directly or not) by w, in z-order.
void OwnedBy(HWND owner, std::vector<HWND>& out) {
  for (HWND h : Desktop()->children) {
    Window* o = FindWindowRecord(h);
    // The search in out keeps a window from being listed twice and ends the recursion should
    // owners form a loop.
    if (o && o->owner == owner && std::find(out.begin(), out.end(), h) == out.end()) {
      out.push_back(h);
      OwnedBy(h, out);
    }
  }
}

void Reorder(Window* w, HWND after, UINT flags) {
  if (after == HWND_TOPMOST) w->exstyle |= WS_EX_TOPMOST;
  if (after == HWND_NOTOPMOST) w->exstyle &= ~WS_EX_TOPMOST;
  Link(w, after);
  // Windows it owns stay above it.
  if ((flags & SWP_NOOWNERZORDER) || w->parent != State()->desktop || after == HWND_BOTTOM) return;
  std::vector<HWND> owned;
  OwnedBy(w->handle, owned);
  // Going backwards keeps the list's order: for A, B, first B goes to the top, then A above it.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it)
    if (Window* o = FindWindowRecord(*it)) Link(o, HWND_TOP);
  if (!owned.empty()) {
    // Owned windows go just above the owner, not above unrelated ones.
    auto& kids = Desktop()->children;
    // The owner is taken out before any position is searched, because erasing would invalidate the
    // iterators.
    kids.erase(std::remove(kids.begin(), kids.end(), w->handle), kids.end());
    auto last = std::find(kids.begin(), kids.end(), owned.front());
    for (HWND h : owned) {
      auto at = std::find(kids.begin(), kids.end(), h);
      if (at > last) last = at;
    }
    // The owner lands right below the lowest window it owns: A, B, X with A and B owned becomes A,
    // B, owner, X.
    kids.insert(std::next(last), w->handle);
  }
}

}  // namespace

// Starts from the whole area and cuts away what hides it. The region is in screen coordinates and
// belongs to the caller; it is empty for a window that is not visible, and null if it could not be
// created.
HRGN VisibleRegion(Window* w, bool client) {
  UserState& s = *State();
  RECT area = client ? ScreenClientRect(w) : ScreenRect(w);
  HRGN rgn = CreateRectRgnIndirect(&area);
  if (!rgn) return rgn;
  if (!IsWindowVisible(w->handle)) {
    SetRectRgn(rgn, 0, 0, 0, 0);
    return rgn;
  }
  HRGN part = CreateRectRgn(0, 0, 0, 0);
  // The region never grows past `bound`: windows outside it cut nothing and are passed by.
  RECT bound = area;
  auto cut = [&](const RECT& r, std::int16_t mode) {
    SetRectRgn(part, r.left, r.top, r.right, r.bottom);
    CombineRgn(rgn, rgn, part, mode);
    // Only an intersection narrows bound. A subtraction leaves it as it is, which is still large
    // enough to enclose the region.
    if (mode == RGN_AND)
      bound = RECT{std::max(bound.left, r.left), std::max(bound.top, r.top),
                   std::min(bound.right, r.right), std::min(bound.bottom, r.bottom)};
  };
  auto cut_visible = [&](const std::vector<HWND>& list, std::size_t end) {
    for (std::size_t i = 0; i < end && i < list.size(); ++i) {
      Window* o = FindWindowRecord(list[i]);
      if (!o || !(o->style & WS_VISIBLE)) continue;
      RECT r = ScreenRect(o);
      // Rectangles that merely touch bound do not overlap it, hence the comparisons with equality.
      if (r.right <= bound.left || r.left >= bound.right || r.bottom <= bound.top ||
          r.top >= bound.bottom)
        continue;
      cut(r, RGN_DIFF);
    }
  };
  if (client && (w->style & WS_CLIPCHILDREN)) cut_visible(w->children, w->children.size());
  // Up the tree: each level inside its parent's client area, minus the siblings above it
  // that clip it (always, among top-level windows).
  for (Window* level = w; level && level->handle != s.desktop;) {
    Window* parent = FindWindowRecord(level->parent);
    if (!parent) break;
    // The desktop is left out, so top-level windows are not clipped to its client area.
    if (parent->handle != s.desktop) cut(ScreenClientRect(parent), RGN_AND);
    if (parent->handle == s.desktop || (level->style & WS_CLIPSIBLINGS)) {
      const auto& kids = parent->children;
      auto at = std::find(kids.begin(), kids.end(), level->handle);
      // Children are listed from the top down, so the entries before this window are those above
      // it. In A, B, level, C the count is 2, and only A and B are cut out.
      cut_visible(kids, static_cast<std::size_t>(at - kids.begin()));
    }
    level = parent;
  }
  DeleteObject(part);
  return rgn;
}

RECT ScreenRect(const Window* w) {
  // The desktop's rectangles already are screen coordinates.
  if (w->handle == State()->desktop) return w->window;
  return Offset(w->window, ParentOrigin(w));
}

RECT ScreenClientRect(const Window* w) {
  if (w->handle == State()->desktop) return w->client;
  // The client rectangle is stored relative to the parent, just like the window rectangle. Using
  // the window's own ClientOrigin here would add its client offset twice.
  return Offset(w->client, ParentOrigin(w));
}

}  // namespace zeptal::user

using namespace zeptal;
using namespace zeptal::user;

// Returns FALSE for the desktop, for an unknown window, and for one destroyed by a handler before
// its new place is stored. Once it is stored the result is TRUE, even if the window is gone by the
// end.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, std::int16_t x, std::int16_t y, std::int16_t cx,
                  std::int16_t cy, UINT flags) {
  UserState* s = State();
  if (!s || hwnd == s->desktop) return FALSE;
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  if (cx < 0) cx = 0;
  if (cy < 0) cy = 0;
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  // Marks the parts of the request that would change nothing, so that later steps skip them. It
  // runs before the window is asked, and again afterwards because the handler may have changed
  // pos.
  auto settle = [&](Window* win) {
    std::int16_t width = static_cast<std::int16_t>(win->window.right - win->window.left);
    std::int16_t height = static_cast<std::int16_t>(win->window.bottom - win->window.top);
    if (pos.cx == width && pos.cy == height) pos.flags |= SWP_NOSIZE;
    if (pos.x == win->window.left && pos.y == win->window.top) pos.flags |= SWP_NOMOVE;
    bool visible = (win->style & WS_VISIBLE) != 0;
    if (visible) pos.flags &= ~SWP_SHOWWINDOW;
    if (!visible) pos.flags &= ~SWP_HIDEWINDOW;
    if (pos.hwndInsertAfter == hwnd) pos.flags |= SWP_NOZORDER;
  };
  // The caller's values are meaningless under these flags, so the handler is shown the present
  // place and size instead.
  if (flags & SWP_NOMOVE) {
    pos.x = w->window.left;
    pos.y = w->window.top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = static_cast<std::int16_t>(w->window.right - w->window.left);
    pos.cy = static_cast<std::int16_t>(w->window.bottom - w->window.top);
  }
  settle(w);
  SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!(w = FindWindowRecord(hwnd))) return FALSE;
  // Bits that settle added are dropped and only the caller's own return. If a 100 by 50 window is
  // asked to take that same size, settle sets SWP_NOSIZE; a handler that then makes cx 120 still
  // gets its way. Where the caller itself gave the flag, the handler's values are overwritten
  // below.
  pos.flags &= ~(SWP_NOSIZE | SWP_NOMOVE);
  pos.flags |= flags & (SWP_NOSIZE | SWP_NOMOVE);
  if (pos.flags & SWP_NOMOVE) {
    pos.x = w->window.left;
    pos.y = w->window.top;
  }
  if (pos.flags & SWP_NOSIZE) {
    pos.cx = static_cast<std::int16_t>(w->window.right - w->window.left);
    pos.cy = static_cast<std::int16_t>(w->window.bottom - w->window.top);
  }
  settle(w);

  if (pos.flags & SWP_HIDEWINDOW) {
    // Runs while the window still has WS_VISIBLE; its counterpart WindowHidden comes after the
    // last message.
    WindowHiding(hwnd);
    if (!(w = FindWindowRecord(hwnd))) return FALSE;
  }
  // What shows of the window (and of the windows it owns, which a change of order moves)
  // before, to repaint what changes.
  std::optional<ExposeRecord> expose;
  // This must be recorded before rectangles, order or style change. With SWP_NOREDRAW it stays
  // empty and nothing is repainted.
  if (!(pos.flags & SWP_NOREDRAW))
    GuardedCall([&] { expose.emplace(w, !(pos.flags & SWP_NOZORDER)); });
  RECT old_window = w->window;
  RECT old_client = w->client;
  // The handler may have set a negative size, so it is limited to zero again.
  RECT new_window{pos.x, pos.y,
                  static_cast<std::int16_t>(pos.x + std::max<std::int16_t>(0, pos.cx)),
                  static_cast<std::int16_t>(pos.y + std::max<std::int16_t>(0, pos.cy))};
  bool geometry = !(pos.flags & SWP_NOSIZE) || !(pos.flags & SWP_NOMOVE);
  if (geometry || (pos.flags & SWP_FRAMECHANGED)) {
    // The first rectangle goes in as the new window rectangle and comes back as the new client
    // rectangle; the other two tell the handler the old window and client areas.
    NCCALCSIZE_PARAMS params{{new_window, old_window, old_client}, &pos};
    SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (!(w = FindWindowRecord(hwnd))) return FALSE;
    // Both rectangles are stored only after the handler returns, so during the message the record
    // still holds the old ones.
    w->window = new_window;
    w->client = params.rgrc[0];
  }
  if (!(pos.flags & SWP_NOZORDER)) Reorder(w, pos.hwndInsertAfter, pos.flags);
  if (pos.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (pos.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  // Order, rectangles and visibility are final by now, and the DCs are refreshed before Repaint.
  RefreshWindowDCs();
  if (expose) GuardedCall([&] { expose->Repaint(pos.flags); });
  // A top-level window that is placed without SWP_NOACTIVATE becomes the active one.
  if (!(pos.flags & SWP_HIDEWINDOW)) WindowShown(hwnd, pos.flags);
  if (!FindWindowRecord(hwnd)) return TRUE;
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (pos.flags & SWP_HIDEWINDOW) WindowHidden(hwnd);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                BOOL repaint) {
  // SWP_NOZORDER makes the 0 given as insertAfter irrelevant.
  return SetWindowPos(hwnd, 0, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Turns the command into flags and a target rectangle for SetWindowPos. The result tells whether
// the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, std::int16_t cmdShow) {
  UserState* s = State();
  if (!s || hwnd == s->desktop) return FALSE;
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  bool was_visible = (w->style & WS_VISIBLE) != 0;
  bool show = true;
  UINT flags = SWP_NOSIZE | SWP_NOMOVE;
  RECT target = w->window;
  auto remember = [w] {
    // Only a normal window's place is remembered, so minimizing a maximized window does not
    // overwrite the rectangle to restore.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->restore = w->window;
  };
  switch (cmdShow) {
    case SW_HIDE:
      if (!was_visible) return FALSE;
      show = false;
      flags |= SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: {
      remember();
      Window* p = FindWindowRecord(w->parent);
      std::int16_t ph = p ? static_cast<std::int16_t>(p->client.bottom - p->client.top) : 0;
      std::int16_t icon = static_cast<std::int16_t>(GetSystemMetrics(SM_CXICON) + 4);
      // The icon sits at the bottom left of the parent's client area. With an icon width of 32 and
      // a parent 480 high, this is {0, 444, 36, 480}.
      target = RECT{0, static_cast<std::int16_t>(ph - icon), icon, ph};
      w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
      // Assigned rather than added: the initial SWP_NOSIZE and SWP_NOMOVE must go, or the target
      // would be ignored.
      flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED;
      if (cmdShow != SW_SHOWMINIMIZED) flags |= SWP_NOACTIVATE;
      break;
    }
    case SW_SHOWMAXIMIZED: {
      remember();
      MINMAXINFO mmi{};
      GetMinMaxInfo(w, &mmi);
      // The window may change the size and position that GetMinMaxInfo filled in before they are
      // used.
      SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
      if (!(w = FindWindowRecord(hwnd))) return FALSE;
      target = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y,
                    static_cast<std::int16_t>(mmi.ptMaxPosition.x + mmi.ptMaxSize.x),
                    static_cast<std::int16_t>(mmi.ptMaxPosition.y + mmi.ptMaxSize.y)};
      w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
      flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED;
      break;
    }
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        // A minimized window may refuse to open by answering zero; its style and place then stay
        // untouched. A window that is only maximized is not asked.
        if ((w->style & WS_MINIMIZE) && !SendMessage(hwnd, WM_QUERYOPEN, 0, 0)) return was_visible;
        if (!(w = FindWindowRecord(hwnd))) return FALSE;
        target = w->restore;
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED;
      } else {
        flags |= SWP_SHOWWINDOW;
      }
      break;
    case SW_SHOWNOACTIVATE:
      flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE;
      break;
    case SW_SHOWNA:
      // Unlike SW_SHOWNOACTIVATE, this also keeps the window's place in the order.
      flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOW:
    default:
      flags |= SWP_SHOWWINDOW;
      break;
  }
  // WM_SHOWWINDOW is sent only when visibility really changes, and before the change is made.
  if (show != was_visible) {
    SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!(w = FindWindowRecord(hwnd))) return was_visible;
  }
  // Showing a child neither activates it nor raises it above its siblings, so HWND_TOP below
  // counts only for other windows.
  if (w->style & WS_CHILD) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
  SetWindowPos(hwnd, HWND_TOP, target.left, target.top,
               static_cast<std::int16_t>(target.right - target.left),
               static_cast<std::int16_t>(target.bottom - target.top), flags);
  return was_visible ? TRUE : FALSE;
}

void GetWindowRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  Window* w = FindWindowRecord(hwnd);
  *rect = w ? ScreenRect(w) : RECT{0, 0, 0, 0};
}

void GetClientRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  Window* w = FindWindowRecord(hwnd);
  *rect = w ? RECT{0, 0, static_cast<std::int16_t>(w->client.right - w->client.left),
                   static_cast<std::int16_t>(w->client.bottom - w->client.top)}
            : RECT{0, 0, 0, 0};
}

void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  if (!State() || !points) return;
  Window* f = from ? FindWindowRecord(from) : nullptr;
  Window* t = to ? FindWindowRecord(to) : nullptr;
  // A handle of 0 means the screen, but a nonzero handle without a window leaves the points as
  // they are.
  if ((from && !f) || (to && !t)) return;
  POINT a = f ? ClientOrigin(f) : POINT{0, 0};
  POINT b = t ? ClientOrigin(t) : POINT{0, 0};
  for (UINT i = 0; i < count; ++i) {
    // Goes through screen coordinates: from a client area at (108, 127) to the screen, (2, 3)
    // becomes (110, 130).
    points[i].x = static_cast<std::int16_t>(points[i].x + a.x - b.x);
    points[i].y = static_cast<std::int16_t>(points[i].y + a.y - b.y);
  }
}

void ClientToScreen(HWND hwnd, POINT* point) {
  // Handle 0 is turned away here, though MapWindowPoints would take it as the screen.
  if (hwnd && FindWindowRecord(hwnd)) MapWindowPoints(hwnd, 0, point, 1);
}

void ScreenToClient(HWND hwnd, POINT* point) {
  if (hwnd && FindWindowRecord(hwnd)) MapWindowPoints(0, hwnd, point, 1);
}

// Goes down from the desktop one level per turn and returns the deepest window reached, or 0 for a
// point outside the desktop.
HWND WindowFromPoint(POINT point) {
  UserState* s = State();
  if (!s) return 0;
  Window* desk = Desktop();
  if (!In(desk->window, point)) return 0;
  Window* found = desk;
  Window* level = desk;
  for (;;) {
    Window* hit = nullptr;
    // On a window's frame the search stops at that window, since its children show only inside its
    // client area.
    bool inside_client = level == desk || In(ScreenClientRect(level), point);
    if (inside_client) {
      // The children's rectangles are in the level's client coordinates: the point is moved
      // there once, not each child's rectangle onto the screen.
      POINT origin = level == desk ? POINT{0, 0} : ClientOrigin(level);
      POINT local{static_cast<std::int16_t>(point.x - origin.x),
                  static_cast<std::int16_t>(point.y - origin.y)};
      // The first match is the topmost one; hidden windows and those marked freed let the point
      // through.
      for (HWND h : level->children) {
        Window* c = s->windows.Lookup(h);
        if (c && !c->freed && (c->style & WS_VISIBLE) && In(c->window, local)) {
          hit = c;
          break;
        }
      }
    }
    if (!hit) break;
    // A disabled child leaves the point to its parent; a disabled top-level window keeps it,
    // children and all, so that nothing inside a window a modal dialog disabled takes a click.
    if (hit->style & WS_DISABLED) {
      if (!(hit->style & WS_CHILD)) found = hit;
      break;
    }
    found = hit;
    level = hit;
  }
  return found->handle;
}

// Looks at direct children only, and hidden or disabled ones count too. A point inside the parent
// but on no child gives the parent itself, and one outside gives 0.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
  Window* p = FindWindowRecord(parent);
  if (!p) return 0;
  // The point is in the parent's client coordinates; the parent's whole window counts.
  POINT screen = point;
  // Only the copy is converted, because the children's rectangles are compared with the original
  // client point.
  MapWindowPoints(parent, 0, &screen, 1);
  if (!In(ScreenRect(p), screen)) return 0;
  for (HWND h : p->children) {
    Window* c = FindWindowRecord(h);
    if (c && In(c->window, point)) return h;
  }
  return parent;
}
