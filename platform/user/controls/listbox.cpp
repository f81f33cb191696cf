// The LISTBOX class: its items (texts, item data, heights), sorted insertion by text or by
// the owner's WM_COMPAREITEM, WM_MEASUREITEM and WM_DELETEITEM, the selection of each kind of
// list, searching, and the LB_ messages.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "listbox_state.h"

namespace zeptal::user::controls {

namespace {

// Case-blind order of an item text against a C string: below 0, 0 or above 0. The end of a text
// counts as a zero character, so a prefix sorts first: "ab" against "abc" compares '\0' with 'c'
// and gives -1. The scan cannot run past the end of b, because a zero there either differs from x
// or ends the loop as equal.
int CompareText(const std::string& a, const char* b) {
  for (std::size_t i = 0;; ++i) {
    // The cast keeps characters above 127 from reaching tolower as negative numbers, for which its
    // result is undefined.
    int x = std::tolower(static_cast<unsigned char>(i < a.size() ? a[i] : '\0'));
    int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

// The loop runs over the prefix, so an empty prefix matches any text, and a text shorter than the
// prefix fails once its characters run out.
bool BeginsWith(const std::string& text, const char* prefix) {
  for (std::size_t i = 0; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

UINT CtlId(const ListBox& lb) {
  return static_cast<UINT>(GetWindowWord(lb.hwnd, GWW_ID));
}

// The owner's order of a new item against item i (WM_COMPAREITEM): below 0 when it goes
// before.
int OwnerCompare(ListBox& lb, std::uintptr_t data, int i) {
  HWND parent = ListOwner(lb);
  // With nobody to ask, the new item counts as going after item i, so the search in SortedPlace
  // ends at the end of the list.
  if (!parent) return 1;
  COMPAREITEMSTRUCT cis{};
  cis.CtlType = ODT_LISTBOX;
  cis.CtlID = CtlId(lb);
  cis.hwndItem = lb.hwnd;
  // The new item has no index yet, hence -1; the owner has to tell it by its data.
  cis.itemID1 = static_cast<UINT>(-1);
  cis.itemData1 = data;
  cis.itemID2 = static_cast<UINT>(i);
  cis.itemData2 = lb.items[static_cast<std::size_t>(i)].data;
  return static_cast<int>(
      SendMessage(parent, WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)));
}

// Where a sorted list puts a new item: after the items that equal it.
int SortedPlace(ListBox& lb, const std::string& text, std::uintptr_t data) {
  // The handle is copied first because lb may be gone after OwnerCompare, and then lb.hwnd could
  // not be read for the check.
  const HWND hwnd = lb.hwnd;
  int lo = 0, hi = Count(lb);
  bool by_text = HasStrings(lb);
  // Binary search over [lo, hi). Inserting "B" into "a", "b", "b", "c": mid 2 is equal, so lo
  // becomes 3; mid 3 is "c", so hi becomes 3, and the place is 3, behind both equal items. It
  // relies on the list already being in order, which LB_INSERTSTRING does not keep up.
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    // CompareText puts the item first and the new text second, so its sign is turned to match
    // OwnerCompare: below 0 means the new item goes before.
    int order = by_text ? -CompareText(lb.items[static_cast<std::size_t>(mid)].text, text.c_str())
                        : OwnerCompare(lb, data, mid);
    if (ListBoxes::Find(hwnd) != &lb) return -1;  // the owner destroyed the list
    if (order < 0) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// The owner gives a variable-height item its height (WM_MEASUREITEM).
BYTE MeasureItem(ListBox& lb, int i, std::uintptr_t data) {
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_LISTBOX;
  mis.CtlID = CtlId(lb);
  mis.itemID = static_cast<UINT>(i);
  mis.itemWidth = static_cast<UINT>(ListClient(lb).right);
  // The list's own height is filled in beforehand, so it stands when there is no owner or the
  // owner leaves the field alone.
  mis.itemHeight = static_cast<UINT>(lb.item_height);
  mis.itemData = data;
  if (HWND parent = ListOwner(lb))
    SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  // An item keeps its height in a BYTE, so an answer of 300 becomes 255, and 0 becomes 1, rather
  // than being cut to its low eight bits.
  return static_cast<BYTE>(std::clamp<int>(mis.itemHeight, 1, 255));
}

// Tells the owner of an owner-drawn list that item i is going. The item must still be in the list
// here, since its data is read for the message; Delete and DeleteAll remove it afterwards. The
// owner may destroy the list during the call, so callers look it up again.
void SendDeleteItem(ListBox& lb, int i) {
  if (!IsOwnerDraw(lb)) return;
  HWND parent = ListOwner(lb);
  if (!parent) return;
  DELETEITEMSTRUCT dis{};
  dis.CtlType = ODT_LISTBOX;
  dis.CtlID = CtlId(lb);
  dis.itemID = static_cast<UINT>(i);
  dis.hwndItem = lb.hwnd;
  dis.itemData = lb.items[static_cast<std::size_t>(i)].data;
  SendMessage(parent, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// Adds an item at `at` (-1: the end, -2: its sorted place). The new index, or LB_ERR for a
// place that is no place, LB_ERRSPACE when memory runs out (the list as it was).
LRESULT Insert(ListBox& lb, int at, LPARAM lParam) {
  HWND hwnd = lb.hwnd;
  std::string text;
  std::uintptr_t data = 0;
  // Copying the text can run out of memory. Nothing in the list has been touched by then, so the
  // failure only has to be reported.
  try {
    if (HasStrings(lb)) {
      const char* s = reinterpret_cast<const char*>(lParam);
      // A null pointer adds an item with an empty text.
      text = s ? s : "";
    } else {
      data = static_cast<std::uintptr_t>(lParam);
    }
  } catch (const std::bad_alloc&) {
    NotifyList(lb, LBN_ERRSPACE);
    return LB_ERRSPACE;
  }
  int n = Count(lb);
  if (at == -2) {
    at = SortedPlace(lb, text, data);
    if (at < 0 || ListBoxes::Find(hwnd) != &lb) return LB_ERR;
  } else if (at == -1) {
    at = n;
  } else if (at > n) {
    return LB_ERR;
  }
  try {
    ListItem item;
    item.text = std::move(text);
    item.data = data;
    item.height = static_cast<BYTE>(std::min(lb.item_height, 255));
    lb.items.insert(lb.items.begin() + at, std::move(item));
  } catch (const std::bad_alloc&) {
    NotifyList(lb, LBN_ERRSPACE);
    return LB_ERRSPACE;
  }
  // The others keep their items.
  if (lb.cursel >= at) ++lb.cursel;
  // The caret and the anchor rest at 0 in an empty list. Without the test of n, the first
  // insertion at 0 would move them to 1, past the single item.
  if (n > 0 && lb.caret >= at) ++lb.caret;
  if (n > 0 && lb.anchor >= at) ++lb.anchor;
  // The item goes in before its height is asked for, so it already exists under its index while
  // the owner handles the message. Until the answer comes it has the list's default height.
  if (IsVariable(lb)) {
    BYTE h = MeasureItem(lb, at, data);
    if (ListBoxes::Find(hwnd) != &lb) return LB_ERR;
    lb.items[static_cast<std::size_t>(at)].height = h;
  }
  InvalidateFrom(lb, at);
  UpdateScrollBars(lb);
  return at;
}

// Removes item i and returns how many items are left, or LB_ERR for a bad index or a list that
// went away meanwhile.
LRESULT Delete(ListBox& lb, int i) {
  if (i < 0 || i >= Count(lb)) return LB_ERR;
  HWND hwnd = lb.hwnd;
  SendDeleteItem(lb, i);
  // The owner has just run its own code, so both the list and the index are checked again before
  // anything is erased.
  if (ListBoxes::Find(hwnd) != &lb || i >= Count(lb)) return LB_ERR;
  if (lb.items[static_cast<std::size_t>(i)].selected) --lb.selected;
  lb.items.erase(lb.items.begin() + i);
  int n = Count(lb);
  // Deleting the current item leaves no selection, which counts as a change of selection. When an
  // earlier item goes, the same item stays selected and just its index drops by one.
  if (lb.cursel == i) {
    lb.cursel = -1;
    ++lb.sel_serial;
  } else if (lb.cursel > i) {
    --lb.cursel;
  }
  // Keeps the caret on its item, or moves it to the new last one. Of five items with the caret at
  // 4, deleting item 4 leaves n = 4 and the caret at 3; deleting item 1 also takes it from 4 to 3.
  // In an emptied list it stays at 0.
  if (lb.caret > i || lb.caret >= n) lb.caret = std::max(0, lb.caret - 1);
  if (lb.anchor > i || lb.anchor >= n) lb.anchor = std::max(0, lb.anchor - 1);
  InvalidateFrom(lb, i);
  UpdateScrollBars(lb);
  return n;
}

// The owner hears about the items while they are still in place, and they are cleared together
// afterwards. Nothing is redrawn here; LB_RESETCONTENT does that itself, and WM_DESTROY has no
// need of it.
void DeleteAll(ListBox& lb) {
  HWND hwnd = lb.hwnd;
  // Count is read again on each pass because the owner's handler may change the list.
  for (int i = 0; i < Count(lb); ++i) {
    SendDeleteItem(lb, i);
    if (ListBoxes::Find(hwnd) != &lb) return;
  }
  lb.items.clear();
  lb.items.shrink_to_fit();
  lb.top = lb.caret = lb.anchor = lb.selected = lb.h_offset = 0;
  lb.cursel = -1;
  ++lb.sel_serial;
}

// Falls back to 8 when the font cannot be measured, and gives at least 1, so column widths and tab
// stops based on it do not come out as zero.
int AverageCharWidth(HWND hwnd, HFONT font) {
  TEXTMETRIC tm{};
  if (!FontMetrics(hwnd, font, &tm)) return 8;
  return std::max<int>(1, tm.tmAveCharWidth);
}

// Made: the item height from the font or the owner, the integral height, the bars.
void Create(ListBox& lb, const CREATESTRUCT* cs) {
  HWND hwnd = lb.hwnd;
  lb.style = cs ? cs->style : StyleOf(hwnd);
  lb.vbar = (lb.style & WS_VSCROLL) != 0;
  lb.hbar = (lb.style & WS_HSCROLL) != 0;
  lb.item_height = FontHeight(hwnd, 0);
  // A column starts out fifteen average characters wide: 120 pixels for a width of 8.
  // LB_SETCOLUMNWIDTH replaces it.
  lb.column_width = 15 * AverageCharWidth(hwnd, 0);
  if (lb.style & LBS_NOREDRAW) lb.redraw = false;
  if (IsOwnerDraw(lb)) {
    // A fixed-height list asks once for all its items; a variable one keeps this height for
    // what it asks item by item.
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = CtlId(lb);
    mis.itemID = 0;
    mis.itemWidth = static_cast<UINT>(ListClient(lb).right);
    mis.itemHeight = static_cast<UINT>(lb.item_height);
    if ((lb.style & LBS_OWNERDRAWFIXED) || IsMultiColumn(lb)) {
      if (HWND parent = ListOwner(lb))
        SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
      // The owner may have destroyed the window while answering, so lb is compared before it is
      // written to.
      ListBox* again = ListBoxes::Find(hwnd);
      if (again != &lb) return;
      lb.item_height = std::clamp<int>(mis.itemHeight, 1, 255);
    }
  }
  if (!(lb.style & LBS_NOINTEGRALHEIGHT) && !IsVariable(lb)) {
    // The height a whole number of items, frame included.
    RECT w{}, c = ListClient(lb);
    GetWindowRect(hwnd, &w);
    // The part of an item that sticks out at the bottom. A client height of 100 with items of 16
    // leaves 4, and the window is made 4 lower.
    int extra = c.bottom % lb.item_height;
    // The window is never grown, and one no taller than a single item is left alone, as rounding
    // down would leave it without room for an item.
    if (extra > 0 && c.bottom > lb.item_height)
      SetWindowPos(hwnd, 0, 0, 0, static_cast<std::int16_t>(w.right - w.left),
                   static_cast<std::int16_t>(w.bottom - w.top - extra),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  UpdateScrollBars(lb);
}

LRESULT SetSel(ListBox& lb, bool on, int i) {
  if (!IsMulti(lb)) return LB_ERR;
  if (i >= Count(lb)) return LB_ERR;
  ListChange change(lb);
  // A negative index means every item. In an empty list the range becomes 0 to -1, which
  // SelectRange turns into -1 to 0 and then finds nothing to select.
  if (i < 0) {
    if (on) {
      SelectRange(lb, 0, Count(lb) - 1, true, false);
    } else {
      ClearSel(lb);
    }
  } else {
    SetItemSel(lb, i, on);
  }
  return LB_OKAY;
}

LRESULT SetCurSelMessage(ListBox& lb, int i) {
  if (IsMulti(lb)) return LB_ERR;
  if (i >= Count(lb)) return LB_ERR;
  ListChange change(lb);
  SetCurSel(lb, i);
  // Index -1 takes the selection away and still answers LB_ERR, so that answer alone does not mean
  // the call did nothing. The caret and the scroll position stay where they were.
  if (i < 0) return LB_ERR;
  lb.caret = i;
  ScrollIntoView(lb, i);
  return i;
}

// Returns the length without the closing zero, so the buffer needs one byte more. LB_GETTEXTLEN
// comes here with a null buffer, which skips the copying. A list without strings hands out the raw
// item data instead, with no closing zero.
LRESULT GetText(const ListBox& lb, int i, char* buffer) {
  if (i < 0 || i >= Count(lb)) return LB_ERR;
  const ListItem& item = lb.items[static_cast<std::size_t>(i)];
  if (!HasStrings(lb)) {
    if (buffer) std::memcpy(buffer, &item.data, sizeof item.data);
    return sizeof item.data;
  }
  if (buffer) {
    std::memcpy(buffer, item.text.data(), item.text.size());
    buffer[item.text.size()] = '\0';
  }
  return static_cast<LRESULT>(item.text.size());
}

LRESULT GetSelItems(const ListBox& lb, int room, std::int16_t* out) {
  if (!IsMulti(lb)) return LB_ERR;
  int n = 0;
  // Stops at the room given or once as many items are found as are selected, so the rest of a long
  // list is not searched.
  for (int i = 0; i < Count(lb) && n < room && n < lb.selected; ++i)
    if (lb.items[static_cast<std::size_t>(i)].selected) {
      if (out) out[n] = static_cast<std::int16_t>(i);
      ++n;
    }
  return n;
}

LRESULT SetItemHeight(ListBox& lb, int i, LPARAM lParam) {
  int h = static_cast<int>(LOWORD(static_cast<DWORD>(lParam)));
  if (h < 1 || h > 255) return LB_ERR;
  // In a variable list the height belongs to one item, so the index must exist. Otherwise one
  // height serves the whole list and the index is ignored.
  if (IsVariable(lb)) {
    if (i < 0 || i >= Count(lb)) return LB_ERR;
    lb.items[static_cast<std::size_t>(i)].height = static_cast<BYTE>(h);
  } else {
    lb.item_height = h;
  }
  if (CanDraw(lb)) InvalidateRect(lb.hwnd, nullptr, TRUE);
  UpdateScrollBars(lb);
  return LB_OKAY;
}

LRESULT Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The state is made with the first part of window creation, before WM_CREATE needs it. Answering
  // FALSE makes the creation of the window fail.
  if (msg == WM_NCCREATE) {
    ListBox* made = ListBoxes::Make(hwnd);
    if (!made) return FALSE;
    made->hwnd = hwnd;
    made->combo = ComboMakingList();
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  ListBox* lb = ListBoxes::Find(hwnd);
  // Messages that come before WM_NCCREATE or after the state is dropped find no list and get the
  // default handling.
  if (!lb) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      Create(*lb, reinterpret_cast<const CREATESTRUCT*>(lParam));
      return 0;
    case WM_DESTROY:
      // The owner lets go of what its items hold.
      DeleteAll(*lb);
      return 0;
    case WM_NCDESTROY:
      // After this lb must not be used; the default handling needs just the window handle.
      ListBoxes::Drop(hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND:
      return 1;  // the painting covers all of it
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) PaintList(*lb, dc, ps.rcPaint);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SIZE:
      // UpdateScrollBars stands first in the condition so that the bars follow the new size even
      // while the list cannot draw.
      if (UpdateScrollBars(*lb) && CanDraw(*lb)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ENABLE:
      Redraw(hwnd);
      return 0;
    case WM_SETREDRAW:
      lb->redraw = wParam != 0;
      if (lb->redraw) {
        UpdateScrollBars(*lb);
        RedrawWindow(hwnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      }
      return 0;
    case WM_SETFONT:
      lb->font = HFONT(static_cast<WORD>(wParam));
      // An owner-drawn list keeps the height its owner gave it; a new font changes the height of
      // the others.
      if (!IsOwnerDraw(*lb)) lb->item_height = FontHeight(hwnd, lb->font);
      UpdateScrollBars(*lb);
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_GETFONT:
      return lb->font.Value();
    case WM_SETFOCUS: {
      {
        // The inner block ends the ListChange before the list is looked up again, so the lookup
        // also covers what its end may set off. WM_KILLFOCUS and LB_SETCARETINDEX follow the same
        // order.
        ListChange change(*lb);
        lb->focus = true;
      }
      if ((lb = ListBoxes::Find(hwnd))) NotifyList(*lb, LBN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS: {
      {
        ListChange change(*lb);
        lb->focus = false;
      }
      if ((lb = ListBoxes::Find(hwnd))) NotifyList(*lb, LBN_KILLFOCUS);
      return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
      // This is the 16-bit layout: the scroll code in wParam and the position in the low word of
      // lParam, taken as signed.
      OnScroll(*lb, msg == WM_VSCROLL, static_cast<WORD>(wParam),
               static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))));
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_CANCELMODE:
      return ListMouse(*lb, msg, wParam, lParam);
    case WM_TIMER:
      ListTimer(*lb);
      return 0;
    case WM_KEYDOWN:
      return ListKey(*lb, wParam);
    case WM_CHAR:
      return ListChar(*lb, wParam);

    case LB_ADDSTRING:
      return Insert(*lb, (lb->style & LBS_SORT) ? -2 : -1, lParam);
    case LB_INSERTSTRING:
      return Insert(*lb, IndexOf(wParam), lParam);
    case LB_DELETESTRING:
      return Delete(*lb, IndexOf(wParam));
    case LB_RESETCONTENT:
      DeleteAll(*lb);
      // DeleteAll returns early when the owner destroys the list, so lb is looked up anew before
      // it is used.
      if ((lb = ListBoxes::Find(hwnd))) {
        if (CanDraw(*lb)) InvalidateRect(hwnd, nullptr, TRUE);
        UpdateScrollBars(*lb);
      }
      return LB_OKAY;
    case LB_GETCOUNT:
      return Count(*lb);
    case LB_SETSEL:
      // An index above 32767 of a long list names its item; only 0xFFFF means every item.
      return SetSel(*lb, wParam != 0, IndexOf(LOWORD(static_cast<DWORD>(lParam))));
    case LB_SETCURSEL:
      return SetCurSelMessage(*lb, IndexOf(wParam));
    case LB_GETSEL: {
      int i = IndexOf(wParam);
      if (i < 0 || i >= Count(*lb)) return LB_ERR;
      return IsSelected(*lb, i) ? 1 : 0;
    }
    case LB_GETCURSEL:
      // A list with multiple selection has no single current item and answers with its caret, or
      // LB_ERR when empty.
      if (IsMulti(*lb)) return Count(*lb) ? lb->caret : LB_ERR;
      return lb->cursel;
    case LB_GETSELCOUNT:
      return IsMulti(*lb) ? lb->selected : LB_ERR;
    case LB_GETSELITEMS:
      return GetSelItems(*lb, static_cast<int>(wParam), reinterpret_cast<std::int16_t*>(lParam));
    case LB_SELITEMRANGE: {
      if (!IsMulti(*lb)) return LB_ERR;
      int a = LOWORD(static_cast<DWORD>(lParam));
      int b = HIWORD(static_cast<DWORD>(lParam));
      int n = Count(*lb);
      // This has to come before the clamping, since std::clamp with an upper bound of -1 below the
      // lower bound of 0 is undefined. In a list of five, a range of 3 to 9 becomes 3 to 4.
      if (n == 0) return LB_ERR;
      a = std::clamp(a, 0, n - 1);
      b = std::clamp(b, 0, n - 1);
      ListChange change(*lb);
      SelectRange(*lb, a, b, wParam != 0, false);
      return LB_OKAY;
    }
    case LB_GETTEXT:
      return GetText(*lb, IndexOf(wParam), reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN:
      return GetText(*lb, IndexOf(wParam), nullptr);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
      if (!HasStrings(*lb)) {
        // Items without texts are found by their data.
        int n = Count(*lb), after = IndexOf(wParam);
        for (int k = 1; k <= n; ++k) {
          // Starts behind the given index and wraps round. With four items and a start of 2 it
          // tries 3, 0, 1 and 2; with -1 it begins at 0.
          int i = ((after < 0 ? -1 : after) + k) % n;
          if (lb->items[static_cast<std::size_t>(i)].data == static_cast<std::uintptr_t>(lParam))
            return i;
        }
        return LB_ERR;
      }
      const char* text = reinterpret_cast<const char*>(lParam);
      return FindItem(*lb, IndexOf(wParam), text ? text : "", msg == LB_FINDSTRINGEXACT);
    }
    case LB_SELECTSTRING: {
      if (IsMulti(*lb)) return LB_ERR;
      const char* text = reinterpret_cast<const char*>(lParam);
      // A list without strings yields -1 and so LB_ERR. Otherwise the text has to match just the
      // beginning of an item.
      int i = HasStrings(*lb) ? FindItem(*lb, IndexOf(wParam), text ? text : "", false) : -1;
      if (i < 0) return LB_ERR;
      return SetCurSelMessage(*lb, i);
    }
    case LB_GETITEMDATA: {
      int i = IndexOf(wParam);
      if (i < 0 || i >= Count(*lb)) return LB_ERR;
      return static_cast<LRESULT>(lb->items[static_cast<std::size_t>(i)].data);
    }
    case LB_SETITEMDATA: {
      int i = IndexOf(wParam);
      if (i < 0 || i >= Count(*lb)) return LB_ERR;
      lb->items[static_cast<std::size_t>(i)].data = static_cast<std::uintptr_t>(lParam);
      return LB_OKAY;
    }
    case LB_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      RECT rc{};
      // The rectangle is worked out in a local, so the caller's one is not written when the index
      // has no item.
      if (!ItemRect(*lb, IndexOf(wParam), &rc)) return LB_ERR;
      if (r) *r = rc;
      return LB_OKAY;
    }
    case LB_GETTOPINDEX:
      return lb->top;
    case LB_SETTOPINDEX: {
      int i = IndexOf(wParam);
      if (i < 0 || i >= Count(*lb)) return LB_ERR;
      SetTop(*lb, i);
      return LB_OKAY;
    }
    case LB_SETCARETINDEX: {
      int i = IndexOf(wParam);
      if (i < 0 || i >= Count(*lb)) return LB_ERR;
      {
        ListChange change(*lb);
        lb->caret = i;
      }
      if ((lb = ListBoxes::Find(hwnd))) ScrollIntoView(*lb, i, LOWORD(static_cast<DWORD>(lParam)));
      return LB_OKAY;
    }
    case LB_GETCARETINDEX:
      return lb->caret;
    case LB_SETITEMHEIGHT:
      return SetItemHeight(*lb, IndexOf(wParam), lParam);
    case LB_GETITEMHEIGHT: {
      int i = IndexOf(wParam);
      if (IsVariable(*lb) && (i < 0 || i >= Count(*lb))) return LB_ERR;
      return HeightOf(*lb, i);
    }
    case LB_SETCOLUMNWIDTH:
      lb->column_width = std::max<int>(1, wParam);
      if (CanDraw(*lb)) InvalidateRect(hwnd, nullptr, TRUE);
      UpdateScrollBars(*lb);
      return LB_OKAY;
    case LB_SETHORIZONTALEXTENT:
      lb->h_extent = static_cast<int>(wParam);
      if (UpdateScrollBars(*lb) && CanDraw(*lb)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETHORIZONTALEXTENT:
      return lb->h_extent;
    case LB_SETTABSTOPS: {
      if (!(lb->style & LBS_USETABSTOPS)) return FALSE;
      lb->tabs.clear();
      const auto* stops = reinterpret_cast<const std::int16_t*>(lParam);
      // Stops come in dialog units: a quarter of an average character.
      int unit = AverageCharWidth(hwnd, lb->font);
      if (wParam == 0 || !stops) {
        lb->tabs.push_back(8 * unit);  // none given: every 32 units, eight characters
      } else {
        // Multiplying before dividing keeps small stops from being lost: a stop of 2 with a unit
        // of 7 gives 14 / 4 = 3, where dividing first would give 0. A stop of 32 with a unit of 8
        // gives 64 pixels.
        for (WPARAM k = 0; k < wParam; ++k) lb->tabs.push_back(stops[k] * unit / 4);
      }
      if (CanDraw(*lb)) InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LB_DIR:
      // The names come back to this window as LB_ADDSTRING messages, so a list with LBS_SORT puts
      // them in its own order.
      return ListDirectory(hwnd, wParam, reinterpret_cast<const char*>(lParam));
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// Running out of memory is reported even without LBS_NOTIFY; the other codes need that style.
// SendMessage returns after the owner has handled the message, by which time the list may be gone,
// so callers must not go on using lb unchecked.
void NotifyList(ListBox& lb, WORD code) {
  if (code != LBN_ERRSPACE && !(lb.style & LBS_NOTIFY)) return;
  HWND to = ListOwner(lb);
  if (to)
    SendMessage(to, WM_COMMAND, static_cast<WPARAM>(GetWindowWord(lb.hwnd, GWW_ID)),
                MAKELPARAM(lb.hwnd.Value(), code));
}

void SetItemSel(ListBox& lb, int i, bool on) {
  if (i < 0 || i >= Count(lb)) return;
  ListItem& item = lb.items[static_cast<std::size_t>(i)];
  // Setting a state the item already has must change nothing, or lb.selected would no longer equal
  // the number of selected items. The loops that stop at a count of zero depend on that.
  if (item.selected == on) return;
  item.selected = on;
  lb.selected += on ? 1 : -1;
  ++lb.sel_serial;
}

void ClearSel(ListBox& lb) {
  if (!IsMulti(lb)) {
    SetCurSel(lb, -1);
    return;
  }
  for (std::size_t i = 0; i < lb.items.size() && lb.selected > 0; ++i)
    if (lb.items[i].selected) {
      lb.items[i].selected = false;
      --lb.selected;
      ++lb.sel_serial;
    }
}

// Sets the index as given, with -1 for none. The range check, the caret and the scrolling are left
// to the caller, as in SetCurSelMessage.
void SetCurSel(ListBox& lb, int i) {
  if (lb.cursel == i) return;
  lb.cursel = i;
  ++lb.sel_serial;
}

// Sets items a to b, in either order, to `on`. With `only`, selected items outside the range are
// cleared first; those inside are not cleared and set again, so sel_serial counts real changes.
void SelectRange(ListBox& lb, int a, int b, bool on, bool only) {
  if (a > b) std::swap(a, b);
  if (only) {
    // Outside the range first, so that a long list with few selected stops early.
    for (std::size_t i = 0; i < lb.items.size() && lb.selected > 0; ++i)
      if ((static_cast<int>(i) < a || static_cast<int>(i) > b) && lb.items[i].selected)
        SetItemSel(lb, static_cast<int>(i), false);
  }
  // Both ends are cut to the list here, so a and b may lie outside it.
  for (int i = std::max(0, a); i <= b && i < Count(lb); ++i) SetItemSel(lb, i, on);
}

// Searches from the item behind `after`, wraps round and tries `after` itself last. A start
// outside the list counts as -1, so the search begins at item 0. The text must not be null;
// callers pass "" instead, which as a prefix matches the first item tried.
int FindItem(const ListBox& lb, int after, const char* text, bool exact) {
  int n = Count(lb);
  if (n == 0) return -1;
  if (after < -1 || after >= n) after = -1;
  for (int k = 1; k <= n; ++k) {
    int i = (after + k) % n;
    const std::string& t = lb.items[static_cast<std::size_t>(i)].text;
    if (exact ? CompareText(t, text) == 0 : BeginsWith(t, text)) return i;
  }
  return -1;
}

// Memory running out in the middle of a message leaves the list as it was and answers 0. A
// list destroyed while it handled one of its own messages, by whoever heard what it sent out
// meanwhile, answers LB_ERR whatever it had done by then: the caller has no list left.
LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Noted beforehand, so that a window that had no list to begin with keeps its own answer.
  const bool had_list = ListBoxes::Find(hwnd) != nullptr;
  LRESULT r = GuardedCall(LRESULT{0}, [&] { return Handle(hwnd, msg, wParam, lParam); });
  // The range limits this to list box messages. WM_NCDESTROY also ends without a list, but its
  // result must go back unchanged.
  if (had_list && msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT && !ListBoxes::Find(hwnd))
    return LB_ERR;
  return r;
}

}  // namespace zeptal::user::controls
