// Window classes: the module's own, the global ones and the system's, each looked up by
// name (case-insensitive) or atom.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "user_state.h"

namespace zeptal::user {

namespace {

// Keeps the window classes of the running system in the shared user state and answers questions
// about them. A class name is first turned into an atom, so that later comparisons are between
// numbers. Registration copies the caller's description into a heap record with its own name
// strings and extra bytes, and windows point straight at that record. Lookups go either by name
// and instance or through a window handle to the window's class. The stock classes must be
// registered before the controls can be found by name, and the same step builds the desktop
// window.
std::string Upper(const char* s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The atom a name stands for, made when `make`; 0 for none.
ATOM AtomOf(UserState& s, LPCSTR name, bool make) {
  if (!name) return 0;
  // A pointer whose value is small enough to be an integer resource is the atom itself, so it
  // skips the table and is returned even if no class has it.
  if (IS_INTRESOURCE(name)) return static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
  if (!*name) return 0;
  // The upper-case key is what makes names case-insensitive: "Edit" and "EDIT" find the same entry
  // and so the same atom.
  std::string key = Upper(name);
  auto it = s.class_atoms.find(key);
  if (it != s.class_atoms.end()) return it->second;
  // A plain lookup adds nothing to the table. The counter stops at 0xFFFF, because one more step
  // would wrap a 16-bit atom to 0, which means no atom.
  if (!make || s.next_class_atom == 0xFFFF) return 0;
  ATOM atom = s.next_class_atom++;
  s.class_atoms.emplace(key, atom);
  return atom;
}

LRESULT DesktopProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Builds the record for a class, or gives null when the description is incomplete, an extra size
// lies outside 0 to 40, no atom can be had, or the same scope already has the atom.
WindowClass* Register(UserState& s, const WNDCLASS* wc, bool system) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return nullptr;
  if (wc->cbClsExtra < 0 || wc->cbClsExtra > 40 || wc->cbWndExtra < 0 || wc->cbWndExtra > 40)
    return nullptr;
  ATOM atom = AtomOf(s, wc->lpszClassName, true);
  if (!atom) return nullptr;
  bool global = system || (wc->style & CS_GLOBALCLASS);
  for (auto& c : s.classes) {
    if (c->atom != atom) continue;
    // Duplicates count within one scope: system against system, global against global, and a local
    // class against local ones of the same instance. An application can therefore register its own
    // "Button" beside the system's.
    if (system && c->system) return nullptr;
    if (!system && !c->system &&
        (global ? c->global : (!c->global && c->wc.hInstance == wc->hInstance)))
      return nullptr;
  }
  auto c = std::make_unique<WindowClass>();
  c->atom = atom;
  // A class registered by number has no text to copy, so its name becomes "#" and the decimal
  // atom: 49153 gives "#49153".
  c->name = IS_INTRESOURCE(wc->lpszClassName) ? "#" + std::to_string(atom)
                                              : std::string(wc->lpszClassName);
  c->wc = *wc;
  // A menu name given as text is copied, so the caller's buffer need not outlive the call. One
  // given as a number stays in the structure as it is.
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
    c->menu_name = wc->lpszMenuName;
    c->wc.lpszMenuName = nullptr;
  }
  c->system = system;
  c->global = global;
  c->extra.assign(static_cast<std::size_t>(wc->cbClsExtra), 0);
  s.classes.push_back(std::move(c));
  WindowClass* made = s.classes.back().get();
  // These pointers lead into the record's own strings. They stay good when the vector grows, since
  // it moves the owning pointers and not the records.
  made->wc.lpszClassName = made->name.c_str();
  if (!made->menu_name.empty()) made->wc.lpszMenuName = made->menu_name.c_str();
  return made;
}

WindowClass* ClassOf(HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  return w ? w->cls : nullptr;
}

}  // namespace

