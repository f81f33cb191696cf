// What the LISTBOX class keeps per window and what its units share: the items, the
// selection, where the items lie and which are in view, and the drawing of items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <zeptal/platform/user/listbox.h>
#include <zeptal/platform/user/scrollbar.h>

#include "control_common.h"

namespace zeptal::user::controls {

struct ListItem {
  std::string text;
  std::uintptr_t data = 0;
  BYTE height = 0;  // a variable-height list's own height of the item
  bool selected = false;
};

struct ListBox {
  HWND hwnd = 0;
  DWORD style = 0;  // as created: the kind of list does not change
  std::vector<ListItem> items;
  int top = 0;       // the first item in view (a multi-column list: a column's first)
  int caret = 0;     // the item with the focus rectangle
  int cursel = -1;   // a single-selection list's selected item
  int anchor = 0;    // where an extended selection's range starts
  int selected = 0;  // how many items a multiple-selection list has selected
  int item_height = 16;
  int column_width = 0;
  int h_extent = 0;       // LB_SETHORIZONTALEXTENT
  int h_offset = 0;       // how far a single-column list is scrolled sideways
  std::vector<int> tabs;  // tab stops in pixels (LBS_USETABSTOPS)
  HFONT font = 0;
  bool focus = false;
  bool redraw = true;
  bool vbar = false, hbar = false;  // made with the bars; they come and go with the need
  bool updating_bars = false;
  // The mouse press being followed.
  bool tracking = false;
  bool press_changed = false;
  bool press_ctrl = false;       // an extended list's press with Ctrl: the range adds
  bool press_select = true;      // what a Ctrl press made of its item: the range takes the same
  std::uint64_t sel_serial = 0;  // counts selection changes
  HWND combo = 0;                // the combo box whose dropped-down list this is
};

using ListBoxes = Records<ListBox>;

inline bool IsMulti(const ListBox& lb) {
  return (lb.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}
inline bool IsExtended(const ListBox& lb) {
  return (lb.style & LBS_EXTENDEDSEL) != 0;
}
inline bool IsOwnerDraw(const ListBox& lb) {
  return (lb.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}
inline bool IsVariable(const ListBox& lb) {
  return (lb.style & LBS_OWNERDRAWVARIABLE) && !(lb.style & LBS_MULTICOLUMN);
}
inline bool HasStrings(const ListBox& lb) {
  return !IsOwnerDraw(lb) || (lb.style & LBS_HASSTRINGS);
}
inline bool IsMultiColumn(const ListBox& lb) {
  return (lb.style & LBS_MULTICOLUMN) != 0;
}
inline int Count(const ListBox& lb) {
  return static_cast<int>(lb.items.size());
}
inline bool IsSelected(const ListBox& lb, int i) {
  if (i < 0 || i >= Count(lb)) return false;
  return IsMulti(lb) ? lb.items[static_cast<std::size_t>(i)].selected : i == lb.cursel;
}
// An index from a message's wParam: 0xFFFF is -1.
inline int IndexOf(WPARAM w) {
  return w == 0xFFFF ? -1 : static_cast<int>(w);
}

// Selection (listbox.cpp): sets one item of a multiple-selection list; clears every item.
void SetItemSel(ListBox& lb, int i, bool on);
void ClearSel(ListBox& lb);
// A single-selection list's selection (-1 none).
void SetCurSel(ListBox& lb, int i);
// Selects the items from a to b (either order) and, with `only`, clears the others.
void SelectRange(ListBox& lb, int a, int b, bool on, bool only);
// The parent hears with LBS_NOTIFY (LBN_ERRSPACE always).
void NotifyList(ListBox& lb, WORD code);

// Layout (listbox_layout.cpp).
RECT ListClient(const ListBox& lb);
int HeightOf(const ListBox& lb, int i);
// Items in a column of a multi-column list (at least 1); a page of a single column.
int RowsPerColumn(const ListBox& lb);
int PageItems(const ListBox& lb);
int ColumnWidth(const ListBox& lb);
// The item's rectangle in the client area, in view or not; false for no such item.
bool ItemRect(const ListBox& lb, int i, RECT* r);
// The items in view: from lb.top up to (not including) the result.
int EndOfView(const ListBox& lb);
// The item under a client point, -1 for none; `nearest` takes the nearest item for a point
// above or below the items.
int ItemAt(const ListBox& lb, POINT p, bool nearest);
int MaxTop(const ListBox& lb);
// Scrolls so that the item is the first in view (kept within what can scroll); redraws.
void SetTop(ListBox& lb, int top);
// Scrolls the least that brings the item into view (wholly, or partly when `partial`).
void ScrollIntoView(ListBox& lb, int i, bool partial = false);
void SetHorizontalOffset(ListBox& lb, int offset);
// The bars after the items, the size or the view changed; false when the list was destroyed
// meanwhile by whoever heard of a bar that came or went (nothing of `lb` may be used then).
bool UpdateScrollBars(ListBox& lb);
// What the list's own bars asked for.
void OnScroll(ListBox& lb, bool vertical, WORD code, std::int16_t pos);

// Drawing (listbox_draw.cpp).
void PaintList(ListBox& lb, HDC dc, const RECT& update);
// Draws one item now with an owner-draw action (ODA_DRAWENTIRE, ODA_SELECT or ODA_FOCUS).
void DrawItemNow(ListBox& lb, int i, UINT action);
bool CanDraw(const ListBox& lb);
// Redraws the items from i on (after items came or went there).
void InvalidateFrom(ListBox& lb, int i);

// A change of selection, caret or focus: what showed before is noted, and when the change
// is over each item in view whose look changed is drawn again (ODA_SELECT for a selection,
// ODA_FOCUS for the focus rectangle alone); a scroll meanwhile repaints the whole list.
class ListChange {
 public:
  explicit ListChange(ListBox& lb);
  ~ListChange();
  ListChange(const ListChange&) = delete;
  ListChange& operator=(const ListChange&) = delete;
  // Whether anything the parent hears of (the selection) changed since the start.
  bool SelectionChanged() const;

 private:
  ListBox* lb_;
  HWND hwnd_;
  int top_, h_offset_, caret_, cursel_, first_, count_;
  bool focus_;
  std::vector<bool> sel_;  // the items in view
  std::uint64_t serial_;
};

// Who hears of the list: its parent, or the combo box whose dropped-down list it is (a popup,
// owned by the combo box's top-level window).
inline HWND ListOwner(const ListBox& lb) {
  return lb.combo ? lb.combo : GetParent(lb.hwnd);
}
// The combo box whose dropped-down list is being made now, 0 for none (combobox.cpp).
HWND ComboMakingList();

// The mouse in a combo box's dropped-down list, which holds the capture while it shows
// (combobox.cpp).
LRESULT DropListMouse(ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam);

// Input (listbox_input.cpp).
LRESULT ListMouse(ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListKey(ListBox& lb, WPARAM vk);
LRESULT ListChar(ListBox& lb, WPARAM ch);
void ListTimer(ListBox& lb);
// Moves the caret to item i as a key does (with the selection the list's kind gives it).
void MoveCaretByKey(ListBox& lb, int i, bool shift, bool ctrl);

// Searching (listbox.cpp): the first item after `after` (wrapping round) whose text begins
// with (or, exact, is) the text; -1 when none.
int FindItem(const ListBox& lb, int after, const char* text, bool exact);

// LB_DIR (listbox_dir.cpp): adds the names; the last one's index, LB_ERR or LB_ERRSPACE.
LRESULT ListDirectory(HWND hwnd, UINT attrs, const char* pattern);

}  // namespace zeptal::user::controls
