// MessageBox: a modal dialog made on the spot from a template of its buttons, laid out when it
// starts as Windows 3.1 laid it out: the icon at the left, the text word-wrapped beside it
// (at most 5/8 of the screen wide), the buttons in a row centred below, the box centred on
// the screen.
#include <algorithm>
#include <vector>

#include <zeptal/platform/gdi.h>

#include "user_state.h"

namespace zeptal::user {

namespace {

struct ButtonSpec {
  std::int16_t id;
  LPCSTR label;
};

constexpr ButtonSpec kOk{IDOK, "OK"};
constexpr ButtonSpec kCancel{IDCANCEL, "Cancel"};
constexpr ButtonSpec kAbort{IDABORT, "&Abort"};
constexpr ButtonSpec kRetry{IDRETRY, "&Retry"};
constexpr ButtonSpec kIgnore{IDIGNORE, "&Ignore"};
constexpr ButtonSpec kYes{IDYES, "&Yes"};
constexpr ButtonSpec kNo{IDNO, "&No"};

// The buttons of a type's button set, left to right; empty for a set that does not exist.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK:
      return {kOk};
    case MB_OKCANCEL:
      return {kOk, kCancel};
    case MB_ABORTRETRYIGNORE:
      return {kAbort, kRetry, kIgnore};
    case MB_YESNOCANCEL:
      return {kYes, kNo, kCancel};
    case MB_YESNO:
      return {kYes, kNo};
    case MB_RETRYCANCEL:
      return {kRetry, kCancel};
    default:
      return {};
  }
}

LPCSTR IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return IDI_HAND;
    case MB_ICONQUESTION:
      return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
      return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
      return IDI_ASTERISK;
    default:
      return nullptr;
  }
}

// Control ids of the parts that are not buttons.
constexpr WORD kIconId = 0xFFFF;
constexpr WORD kTextId = 0xFFFE;

// Disables the windows a box of this kind keeps from working, and enables them again at the
// end; the owner itself is the dialog's to disable.
class Modality {
 public:
  Modality(UINT type, HWND owner) {
    UINT mode = type & MB_MODEMASK;
    HTASK task = GetCurrentTask();
    if (mode != MB_SYSTEMMODAL && !(mode == MB_TASKMODAL && !owner)) return;
    for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT)) {
      if (mode == MB_TASKMODAL && GetWindowTask(h) != task) continue;
      if (IsWindowEnabled(h)) disabled_.push_back(h);
    }
    for (HWND h : disabled_) EnableWindow(h, FALSE);
  }
  ~Modality() { Restore(); }
  // Enables them again; before the box goes, so that activation can return to them.
  void Restore() {
    for (HWND h : disabled_)
      if (IsWindow(h)) EnableWindow(h, TRUE);
    disabled_.clear();
  }
  Modality(const Modality&) = delete;
  Modality& operator=(const Modality&) = delete;

 private:
  std::vector<HWND> disabled_;
};

// What the box's procedure needs while the box runs.
struct Box {
  LPCSTR text;
  UINT type;
  std::vector<ButtonSpec> buttons;
  std::size_t default_button = 0;
  HICON icon = 0;
  Modality* modality = nullptr;
};

void End(HWND dlg, Box& box, std::int16_t id) {
  if (box.modality) box.modality->Restore();
  EndDialog(dlg, id);
}

bool HasButton(const Box& box, std::int16_t id) {
  return std::any_of(box.buttons.begin(), box.buttons.end(),
                     [id](const ButtonSpec& b) { return b.id == id; });
}

std::int16_t Width(const RECT& r) {
  return static_cast<std::int16_t>(r.right - r.left);
}

void Place(HWND dlg, WORD id, std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy) {
  if (HWND h = GetDlgItem(dlg, static_cast<std::int16_t>(id))) MoveWindow(h, x, y, cx, cy, FALSE);
}