// Finds the class an instance would get for a name: its own local class first, then a global one,
// then the system's. The state must exist, as it is used here without a check.
WindowClass* FindClass(LPCSTR name, HINSTANCE instance) {
  UserState& s = *State();
  ATOM atom = AtomOf(s, name, false);
  if (!atom) return nullptr;
  WindowClass* global = nullptr;
  WindowClass* system = nullptr;
  for (auto& c : s.classes) {
    if (c->atom != atom) continue;
    if (c->system) {
      // Global and system matches are only remembered, because a local class that outranks them
      // may still come later in the list.
      system = c.get();
    } else if (c->global) {
      global = c.get();
    } else if (c->wc.hInstance == instance) {
      return c.get();
    }
  }
  return global ? global : system;
}

ATOM RegisterSystemClassIn(UserState& s, const WNDCLASS* wc) {
  WindowClass* c = Register(s, wc, true);
  return c ? c->atom : 0;
}

void RegisterStockClasses(UserState& s) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DesktopProc;
  // A class background may be a system color index plus one; the one is added so that index 0 does
  // not look like a null brush.
  wc.hbrBackground = HBRUSH(COLOR_BACKGROUND + 1);
  wc.lpszClassName = "#32769";
  WindowClass* cls = Register(s, &wc, true);
  // The desktop: parent of the top-level windows, the size of the screen, always shown.
  auto w = std::make_unique<Window>();
  w->handle = HWND(NewHandle(HandleKind::kWindow));
  w->cls = cls;
  w->proc = DesktopProc;
  w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
  const SystemOptions& o = System::Current()->Options();
  w->window = RECT{0, 0, o.screen_width, o.screen_height};
  w->client = w->window;
  w->task = System::Current()->HostTask();
  // The handle is noted before the record is moved into the window table, since `w` is empty
  // afterwards.
  s.desktop = w->handle;
  ++cls->windows;
  s.windows.emplace(w->handle, std::move(w));
  for (const WNDCLASS& control : ControlClasses()) Register(s, &control, true);
}

}  // namespace zeptal::user

using namespace zeptal;
using namespace zeptal::user;

namespace zeptal {
ATOM RegisterSystemClass(const WNDCLASS* wc) {
  UserState* s = State();
  WindowClass* c = s ? Register(*s, wc, true) : nullptr;
  return c ? c->atom : 0;
}
}  // namespace zeptal

ATOM RegisterClass(const WNDCLASS* wc) {
  UserState* s = State();
  WindowClass* c = s ? Register(*s, wc, false) : nullptr;
  return c ? c->atom : 0;
}

// Removes a local or global class for the instance that registered it; system classes are passed
// over.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
  UserState* s = State();
  if (!s) return FALSE;
  ATOM atom = AtomOf(*s, className, false);
  if (!atom) return FALSE;
  for (auto it = s->classes.begin(); it != s->classes.end(); ++it) {
    WindowClass* c = it->get();
    if (c->atom != atom || c->system || c->wc.hInstance != instance) continue;
    // Windows hold a bare pointer to their class, so the record has to stay while one of them is
    // left.
    if (c->windows) return FALSE;
    s->classes.erase(it);
    return TRUE;
  }
  return FALSE;
}

// Copies the stored description. Text names in the copy still point into the class record, so they
// last no longer than the class does.
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc) {
  if (!State() || !wc) return FALSE;
  WindowClass* c = FindClass(className, instance);
  if (!c) return FALSE;
  *wc = c->wc;
  return TRUE;
}

std::int16_t GetClassName(HWND hwnd, LPSTR buffer, std::int16_t maxCount) {
  if (!State() || !buffer || maxCount <= 0) return 0;
  WindowClass* c = ClassOf(hwnd);
  if (!c) return 0;
  // The count includes the terminator, so "Button" with room for 4 is cut to "But" and 3 is
  // returned.
  std::size_t n = std::min<std::size_t>(c->name.size(), static_cast<std::size_t>(maxCount - 1));
  std::memcpy(buffer, c->name.data(), n);
  buffer[n] = '\0';
  return static_cast<std::int16_t>(n);
}

