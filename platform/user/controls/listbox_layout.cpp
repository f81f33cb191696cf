// Where a list's items lie: rows of the item height (or of each item's own height) from the
// first item in view, or columns of them side by side; what is in view, what the scroll bars
// show, and scrolling. Only the items in view are walked, so a long list costs no more to
// lay out than a short one.
#include <algorithm>

#include "listbox_state.h"

namespace zeptal::user::controls {

namespace {

constexpr int kBarLimit = 0x7FFF;  // a bar's positions are 16-bit

int ClientHeight(const ListBox& lb) {
  RECT c = ListClient(lb);
  return c.bottom - c.top;
}

int ClientWidth(const ListBox& lb) {
  RECT c = ListClient(lb);
  return c.right - c.left;
}

int Columns(const ListBox& lb) {
  int rows = RowsPerColumn(lb);
  return (Count(lb) + rows - 1) / rows;
}

int VisibleColumns(const ListBox& lb) {
  return std::max(1, ClientWidth(lb) / std::max(1, ColumnWidth(lb)));
}

// A position of many items on a bar of at most kBarLimit steps, and back.
std::int16_t ToBar(int value, int max) {
  if (max <= kBarLimit) return static_cast<std::int16_t>(value);
  return static_cast<std::int16_t>(static_cast<std::int64_t>(value) * kBarLimit / max);
}
int FromBar(int pos, int max) {
  if (max <= kBarLimit) return pos;
  return static_cast<int>(static_cast<std::int64_t>(pos) * max / kBarLimit);
}

// One bar: a range when there is somewhere to scroll, else gone (or greyed with
// LBS_DISABLENOSCROLL). A bar that comes or goes sends the window its new frame, and whoever
// hears of it may destroy the list: past the first call only the handle is used.
void SetBar(const ListBox& lb, std::int16_t bar, int max, int pos) {
  const HWND h = lb.hwnd;
  const BOOL redraw = lb.redraw;
  if (max > 0) {
    std::int16_t top = ToBar(max, max);
    std::int16_t lo = 0, hi = 0;
    GetScrollRange(h, bar, &lo, &hi);
    if (!(GetWindowLong(h, GWL_STYLE) & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) || hi != top)
      SetScrollRange(h, bar, 0, top, redraw);
    EnableScrollBar(h, bar, ESB_ENABLE_BOTH);
    SetScrollPos(h, bar, ToBar(pos, max), redraw);
    return;
  }
  if (lb.style & LBS_DISABLENOSCROLL) {
    ShowScrollBar(h, bar, TRUE);
    SetScrollRange(h, bar, 0, 1, FALSE);
    SetScrollPos(h, bar, 0, FALSE);
    EnableScrollBar(h, bar, ESB_DISABLE_BOTH);
    return;
  }
  SetScrollRange(h, bar, 0, 0, FALSE);
}

}  // namespace

RECT ListClient(const ListBox& lb) {
  RECT r{};
  GetClientRect(lb.hwnd, &r);
  return r;
}

int HeightOf(const ListBox& lb, int i) {
  if (IsVariable(lb) && i >= 0 && i < Count(lb))
    return lb.items[static_cast<std::size_t>(i)].height;
  return lb.item_height;
}

int RowsPerColumn(const ListBox& lb) {
  return std::max(1, ClientHeight(lb) / std::max(1, lb.item_height));
}

int ColumnWidth(const ListBox& lb) {
  return lb.column_width > 0 ? lb.column_width : std::max(1, ClientWidth(lb));
}

int PageItems(const ListBox& lb) {
  if (IsMultiColumn(lb)) return RowsPerColumn(lb) * VisibleColumns(lb);
  if (!IsVariable(lb)) return RowsPerColumn(lb);
  // The items that fit wholly from the top, at least one.
  int h = ClientHeight(lb), n = 0, used = 0;
  for (int i = lb.top; i < Count(lb); ++i) {
    used += HeightOf(lb, i);
    if (used > h) break;
    ++n;
  }
  return std::max(1, n);
}

bool ItemRect(const ListBox& lb, int i, RECT* r) {
  if (i < 0 || i >= Count(lb)) return false;
  auto s = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
  if (IsMultiColumn(lb)) {
    int rows = RowsPerColumn(lb), cw = ColumnWidth(lb);
    int d = i - lb.top;
    int col = d >= 0 ? d / rows : -((-d + rows - 1) / rows);
    int row = d - col * rows;
    *r = RECT{s(col * cw), s(row * lb.item_height), s((col + 1) * cw),
              s((row + 1) * lb.item_height)};
    return true;
  }
  int y = 0;
  if (IsVariable(lb)) {
    if (i >= lb.top) {
      for (int k = lb.top; k < i; ++k) y += HeightOf(lb, k);
    } else {
      for (int k = i; k < lb.top; ++k) y -= HeightOf(lb, k);
    }
  } else {
    y = (i - lb.top) * lb.item_height;
  }
  int width = std::max(ClientWidth(lb), lb.h_extent);
  *r = RECT{s(-lb.h_offset), s(y), s(width - lb.h_offset), s(y + HeightOf(lb, i))};
  return true;
}

int EndOfView(const ListBox& lb) {
  int n = Count(lb);
  if (IsMultiColumn(lb)) {
    int rows = RowsPerColumn(lb);
    int cols = (ClientWidth(lb) + ColumnWidth(lb) - 1) / ColumnWidth(lb);
    return std::min(n, lb.top + rows * std::max(1, cols));
  }
  int h = ClientHeight(lb);
  if (!IsVariable(lb)) {
    int rows = (h + lb.item_height - 1) / std::max(1, lb.item_height);
    return std::min(n, lb.top + std::max(1, rows));
  }
  int i = lb.top, used = 0;
  while (i < n && used < h) used += HeightOf(lb, i++);
  return i;
}

int ItemAt(const ListBox& lb, POINT p, bool nearest) {
  int n = Count(lb);
  if (n == 0) return -1;
  RECT c = ListClient(lb);
  if (IsMultiColumn(lb)) {
    int rows = RowsPerColumn(lb), cw = ColumnWidth(lb);
    int x = std::clamp<int>(p.x, 0, std::max(0, c.right - 1));
    int y = std::clamp<int>(p.y, 0, rows * lb.item_height - 1);
    if (!nearest && (p.x < 0 || p.x >= c.right || p.y < 0 || p.y >= rows * lb.item_height))
      return -1;
    int i = lb.top + (x / cw) * rows + y / lb.item_height;
    if (i >= n) return nearest ? n - 1 : -1;
    return i;
  }
  if (p.y < 0) return nearest ? std::max(0, lb.top - 1) : -1;
  int y = 0;
  for (int i = lb.top; i < n; ++i) {
    int h = HeightOf(lb, i);
    if (p.y < y + h) return (p.y < c.bottom || nearest) ? i : -1;
    y += h;
    if (y >= c.bottom && !nearest) return -1;
  }
  return nearest ? n - 1 : -1;
}

int MaxTop(const ListBox& lb) {
  int n = Count(lb);
  if (n == 0) return 0;
  if (IsMultiColumn(lb)) return std::max(0, Columns(lb) - VisibleColumns(lb)) * RowsPerColumn(lb);
  if (!IsVariable(lb)) return std::max(0, n - RowsPerColumn(lb));
  // The last items that fit wholly, counted from the end.
  int h = ClientHeight(lb), used = 0, i = n;
  while (i > 0 && used + HeightOf(lb, i - 1) <= h) used += HeightOf(lb, --i);
  return std::min(i, n - 1);
}

void SetTop(ListBox& lb, int top) {
  top = std::clamp(top, 0, MaxTop(lb));
  if (IsMultiColumn(lb)) top -= top % RowsPerColumn(lb);
  if (top == lb.top) return;
  lb.top = top;
  if (CanDraw(lb)) InvalidateRect(lb.hwnd, nullptr, TRUE);
  UpdateScrollBars(lb);
}

void ScrollIntoView(ListBox& lb, int i, bool partial) {
  if (i < 0 || i >= Count(lb)) return;
  if (i < lb.top) {
    SetTop(lb, i);
    return;
  }
  if (IsMultiColumn(lb)) {
    int page = PageItems(lb), rows = RowsPerColumn(lb);
    if (i >= lb.top + page) SetTop(lb, (i / rows - VisibleColumns(lb) + 1) * rows);
    return;
  }
  RECT r{};
  ItemRect(lb, i, &r);
  int h = ClientHeight(lb);
  if (r.bottom <= h || (partial && r.top < h)) return;
  if (!IsVariable(lb)) {
    SetTop(lb, i - RowsPerColumn(lb) + 1);
    return;
  }
  // The first item from which i still fits.
  int used = HeightOf(lb, i), top = i;
  while (top > 0 && used + HeightOf(lb, top - 1) <= h) used += HeightOf(lb, --top);
  SetTop(lb, top);
}

void SetHorizontalOffset(ListBox& lb, int offset) {
  int max = std::max(0, lb.h_extent - ClientWidth(lb));
  offset = std::clamp(offset, 0, max);
  if (offset == lb.h_offset) return;
  lb.h_offset = offset;
  if (CanDraw(lb)) InvalidateRect(lb.hwnd, nullptr, TRUE);
  UpdateScrollBars(lb);
}

bool UpdateScrollBars(ListBox& lb) {
  if (lb.updating_bars || !lb.redraw) return true;
  const HWND hwnd = lb.hwnd;
  auto gone = [&] { return ListBoxes::Find(hwnd) != &lb; };
  lb.updating_bars = true;
  // A bar that comes or goes changes the client area and so what the other needs: a second
  // round settles both. While the client area stays, a second round would set the same.
  for (int round = 0; round < 2; ++round) {
    const RECT client = ListClient(lb);
    lb.top = std::clamp(lb.top, 0, MaxTop(lb));
    if (IsMultiColumn(lb)) {
      lb.top -= lb.top % RowsPerColumn(lb);
      if (lb.hbar) {
        int max = std::max(0, Columns(lb) - VisibleColumns(lb));
        SetBar(lb, SB_HORZ, max, lb.top / RowsPerColumn(lb));
        if (gone()) return false;
      }
    } else {
      if (lb.vbar) {
        SetBar(lb, SB_VERT, MaxTop(lb), lb.top);
        if (gone()) return false;
      }
      if (lb.hbar) {
        int max = std::max(0, lb.h_extent - ClientWidth(lb));
        lb.h_offset = std::clamp(lb.h_offset, 0, max);
        SetBar(lb, SB_HORZ, max, lb.h_offset);
        if (gone()) return false;
      }
    }
    const RECT after = ListClient(lb);
    if (EqualRect(&client, &after)) break;
  }
  lb.updating_bars = false;
  return true;
}

void OnScroll(ListBox& lb, bool vertical, WORD code, std::int16_t pos) {
  if (vertical || IsMultiColumn(lb)) {
    // Items: a line is one (a column for columns), a page what shows less one.
    int step = IsMultiColumn(lb) ? RowsPerColumn(lb) : 1;
    int page = IsMultiColumn(lb) ? std::max(1, VisibleColumns(lb) - 1) * step
                                 : std::max(1, PageItems(lb) - 1);
    int max = IsMultiColumn(lb) ? std::max(0, Columns(lb) - VisibleColumns(lb)) : MaxTop(lb);
    switch (code) {
      case SB_LINEUP:
        SetTop(lb, lb.top - step);
        break;
      case SB_LINEDOWN:
        SetTop(lb, lb.top + step);
        break;
      case SB_PAGEUP:
        SetTop(lb, lb.top - page);
        break;
      case SB_PAGEDOWN:
        SetTop(lb, lb.top + page);
        break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION:
        SetTop(lb, FromBar(static_cast<WORD>(pos) & 0x7FFF, max) * step);
        break;
      case SB_TOP:
        SetTop(lb, 0);
        break;
      case SB_BOTTOM:
        SetTop(lb, MaxTop(lb));
        break;
      default:
        break;
    }
    return;
  }
  // Sideways through a wide single column: a line is a character, a page the width.
  TEXTMETRIC tm{};
  FontMetrics(lb.hwnd, lb.font, &tm);
  int line = std::max<int>(1, tm.tmAveCharWidth);
  switch (code) {
    case SB_LINELEFT:
      SetHorizontalOffset(lb, lb.h_offset - line);
      break;
    case SB_LINERIGHT:
      SetHorizontalOffset(lb, lb.h_offset + line);
      break;
    case SB_PAGELEFT:
      SetHorizontalOffset(lb, lb.h_offset - ClientWidth(lb));
      break;
    case SB_PAGERIGHT:
      SetHorizontalOffset(lb, lb.h_offset + ClientWidth(lb));
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      SetHorizontalOffset(lb, static_cast<WORD>(pos) & 0x7FFF);
      break;
    case SB_LEFT:
      SetHorizontalOffset(lb, 0);
      break;
    case SB_RIGHT:
      SetHorizontalOffset(lb, lb.h_extent);
      break;
    default:
      break;
  }
}

}  // namespace zeptal::user::controls
