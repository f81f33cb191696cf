// Dialog boxes: templates (C++ tables and the binary resource form), dialog units, creation of
// modeless and modal dialogs, the modal loop and EndDialog.
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel/api_boundary.h>
#include <zeptal/platform/kernel/scope_guard.h>

#include "dialog_manager.h"

namespace zeptal::user {

namespace {

// x * num / den rounded to the nearest, halves away from zero.
std::int16_t Scale(std::int32_t x, std::int32_t num, std::int32_t den) {
  std::int64_t p = static_cast<std::int64_t>(x) * num;
  std::int64_t half = den / 2;
  std::int64_t q = p >= 0 ? (p + half) / den : -((-p + half) / den);
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(q, -32768, 32767));
}

LRESULT DialogClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefDlgProc(hwnd, msg, wParam, lParam);
}

// A template read from the binary form, with the storage its pointers point into.
struct ReadTemplate {
  DialogTemplate t{};
  std::vector<DialogItem> items;
  std::deque<std::string> strings;
  std::deque<std::vector<BYTE>> data;
};

// Reads the resource compiler's binary form: the header (style, item count, place and size,
// menu, class and caption, then point size and face with DS_SETFONT) and each item (place
// and size, id, style, class as a name or a predefined code, text, creation data). Every
// read is checked against the block's size; false for a damaged template.
class Reader {
 public:
  Reader(const BYTE* p, std::size_t size) : p_(p), size_(size) {}
  bool Byte(BYTE* v) {
    if (at_ + 1 > size_) return false;
    *v = p_[at_++];
    return true;
  }
  bool Word(WORD* v) {
    if (at_ + 2 > size_) return false;
    *v = static_cast<WORD>(p_[at_] | (p_[at_ + 1] << 8));
    at_ += 2;
    return true;
  }
  bool Short(std::int16_t* v) {
    WORD w = 0;
    if (!Word(&w)) return false;
    *v = static_cast<std::int16_t>(w);
    return true;
  }
  bool Dword(DWORD* v) {
    WORD lo = 0, hi = 0;
    if (!Word(&lo) || !Word(&hi)) return false;
    *v = MAKELONG(lo, hi);
    return true;
  }
  bool Text(std::string* s) {
    const void* end = at_ < size_ ? std::memchr(p_ + at_, 0, size_ - at_) : nullptr;
    if (!end) return false;
    std::size_t n = static_cast<std::size_t>(static_cast<const BYTE*>(end) - (p_ + at_));
    s->assign(reinterpret_cast<const char*>(p_ + at_), n);
    at_ += n + 1;
    return true;
  }
  // A name, or 0xFF and a 16-bit number ("#n").
  bool NameOrNumber(std::string* s) {
    if (at_ < size_ && p_[at_] == 0xFF) {
      ++at_;
      WORD n = 0;
      if (!Word(&n)) return false;
      *s = "#" + std::to_string(n);
      return true;
    }
    return Text(s);
  }
  bool Bytes(std::size_t n, std::vector<BYTE>* out) {
    if (n > size_ - at_) return false;
    out->assign(p_ + at_, p_ + at_ + n);
    at_ += n;
    return true;
  }
  bool Peek(BYTE* v) const {
    if (at_ >= size_) return false;
    *v = p_[at_];
    return true;
  }

 private:
  const BYTE* p_;
  std::size_t size_;
  std::size_t at_ = 0;
};

const char* PredefinedClass(BYTE code) {
  switch (code) {
    case 0x80:
      return "BUTTON";
    case 0x81:
      return "EDIT";
    case 0x82:
      return "STATIC";
    case 0x83:
      return "LISTBOX";
    case 0x84:
      return "SCROLLBAR";
    case 0x85:
      return "COMBOBOX";
    default:
      return nullptr;
  }
}

