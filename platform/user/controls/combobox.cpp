// The COMBOBOX class: an edit field or a selection field over a list box of the system's own.
// The list of a simple combo box is a child below the field; a drop-down's is a popup that
// shows below the combo box while dropped, holding the mouse: a click on an item chooses it,
// a click outside closes it. The list's owner-draw requests and notices pass to the combo
// box's parent in the combo box's name.
#include <algorithm>
#include <string>

#include <zeptal/platform/user/combobox.h>

#include "listbox_state.h"

namespace zeptal::user::controls {

namespace {

constexpr WORD kListId = 1000;
constexpr WORD kEditId = 1001;
constexpr int kFieldMargin = 6;  // the field's height over its item's
constexpr UINT kF4 = VK_F1 + 3;

struct Combo {
  HWND hwnd = 0, edit = 0, list = 0;
  DWORD style = 0;
  WNDPROC edit_proc = nullptr;  // the edit field's own procedure, under the combo's
  int item_height = 16;         // the field's item
  int drop_height = 100;        // the dropped list's height
  bool dropped = false;
  bool focus = false;
  bool extended_ui = false;
  HFONT font = 0;
};

using Combos = Records<Combo>;

HWND& MakingList() {
  static const int key = 0;
  return SystemExtension<HWND>(Layer::kUser, &key);
}

DWORD Kind(const Combo& c) {
  return c.style & 0x3;
}
bool HasEdit(const Combo& c) {
  return Kind(c) == CBS_SIMPLE || Kind(c) == CBS_DROPDOWN;
}
bool DropsDown(const Combo& c) {
  return Kind(c) == CBS_DROPDOWN || Kind(c) == CBS_DROPDOWNLIST;
}
bool IsOwnerDrawn(const Combo& c) {
  return (c.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}
int ButtonWidth() {
  return GetSystemMetrics(SM_CXVSCROLL);
}
int FieldHeight(const Combo& c) {
  return c.item_height + kFieldMargin;
}
WORD CtlId(HWND hwnd) {
  return static_cast<WORD>(GetWindowWord(hwnd, GWW_ID));
}

void NotifyCombo(const Combo& c, WORD code) {
  Notify(c.hwnd, code);
}

int CurSel(const Combo& c) {
  return static_cast<int>(SendMessage(c.list, LB_GETCURSEL, 0, 0));
}

std::string ItemText(const Combo& c, int i) {
  auto n = static_cast<int>(SendMessage(c.list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
  if (n < 0 || (IsOwnerDrawn(c) && !(c.style & CBS_HASSTRINGS))) return {};
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  SendMessage(c.list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<std::size_t>(n));
  return s;
}

RECT FieldRect(HWND hwnd, const Combo& c) {
  RECT r{};
  GetClientRect(hwnd, &r);
  r.bottom = static_cast<std::int16_t>(std::min<int>(r.bottom, FieldHeight(c)));
  if (DropsDown(c)) r.right = static_cast<std::int16_t>(std::max(0, r.right - ButtonWidth()));
  return r;
}

RECT ButtonRect(HWND hwnd, const Combo& c) {
  RECT r = FieldRect(hwnd, c);
  RECT b{r.right, 0, static_cast<std::int16_t>(r.right + ButtonWidth()), r.bottom};
  return b;
}

// The field shows the selected item: the edit field takes its text, the selection field is
// drawn again. The edit field tells the combo box of its new text and the combo box its
// parent, which may destroy the combo box there: past that only the field's handle is used.
void UpdateField(Combo& c) {
  int i = CurSel(c);
  if (HasEdit(c)) {
    const HWND edit = c.edit;
    std::string text = i >= 0 ? ItemText(c, i) : std::string();
    SetWindowText(edit, text.c_str());
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    return;
  }
  RECT f = FieldRect(c.hwnd, c);
  InvalidateRect(c.hwnd, &f, FALSE);
}

void DrawButton(HDC dc, const RECT& r) {
  SolidBrush frame(GetSysColor(COLOR_WINDOWFRAME));
  FrameRect(dc, &r, frame);
  RECT in = r;
  InflateRect(&in, -1, -1);
  FillSysColor(dc, in, COLOR_BTNFACE);
  auto fill = [&](int l, int t, int rr, int b, std::int16_t colour) {
    RECT x{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t),
           static_cast<std::int16_t>(rr), static_cast<std::int16_t>(b)};
    if (rr > l && b > t) FillSysColor(dc, x, colour);
  };
  fill(in.left, in.top, in.right - 1, in.top + 1, COLOR_BTNHIGHLIGHT);
  fill(in.left, in.top, in.left + 1, in.bottom - 1, COLOR_BTNHIGHLIGHT);
  for (int d = 0; d < 2; ++d) {
    fill(in.left + d, in.bottom - 1 - d, in.right, in.bottom - d, COLOR_BTNSHADOW);
    fill(in.right - 1 - d, in.top + d, in.right - d, in.bottom, COLOR_BTNSHADOW);
  }
  // A down arrow over a bar.
  int cx = (in.left + in.right - 1) / 2, top = (in.top + in.bottom) / 2 - 3;
  for (int i = 0; i < 4; ++i) fill(cx - 3 + i, top + i, cx + 4 - i, top + i + 1, COLOR_BTNTEXT);
  fill(cx - 3, top + 5, cx + 4, top + 6, COLOR_BTNTEXT);
}

void DrawField(Combo& c, HDC dc) {
  RECT f = FieldRect(c.hwnd, c);
  SolidBrush frame(GetSysColor(COLOR_WINDOWFRAME));
  FrameRect(dc, &f, frame);
  RECT in = f;
  InflateRect(&in, -1, -1);
  int sel = CurSel(c);
  bool grey = (GetWindowLong(c.hwnd, GWL_STYLE) & WS_DISABLED) != 0;
  if (IsOwnerDrawn(c)) {
    CtlColorBrush back(c.hwnd, dc, CTLCOLOR_LISTBOX);
    FillRect(dc, &in, back.get());
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = CtlId(c.hwnd);
    dis.itemID = static_cast<UINT>(sel);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_COMBOBOXEDIT | (c.focus && !c.dropped ? ODS_SELECTED | ODS_FOCUS : 0) |
                    (grey ? ODS_DISABLED : 0);
    dis.hwndItem = c.hwnd;
    dis.hDC = dc;
    // The owner draws the field as it draws an item of the list: as high as it measured the
    // field, in the middle of the frame's inside.
    dis.rcItem = in;
    const int spare = (in.bottom - in.top) - c.item_height;
    if (spare > 0) {
      dis.rcItem.top = static_cast<std::int16_t>(in.top + spare / 2);
      dis.rcItem.bottom = static_cast<std::int16_t>(dis.rcItem.top + c.item_height);
    }
    dis.itemData = sel >= 0 ? static_cast<std::uintptr_t>(
                                  SendMessage(c.list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0))
                            : 0;
    std::int16_t saved = SaveDC(dc);
    // The owner draws within the field: the button beside it stays as it is.
    IntersectClipRect(dc, in.left, in.top, in.right, in.bottom);
    if (HWND parent = GetParent(c.hwnd))
      SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    RestoreDC(dc, saved);
    return;
  }
  CtlColorBrush back(c.hwnd, dc, CTLCOLOR_LISTBOX);
  FontInDC font(dc, c.font);
  bool lit = c.focus && !c.dropped;
  if (lit) {
    FillSysColor(dc, in, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    FillRect(dc, &in, back.get());
  }
  SetBkMode(dc, TRANSPARENT);
  RECT text = in;
  text.left = static_cast<std::int16_t>(text.left + 2);
  std::string s = sel >= 0 ? ItemText(c, sel) : std::string();
  DrawLabel(dc, s, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, grey && !lit);
  if (lit) DrawFocusRect(dc, &in);
}

void ShowDropDown(Combo& c, bool show);

void CloseUp(Combo& c, bool ok) {
  if (!c.dropped) return;
  const HWND hwnd = c.hwnd, list = c.list;
  c.dropped = false;
  // Whoever hears the list hidden may destroy the combo box.
  SetWindowPos(list, 0, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (GetCapture() == list) ReleaseCapture();
  Combo* again = Combos::Find(hwnd);
  if (!again) return;
  NotifyCombo(*again, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  again = Combos::Find(hwnd);
  if (!again) return;
  NotifyCombo(*again, CBN_CLOSEUP);
  if ((again = Combos::Find(hwnd))) {
    if (HasEdit(*again)) {
      SendMessage(again->edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    } else {
      RECT f = FieldRect(hwnd, *again);
      InvalidateRect(hwnd, &f, FALSE);
    }
  }
}

void ShowDropDown(Combo& c, bool show) {
  if (!DropsDown(c)) return;
  if (!show) {
    CloseUp(c, true);
    return;
  }
  if (c.dropped) return;
  HWND hwnd = c.hwnd;
  NotifyCombo(c, CBN_DROPDOWN);
  Combo* now = Combos::Find(hwnd);
  if (!now) return;
  RECT w{};
  GetWindowRect(hwnd, &w);
  now->dropped = true;
  const HWND list = now->list;
  // Whoever hears the list placed, shown or drawing its caret may destroy the combo box.
  SetWindowPos(list, HWND_TOP, w.left, w.bottom, static_cast<std::int16_t>(w.right - w.left),
               static_cast<std::int16_t>(now->drop_height), SWP_SHOWWINDOW | SWP_NOACTIVATE);
  if (!(now = Combos::Find(hwnd))) return;
  int sel = CurSel(*now);
  if (sel >= 0) SendMessage(list, LB_SETCARETINDEX, static_cast<WPARAM>(sel), 0);
  if (!(now = Combos::Find(hwnd))) return;
  SetCapture(list);
  if (!HasEdit(*now)) {
    RECT f = FieldRect(hwnd, *now);
    InvalidateRect(hwnd, &f, FALSE);
  }
}

// The keys of the field, from the combo box or its edit field; true when they were the
// combo box's.
bool ComboKey(Combo& c, WPARAM vk, bool alt) {
  if (alt && (vk == VK_DOWN || vk == VK_UP)) {
    ShowDropDown(c, !c.dropped);
    return DropsDown(c);
  }
  if (c.dropped) {
    switch (vk) {
      case VK_RETURN:
      case kF4:
        CloseUp(c, true);
        return true;
      case VK_ESCAPE:
        CloseUp(c, false);
        return true;
      default:
        break;
    }
  } else if (DropsDown(c) && (vk == kF4 || (c.extended_ui && vk == VK_DOWN))) {
    ShowDropDown(c, true);
    return true;
  }
  bool moves = vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT;
  if (!HasEdit(c))
    moves = moves || vk == VK_HOME || vk == VK_END || vk == VK_LEFT || vk == VK_RIGHT;
  if (!moves) return false;
  if (SendMessage(c.list, LB_GETCOUNT, 0, 0) <= 0) return true;
  // A list with no selection starts at its first item. The list draws it through the parent,
  // the field tells of its text: either may see the combo box destroyed.
  if (CurSel(c) < 0 && vk != VK_END) {
    const HWND hwnd = c.hwnd;
    SendMessage(c.list, LB_SETCURSEL, 0, 0);
    if (Combo* again = Combos::Find(hwnd)) UpdateField(*again);
    if (Combo* again = Combos::Find(hwnd)) NotifyCombo(*again, CBN_SELCHANGE);
    return true;
  }
  WPARAM key = vk == VK_LEFT ? VK_UP : vk == VK_RIGHT ? VK_DOWN : vk;
  SendMessage(c.list, WM_KEYDOWN, key, 1);
  return true;
}

LRESULT EditSubclass(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND combo = GetParent(edit);
  Combo* c = Combos::Find(combo);
  if (!c || !c->edit_proc) return DefWindowProc(edit, msg, wParam, lParam);
  WNDPROC own = c->edit_proc;
  switch (msg) {
    case WM_KEYDOWN:
      if (ComboKey(*c, wParam, false)) return 0;
      break;
    case WM_SYSKEYDOWN:
      if ((wParam == VK_DOWN || wParam == VK_UP) && ComboKey(*c, wParam, true)) return 0;
      break;
    case WM_CHAR:
      if (c->dropped && (wParam == '\r' || wParam == 27)) return 0;
      break;
    case WM_GETDLGCODE: {
      LRESULT r = CallWindowProc(own, edit, msg, wParam, lParam);
      if ((c = Combos::Find(combo)) && c->dropped) r |= DLGC_WANTMESSAGE;
      return r;
    }
    default:
      break;
  }
  return CallWindowProc(own, edit, msg, wParam, lParam);
}

// A record from the list made the combo box's, for its parent, and given back in the list's
// terms (the parent may have destroyed the combo box meanwhile: its list's handle is kept).
template <class T>
LRESULT PassToParent(const Combo& c, UINT msg, LPARAM lParam) {
  const HWND list = c.list;
  HWND parent = GetParent(c.hwnd);
  auto* rec = reinterpret_cast<T*>(lParam);
  if (!parent || !rec) return 0;
  T copy = *rec;
  copy.CtlType = ODT_COMBOBOX;
  copy.CtlID = CtlId(c.hwnd);
  if constexpr (requires { copy.hwndItem; }) copy.hwndItem = c.hwnd;
  LRESULT r = SendMessage(parent, msg, copy.CtlID, reinterpret_cast<LPARAM>(&copy));
  *rec = copy;
  rec->CtlType = ODT_LISTBOX;
  rec->CtlID = kListId;
  if constexpr (requires { rec->hwndItem; }) rec->hwndItem = list;
  return r;
}

// Places the field, the edit field and a simple combo box's list after a change of size. What
// the parts hear of it may destroy the combo box: the places are worked out first.
void Arrange(const Combo& c) {
  RECT r{};
  GetClientRect(c.hwnd, &r);
  const int fh = FieldHeight(c);
  const HWND edit = c.edit;
  const HWND list = Kind(c) == CBS_SIMPLE ? c.list : HWND(0);
  const int w = DropsDown(c) ? r.right - ButtonWidth() : r.right;
  if (edit)
    MoveWindow(edit, 0, 0, static_cast<std::int16_t>(std::max(0, w)), static_cast<std::int16_t>(fh),
               TRUE);
  if (list)
    MoveWindow(list, 0, static_cast<std::int16_t>(fh), r.right,
               static_cast<std::int16_t>(std::max(0, r.bottom - fh)), TRUE);
}

bool Create(Combo& c, const CREATESTRUCT* cs) {
  HWND hwnd = c.hwnd;
  c.style = cs->style;
  c.item_height = FontHeight(hwnd, 0);
  if (IsOwnerDrawn(c)) {
    // The owner gives the field's height (item -1).
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = CtlId(hwnd);
    mis.itemID = static_cast<UINT>(-1);
    mis.itemWidth = static_cast<UINT>(cs->cx);
    mis.itemHeight = static_cast<UINT>(c.item_height);
    if (HWND parent = GetParent(hwnd))
      SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    if (Combos::Find(hwnd) != &c) return false;
    c.item_height = std::clamp<int>(mis.itemHeight, 1, 255);
  }
  DWORD ls = WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  if (c.style & CBS_OWNERDRAWFIXED) ls |= LBS_OWNERDRAWFIXED;
  if (c.style & CBS_OWNERDRAWVARIABLE) ls |= LBS_OWNERDRAWVARIABLE;
  if (c.style & CBS_SORT) ls |= LBS_SORT;
  if (c.style & CBS_HASSTRINGS) ls |= LBS_HASSTRINGS;
  if (c.style & CBS_NOINTEGRALHEIGHT) ls |= LBS_NOINTEGRALHEIGHT;
  if (c.style & CBS_DISABLENOSCROLL) ls |= LBS_DISABLENOSCROLL;
  int fh = FieldHeight(c);
  if (HasEdit(c)) {
    DWORD es =
        WS_CHILD | WS_VISIBLE | WS_BORDER | ((c.style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
    int w = DropsDown(c) ? cs->cx - ButtonWidth() : cs->cx;
    c.edit =
        CreateWindow("EDIT", "", es, 0, 0, static_cast<std::int16_t>(std::max(0, w)),
                     static_cast<std::int16_t>(fh), hwnd, HANDLE(kEditId), cs->hInstance, nullptr);
    if (!c.edit) return false;
    c.edit_proc = reinterpret_cast<WNDPROC>(
        SetWindowLong(c.edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&EditSubclass)));
  }
  HWND list = 0;
  if (Kind(c) == CBS_SIMPLE) {
    list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | ls, 0, static_cast<std::int16_t>(fh),
                        cs->cx, static_cast<std::int16_t>(std::max(0, cs->cy - fh)), hwnd,
                        HANDLE(kListId), cs->hInstance, nullptr);
  } else {
    c.drop_height = std::max(cs->cy - fh, c.item_height + 2);
    // A popup, owned by the combo box's top-level window, that tells the combo box itself.
    MakingList() = hwnd;
    list = CreateWindow("LISTBOX", "", WS_POPUP | ls, cs->x, cs->y, cs->cx,
                        static_cast<std::int16_t>(c.drop_height), hwnd, HANDLE(kListId),
                        cs->hInstance, nullptr);
    MakingList() = 0;
  }
  // The owner, asked how high the list's items are, may have destroyed the combo box: a
  // dropped-down list made all the same would be nobody's.
  if (Combos::Find(hwnd) != &c) {
    if (list && IsWindow(list)) DestroyWindow(list);
    return false;
  }
  c.list = list;
  if (!c.list) return false;
  if (ListBoxes::Find(c.list)) {
    RECT lr{};
    GetWindowRect(c.list, &lr);
    if (DropsDown(c)) c.drop_height = lr.bottom - lr.top;  // as the list's integral height has it
  }
  if (DropsDown(c))
    SetWindowPos(hwnd, 0, 0, 0, cs->cx, static_cast<std::int16_t>(fh),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

LRESULT Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    Combo* made = Combos::Make(hwnd);
    if (!made) return FALSE;
    made->hwnd = hwnd;
    // The scroll bar a template asks of a combo box is its list's, which has one anyway: the
    // field beside the button gets none.
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if (style & (WS_VSCROLL | WS_HSCROLL))
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~(WS_VSCROLL | WS_HSCROLL)));
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  Combo* c = Combos::Find(hwnd);
  if (!c) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      return Create(*c, reinterpret_cast<const CREATESTRUCT*>(lParam)) ? 0 : -1;
    case WM_DESTROY:
      if (c->list && DropsDown(*c)) {
        HWND list = c->list;
        DestroyWindow(list);
        if ((c = Combos::Find(hwnd))) c->list = 0;
      }
      return 0;
    case WM_NCDESTROY:
      Combos::Drop(hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SIZE:
      Arrange(*c);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (c->dropped ? DLGC_WANTMESSAGE : 0);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) {
        if (DropsDown(*c)) DrawButton(dc, ButtonRect(hwnd, *c));
        if (!HasEdit(*c)) DrawField(*c, dc);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETFOCUS:
      if (HasEdit(*c)) {
        SetFocus(c->edit);
        return 0;
      }
      c->focus = true;
      Redraw(hwnd);
      NotifyCombo(*c, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (HasEdit(*c)) return 0;
      c->focus = false;
      CloseUp(*c, false);
      if ((c = Combos::Find(hwnd))) {
        Redraw(hwnd);
        NotifyCombo(*c, CBN_KILLFOCUS);
      }
      return 0;
    case WM_ENABLE: {
      // The parts hear of it first, and whoever watches them may destroy the combo box.
      const HWND edit = c->edit, list = c->list;
      if (edit) EnableWindow(edit, wParam != 0);
      if (list) EnableWindow(list, wParam != 0);
      Redraw(hwnd);
      return 0;
    }
    case WM_SETFONT: {
      c->font = HFONT(static_cast<WORD>(wParam));
      const HWND edit = c->edit, list = c->list;
      if (edit) SendMessage(edit, WM_SETFONT, wParam, lParam);
      if (list) SendMessage(list, WM_SETFONT, wParam, lParam);
      if ((c = Combos::Find(hwnd)) && !IsOwnerDrawn(*c)) {
        c->item_height = FontHeight(hwnd, c->font);
        if (DropsDown(*c)) {
          RECT w{};
          GetWindowRect(hwnd, &w);
          SetWindowPos(hwnd, 0, 0, 0, static_cast<std::int16_t>(w.right - w.left),
                       static_cast<std::int16_t>(FieldHeight(*c)),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if ((c = Combos::Find(hwnd))) {
          Arrange(*c);
        }
      }
      if (lParam) Redraw(hwnd);
      return 0;
    }
    case WM_GETFONT:
      return c->font.Value();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT p{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
              static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
      if (!DropsDown(*c)) return 0;
      RECT b = ButtonRect(hwnd, *c);
      RECT f = FieldRect(hwnd, *c);
      bool on_button = PtInRect(&b, p) != 0;
      bool on_field = !HasEdit(*c) && PtInRect(&f, p);
      if (!on_button && !on_field) return 0;
      HWND focus_to = HasEdit(*c) ? c->edit : hwnd;
      if (GetFocus() != focus_to) SetFocus(focus_to);
      if ((c = Combos::Find(hwnd))) ShowDropDown(*c, !c->dropped);
      return 0;
    }
    case WM_KEYDOWN:
      ComboKey(*c, wParam, false);
      return 0;
    case WM_SYSKEYDOWN:
      if ((wParam == VK_DOWN || wParam == VK_UP) && ComboKey(*c, wParam, true)) return 0;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
      if (!HasEdit(*c) && wParam > ' ') SendMessage(c->list, WM_CHAR, wParam, lParam);
      return 0;
    case WM_CANCELMODE:
      CloseUp(*c, false);
      return 0;

    // What the parts tell the combo box.
    case WM_COMMAND: {
      WORD code = HIWORD(static_cast<DWORD>(lParam));
      HWND from(LOWORD(static_cast<DWORD>(lParam)));
      if (from == c->list) {
        if (code == LBN_SELCHANGE) {
          UpdateField(*c);
          if ((c = Combos::Find(hwnd))) NotifyCombo(*c, CBN_SELCHANGE);
        } else if (code == LBN_DBLCLK) {
          NotifyCombo(*c, CBN_DBLCLK);
        } else if (code == LBN_ERRSPACE) {
          NotifyCombo(*c, CBN_ERRSPACE);
        }
      } else if (from == c->edit) {
        switch (code) {
          case EN_CHANGE:
            NotifyCombo(*c, CBN_EDITCHANGE);
            break;
          case EN_UPDATE:
            NotifyCombo(*c, CBN_EDITUPDATE);
            break;
          case EN_SETFOCUS:
            c->focus = true;
            NotifyCombo(*c, CBN_SETFOCUS);
            break;
          case EN_KILLFOCUS:
            c->focus = false;
            CloseUp(*c, false);
            if ((c = Combos::Find(hwnd))) NotifyCombo(*c, CBN_KILLFOCUS);
            break;
          case EN_ERRSPACE:
            NotifyCombo(*c, CBN_ERRSPACE);
            break;
          default:
            break;
        }
      }
      return 0;
    }
    case WM_DRAWITEM:
      return PassToParent<DRAWITEMSTRUCT>(*c, msg, lParam);
    case WM_MEASUREITEM:
      return PassToParent<MEASUREITEMSTRUCT>(*c, msg, lParam);
    case WM_DELETEITEM:
      return PassToParent<DELETEITEMSTRUCT>(*c, msg, lParam);
    case WM_COMPAREITEM:
      return PassToParent<COMPAREITEMSTRUCT>(*c, msg, lParam);
    case WM_CTLCOLOR:
      if (HWND parent = GetParent(hwnd)) return SendMessage(parent, msg, wParam, lParam);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return -1;

    // The text is the edit field's, or the selected item's.
    case WM_SETTEXT:
      if (HasEdit(*c)) return SendMessage(c->edit, msg, wParam, lParam);
      {
        LRESULT i = SendMessage(c->list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
        if (i < 0) return CB_ERR;
        SendMessage(c->list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        if ((c = Combos::Find(hwnd))) UpdateField(*c);
        return TRUE;
      }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      if (HasEdit(*c)) return SendMessage(c->edit, msg, wParam, lParam);
      int sel = CurSel(*c);
      std::string s = sel >= 0 ? ItemText(*c, sel) : std::string();
      if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(s.size());
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0) return 0;
      std::size_t n = std::min<std::size_t>(s.size(), wParam - 1u);
      s.copy(buffer, n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }

    // The combo box's messages, most of them the list's.
    case CB_ADDSTRING:
      return SendMessage(c->list, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING:
      return SendMessage(c->list, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
      int sel = CurSel(*c);
      LRESULT r = SendMessage(c->list, LB_DELETESTRING, wParam, lParam);
      if ((c = Combos::Find(hwnd)) && r >= 0 && static_cast<int>(wParam) == sel) UpdateField(*c);
      return r;
    }
    case CB_RESETCONTENT:
      SendMessage(c->list, LB_RESETCONTENT, 0, 0);
      if ((c = Combos::Find(hwnd))) UpdateField(*c);
      return CB_OKAY;
    case CB_DIR:
      return SendMessage(c->list, LB_DIR, wParam, lParam);
    case CB_GETCOUNT:
      return SendMessage(c->list, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL:
      return SendMessage(c->list, LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL: {
      LRESULT r = SendMessage(c->list, LB_SETCURSEL, wParam, 0);
      if ((c = Combos::Find(hwnd))) UpdateField(*c);
      return r;
    }
    case CB_SELECTSTRING: {
      LRESULT r = SendMessage(c->list, LB_SELECTSTRING, wParam, lParam);
      if ((c = Combos::Find(hwnd)) && r >= 0) UpdateField(*c);
      return r;
    }
    case CB_GETLBTEXT:
      return SendMessage(c->list, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return SendMessage(c->list, LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING:
      return SendMessage(c->list, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
      return SendMessage(c->list, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA:
      return SendMessage(c->list, LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA:
      return SendMessage(c->list, LB_SETITEMDATA, wParam, lParam);
    case CB_SHOWDROPDOWN:
      ShowDropDown(*c, wParam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return c->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return CB_ERR;
      RECT w{};
      GetWindowRect(hwnd, &w);
      if (DropsDown(*c)) {
        *r = RECT{w.left, w.bottom, w.right, static_cast<std::int16_t>(w.bottom + c->drop_height)};
      } else {
        GetWindowRect(c->list, r);
      }
      return CB_OKAY;
    }
    case CB_SETITEMHEIGHT: {
      int h = static_cast<int>(LOWORD(static_cast<DWORD>(lParam)));
      if (wParam != 0xFFFF) return SendMessage(c->list, LB_SETITEMHEIGHT, wParam, lParam);
      if (h < 1 || h > 255) return CB_ERR;
      c->item_height = h;
      RECT w{};
      GetWindowRect(hwnd, &w);
      if (DropsDown(*c)) {
        SetWindowPos(hwnd, 0, 0, 0, static_cast<std::int16_t>(w.right - w.left),
                     static_cast<std::int16_t>(FieldHeight(*c)),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      } else {
        Arrange(*c);
      }
      Redraw(hwnd);
      return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
      if (wParam == 0xFFFF) return c->item_height;
      return SendMessage(c->list, LB_GETITEMHEIGHT, wParam, lParam);
    case CB_SETEXTENDEDUI:
      c->extended_ui = wParam != 0;
      return CB_OKAY;
    case CB_GETEXTENDEDUI:
      return c->extended_ui ? TRUE : FALSE;
    case CB_GETEDITSEL:
      return HasEdit(*c) ? SendMessage(c->edit, EM_GETSEL, 0, 0) : CB_ERR;
    case CB_SETEDITSEL:
      return HasEdit(*c) ? (SendMessage(c->edit, EM_SETSEL, 0, lParam), TRUE) : CB_ERR;
    case CB_LIMITTEXT:
      return HasEdit(*c) ? (SendMessage(c->edit, EM_LIMITTEXT, wParam, 0), TRUE) : CB_ERR;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

HWND ComboMakingList() {
  HWND h = MakingList();
  MakingList() = 0;  // for this list only
  return h;
}

LRESULT DropListMouse(ListBox& lb, UINT msg, WPARAM, LPARAM lParam) {
  // A choice tells the combo box and its parent, and the bar tells the list: either may
  // destroy the combo box and the list with it, so both are found again by their handles.
  const HWND list = lb.hwnd, combo = lb.combo;
  Combo* c = Combos::Find(combo);
  if (!c) return 0;
  POINT p{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
          static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
  RECT client = ListClient(lb);
  bool inside = PtInRect(&client, p) != 0;
  POINT screen = p;
  ClientToScreen(list, &screen);
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      if (!c->dropped || !inside) return 0;
      int i = ItemAt(lb, p, false);
      if (i >= 0 && i != lb.cursel) MoveCaretByKey(lb, i, false, false);
      if (msg == WM_LBUTTONUP && i >= 0)
        if (Combo* now = Combos::Find(combo)) CloseUp(*now, true);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!c->dropped) return 0;
      if (inside) {
        int i = ItemAt(lb, p, false);
        if (i >= 0 && i != lb.cursel) MoveCaretByKey(lb, i, false, false);
        return 0;
      }
      RECT w{};
      GetWindowRect(list, &w);
      if (PtInRect(&w, screen)) {
        // The list's own scroll bar: it takes the mouse while pressed, then gives it back.
        LRESULT hit =
            SendMessage(list, WM_NCHITTEST, 0,
                        MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        if (hit == HTVSCROLL || hit == HTHSCROLL)
          SendMessage(list, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit),
                      MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        if ((c = Combos::Find(combo)) && c->dropped && IsWindow(list)) SetCapture(list);
        return 0;
      }
      // A press outside closes the list; on the combo box's own button it only closes it.
      RECT cw{};
      GetWindowRect(c->hwnd, &cw);
      CloseUp(*c, PtInRect(&cw, screen) != 0);
      return 0;
    }
    case WM_CANCELMODE:
      CloseUp(*c, false);
      return 0;
    default:
      return 0;
  }
}

// Memory running out in the middle of a message leaves the combo box as it was and answers 0.
// A combo box destroyed while it handled one of its own messages, by whoever heard what it or
// its parts sent out meanwhile, answers CB_ERR whatever it had done by then.
LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const bool had_combo = Combos::Find(hwnd) != nullptr;
  LRESULT r = GuardedCall(LRESULT{0}, [&] { return Handle(hwnd, msg, wParam, lParam); });
  if (had_combo && msg >= CB_GETEDITSEL && msg <= CB_FINDSTRINGEXACT && !Combos::Find(hwnd))
    return CB_ERR;
  return r;
}

}  // namespace zeptal::user::controls
