// Windows: creation and destruction, the tree, window fields, properties and text.
#include <algorithm>
#include <cstring>

#include "user_state.h"

namespace zeptal::user {

// Gives null for handle 0, an unknown handle, or a record already marked freed. A send can run a
// procedure that destroys windows, so code that goes on using a window after a send looks it up
// again here instead of trusting its old pointer.
Window* FindWindowRecord(HWND hwnd) {
  UserState* s = State();
  if (!s || !hwnd) return nullptr;
  Window* w = s->windows.Lookup(hwnd);
  return w && !w->freed ? w : nullptr;
}

// Needs a live state, as State() is dereferenced at once; callers check that first.
Window* Desktop() {
  return FindWindowRecord(State()->desktop);
}

// Follows parents, not owners, so a popup comes back as it is. A child whose parent is gone is
// returned itself, and null gives null.
Window* TopLevelOf(Window* w) {
  while (w && (w->style & WS_CHILD)) {
    Window* p = FindWindowRecord(w->parent);
    if (!p || p->handle == State()->desktop) break;
    w = p;
  }
  return w;
}

// A window counts as its own descendant: SetParent relies on this to refuse a window as its own
// parent.
bool IsDescendant(const Window* ancestor, const Window* w) {
  while (w) {
    if (w == ancestor) return true;
    if (!w->parent) return false;
    w = FindWindowRecord(w->parent);
  }
  return false;
}

// Only the parent's list changes. It is found through w->parent, so this must run before that
// field is given a new value.
void Unlink(Window* w) {
  if (Window* p = FindWindowRecord(w->parent)) {
    auto& kids = p->children;
    kids.erase(std::remove(kids.begin(), kids.end(), w->handle), kids.end());
  }
}

void Link(Window* w, HWND insert_after) {
  Window* p = FindWindowRecord(w->parent);
  if (!p) return;
  auto& kids = p->children;
  // Taken out first, so that linking a window again never lists it twice, and before the iterators
  // below are made, since erasing would invalidate them.
  kids.erase(std::remove(kids.begin(), kids.end(), w->handle), kids.end());
  bool topmost = (w->exstyle & WS_EX_TOPMOST) != 0;
  auto is_topmost = [](HWND h) {
    Window* k = FindWindowRecord(h);
    return k && (k->exstyle & WS_EX_TOPMOST);
  };
  // The band of windows w may stand among: topmost windows stay above the others.
  auto band_begin = kids.begin();
  auto band_end = kids.end();
  // Only the desktop's children have bands. Its topmost windows stand at the front, so the first
  // plain one splits the list: with A and B topmost before plain C and D, a plain window may stand
  // anywhere from just before C to after D.
  if (p->handle == State()->desktop) {
    auto first_plain = std::find_if_not(kids.begin(), kids.end(), is_topmost);
    if (topmost) {
      band_end = first_plain;
    } else {
      band_begin = first_plain;
    }
  }
  auto at = band_begin;
  if (insert_after == HWND_BOTTOM) {
    at = band_end;
  } else if (insert_after != HWND_TOP && insert_after != HWND_TOPMOST &&
             insert_after != HWND_NOTOPMOST) {
    // A sibling outside the band is not found, and the window goes to the top of its own band:
    // plain X placed after topmost A lands just above C.
    auto sib = std::find(band_begin, band_end, insert_after);
    if (sib != band_end) at = std::next(sib);
  }
  kids.insert(at, w->handle);
}

// Walks up the tree, telling one ancestor after another. The handle and id sent stay those of the
// first window, copied at the start because a handler may free its record.
void SendParentNotify(Window* w, UINT event) {
  HWND hwnd = w->handle;
  WORD id = w->id;
  HWND current = hwnd;
  for (;;) {
    Window* c = FindWindowRecord(current);
    if (!c || !(c->style & WS_CHILD) || (c->exstyle & WS_EX_NOPARENTNOTIFY)) break;
    // Read before the send, so the walk goes on from the parent even if the current window is
    // destroyed meanwhile.
    HWND parent = c->parent;
    if (!FindWindowRecord(parent) || parent == State()->desktop) break;
    SendMessage(parent, WM_PARENTNOTIFY, event, MAKELPARAM(hwnd.Value(), id));
    current = parent;
  }
}

namespace {

// Depth first: a window comes before those inside it, siblings in z-order. w itself is not listed.
void Collect(Window* w, std::vector<HWND>& out) {
  for (HWND h : w->children) {
    out.push_back(h);
    if (Window* c = FindWindowRecord(h)) Collect(c, out);
  }
}

// WM_DESTROY goes from the top down, so a parent hears of it while its children still exist.
void SendDestroy(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  w->destroying = true;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  w = FindWindowRecord(hwnd);
  if (!w) return;
  // A copy, because the handlers may change the list during the loop; a child already gone is
  // skipped by the lookup.
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) SendDestroy(k);
}

// Goes through every queue, not just that of the window's own task.
void RemovePosted(HWND hwnd) {
  for (auto& q : State()->queues) {
    auto& posted = q->posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(),
                                [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                 posted.end());
  }
}

// Works from the bottom up: the children are gone before their parent gets WM_NCDESTROY. The
// record is then cut loose from all that refers to it, and erased last.
void Free(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  w->destroying = true;
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) Free(k);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  w = FindWindowRecord(hwnd);
  if (!w) return;
  UserState& s = *State();
  // Children made by the WM_NCDESTROY handlers go too.
  while (!w->children.empty()) {
    Free(w->children.front());
    w = FindWindowRecord(hwnd);
    if (!w) return;
  }
  KillWindowTimers(hwnd);
  RemovePosted(hwnd);
  DropUpdate(w, false);
  // A named property holds a reference on its global atom, given back here; integer names never
  // took one.
  for (auto& [atom, prop] : w->props)
    if (prop.named) GlobalDeleteAtom(atom);
  w->props.clear();
  Unlink(w);
  // Other windows must not keep the handle as owner or last popup, since it is about to be
  // released.
  for (auto& [h, other] : s.windows) {
    if (other->owner == hwnd) other->owner = 0;
    if (other->last_active_popup == hwnd) other->last_active_popup = 0;
  }
  if (w->cls) --w->cls->windows;
  ForgetDialog(hwnd);
  // From here FindWindowRecord no longer finds the window, though its record stays in memory until
  // the erase below; WindowFreed already sees it as gone.
  w->freed = true;
  WindowFreed(hwnd);
  s.windows.erase(hwnd);
  ReleaseHandle(hwnd);
}

}  // namespace

