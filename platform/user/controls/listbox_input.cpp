// The mouse and keys in a list: a press selects as the list's kind has it (one item; an item
// toggled; or, extended, an item, a range from the anchor with Shift, one more with Ctrl),
// dragging with the button held moves the selection and scrolls past the edges; the arrows,
// Page Up and Down, Home, End and the first letter of an item move the caret. An
// LBS_WANTKEYBOARDINPUT list asks its parent first.
#include <algorithm>

#include "listbox_state.h"

namespace zeptal::user::controls {

namespace {

constexpr UINT kScrollTimer = 1;       // scrolling while the mouse is held past an edge
constexpr UINT kScrollInterval = 100;  // ms

bool Held(std::int16_t vk) {
  return GetKeyState(vk) < 0;
}

void PressItem(ListBox& lb, int i, bool shift, bool ctrl) {
  ListChange change(lb);
  if (!IsMulti(lb)) {
    SetCurSel(lb, i);
  } else if (!IsExtended(lb)) {
    SetItemSel(lb, i, !IsSelected(lb, i));
    lb.press_select = IsSelected(lb, i);
  } else if (shift) {
    SelectRange(lb, lb.anchor, i, true, !ctrl);
  } else if (ctrl) {
    SetItemSel(lb, i, !IsSelected(lb, i));
    lb.press_select = IsSelected(lb, i);
    lb.anchor = i;
  } else {
    SelectRange(lb, i, i, true, true);
    lb.anchor = i;
  }
  lb.press_ctrl = ctrl;
  lb.caret = i;
  ScrollIntoView(lb, i, true);
  if (change.SelectionChanged()) lb.press_changed = true;
}

// The mouse held at p: the item there (or past an edge, the next one out of view) takes the
// selection the press started.
void DragTo(ListBox& lb, POINT p) {
  HWND hwnd = lb.hwnd;
  RECT c = ListClient(lb);
  bool outside = IsMultiColumn(lb) ? (p.x < 0 || p.x >= c.right) : (p.y < 0 || p.y >= c.bottom);
  int n = Count(lb);
  if (n == 0) return;
  int i;
  if (!outside) {
    i = ItemAt(lb, p, true);
  } else if (IsMultiColumn(lb)) {
    int rows = RowsPerColumn(lb);
    i = p.x < 0 ? lb.top - rows : lb.top + PageItems(lb);
    i = std::clamp(i, 0, n - 1);
  } else {
    i = p.y < 0 ? lb.top - 1 : lb.top + PageItems(lb);
    i = std::clamp(i, 0, n - 1);
  }
  if (outside) {
    SetTimer(hwnd, kScrollTimer, kScrollInterval, nullptr);
  } else {
    KillTimer(hwnd, kScrollTimer);
  }
  if (i < 0 || (i == lb.caret && !outside)) return;
  ListChange change(lb);
  if (!IsMulti(lb)) {
    SetCurSel(lb, i);
  } else if (IsExtended(lb)) {
    SelectRange(lb, lb.anchor, i, lb.press_ctrl ? lb.press_select : true, !lb.press_ctrl);
  }
  lb.caret = i;
  ScrollIntoView(lb, i);
  if (change.SelectionChanged()) lb.press_changed = true;
}

void EndPress(ListBox& lb) {
  HWND hwnd = lb.hwnd;
  lb.tracking = false;
  KillTimer(hwnd, kScrollTimer);
  bool changed = lb.press_changed;
  lb.press_changed = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  ListBox* again = ListBoxes::Find(hwnd);
  if (again && changed) NotifyList(*again, LBN_SELCHANGE);
}

// The parent's say on a key (WM_VKEYTOITEM, WM_CHARTOITEM): -2 it handled the key, -1 the list
// handles it, or the item the list acts on.
LRESULT AskParent(ListBox& lb, UINT msg, WPARAM key) {
  if (!(lb.style & LBS_WANTKEYBOARDINPUT)) return -1;
  HWND parent = GetParent(lb.hwnd);
  if (!parent) return -1;
  return SendMessage(parent, msg, key, MAKELPARAM(lb.hwnd.Value(), static_cast<WORD>(lb.caret)));
}

}  // namespace

LRESULT ListMouse(ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (lb.combo) return DropListMouse(lb, msg, wParam, lParam);
  HWND hwnd = lb.hwnd;
  POINT p{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
          static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      ListBox* now = ListBoxes::Find(hwnd);
      if (!now) return 0;
      int i = ItemAt(*now, p, false);
      now->tracking = true;
      now->press_changed = false;
      SetCapture(hwnd);
      if (i >= 0) PressItem(*now, i, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0);
      if ((now = ListBoxes::Find(hwnd)) && msg == WM_LBUTTONDBLCLK && i >= 0)
        NotifyList(*now, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (lb.tracking && (wParam & MK_LBUTTON)) DragTo(lb, p);
      return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      if (lb.tracking) EndPress(lb);
      return 0;
    default:
      return 0;
  }
}

void ListTimer(ListBox& lb) {
  if (!lb.tracking) {
    KillTimer(lb.hwnd, kScrollTimer);
    return;
  }
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(lb.hwnd, &p);
  DragTo(lb, p);
}

void MoveCaretByKey(ListBox& lb, int i, bool shift, bool ctrl) {
  HWND hwnd = lb.hwnd;
  int n = Count(lb);
  if (n == 0) return;
  i = std::clamp(i, 0, n - 1);
  bool changed = false;
  {
    ListChange change(lb);
    if (!IsMulti(lb)) {
      SetCurSel(lb, i);
    } else if (IsExtended(lb)) {
      if (shift) {
        SelectRange(lb, lb.anchor, i, true, !ctrl);
      } else if (!ctrl) {
        SelectRange(lb, i, i, true, true);
        lb.anchor = i;
      }
    }
    lb.caret = i;
    ScrollIntoView(lb, i);
    changed = change.SelectionChanged();
  }
  ListBox* again = ListBoxes::Find(hwnd);
  if (again && changed) NotifyList(*again, LBN_SELCHANGE);
}

LRESULT ListKey(ListBox& lb, WPARAM vk) {
  HWND hwnd = lb.hwnd;
  LRESULT asked = AskParent(lb, WM_VKEYTOITEM, vk);
  ListBox* now = ListBoxes::Find(hwnd);
  if (!now || asked == -2) return 0;
  int n = Count(*now);
  if (n == 0) return 0;
  if (asked >= 0) now->caret = std::min(static_cast<int>(asked), n - 1);
  int caret = now->caret;
  int page = std::max(1, PageItems(*now) - 1);
  int step = IsMultiColumn(*now) ? RowsPerColumn(*now) : 1;
  bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL);
  int target;
  switch (vk) {
    case VK_UP:
      target = caret - 1;
      break;
    case VK_DOWN:
      target = caret + 1;
      break;
    case VK_LEFT:
      target = caret - step;
      break;
    case VK_RIGHT:
      target = caret + step;
      break;
    case VK_PRIOR:
      target = caret - page;
      break;
    case VK_NEXT:
      target = caret + page;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = n - 1;
      break;
    case VK_SPACE: {
      if (!IsMulti(*now)) return 0;
      bool changed = false;
      {
        ListChange change(*now);
        if (!IsExtended(*now) || ctrl) {
          SetItemSel(*now, caret, !IsSelected(*now, caret));
        } else {
          SelectRange(*now, caret, caret, true, true);
        }
        now->anchor = caret;
        changed = change.SelectionChanged();
      }
      if ((now = ListBoxes::Find(hwnd)) && changed) NotifyList(*now, LBN_SELCHANGE);
      return 0;
    }
    default:
      return 0;
  }
  MoveCaretByKey(*now, target, shift, ctrl);
  return 0;
}

LRESULT ListChar(ListBox& lb, WPARAM ch) {
  HWND hwnd = lb.hwnd;
  LRESULT asked = AskParent(lb, WM_CHARTOITEM, ch);
  ListBox* now = ListBoxes::Find(hwnd);
  if (!now || asked == -2) return 0;
  if (asked >= 0) {
    MoveCaretByKey(*now, static_cast<int>(asked), false, false);
    return 0;
  }
  if (!HasStrings(*now) || ch <= ' ') return 0;
  // The next item that begins with the letter, round from the caret.
  char prefix[2] = {static_cast<char>(ch), '\0'};
  int i = FindItem(*now, now->caret, prefix, false);
  if (i >= 0) MoveCaretByKey(*now, i, false, false);
  return 0;
}

}  // namespace zeptal::user::controls