bool ReadBinary(const BYTE* p, std::size_t size, ReadTemplate* out) {
  Reader r(p, size);
  DialogTemplate& t = out->t;
  BYTE count = 0;
  std::string menu, cls, caption;
  if (!r.Dword(&t.style) || !r.Byte(&count) || !r.Short(&t.x) || !r.Short(&t.y) ||
      !r.Short(&t.cx) || !r.Short(&t.cy) || !r.NameOrNumber(&menu) || !r.Text(&cls) ||
      !r.Text(&caption))
    return false;
  t.caption = out->strings.emplace_back(caption).c_str();
  if (!cls.empty()) t.class_name = out->strings.emplace_back(cls).c_str();
  if (!menu.empty()) t.menu = out->strings.emplace_back(menu).c_str();
  if (t.style & DS_SETFONT) {
    std::string face;
    if (!r.Word(&t.point_size) || !r.Text(&face)) return false;
    t.face_name = out->strings.emplace_back(face).c_str();
  }
  out->items.reserve(count);
  for (BYTE i = 0; i < count; ++i) {
    DialogItem item{};
    BYTE first = 0, extra = 0;
    std::string cls_name, text;
    if (!r.Short(&item.x) || !r.Short(&item.y) || !r.Short(&item.cx) || !r.Short(&item.cy) ||
        !r.Word(&item.id) || !r.Dword(&item.style) || !r.Peek(&first))
      return false;
    if (first & 0x80) {
      r.Byte(&first);
      item.class_name = PredefinedClass(first);
      if (!item.class_name) return false;
    } else {
      if (!r.Text(&cls_name)) return false;
      item.class_name = out->strings.emplace_back(cls_name).c_str();
    }
    if (!r.NameOrNumber(&text) || !r.Byte(&extra)) return false;
    item.text = out->strings.emplace_back(text).c_str();
    if (extra) {
      std::vector<BYTE>& bytes = out->data.emplace_back();
      if (!r.Bytes(extra, &bytes)) return false;
      item.data = bytes.data();
    }
    out->items.push_back(item);
  }
  t.items = out->items.data();
  t.item_count = count;
  return true;
}

// The font a template names, made the way the dialog manager always made it (bold, at the
// point size on the screen's resolution), and its base units: the average character width
// and the height of its characters.
HFONT MakeTemplateFont(const DialogTemplate& t, std::int16_t* base_x, std::int16_t* base_y) {
  HDC dc = CreateCompatibleDC(0);
  if (!dc) return 0;
  ScopeExit release([&] { DeleteDC(dc); });
  std::int16_t height =
      static_cast<std::int16_t>(-Scale(t.point_size, GetDeviceCaps(dc, LOGPIXELSY), 72));
  HFONT font =
      CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, t.face_name);
  if (!font) return 0;
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  bool measured = old && GetTextMetrics(dc, &tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0;
  if (old) SelectObject(dc, old);
  if (!measured) {
    DeleteObject(font);
    return 0;
  }
  *base_x = tm.tmAveCharWidth;
  *base_y = tm.tmHeight;
  return font;
}

// The window rectangle whose client area is `client` for a window of that style.
RECT AroundClient(DWORD style, DWORD exstyle, RECT client) {
  Window probe;
  probe.style = style;
  probe.exstyle = exstyle;
  RECT outer{0, 0, 2000, 2000};
  RECT inner = outer;
  CalcClientRect(&probe, &inner);
  return RECT{static_cast<std::int16_t>(client.left - inner.left),
              static_cast<std::int16_t>(client.top - inner.top),
              static_cast<std::int16_t>(client.right + (outer.right - inner.right)),
              static_cast<std::int16_t>(client.bottom + (outer.bottom - inner.bottom))};
}

RECT UnitsToPixels(const DialogRecord& d, std::int16_t x, std::int16_t y, std::int16_t cx,
                   std::int16_t cy) {
  std::int16_t left = Scale(x, d.base_x, 4), top = Scale(y, d.base_y, 8);
  return RECT{left, top, static_cast<std::int16_t>(left + Scale(cx, d.base_x, 4)),
              static_cast<std::int16_t>(top + Scale(cy, d.base_y, 8))};
}

void DropFont(DialogRecord& d) {
  if (d.made_font) DeleteObject(d.made_font);
  if (d.font == d.made_font) d.font = 0;
  d.made_font = 0;
}