// The search starts afresh after each window, because destroying one can take its owned windows
// along and run handlers that change the lists.
void DestroyTaskWindows(HTASK task) {
  UserState& s = *State();
  for (;;) {
    HWND pick = 0;
    // Top-level windows first, in z-order; then windows of the task under other tasks'.
    for (HWND h : Desktop()->children) {
      Window* w = FindWindowRecord(h);
      if (w && w->task == task && !w->destroying) {
        pick = h;
        break;
      }
    }
    if (!pick) {
      for (auto& [h, w] : s.windows) {
        if (h != s.desktop && w->task == task && !w->destroying && !w->freed) {
          pick = h;
          break;
        }
      }
    }
    if (!pick) return;
    DestroyWindow(pick);
    if (Window* w = FindWindowRecord(pick)) {
      // Refused to go (destroyed already under way elsewhere): free it outright.
      w->destroying = true;
      Free(pick);
    }
  }
}

}  // namespace zeptal::user

using namespace zeptal;
using namespace zeptal::user;

namespace {

// Where a new overlapped window goes when the caller leaves it to the system: a cascade
// from the top-left corner.
void DefaultPlace(UserState& s, std::int16_t* x, std::int16_t* y, std::int16_t* cx,
                  std::int16_t* cy, bool pos_default, bool size_default) {
  const SystemOptions& o = System::Current()->Options();
  // One caption and one sizing frame, so that each window leaves the caption of the one before in
  // sight.
  std::int16_t step =
      static_cast<std::int16_t>(GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
  if (pos_default) {
    // With a step of 24 on a screen 480 high, windows go to 0, 24 and so on up to 240; the next,
    // at 264, is past the half and starts again at 0.
    std::int16_t at = static_cast<std::int16_t>(s.next_cascade * step);
    if (at > o.screen_height / 2) {
      s.next_cascade = 0;
      at = 0;
    }
    ++s.next_cascade;
    *x = at;
    *y = at;
  }
  // Three quarters of the screen: 480 by 360 on one of 640 by 480.
  if (size_default) {
    *cx = static_cast<std::int16_t>(o.screen_width * 3 / 4);
    *cy = static_cast<std::int16_t>(o.screen_height * 3 / 4);
  }
}

}  // namespace

// The record is made and linked first, then the messages run in a fixed order: WM_GETMINMAXINFO
// (for some styles), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, the parent's notice,
// and showing last. A handler may destroy the window at any of these steps, so each is followed by
// a new lookup, and 0 is returned once it is gone.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, std::int16_t x,
                    std::int16_t y, std::int16_t width, std::int16_t height, HWND parent,
                    HANDLE menu, HINSTANCE instance, LPVOID param) {
  UserState* s = State();
  if (!s) return 0;
  WindowClass* cls = FindClass(className, instance);
  if (!cls) return 0;
  Window* parent_w = nullptr;
  HWND owner = 0;
  if (style & WS_CHILD) {
    parent_w = FindWindowRecord(parent);
    if (!parent_w) return 0;
  } else {
    parent_w = Desktop();
    if (parent) {
      Window* o = FindWindowRecord(parent);
      if (!o) return 0;
      // An owner is always top-level: given a button in a dialog, the dialog becomes the owner.
      // The desktop counts as no owner.
      owner = TopLevelOf(o)->handle;
      if (owner == s->desktop) owner = 0;
    }
  }
  bool overlapped = !(style & (WS_CHILD | WS_POPUP));
  if (overlapped) {
    style |= WS_CLIPSIBLINGS | WS_CAPTION;  // overlapped windows always have a caption
    // Only x and width are tested; y and height are replaced along with them, whatever they hold.
    bool pos_default = x == CW_USEDEFAULT;
    bool size_default = width == CW_USEDEFAULT;
    if (pos_default || size_default)
      DefaultPlace(*s, &x, &y, &width, &height, pos_default, size_default);
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  HWND hwnd(NewHandle(HandleKind::kWindow));
  if (!hwnd) return 0;
  HTASK task = GetCurrentTask();
  // The task must have a queue before its window exists; without one the new handle is given back.
  if (!Queue(task)) {
    ReleaseHandle(hwnd);
    return 0;
  }
  auto owned = std::make_unique<Window>();
  Window* w = owned.get();
  w->handle = hwnd;
  w->cls = cls;
  // Paired with the decrement in Free, which every later failure goes through.
  ++cls->windows;
  w->task = task;
  w->instance = instance;
  // The window's own copy, so SetWindowLong can replace it without touching the class.
  w->proc = cls->wc.lpfnWndProc;
  bool visible = (style & WS_VISIBLE) != 0;
  // These bits are held back until ShowWindow at the end, so the window stays hidden while its
  // procedure may still refuse it. The handlers still see them in the CREATESTRUCT.
  w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  w->exstyle = exStyle;
  // For a child the menu argument carries its control id.
  if (style & WS_CHILD) w->id = menu.Value();
  w->parent = parent_w->handle;
  w->owner = owner;
  w->extra.assign(static_cast<std::size_t>(cls->wc.cbWndExtra), 0);
  // The table owns the record from here on. It must be in before the first message, as the lookups
  // after each send go by handle.
  s->windows.emplace(hwnd, std::move(owned));
  // Children join their siblings at the bottom, so that creation order is z-order (and tab
  // order); other windows come on top.
  Link(w, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);

  CREATESTRUCT cs{param, instance, menu,  parent,     height,    width,
                  y,     x,        style, windowName, className, exStyle};
  if ((style & WS_THICKFRAME) || overlapped) {
    MINMAXINFO mmi{};
    GetMinMaxInfo(w, &mmi);
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    // The upper limit is raised to the lower if need be, since std::clamp requires them in order:
    // with a minimum of 100 and a maximum of 50, the width becomes 100.
    cs.cx = std::clamp(cs.cx, mmi.ptMinTrackSize.x,
                       std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
    cs.cy = std::clamp(cs.cy, mmi.ptMinTrackSize.y,
                       std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
    if (!(w = FindWindowRecord(hwnd))) return 0;
  }
  if (cs.cx < 0) cs.cx = 0;
  if (cs.cy < 0) cs.cy = 0;
  // Fixed before WM_NCCREATE, so what a handler changes in the CREATESTRUCT no longer moves or
  // sizes the window.
  w->window = RectOf(cs.x, cs.y, static_cast<std::int16_t>(cs.x + cs.cx),
                     static_cast<std::int16_t>(cs.y + cs.cy));
  w->client = w->window;
  w->restore = w->window;

  // Zero refuses the window. Free is called directly, so it gets WM_NCDESTROY but no WM_DESTROY.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (FindWindowRecord(hwnd)) Free(hwnd);
    return 0;
  }
  if (!(w = FindWindowRecord(hwnd))) return 0;
  // The handler works on a local copy, because the record may be freed during the send.
  RECT client = w->window;
  SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  if (!(w = FindWindowRecord(hwnd))) return 0;
  w->client = client;
  // At -1 the window is taken down in full, WM_DESTROY included, unlike a refusal of WM_NCCREATE.
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (!(w = FindWindowRecord(hwnd))) return 0;
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(w->client.right - w->client.left),
                         static_cast<WORD>(w->client.bottom - w->client.top)));
  if (!(w = FindWindowRecord(hwnd))) return 0;
  SendMessage(hwnd, WM_MOVE, 0,
              MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
  if (!(w = FindWindowRecord(hwnd))) return 0;
  SendParentNotify(w, WM_CREATE);
  if (!FindWindowRecord(hwnd)) return 0;
  // WS_MINIMIZE wins when both styles are given.
  if (style & WS_MINIMIZE) {
    ShowWindow(hwnd, visible ? SW_SHOWMINIMIZED : SW_MINIMIZE);
  } else if (style & WS_MAXIMIZE) {
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  } else if (visible) {
    ShowWindow(hwnd, SW_SHOW);
  }
  return FindWindowRecord(hwnd) ? hwnd : HWND(0);
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, std::int16_t x, std::int16_t y,
                  std::int16_t width, std::int16_t height, HWND parent, HANDLE menu,
                  HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                        instance, param);
}

