// Drawing a list: the items in view, each by the list (its text, in the highlight colours when
// selected, with the focus rectangle on the caret item while the list has the focus) or by
// the owner through WM_DRAWITEM; the rest of the client area in the list's background. A
// change of selection or focus draws again only the items whose look it changed.
#include <algorithm>

#include "listbox_state.h"

namespace zeptal::user::controls {

namespace {

constexpr int kTextMargin = 2;  // between an item's left edge and its text

UINT StateOf(const ListBox& lb, int i) {
  UINT state = 0;
  if (IsSelected(lb, i)) state |= ODS_SELECTED;
  if (lb.focus && i == lb.caret) state |= ODS_FOCUS;
  if (GetWindowLong(lb.hwnd, GWL_STYLE) & WS_DISABLED) state |= ODS_DISABLED;
  return state;
}

// The owner draws item i (-1: the focus of an empty list) with the action.
void OwnerDraw(ListBox& lb, HDC dc, int i, UINT action, const RECT& rc) {
  HWND parent = ListOwner(lb);
  if (!parent) return;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_LISTBOX;
  dis.CtlID = static_cast<UINT>(GetWindowWord(lb.hwnd, GWW_ID));
  dis.itemID = static_cast<UINT>(i);
  dis.itemAction = action;
  dis.itemState = i >= 0 ? StateOf(lb, i) : (lb.focus ? ODS_FOCUS : 0);
  dis.hwndItem = lb.hwnd;
  dis.hDC = dc;
  dis.rcItem = rc;
  dis.itemData = i >= 0 ? lb.items[static_cast<std::size_t>(i)].data : 0;
  std::int16_t saved = SaveDC(dc);
  SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  RestoreDC(dc, saved);
}

// The list draws item i itself: background, text, focus rectangle. The context holds the
// list's colours from WM_CTLCOLOR and its font.
void SelfDraw(const ListBox& lb, HDC dc, int i, const RECT& rc, HBRUSH background) {
  const ListItem& item = lb.items[static_cast<std::size_t>(i)];
  bool selected = IsSelected(lb, i);
  bool grey = (GetWindowLong(lb.hwnd, GWL_STYLE) & WS_DISABLED) != 0;
  COLORREF text_was = GetTextColor(dc), bk_was = GetBkColor(dc);
  if (selected) {
    FillSysColor(dc, rc, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  } else {
    FillRect(dc, &rc, background);
  }
  std::int16_t mode = SetBkMode(dc, TRANSPARENT);
  RECT text_rc = rc;
  text_rc.left = static_cast<std::int16_t>(rc.left + kTextMargin);
  UINT format = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
  if (lb.style & LBS_USETABSTOPS) {
    format |= DT_EXPANDTABS;
    if (!lb.tabs.empty()) {
      // One even spacing: DrawText takes a tab width in characters.
      TEXTMETRIC tm{};
      GetTextMetrics(dc, &tm);
      int chars = std::clamp(lb.tabs.front() / std::max<int>(1, tm.tmAveCharWidth), 1, 255);
      format |= DT_TABSTOP | (static_cast<UINT>(chars) << 8);
    }
  }
  DrawLabel(dc, item.text, &text_rc, format, grey && !selected);
  SetBkMode(dc, mode);
  SetTextColor(dc, text_was);
  SetBkColor(dc, bk_was);
  if (lb.focus && i == lb.caret) {
    RECT f = rc;
    DrawFocusRect(dc, &f);
  }
}

// The rectangle of the focus in an empty list: where the first item would be.
RECT EmptyFocusRect(const ListBox& lb) {
  RECT c = ListClient(lb);
  int h = IsVariable(lb) ? 0 : lb.item_height;
  return RECT{c.left, c.top, c.right, static_cast<std::int16_t>(c.top + h)};
}

}  // namespace

bool CanDraw(const ListBox& lb) {
  return lb.redraw && IsWindowVisible(lb.hwnd);
}

void InvalidateFrom(ListBox& lb, int i) {
  if (!CanDraw(lb)) return;
  if (i >= EndOfView(lb) && i > lb.top) return;  // out of view below: nothing shows
  RECT c = ListClient(lb);
  RECT r{};
  if (!IsMultiColumn(lb) && i > lb.top && ItemRect(lb, std::min(i, Count(lb) - 1), &r)) {
    c.top = std::max(c.top, r.top);
  }
  InvalidateRect(lb.hwnd, &c, TRUE);
}

void PaintList(ListBox& lb, HDC dc, const RECT& update) {
  HWND hwnd = lb.hwnd;
  CtlColorBrush brush(hwnd, dc, CTLCOLOR_LISTBOX);
  FontInDC font(dc, lb.font);
  RECT c = ListClient(lb);
  // The background first: the owner's items draw over it, and what no item covers keeps it.
  RECT back{};
  IntersectRect(&back, &c, &update);
  FillRect(dc, &back, brush.get());
  int end = EndOfView(lb);
  for (int i = lb.top; i < end; ++i) {
    if (!ListBoxes::Find(hwnd)) return;  // the owner destroyed the list while drawing
    RECT rc{};
    if (!ItemRect(lb, i, &rc)) break;
    RECT hit{};
    if (!IntersectRect(&hit, &rc, &update)) continue;
    if (IsOwnerDraw(lb)) {
      OwnerDraw(lb, dc, i, ODA_DRAWENTIRE, rc);
    } else {
      SelfDraw(lb, dc, i, rc, brush.get());
    }
  }
  if (Count(lb) == 0 && lb.focus) {
    RECT f = EmptyFocusRect(lb);
    if (IsOwnerDraw(lb)) {
      OwnerDraw(lb, dc, -1, ODA_FOCUS, f);
    } else {
      DrawFocusRect(dc, &f);
    }
  }
}

void DrawItemNow(ListBox& lb, int i, UINT action) {
  if (!CanDraw(lb)) return;
  HWND hwnd = lb.hwnd;
  RECT rc{};
  bool empty_focus = i < 0 && Count(lb) == 0;
  if (empty_focus) {
    rc = EmptyFocusRect(lb);
  } else if (i < lb.top || i >= EndOfView(lb) || !ItemRect(lb, i, &rc)) {
    return;
  }
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  {
    FontInDC font(dc, lb.font);
    RECT c = ListClient(lb);
    IntersectClipRect(dc, c.left, c.top, c.right, c.bottom);
    if (IsOwnerDraw(lb)) {
      OwnerDraw(lb, dc, empty_focus ? -1 : i, action, rc);
    } else if (empty_focus) {
      DrawFocusRect(dc, &rc);
    } else {
      CtlColorBrush brush(hwnd, dc, CTLCOLOR_LISTBOX);
      if (ListBoxes::Find(hwnd) == &lb) SelfDraw(lb, dc, i, rc, brush.get());
    }
  }
  ReleaseDC(hwnd, dc);
}

ListChange::ListChange(ListBox& lb)
    : lb_(&lb),
      hwnd_(lb.hwnd),
      top_(lb.top),
      h_offset_(lb.h_offset),
      caret_(lb.caret),
      cursel_(lb.cursel),
      first_(lb.top),
      count_(Count(lb)),
      focus_(lb.focus),
      serial_(lb.sel_serial) {
  int end = EndOfView(lb);
  sel_.reserve(static_cast<std::size_t>(std::max(0, end - first_)));
  for (int i = first_; i < end; ++i) sel_.push_back(IsSelected(lb, i));
}

bool ListChange::SelectionChanged() const {
  return lb_->sel_serial != serial_;
}

ListChange::~ListChange() {
  ListBox* lb = ListBoxes::Find(hwnd_);
  if (lb != lb_ || !CanDraw(*lb)) return;
  if (lb->top != top_ || lb->h_offset != h_offset_ || Count(*lb) != count_) {
    InvalidateRect(hwnd_, nullptr, TRUE);  // scrolled or changed: all of it again
    return;
  }
  GuardedCall([&] {
    struct Draw {
      int item;
      UINT action;
    };
    std::vector<Draw> draws;
    bool had_focus_shown = focus_, has_focus_shown = lb->focus;
    auto focus_before = [&](int i) { return had_focus_shown && i == caret_; };
    auto focus_now = [&](int i) { return has_focus_shown && i == lb->caret; };
    for (std::size_t k = 0; k < sel_.size(); ++k) {
      int i = first_ + static_cast<int>(k);
      if (sel_[k] != IsSelected(*lb, i)) {
        draws.push_back({i, ODA_SELECT});
      } else if (focus_before(i) != focus_now(i)) {
        draws.push_back({i, ODA_FOCUS});
      }
    }
    // The focus leaves its old item first and comes to its new one last.
    std::stable_sort(draws.begin(), draws.end(), [&](const Draw& a, const Draw& b) {
      auto rank = [&](const Draw& d) {
        return focus_before(d.item) ? 0 : focus_now(d.item) ? 2 : 1;
      };
      return rank(a) < rank(b);
    });
    for (const Draw& d : draws) {
      if (ListBoxes::Find(hwnd_) != lb) return;
      DrawItemNow(*lb, d.item, d.action);
    }
    if (ListBoxes::Find(hwnd_) != lb) return;  // the owner destroyed the list while drawing
    if (Count(*lb) == 0 && had_focus_shown != has_focus_shown) DrawItemNow(*lb, -1, ODA_FOCUS);
  });
  (void)cursel_;
}

}  // namespace zeptal::user::controls