// Makes the dialog and its controls and initialises it; shows it when the template asks for
// that and `show` allows it. 0 when any of it cannot be made.
HWND MakeDialog(HINSTANCE instance, const DialogTemplate* t, HWND parent, DLGPROC proc,
                LPARAM param, bool modal) {
  UserState* s = State();
  if (!s || !t || (t->item_count && !t->items)) return 0;
  Window* parent_w = parent ? FindWindowRecord(parent) : nullptr;
  if (parent && !parent_w) return 0;
  if ((t->style & WS_CHILD) && !parent_w) return 0;

  DialogRecord units;
  HFONT font = 0;
  if ((t->style & DS_SETFONT) && t->face_name)
    font = MakeTemplateFont(*t, &units.base_x, &units.base_y);
  // The font goes with the dialog from here; until the dialog holds it, with this call.
  ScopeExit drop_font([&] {
    if (font) DeleteObject(font);
  });

  DWORD exstyle = (t->style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
  if (t->style & DS_SYSMODAL) exstyle |= WS_EX_TOPMOST;
  DWORD style = t->style & ~WS_VISIBLE;
  RECT client = UnitsToPixels(units, t->x, t->y, t->cx, t->cy);
  RECT r = AroundClient(style, exstyle, client);
  if (!(style & WS_CHILD)) {
    // A popup is placed from its owner's client corner, or on the screen with DS_ABSALIGN,
    // and kept on the screen.
    if (parent_w && !(t->style & DS_ABSALIGN)) {
      POINT o = ClientOrigin(parent_w);
      r = RECT{static_cast<std::int16_t>(r.left + o.x), static_cast<std::int16_t>(r.top + o.y),
               static_cast<std::int16_t>(r.right + o.x), static_cast<std::int16_t>(r.bottom + o.y)};
    }
    const SystemOptions& o = System::Current()->Options();
    std::int16_t dx = 0, dy = 0;
    if (r.right > o.screen_width) dx = static_cast<std::int16_t>(o.screen_width - r.right);
    if (r.bottom > o.screen_height) dy = static_cast<std::int16_t>(o.screen_height - r.bottom);
    if (r.left + dx < 0) dx = static_cast<std::int16_t>(-r.left);
    if (r.top + dy < 0) dy = static_cast<std::int16_t>(-r.top);
    r = RECT{static_cast<std::int16_t>(r.left + dx), static_cast<std::int16_t>(r.top + dy),
             static_cast<std::int16_t>(r.right + dx), static_cast<std::int16_t>(r.bottom + dy)};
  }
  LPCSTR cls = t->class_name && *t->class_name ? t->class_name : WC_DIALOG;
  HWND dlg = CreateWindowEx(exstyle, cls, t->caption ? t->caption : "", style, r.left, r.top,
                            static_cast<std::int16_t>(r.right - r.left),
                            static_cast<std::int16_t>(r.bottom - r.top), parent, 0, instance,
                            reinterpret_cast<LPVOID>(param));
  if (!dlg) return 0;
  ScopeFail undo([&] { DestroyWindow(dlg); });
  DialogRecord* d = FindDialog(dlg, true);
  if (!d) {
    DestroyWindow(dlg);
    return 0;
  }
  d->base_x = units.base_x;
  d->base_y = units.base_y;
  d->modal = modal;
  d->words[DWL_DLGPROC / 4] = reinterpret_cast<LONG_PTR>(proc);
  if (font) {
    d->font = font;
    d->made_font = font;
    font = 0;
    SendMessage(dlg, WM_SETFONT, static_cast<WPARAM>(d->font.Value()), FALSE);
  }

  for (WORD i = 0; i < t->item_count; ++i) {
    const DialogItem& item = t->items[i];
    if (!(d = FindDialog(dlg))) return 0;
    RECT ir = UnitsToPixels(*d, item.x, item.y, item.cx, item.cy);
    HFONT dialog_font = d->font;
    HWND ctl = CreateWindowEx(WS_EX_NOPARENTNOTIFY, item.class_name, item.text ? item.text : "",
                              (item.style | WS_CHILD) & ~WS_POPUP, ir.left, ir.top,
                              static_cast<std::int16_t>(ir.right - ir.left),
                              static_cast<std::int16_t>(ir.bottom - ir.top), dlg, HANDLE(item.id),
                              instance, const_cast<void*>(item.data));
    if (!ctl) {
      DestroyWindow(dlg);
      return 0;
    }
    if (dialog_font) SendMessage(ctl, WM_SETFONT, static_cast<WPARAM>(dialog_font.Value()), FALSE);
    if (!(d = FindDialog(dlg))) return 0;
    // The first default push button of the template is the dialog's default.
    if (!d->def_id && (DialogCode(ctl) & DLGC_DEFPUSHBUTTON)) {
      if (!(d = FindDialog(dlg))) return 0;
      d->def_id = item.id;
    }
  }
  if (!IsWindow(dlg)) return 0;

  HWND first = GetNextDlgTabItem(dlg, 0, FALSE);
  LRESULT focus = SendMessage(dlg, WM_INITDIALOG, static_cast<WPARAM>(first.Value()), param);
  if (!IsWindow(dlg)) return 0;
  if (focus) {
    // The first tab stop as the dialog stands now: the procedure may have changed it.
    if (HWND f = GetNextDlgTabItem(dlg, 0, FALSE)) DialogSetFocus(dlg, f, true);
  }
  if (!IsWindow(dlg)) return 0;
  if ((t->style & WS_VISIBLE) && !modal) ShowWindow(dlg, SW_SHOWNORMAL);
  return IsWindow(dlg) ? dlg : HWND(0);
}

// The template of a module's dialog resource: by number, "#number" or name.
const DialogTemplate* FindTemplate(HINSTANCE instance, LPCSTR name) {
  HRSRC res = FindResource(instance, name, MAKEINTRESOURCE(RT_DIALOG));
  if (!res) return nullptr;
  if (SizeofResource(instance, res) != sizeof(DialogTemplate)) return nullptr;
  HGLOBAL data = LoadResource(instance, res);
  if (!data) return nullptr;
  const auto* t = static_cast<const DialogTemplate*>(LockResource(data));
  FreeResource(data);
  return t;
}

// Runs a binary template held in a global block through `make`.
template <class F>
auto WithBinary(HGLOBAL block, F make) -> decltype(make(nullptr)) {
  using R = decltype(make(nullptr));
  DWORD size = GlobalSize(block);
  const void* p = size ? GlobalLock(block) : nullptr;
  if (!p) return R(0);
  ScopeExit unlock([&] { GlobalUnlock(block); });
  ReadTemplate t;
  if (!ReadBinary(static_cast<const BYTE*>(p), size, &t)) return R(0);
  return make(&t.t);
}

// The modal loop: until EndDialog, messages of the task go through the dialog manager; when
// the queue is empty the owner hears WM_ENTERIDLE once, until the next message comes.
std::int16_t RunModal(HWND dlg, HWND owner, bool idle_messages, const DialogEnd& end) {
  bool idle_told = false;
  for (;;) {
    if (end.ended) return end.result;
    if (!FindDialog(dlg)) return -1;  // destroyed without EndDialog
    MSG msg;
    if (owner && idle_messages && !idle_told &&
        !PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
      idle_told = true;
      SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, static_cast<LPARAM>(dlg.Value()));
      continue;
    }
    if (!GetMessage(&msg, 0, 0, 0)) {
      // The task is told to quit: the dialog ends, and so does the loop round it.
      PostQuitMessage(static_cast<std::int16_t>(msg.wParam));
      return end.ended ? end.result : std::int16_t(-1);
    }
    idle_told = false;
    // The message filter hooks see each message first, and may take it.
    if (CallMsgFilter(&msg, static_cast<std::int16_t>(MSGF_DIALOGBOX))) continue;
    if (!IsDialogMessage(dlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

std::int16_t ModalDialog(HINSTANCE instance, const DialogTemplate* t, HWND parent, DLGPROC proc,
                         LPARAM param) {
  if (!State() || !t) return -1;
  if (parent && !IsWindow(parent)) return -1;
  HWND owner = 0;
  if (Window* p = FindWindowRecord(parent)) owner = TopLevelOf(p)->handle;
  HWND dlg = 0;
  HWND disabled = 0;
  DialogEnd end;
  // However the run ends, the owner is enabled again and the dialog goes.
  ScopeExit finish([&] {
    if (DialogRecord* d = FindDialog(dlg)) d->end = nullptr;
    if (disabled && IsWindow(disabled)) EnableWindow(disabled, TRUE);
    if (dlg && IsWindow(dlg)) DestroyWindow(dlg);
  });
  dlg = MakeDialog(instance, t, parent, proc, param, true);
  if (!dlg) return -1;
  DialogRecord* d = FindDialog(dlg);
  if (!d) return -1;
  d->end = &end;
  end.ended = d->ended;  // EndDialog may have come during WM_INITDIALOG
  end.result = d->result;
  if (!end.ended) {
    if (owner && IsWindowEnabled(owner)) {
      disabled = owner;
      d->disabled_owner = owner;
      EnableWindow(owner, FALSE);
    }
    if (FindDialog(dlg) && !end.ended) ShowWindow(dlg, SW_SHOWNORMAL);
  }
  return RunModal(dlg, owner, !(t->style & DS_NOIDLEMSG), end);
}

}  // namespace

DialogRecord* FindDialog(HWND hwnd, bool make) {
  UserState* s = State();
  if (!s) return nullptr;
  auto it = s->dialogs.find(hwnd);
  if (it != s->dialogs.end()) return it->second.get();
  if (!make || !FindWindowRecord(hwnd)) return nullptr;
  return s->dialogs.emplace(hwnd, std::make_unique<DialogRecord>()).first->second.get();
}

LONG_PTR* DialogWord(HWND hwnd, std::int16_t index) {
  if (index != DWL_MSGRESULT && index != DWL_DLGPROC && index != DWL_USER) return nullptr;
  DialogRecord* d = FindDialog(hwnd);
  return d ? &d->words[index / 4] : nullptr;
}

void ForgetDialog(HWND hwnd) {
  UserState* s = State();
  auto it = s->dialogs.find(hwnd);
  if (it == s->dialogs.end()) return;
  // A modal run waiting in another task for its next message would not see its dialog go
  // until one came: a null message wakes it, and it ends.
  if (it->second->end)
    if (Window* w = FindWindowRecord(hwnd); w && w->task != GetCurrentTask())
      PostAppMessage(w->task, WM_NULL, 0, 0);
  DropFont(*it->second);
  s->dialogs.erase(it);
}

void RegisterDialogClass(UserState& s) {
  WNDCLASS wc{};
  wc.style = CS_SAVEBITS | CS_DBLCLKS;
  wc.lpfnWndProc = DialogClassProc;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = WC_DIALOG;
  RegisterSystemClassIn(s, &wc);
}

}  // namespace zeptal::user

using namespace zeptal;
using namespace zeptal::user;

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
  return CreateDialogParam(instance, templateName, parent, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                       LPARAM param) {
  return GuardedCall(HWND{}, [&] {
    return MakeDialog(instance, FindTemplate(instance, templateName), parent, proc, param, false);
  });
}

HWND CreateDialogIndirect(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent,
                          DLGPROC proc) {
  return CreateDialogIndirectParam(instance, tmpl, parent, proc, 0);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent,
                               DLGPROC proc, LPARAM param) {
  return GuardedCall(HWND{},
                     [&] { return MakeDialog(instance, tmpl, parent, proc, param, false); });
}

HWND CreateDialogIndirect(HINSTANCE instance, HGLOBAL tmpl, HWND parent, DLGPROC proc) {
  return CreateDialogIndirectParam(instance, tmpl, parent, proc, 0);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, HGLOBAL tmpl, HWND parent, DLGPROC proc,
                               LPARAM param) {
  return GuardedCall(HWND{}, [&] {
    return WithBinary(tmpl, [&](const DialogTemplate* t) {
      return MakeDialog(instance, t, parent, proc, param, false);
    });
  });
}

std::int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, parent, proc, 0);
}