// The order is: notify the parents, hide, destroy the owned windows, move the focus off, then
// WM_DESTROY down the tree and Free up it. TRUE is also returned when a handler finished the job
// halfway.
BOOL DestroyWindow(HWND hwnd) {
  UserState* s = State();
  if (!s) return FALSE;
  Window* w = FindWindowRecord(hwnd);
  // A second call from one of the window's own handlers ends here, so the teardown runs once.
  if (!w || w->destroying || hwnd == s->desktop) return FALSE;
  w->destroying = true;
  SendParentNotify(w, WM_DESTROY);
  if ((w = FindWindowRecord(hwnd)) && (w->style & WS_VISIBLE))
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  if (!(w = FindWindowRecord(hwnd))) return TRUE;
  // The windows it owns go first.
  if (!(w->style & WS_CHILD)) {
    // Searched from the start each time, since destroying one owned window may take others with
    // it.
    for (;;) {
      HWND owned = 0;
      for (HWND h : Desktop()->children) {
        Window* o = FindWindowRecord(h);
        if (o && o->owner == hwnd && !o->destroying) {
          owned = h;
          break;
        }
      }
      if (!owned) break;
      DestroyWindow(owned);
      // One that is still there loses its owner, and so is not left pointing at the window being
      // destroyed.
      if (Window* o = FindWindowRecord(owned)) o->owner = 0;
    }
  }
  WindowDestroying(hwnd);
  if (!FindWindowRecord(hwnd)) return TRUE;
  SendDestroy(hwnd);
  Free(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  return FindWindowRecord(hwnd) ? TRUE : FALSE;
}

HWND GetDesktopWindow() {
  UserState* s = State();
  return s ? s->desktop : HWND(0);
}

HTASK GetWindowTask(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w ? w->task : HTASK(0);
}

namespace {

// The negative test comes before the cast, which would turn -1 into a huge number. With 8 extra
// bytes, a long fits at index 4 but not at 5.
bool ExtraFits(const Window* w, std::int16_t index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) + size <= w->extra.size();
}

}  // namespace

