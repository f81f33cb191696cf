// The dialog manager: DefDlgProc, the keyboard interface of IsDialogMessage (tab and group
// order, mnemonics, the default and Cancel buttons), the default push button's look, and the
// helpers that reach a dialog's controls by id.
#include <algorithm>
#include <cstring>
#include <string>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel/api_boundary.h>

#include "dialog_manager.h"

namespace zeptal::user {

namespace {

constexpr DWORD kBsTypeMask = 0x0F;

// Key data of a Space press and release, as the keyboard gives them.
constexpr LPARAM kSpaceDown = 0x00390001;
constexpr LPARAM kSpaceUp = static_cast<LPARAM>(0xC0390001u);

bool Shows(const Window* w) {
  return (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

// The direct child of the dialog that `hwnd` is or lies in; 0 when it is not in the dialog.
HWND DirectChild(HWND dialog, HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == dialog) return w->handle;
    w = FindWindowRecord(w->parent);
  }
  return 0;
}

std::vector<HWND> Children(HWND dialog) {
  Window* d = FindWindowRecord(dialog);
  return d ? d->children : std::vector<HWND>{};
}

// The group `control` belongs to: from the child with WS_GROUP at or before it up to the
// child before the next WS_GROUP (the first child starts a group either way).
void GroupOf(const std::vector<HWND>& kids, std::size_t at, std::size_t* begin, std::size_t* end) {
  std::size_t b = at;
  while (b > 0) {
    Window* w = FindWindowRecord(kids[b]);
    if (w && (w->style & WS_GROUP)) break;
    --b;
  }
  std::size_t e = b + 1;
  while (e < kids.size()) {
    Window* w = FindWindowRecord(kids[e]);
    if (w && (w->style & WS_GROUP)) break;
    ++e;
  }
  *begin = b;
  *end = e;
}

void Notify(HWND dialog, HWND control, WORD code) {
  SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
              MAKELPARAM(control.Value(), code));
}

// Puts the default push button's look on `focus` when it is a push button, else on the
// dialog's default button, and takes it from every other button.
void UpdateDefaultLook(HWND dialog, HWND focus) {
  DialogRecord* d = FindDialog(dialog);
  HWND def = d && d->def_id ? GetDlgItem(dialog, static_cast<std::int16_t>(d->def_id)) : HWND(0);
  HWND want = focus && IsPushButton(DialogCode(focus)) ? focus : def;
  for (HWND kid : Children(dialog))
    if (kid != want && (DialogCode(kid) & DLGC_DEFPUSHBUTTON))
      SendMessage(kid, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (want && (DialogCode(want) & DLGC_UNDEFPUSHBUTTON))
    SendMessage(want, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// The dialog remembers the control it gives the focus to, so that the focus goes back there
// when the dialog is activated again (a hidden dialog takes the focus only when it shows).
void MoveFocus(HWND dialog, HWND control) {
  if (DialogRecord* d = FindDialog(dialog)) d->saved_focus = control;
  SetFocus(control);
}

// The focus goes back to the control that had it, else to the first tab stop; a dialog
// without either keeps the focus itself when it is being activated.
void RestoreFocus(HWND dialog, bool activating) {
  DialogRecord* d = FindDialog(dialog);
  HWND saved = d ? d->saved_focus : HWND(0);
  if (saved && IsChild(dialog, saved) && IsWindowEnabled(saved) && IsWindowVisible(saved)) {
    SetFocus(saved);
    return;
  }
  if (HWND first = GetNextDlgTabItem(dialog, 0, FALSE)) {
    DialogSetFocus(dialog, first, true);
  } else if (activating) {
    SetFocus(dialog);
  }
}

void SaveFocus(HWND dialog) {
  HWND focus = GetFocus();
  DialogRecord* d = FindDialog(dialog);
  if (d && focus && IsChild(dialog, focus)) d->saved_focus = focus;
}

// A radio button reached by an arrow key is clicked: an automatic one checks itself and
// clears the others of its group; the dialog hears BN_CLICKED either way.
void ArrowOntoRadio(HWND dialog, HWND button) {
  Window* w = FindWindowRecord(button);
  if (!w) return;
  if ((w->style & kBsTypeMask) == BS_AUTORADIOBUTTON) {
    std::vector<HWND> kids = Children(dialog);
    auto at = std::find(kids.begin(), kids.end(), button);
    if (at != kids.end()) {
      std::size_t begin = 0, end = 0;
      GroupOf(kids, static_cast<std::size_t>(at - kids.begin()), &begin, &end);
      SendMessage(button, BM_SETCHECK, 1, 0);
      for (std::size_t i = begin; i < end; ++i)
        if (kids[i] != button && (DialogCode(kids[i]) & DLGC_RADIOBUTTON))
          SendMessage(kids[i], BM_SETCHECK, 0, 0);
    }
  }
  if (IsWindow(button)) Notify(dialog, button, BN_CLICKED);
}

// Enter: the focused push button, else the default button (IDOK when there is none). A
// disabled button does nothing.
void PressDefault(HWND dialog) {
  HWND focus = DialogFocusedControl(dialog);
  HWND target = 0;
  WORD id = 0;
  if (focus && IsPushButton(DialogCode(focus))) {
    target = focus;
    id = static_cast<WORD>(GetDlgCtrlID(focus));
  } else {
    DWORD def = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
    id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : static_cast<WORD>(IDOK);
    target = GetDlgItem(dialog, static_cast<std::int16_t>(id));
  }
  if (target && !IsWindowEnabled(target)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(target.Value(), BN_CLICKED));
}

void PressCancel(HWND dialog) {
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(IDCANCEL),
              MAKELPARAM(cancel.Value(), BN_CLICKED));
}

// The character after the first single '&' of a text ("&&" stands for '&'), or 0.
char MnemonicOf(const char* text) {
  for (const char* p = text; *p; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {
      ++p;
      continue;
    }
    return p[1];
  }
  return 0;
}

// The control a mnemonic character leads to, searched from the control after the focus
// round to the focus, so that repeated presses go through controls that share a letter. A
// static's mnemonic leads to the control that follows it. 0 when no control has it.
HWND FindMnemonic(HWND dialog, char ch, bool* matched) {
  *matched = false;
  std::vector<HWND> kids = Children(dialog);
  if (kids.empty()) return 0;
  char want = AnsiUpperChar(ch);
  HWND focus = DialogFocusedControl(dialog);
  auto at = std::find(kids.begin(), kids.end(), focus);
  std::size_t start =
      at == kids.end() ? kids.size() - 1 : static_cast<std::size_t>(at - kids.begin());
  for (std::size_t k = 1; k <= kids.size(); ++k) {
    std::size_t i = (start + k) % kids.size();
    Window* w = FindWindowRecord(kids[i]);
    if (!w || !Shows(w)) continue;
    UINT code = DialogCode(kids[i]);
    if ((code & DLGC_STATIC) && (w->style & SS_NOPREFIX)) continue;
    char text[256];
    GetWindowText(kids[i], text, sizeof text);
    char m = MnemonicOf(text);
    if (!m || AnsiUpperChar(m) != want) continue;
    *matched = true;
    if (!(code & DLGC_STATIC)) return kids[i];
    for (std::size_t j = i + 1; j < kids.size(); ++j) {
      Window* n = FindWindowRecord(kids[j]);
      if (n && Shows(n) && !(DialogCode(kids[j]) & DLGC_STATIC)) return kids[j];
    }
    return 0;
  }
  return 0;
}

// A mnemonic: a push button is clicked where the focus is; a check box or radio button gets
// the focus and a Space press; any other control gets the focus. false when no control has
// the mnemonic.
bool DoMnemonic(HWND dialog, char ch) {
  bool matched = false;
  HWND target = FindMnemonic(dialog, ch, &matched);
  if (!matched) return false;
  if (!target) return true;
  UINT code = DialogCode(target);
  if (code & DLGC_BUTTON) {
    if (IsPushButton(code)) {
      Notify(dialog, target, BN_CLICKED);
    } else {
      DialogSetFocus(dialog, target, false);
      SendMessage(target, WM_KEYDOWN, VK_SPACE, kSpaceDown);
      SendMessage(target, WM_KEYUP, VK_SPACE, kSpaceUp);
    }
  } else {
    DialogSetFocus(dialog, target, true);
  }
  return true;
}

// The keys the dialog manager takes for itself; false for a key the control should have.
bool DialogKey(HWND dialog, const MSG& msg, UINT code) {
  switch (msg.message) {
    case WM_KEYDOWN:
      switch (msg.wParam) {
        case VK_TAB: {
          if (code & DLGC_WANTTAB) return false;
          bool back = GetKeyState(VK_SHIFT) < 0;
          HWND next = GetNextDlgTabItem(dialog, DialogFocusedControl(dialog), back);
          if (next) DialogSetFocus(dialog, next, true);
          return true;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) return false;
          HWND focus = DialogFocusedControl(dialog);
          bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
          HWND next = GetNextDlgGroupItem(dialog, focus, back);
          if (next && next != focus) {
            DialogSetFocus(dialog, next, true);
            if (DialogCode(next) & DLGC_RADIOBUTTON) ArrowOntoRadio(dialog, next);
          }
          return true;
        }
        case VK_RETURN:
          PressDefault(dialog);
          return true;
        case VK_ESCAPE:
          PressCancel(dialog);
          return true;
        default:
          return false;
      }
    case WM_CHAR:
      if (code & DLGC_WANTCHARS) return false;
      return DoMnemonic(dialog, static_cast<char>(msg.wParam));
    case WM_SYSCHAR:
      return DoMnemonic(dialog, static_cast<char>(msg.wParam));
    default:
      return false;
  }
}

// What DefDlgProc answers for a message the dialog procedure left alone.
LRESULT DialogDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool has_proc) {
  DialogRecord* d = FindDialog(hwnd);
  switch (msg) {
    case WM_INITDIALOG:
      return has_proc ? FALSE : TRUE;  // without a procedure the focus goes to the first stop
    case WM_SETFONT:
      if (d) d->font = HFONT(static_cast<WORD>(wParam));
      return 0;
    case WM_GETFONT:
      return d ? static_cast<LRESULT>(d->font.Value()) : 0;
    case DM_GETDEFID:
      return d && d->def_id ? static_cast<LRESULT>(MAKELONG(d->def_id, DC_HASDEFID)) : 0;
    case DM_SETDEFID:
      if (!d) return FALSE;
      d->def_id = static_cast<WORD>(wParam);
      UpdateDefaultLook(hwnd, DialogFocusedControl(hwnd));
      return TRUE;
    case WM_NEXTDLGCTL: {
      HWND target = 0;
      if (LOWORD(static_cast<DWORD>(lParam))) {
        target = HWND(static_cast<WORD>(wParam));
        if (!IsChild(hwnd, target)) return 0;
      } else {
        target = GetNextDlgTabItem(hwnd, DialogFocusedControl(hwnd), wParam != 0);
      }
      if (target) DialogSetFocus(hwnd, target, true);
      return 0;
    }
    case WM_ACTIVATE:
      // Active again: the focus returns where it was; going inactive, the dialog notes it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        SaveFocus(hwnd);
        return 0;
      }
      if (!HIWORD(static_cast<DWORD>(lParam))) RestoreFocus(hwnd, true);
      return 0;
    case WM_SETFOCUS:
      RestoreFocus(hwnd, false);
      return 0;
    case WM_SHOWWINDOW:
      if (!wParam) SaveFocus(hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND: {
      // The dialog's background is the brush its procedure gives for CTLCOLOR_DLG.
      HDC dc(static_cast<WORD>(wParam));
      auto brush = HBRUSH(static_cast<WORD>(
          SendMessage(hwnd, WM_CTLCOLOR, wParam, MAKELPARAM(hwnd.Value(), CTLCOLOR_DLG))));
      if (!brush) return DefWindowProc(hwnd, msg, wParam, lParam);
      RECT r{};
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, brush);
      return TRUE;
    }
    case WM_CLOSE: {
      // Closing a dialog is its Cancel button, when that is not disabled.
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel))
        PostMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(IDCANCEL),
                    MAKELPARAM(cancel.Value(), BN_CLICKED));
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