// Sizes the box and its parts in pixels, from the dialog base units and the text as it
// wraps in the box's font.
void Layout(HWND dlg, const Box& box) {
  DWORD units = GetDialogBaseUnits();
  auto bx = static_cast<std::int16_t>(LOWORD(units));
  auto by = static_cast<std::int16_t>(HIWORD(units));
  const SystemOptions& screen = System::Current()->Options();

  auto font = HFONT(static_cast<WORD>(SendMessage(dlg, WM_GETFONT, 0, 0)));
  if (!font) font = HFONT(GetStockObject(SYSTEM_FONT));

  // Buttons: the standard dialog button of 40 x 14 dialog units, wider when a label needs it,
  // one character apart.
  std::int16_t button_cx = static_cast<std::int16_t>(bx * 10);
  const auto button_cy = static_cast<std::int16_t>(by * 14 / 8);
  const auto gap = bx;
  const auto margin_x = static_cast<std::int16_t>(bx * 2);
  const auto margin_y = static_cast<std::int16_t>(by / 2);
  const std::int16_t icon_cx = box.icon ? GetSystemMetrics(SM_CXICON) : 0;
  const std::int16_t icon_cy = box.icon ? GetSystemMetrics(SM_CYICON) : 0;

  RECT text{0, 0, static_cast<std::int16_t>(screen.screen_width * 5 / 8), 0};
  HDC dc = GetDC(dlg);
  if (dc) {
    HGDIOBJ former = SelectObject(dc, font);
    DrawText(dc, box.text, -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    for (const ButtonSpec& b : box.buttons) {
      RECT label{0, 0, 0, 0};
      DrawText(dc, b.label, -1, &label, DT_CALCRECT | DT_SINGLELINE);
      button_cx =
          std::max<std::int16_t>(button_cx, static_cast<std::int16_t>(Width(label) + 2 * bx));
    }
    if (former) SelectObject(dc, former);
    ReleaseDC(dlg, dc);
  }
  const std::int16_t text_cx = Width(text);
  const auto text_cy = static_cast<std::int16_t>(text.bottom - text.top);

  // The icon and the text side by side, the shorter one centred on the taller.
  const std::int16_t text_x =
      box.icon ? static_cast<std::int16_t>(margin_x + icon_cx + margin_x) : margin_x;
  const std::int16_t top = by;
  const std::int16_t row_cy = std::max(icon_cy, text_cy);
  const auto text_y = static_cast<std::int16_t>(top + (row_cy - text_cy) / 2);
  const auto icon_y = static_cast<std::int16_t>(top + (row_cy - icon_cy) / 2);

  const auto count = static_cast<std::int16_t>(box.buttons.size());
  const auto buttons_cx = static_cast<std::int16_t>(count * button_cx + (count - 1) * gap);
  const auto client_cx = static_cast<std::int16_t>(
      std::max<int>(text_x + text_cx + margin_x, buttons_cx + 2 * margin_x));
  const auto buttons_y = static_cast<std::int16_t>(top + row_cy + by);
  const auto client_cy = static_cast<std::int16_t>(buttons_y + button_cy + margin_y + by / 4);

  if (box.icon) Place(dlg, kIconId, margin_x, icon_y, icon_cx, icon_cy);
  Place(dlg, kTextId, text_x, text_y, text_cx, text_cy);
  auto x = static_cast<std::int16_t>((client_cx - buttons_cx) / 2);
  for (const ButtonSpec& b : box.buttons) {
    Place(dlg, static_cast<WORD>(b.id), x, buttons_y, button_cx, button_cy);
    x = static_cast<std::int16_t>(x + button_cx + gap);
  }

  // The whole box round that client area, centred on the screen and kept on it.
  RECT outer{0, 0, 0, 0};
  RECT inner{0, 0, 0, 0};
  GetWindowRect(dlg, &outer);
  GetClientRect(dlg, &inner);
  auto cx = static_cast<std::int16_t>(Width(outer) - Width(inner) + client_cx);
  auto cy = static_cast<std::int16_t>((outer.bottom - outer.top) - inner.bottom + client_cy);
  cx = std::min(cx, screen.screen_width);
  cy = std::min(cy, screen.screen_height);
  SetWindowPos(dlg, 0, static_cast<std::int16_t>((screen.screen_width - cx) / 2),
               static_cast<std::int16_t>((screen.screen_height - cy) / 2), cx, cy,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

BOOL BoxProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      auto* box = reinterpret_cast<Box*>(lParam);
      SetWindowLong(dlg, DWL_USER, lParam);
      if (box->icon)
        SendDlgItemMessage(dlg, static_cast<std::int16_t>(kIconId), STM_SETICON,
                           static_cast<WPARAM>(box->icon.Value()), 0);
      Layout(dlg, *box);
      std::int16_t def = box->buttons[box->default_button].id;
      SendMessage(dlg, DM_SETDEFID, static_cast<WPARAM>(def), 0);
      // The default button takes the focus; the dialog keeps it there until it shows.
      SendMessage(dlg, WM_NEXTDLGCTL, static_cast<WPARAM>(GetDlgItem(dlg, def).Value()), TRUE);
      return FALSE;
    }
    case WM_COMMAND: {
      auto* box = reinterpret_cast<Box*>(GetWindowLong(dlg, DWL_USER));
      if (!box) return FALSE;
      auto id = static_cast<std::int16_t>(LOWORD(wParam));
      if (HIWORD(lParam) != BN_CLICKED) return FALSE;
      // Escape (and closing the box) asks for Cancel: a box with only OK takes that as OK,
      // one without Cancel among several buttons ignores it.
      if (id == IDCANCEL && !HasButton(*box, IDCANCEL)) {
        if (box->buttons.size() == 1) End(dlg, *box, box->buttons.front().id);
        return TRUE;
      }
      if (HasButton(*box, id)) End(dlg, *box, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

std::int16_t ShowBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (!State()) return 0;
  if (owner && !IsWindow(owner)) return 0;
  Box box{text ? text : "", type, ButtonsOf(type)};
  if (box.buttons.empty()) return 0;
  std::size_t def = (type & MB_DEFMASK) >> 8;
  box.default_button = def < box.buttons.size() ? def : 0;
  if (LPCSTR icon = IconOf(type)) box.icon = LoadIcon(0, icon);

  std::vector<DialogItem> items;
  if (box.icon)
    items.push_back(DialogItem{"STATIC", kIconId, "", SS_ICON | WS_VISIBLE, 0, 0, 0, 0});
  items.push_back(
      DialogItem{"STATIC", kTextId, box.text, SS_LEFT | SS_NOPREFIX | WS_VISIBLE, 0, 0, 0, 0});
  for (std::size_t i = 0; i < box.buttons.size(); ++i) {
    DWORD style = WS_VISIBLE | WS_TABSTOP |
                  (i == box.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                  (i == 0 ? WS_GROUP : 0);
    items.push_back(DialogItem{"BUTTON", static_cast<WORD>(box.buttons[i].id), box.buttons[i].label,
                               style, 0, 0, 0, 0});
  }
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_NOIDLEMSG;
  if ((type & MB_MODEMASK) == MB_SYSTEMMODAL) style |= DS_SYSMODAL;
  DialogTemplate tmpl{style, 0, 0, 0, 0, caption ? caption : "Error"};
  tmpl.items = items.data();
  tmpl.item_count = static_cast<WORD>(items.size());

  Modality modality(type, owner);
  box.modality = &modality;
  MessageBeep(type & MB_ICONMASK);
  std::int16_t result =
      DialogBoxIndirectParam(0, &tmpl, owner, BoxProc, reinterpret_cast<LPARAM>(&box));
  return result < 0 ? std::int16_t(0) : result;
}

}  // namespace

}  // namespace zeptal::user

std::int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return zeptal::GuardedCall(std::int16_t(0),
                             [&] { return zeptal::user::ShowBox(owner, text, caption, type); });
}