// Named fields come first, then a dialog's own words, and the extra bytes last, so a dialog word
// hides extra bytes at the same index.
LONG_PTR GetWindowLong(HWND hwnd, std::int16_t index) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_STYLE:
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exstyle);
    case GWL_ID:
      return w->id;
    case GWW_HINSTANCE:
    case GWW_HWNDPARENT:
      return GetWindowWord(hwnd, index);
    default:
      break;
  }
  if (LONG_PTR* word = DialogWord(hwnd, index)) return *word;
  if (!ExtraFits(w, index, 4)) return 0;
  std::uint32_t v = 0;
  // Low byte first: 78 56 34 12 reads as 0x12345678. The cast then keeps the sign, so four bytes
  // of FF give -1.
  for (int i = 3; i >= 0; --i) v = (v << 8) | w->extra[static_cast<std::size_t>(index + i)];
  return static_cast<LONG>(v);
}

// Returns the value from before the change; 0 can mean failure or an old value of 0.
LONG_PTR SetWindowLong(HWND hwnd, std::int16_t index, LONG_PTR value) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_WNDPROC:
      if (!value) return 0;  // a window always has a procedure
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWL_STYLE:
      // Only the bits change: nothing is shown, hidden, reordered or repainted here.
      w->style = static_cast<DWORD>(value);
      return old;
    case GWL_EXSTYLE:
      w->exstyle = static_cast<DWORD>(value);
      return old;
    case GWL_ID:
      w->id = static_cast<WORD>(value);
      return old;
    default:
      break;
  }
  if (LONG_PTR* word = DialogWord(hwnd, index)) {
    *word = value;
    return old;
  }
  if (!ExtraFits(w, index, 4)) return 0;
  auto v = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i)
    w->extra[static_cast<std::size_t>(index) + i] = static_cast<BYTE>(v >> (8 * i));
  return old;
}