std::int16_t DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                            LPARAM param) {
  return GuardedCall(std::int16_t(-1), [&] {
    return ModalDialog(instance, FindTemplate(instance, templateName), parent, proc, param);
  });
}

std::int16_t DialogBoxIndirect(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent,
                               DLGPROC proc) {
  return DialogBoxIndirectParam(instance, tmpl, parent, proc, 0);
}

std::int16_t DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent,
                                    DLGPROC proc, LPARAM param) {
  return GuardedCall(std::int16_t(-1),
                     [&] { return ModalDialog(instance, tmpl, parent, proc, param); });
}

std::int16_t DialogBoxIndirect(HINSTANCE instance, HGLOBAL tmpl, HWND parent, DLGPROC proc) {
  return DialogBoxIndirectParam(instance, tmpl, parent, proc, 0);
}

std::int16_t DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL tmpl, HWND parent, DLGPROC proc,
                                    LPARAM param) {
  return GuardedCall(std::int16_t(-1), [&]() -> std::int16_t {
    DWORD size = GlobalSize(tmpl);
    const void* p = size ? GlobalLock(tmpl) : nullptr;
    if (!p) return -1;
    ReadTemplate t;
    bool read = ReadBinary(static_cast<const BYTE*>(p), size, &t);
    GlobalUnlock(tmpl);  // the copy is read: the block may move while the dialog runs
    if (!read) return -1;
    return ModalDialog(instance, &t.t, parent, proc, param);
  });
}

BOOL EndDialog(HWND dialog, std::int16_t result) {
  DialogRecord* d = FindDialog(dialog);
  if (!d) return FALSE;
  d->ended = true;
  d->result = result;
  if (d->end) *d->end = DialogEnd{true, result};
  bool modal = d->modal;
  HWND owner = d->disabled_owner;
  d->disabled_owner = 0;
  if (modal && owner && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) ShowWindow(dialog, SW_HIDE);
  // A loop waiting in another task wakes to see the end.
  if (modal && GetWindowTask(dialog) != GetCurrentTask()) PostMessage(dialog, WM_NULL, 0, 0);
  return TRUE;
}

DWORD GetDialogBaseUnits() {
  return MAKELONG(8, 16);
}

void MapDialogRect(HWND dialog, RECT* rect) {
  if (!rect) return;
  DialogRecord* d = FindDialog(dialog);
  if (!d) return;
  *rect = RECT{Scale(rect->left, d->base_x, 4), Scale(rect->top, d->base_y, 8),
               Scale(rect->right, d->base_x, 4), Scale(rect->bottom, d->base_y, 8)};
}