UINT DialogCode(HWND control, const MSG* msg) {
  if (!control || !IsWindow(control)) return 0;
  return static_cast<UINT>(
      SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

bool IsPushButton(UINT code) {
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void DialogSetFocus(HWND dialog, HWND control, bool select) {
  if (!IsWindow(control)) return;
  if (select && (DialogCode(control) & DLGC_HASSETSEL))
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  MoveFocus(dialog, control);
  UpdateDefaultLook(dialog, DirectChild(dialog, control));
}

HWND DialogFocusedControl(HWND dialog) {
  return DirectChild(dialog, GetFocus());
}

}  // namespace zeptal::user

using namespace zeptal;
using namespace zeptal::user;

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  DialogRecord* d = FindDialog(dialog, true);
  if (!d) return DefWindowProc(dialog, msg, wParam, lParam);
  d->words[DWL_MSGRESULT / 4] = 0;
  auto proc = reinterpret_cast<DLGPROC>(d->words[DWL_DLGPROC / 4]);
  if (proc) {
    BOOL handled = proc(dialog, msg, wParam, lParam);
    if (handled) {
      switch (msg) {
        case WM_INITDIALOG:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
          return handled;
        case WM_CTLCOLOR:
        case WM_QUERYDRAGICON:
          return static_cast<LRESULT>(static_cast<WORD>(handled));  // a handle
        default:
          d = FindDialog(dialog);
          return d ? d->words[DWL_MSGRESULT / 4] : 0;
      }
    }
    if (!IsWindow(dialog)) return 0;
  }
  return DialogDefault(dialog, msg, wParam, lParam, proc != nullptr);
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_SYSCHAR) {
    UINT code = DialogCode(msg->hwnd, msg);
    if (!(code & DLGC_WANTMESSAGE) && DialogKey(dialog, *msg, code)) return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> kids = Children(dialog);
  if (kids.empty()) return 0;
  HWND from = control && control != dialog ? DirectChild(dialog, control) : HWND(0);
  if (control && control != dialog && !from) return 0;
  std::size_t n = kids.size();
  std::size_t start = previous ? 0 : n - 1;  // one step from here reaches the first (last)
  if (from)
    start = static_cast<std::size_t>(std::find(kids.begin(), kids.end(), from) - kids.begin());
  for (std::size_t k = 1; k <= n; ++k) {
    std::size_t i = previous ? (start + n - k % n) % n : (start + k) % n;
    Window* w = FindWindowRecord(kids[i]);
    if (w && Shows(w) && (w->style & WS_TABSTOP)) return kids[i];
  }
  return from;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> kids = Children(dialog);
  if (kids.empty()) return 0;
  HWND from = control && control != dialog ? DirectChild(dialog, control) : HWND(0);
  if (control && control != dialog && !from) return 0;
  std::size_t n = kids.size();
  if (!from) {
    // From the dialog itself: its first (last) control that shows.
    for (std::size_t k = 0; k < n; ++k) {
      HWND h = kids[previous ? n - 1 - k : k];
      Window* w = FindWindowRecord(h);
      if (w && Shows(w)) return h;
    }
    return 0;
  }
  std::size_t at =
      static_cast<std::size_t>(std::find(kids.begin(), kids.end(), from) - kids.begin());
  std::size_t begin = 0, end = 0;
  GroupOf(kids, at, &begin, &end);
  std::size_t size = end - begin, pos = at - begin;
  for (std::size_t k = 1; k <= size; ++k) {
    std::size_t i = begin + (previous ? (pos + size - k % size) % size : (pos + k) % size);
    Window* w = FindWindowRecord(kids[i]);
    if (w && Shows(w)) return kids[i];
  }
  return from;
}

HWND GetDlgItem(HWND dialog, std::int16_t id) {
  for (HWND kid : Children(dialog)) {
    Window* w = FindWindowRecord(kid);
    if (w && w->id == static_cast<WORD>(id)) return kid;
  }
  return 0;
}

std::int16_t GetDlgCtrlID(HWND control) {
  Window* w = FindWindowRecord(control);
  return w && (w->style & WS_CHILD) ? static_cast<std::int16_t>(w->id) : std::int16_t(0);
}

LRESULT SendDlgItemMessage(HWND dialog, std::int16_t id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SendMessage(control, msg, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, std::int16_t id, LPCSTR text) {
  if (HWND control = GetDlgItem(dialog, id)) SetWindowText(control, text);
}

std::int16_t GetDlgItemText(HWND dialog, std::int16_t id, LPSTR buffer, std::int16_t maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  buffer[0] = '\0';
  HWND control = GetDlgItem(dialog, id);
  return control ? GetWindowText(control, buffer, maxCount) : std::int16_t(0);
}

void SetDlgItemInt(HWND dialog, std::int16_t id, UINT value, BOOL isSigned) {
  std::string text = isSigned ? std::to_string(static_cast<std::int16_t>(value))
                              : std::to_string(static_cast<unsigned>(value));
  SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, std::int16_t id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  HWND control = GetDlgItem(dialog, id);
  if (!control) return 0;
  char text[64];
  GetWindowText(control, text, sizeof text);
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (isSigned && *p == '-') {
    negative = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  std::int32_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > 65536) return 0;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  if (negative) value = -value;
  if (isSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
  if (translated) *translated = TRUE;
  return static_cast<UINT>(static_cast<WORD>(value));
}

void CheckDlgButton(HWND dialog, std::int16_t id, UINT check) {
  SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, std::int16_t id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, std::int16_t first, std::int16_t last, std::int16_t check) {
  for (std::int32_t id = first; id <= last; ++id)
    SendDlgItemMessage(dialog, static_cast<std::int16_t>(id), BM_SETCHECK, id == check ? 1 : 0, 0);
}