WORD GetWindowWord(HWND hwnd, std::int16_t index) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWW_HINSTANCE:
      return w->instance.Value();
    case GWW_HWNDPARENT:
      // The owner for a window without WS_CHILD, as GetParent decides.
      return GetParent(hwnd).Value();
    case GWW_ID:
      return w->id;
    default:
      break;
  }
  if (!ExtraFits(w, index, 2)) return 0;
  std::size_t at = static_cast<std::size_t>(index);
  // The same byte order as the longs, so a long 0x12345678 at index 0 reads as the words 0x5678 at
  // 0 and 0x1234 at 2.
  return static_cast<WORD>(w->extra[at] | (w->extra[at + 1] << 8));
}

WORD SetWindowWord(HWND hwnd, std::int16_t index, WORD value) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  WORD old = GetWindowWord(hwnd, index);
  switch (index) {
    case GWW_HINSTANCE:
      w->instance = HINSTANCE(value);
      return old;
    case GWW_ID:
      w->id = value;
      return old;
    case GWW_HWNDPARENT: {
      // The owner of a top-level window; a child's parent changes only through SetParent.
      if (w->style & WS_CHILD) return 0;
      Window* o = value ? FindWindowRecord(HWND(value)) : nullptr;
      // Refuses an unknown window, and the window itself or one inside it, as owner. A value of 0
      // passes and clears the owner.
      if (value && (!o || IsDescendant(w, o))) return 0;
      w->owner = o ? TopLevelOf(o)->handle : HWND(0);
      return old;
    }
    default:
      break;
  }
  if (!ExtraFits(w, index, 2)) return 0;
  std::size_t at = static_cast<std::size_t>(index);
  w->extra[at] = LOBYTE(value);
  w->extra[at + 1] = HIBYTE(value);
  return old;
}