WORD GetClassWord(HWND hwnd, std::int16_t index) {
  if (!State()) return 0;
  WindowClass* c = ClassOf(hwnd);
  if (!c) return 0;
  if (index >= 0) {
    std::size_t at = static_cast<std::size_t>(index);
    // Both bytes must lie within the extra area: with 4 extra bytes, index 2 is the last that
    // works and 3 gives 0.
    if (at + 2 > c->extra.size()) return 0;
    return static_cast<WORD>(c->extra[at] | (c->extra[at + 1] << 8));
  }
  switch (index) {
    case GCW_HBRBACKGROUND:
      return c->wc.hbrBackground.Value();
    case GCW_HCURSOR:
      return c->wc.hCursor.Value();
    case GCW_HICON:
      return c->wc.hIcon.Value();
    case GCW_HMODULE:
      return c->wc.hInstance.Value();
    case GCW_CBWNDEXTRA:
      return static_cast<WORD>(c->wc.cbWndExtra);
    case GCW_CBCLSEXTRA:
      return static_cast<WORD>(c->wc.cbClsExtra);
    case GCW_STYLE:
      return c->wc.style;
    case GCW_ATOM:
      return c->atom;
    default:
      return 0;
  }
}

WORD SetClassWord(HWND hwnd, std::int16_t index, WORD value) {
  if (!State()) return 0;
  WindowClass* c = ClassOf(hwnd);
  if (!c) return 0;
  // The old value is read before the bytes or field change, as it is the result. The change shows
  // for the other windows of the class too, since they share the record.
  WORD old = GetClassWord(hwnd, index);
  if (index >= 0) {
    std::size_t at = static_cast<std::size_t>(index);
    if (at + 2 > c->extra.size()) return 0;
    c->extra[at] = LOBYTE(value);
    c->extra[at + 1] = HIBYTE(value);
    return old;
  }
  switch (index) {
    case GCW_HBRBACKGROUND:
      c->wc.hbrBackground = HBRUSH(value);
      break;
    case GCW_HCURSOR:
      c->wc.hCursor = HCURSOR(value);
      break;
    case GCW_HICON:
      c->wc.hIcon = HICON(value);
      break;
    case GCW_STYLE:
      c->wc.style = value;
      break;
    default:
      return 0;  // the others are fixed at registration
  }
  return old;
}

LONG_PTR GetClassLong(HWND hwnd, std::int16_t index) {
  if (!State()) return 0;
  WindowClass* c = ClassOf(hwnd);
  if (!c) return 0;
  if (index == GCL_WNDPROC) return reinterpret_cast<LONG_PTR>(c->wc.lpfnWndProc);
  if (index == GCL_MENUNAME) return reinterpret_cast<LONG_PTR>(c->wc.lpszMenuName);
  if (index < 0) return 0;
  std::size_t at = static_cast<std::size_t>(index);
  if (at + 4 > c->extra.size()) return 0;
  std::uint32_t v = 0;
  // The bytes are stored lowest first, so the loop starts at the highest: 78 56 34 12 reads as
  // 0x12345678.
  for (int i = 3; i >= 0; --i) v = (v << 8) | c->extra[at + static_cast<std::size_t>(i)];
  return static_cast<LONG>(v);
}

LONG_PTR SetClassLong(HWND hwnd, std::int16_t index, LONG_PTR value) {
  if (!State()) return 0;
  WindowClass* c = ClassOf(hwnd);
  if (!c) return 0;
  LONG_PTR old = GetClassLong(hwnd, index);
  if (index == GCL_WNDPROC) {
    // A null procedure is refused and the present one kept.
    if (!value) return 0;
    c->wc.lpfnWndProc = reinterpret_cast<WNDPROC>(value);
    return old;
  }
  if (index < 0) return 0;
  std::size_t at = static_cast<std::size_t>(index);
  if (at + 4 > c->extra.size()) return 0;
  // Extra bytes hold 32 bits, so the higher half of a wider value is dropped.
  auto v = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) c->extra[at + i] = static_cast<BYTE>(v >> (8 * i));
  return old;
}