namespace {

// An integer name is itself the atom and never touches the global table. Without `add` a string is
// only looked up, so asking for a property creates no atom.
ATOM PropAtom(LPCSTR name, bool add) {
  if (!name) return 0;
  if (IS_INTRESOURCE(name)) return static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
  return add ? GlobalAddAtom(name) : GlobalFindAtom(name);
}

}  // namespace

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  Window* w = FindWindowRecord(hwnd);
  if (!w || !name) return FALSE;
  bool named = !IS_INTRESOURCE(name);
  // Looked up without adding first, so that replacing a property's data takes no second reference
  // on its atom; only a new property adds one.
  ATOM atom = PropAtom(name, false);
  auto it = atom ? w->props.find(atom) : w->props.end();
  if (it != w->props.end()) {
    it->second.data = data;
    return TRUE;
  }
  atom = PropAtom(name, true);
  if (!atom) return FALSE;
  w->props[atom] = Window::Prop{data, named};
  return TRUE;
}

// 0 means either no such property or one stored with 0.
HANDLE GetProp(HWND hwnd, LPCSTR name) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  ATOM atom = PropAtom(name, false);
  auto it = atom ? w->props.find(atom) : w->props.end();
  return it == w->props.end() ? HANDLE(0) : it->second.data;
}

// Only the atom reference is given back; the data handle goes to the caller as it was stored.
HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  ATOM atom = PropAtom(name, false);
  auto it = atom ? w->props.find(atom) : w->props.end();
  if (it == w->props.end()) return 0;
  HANDLE data = it->second.data;
  if (it->second.named) GlobalDeleteAtom(atom);
  w->props.erase(it);
  return data;
}

// Sent as a message, so the window's procedure decides what its text is.
void SetWindowText(HWND hwnd, LPCSTR text) {
  SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

std::int16_t GetWindowText(HWND hwnd, LPSTR buffer, std::int16_t maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  // Leaves an empty string should the procedure write nothing.
  buffer[0] = '\0';
  return static_cast<std::int16_t>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                               reinterpret_cast<LPARAM>(buffer)));
}

std::int16_t GetWindowTextLength(HWND hwnd) {
  return static_cast<std::int16_t>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

HWND GetParent(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND SetParent(HWND child, HWND newParent) {
  UserState* s = State();
  Window* w = FindWindowRecord(child);
  if (!w || child == s->desktop) return 0;
  Window* p = newParent ? FindWindowRecord(newParent) : Desktop();
  // Moving a window into itself or its own descendant would make a loop that the walks up the tree
  // never leave.
  if (!p || IsDescendant(w, p)) return 0;
  HWND old = w->parent;
  bool visible = (w->style & WS_VISIBLE) != 0;
  // Hidden under the old parent and shown again under the new one, so the change of parent happens
  // while it is off the screen.
  if (visible) ShowWindow(child, SW_HIDE);
  if (!(w = FindWindowRecord(child)) || !(p = newParent ? FindWindowRecord(newParent) : Desktop()))
    return 0;
  // Unlink needs the old parent and Link the new, so the field changes between them. The window's
  // rect is left alone: at 10,10 in the old parent, it stands at 10,10 in the new.
  Unlink(w);
  w->parent = p->handle;
  Link(w, HWND_TOP);
  if (visible) ShowWindow(child, SW_SHOWNA);
  return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  if (relation == GW_CHILD) return w->children.empty() ? HWND(0) : w->children.front();
  if (relation == GW_OWNER) return (w->style & WS_CHILD) ? HWND(0) : w->owner;
  Window* p = FindWindowRecord(w->parent);
  if (!p) return 0;
  const auto& kids = p->children;
  // A handle missing from the list gives 0 for both next and previous.
  auto at = std::find(kids.begin(), kids.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST:
      return kids.front();
    case GW_HWNDLAST:
      return kids.back();
    case GW_HWNDNEXT:
      return (at == kids.end() || std::next(at) == kids.end()) ? HWND(0) : *std::next(at);
    case GW_HWNDPREV:
      return (at == kids.begin() || at == kids.end()) ? HWND(0) : *std::prev(at);
    default:
      return 0;
  }
}

HWND GetTopWindow(HWND hwnd) {
  if (!State()) return 0;
  return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT relation) {
  if (relation != GW_HWNDNEXT && relation != GW_HWNDPREV) return 0;
  return GetWindow(hwnd, relation);
}

// The remembered popup counts only while it is still owned by this window, visible and enabled;
// otherwise the window itself is the answer.
HWND GetLastActivePopup(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  Window* p = FindWindowRecord(w->last_active_popup);
  if (p && p->owner == hwnd && (p->style & WS_VISIBLE) && !(p->style & WS_DISABLED))
    return p->handle;
  return hwnd;
}

// Unlike IsDescendant, a window is not its own child, and the walk stops at the first window
// without WS_CHILD.
BOOL IsChild(HWND parent, HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!FindWindowRecord(parent)) return FALSE;
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return TRUE;
    w = FindWindowRecord(w->parent);
  }
  return FALSE;
}

namespace {

// Handles that no longer name a window are skipped. FALSE means that a callback stopped the run or
// there was none; an empty list gives TRUE.
BOOL EnumList(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  for (HWND h : list)
    if (IsWindow(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  Window* w = FindWindowRecord(parent);
  if (!w) return FALSE;
  // Gathered in full, at all depths, before the first callback, so callbacks may create and
  // destroy windows freely.
  std::vector<HWND> all;
  Collect(w, all);
  return EnumList(all, proc, lParam);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!State()) return FALSE;
  return EnumList(Desktop()->children, proc, lParam);
}

BOOL EnumTaskWindows(HTASK task, WNDENUMPROC proc, LPARAM lParam) {
  if (!State()) return FALSE;
  std::vector<HWND> list;
  for (HWND h : Desktop()->children)
    if (Window* w = FindWindowRecord(h); w && w->task == task) list.push_back(h);
  return EnumList(list, proc, lParam);
}

// Top-level windows only, in z-order; a null class or title matches any. The title is compared
// exactly with the stored text, without sending WM_GETTEXT.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  if (!State()) return 0;
  for (HWND h : Desktop()->children) {
    Window* w = FindWindowRecord(h);
    if (!w) continue;
    if (className) {
      // Looked up for each window's own instance, as the same name can stand for different classes
      // in different modules.
      WindowClass* c = FindClass(className, w->instance);
      if (c != w->cls) continue;
    }
    if (windowName && w->text != windowName) continue;
    return h;
  }
  return 0;
}

// Returns whether the window was disabled before, not whether the call worked. WM_ENABLE goes out
// only on a real change.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  bool was_disabled = (w->style & WS_DISABLED) != 0;
  if (enable && was_disabled) {
    w->style &= ~WS_DISABLED;
    SendMessage(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !was_disabled) {
    w->style |= WS_DISABLED;
    // Called with the bit already set, so the focus code sees the window as disabled. It may be
    // gone afterwards, hence the lookup.
    WindowDisabled(hwnd);
    if (FindWindowRecord(hwnd)) SendMessage(hwnd, WM_ENABLE, FALSE, 0);
  }
  return was_disabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Each window up to the desktop must have WS_VISIBLE: a control with the bit set in a hidden
// dialog gives FALSE.
BOOL IsWindowVisible(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  while (w) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (w->handle == State()->desktop) return TRUE;
    w = FindWindowRecord(w->parent);
  }
  return TRUE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

namespace zeptal {
UINT LiveWindowCount() {
  UserState* s = State();
  // The desktop is in the table too and is not counted.
  return s ? static_cast<UINT>(s->windows.size() - 1) : 0;
}
}  // namespace zeptal
