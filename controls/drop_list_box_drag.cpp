// CDropListBox as a drag source: the selection at the button-down and -up, the drag steps
// with their requests to the windows under the pointer, the Alt key, and the hit test.
#include <zeptal/controls/drop_list_box.h>

#include <zeptal/platform/user.h>

namespace {

// Turns a press in the list into a drag: the press settles the selection, takes the capture and
// fills the shared drag record, moves trade messages with the windows under the pointer, and the
// release delivers the drop. Between the handlers, m_bDeferredSelect carries a postponed selection
// change and m_bDragging tells that the pointer has left the pressed item. Messages are sent
// synchronously and a receiver may destroy this list, so the handlers keep its handle in a local
// and test it before going on.
WPARAM Index(int i) {
  return static_cast<WPARAM>(static_cast<WORD>(i));
}

bool AltDown() {
  return GetKeyState(VK_MENU) < 0;
}

// Right and bottom are exclusive, as in Windows rectangles: with top 16 and bottom 32, y = 32 is
// already outside.
bool Inside(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// In a multiple-selection list the anchor survives only while its item is selected. With nothing
// selected it becomes -1; otherwise the caret item, which LB_GETCURSEL reports for such lists,
// replaces it.
int CDropListBox::RefreshAnchor(bool multiple) {
  if (!multiple) {
    m_nAnchor = static_cast<std::int16_t>(SendMessage(LB_GETCURSEL, 0, 0));
    return m_nAnchor;
  }
  if (static_cast<std::int16_t>(SendMessage(LB_GETSELCOUNT, 0, 0)) <= 0) {
    m_nAnchor = -1;
  } else if (!(m_nAnchor >= 0 &&
               static_cast<std::int16_t>(SendMessage(LB_GETSEL, Index(m_nAnchor), 0)) > 0)) {
    m_nAnchor = static_cast<std::int16_t>(SendMessage(LB_GETCURSEL, 0, 0));
  }
  return m_nAnchor;
}

// A single-selection list answers LB_ERR here, so callers testing for more than one take the
// single-item cursor.
int CDropListBox::SelectedCount() {
  return static_cast<std::int16_t>(SendMessage(LB_GETSELCOUNT, 0, 0));
}

// ChildWindowFromPoint also finds disabled children, which WindowFromPoint passes over. It expects
// client coordinates of the parent, hence the conversion.
HWND CDropListBox::TargetAt(POINT ptScreen) const {
  HWND top = ::WindowFromPoint(ptScreen);
  if (top == 0) return 0;
  POINT inside = ptScreen;
  ::ScreenToClient(top, &inside);
  HWND child = ::ChildWindowFromPoint(top, inside);
  return child != 0 ? child : top;
}

LRESULT CDropListBox::Query(HWND target) {
  if (target == 0 || !::IsWindow(target)) return 0;
  const LPARAM id = static_cast<LPARAM>(static_cast<std::int32_t>(GETSERVERID()));
  return ::SendMessage(target, GetDropRequestMessage(), DDM_QUERY, id);
}

void CDropListBox::SendEvent(HWND target, int nEvent) {
  // A window that went away meanwhile hears nothing.
  if (target == 0 || !::IsWindow(target)) return;
  ::SendMessage(target, GetDropRequestMessage(), DDM_EVENT, static_cast<LPARAM>(nEvent));
}

// The list's own handling is not called, so the selection is made here by messages. For a drag
// source, a press on an already selected item in a multiple-selection list changes nothing yet;
// otherwise the press would break up the group about to be dragged.
void CDropListBox::ONLBUTTONDOWN(UINT nFlags, CPoint point) {
  const DWORD style = GetStyle();
  const bool multiple = (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
  const bool source = (m_nStatus & DLS_DRAGSOURCE) != 0;
  POINT screen{point.x, point.y};
  ClientToScreen(&screen);
  m_nDownItem = static_cast<std::int16_t>(GETITEMFROMPOINT(screen, 1));
  m_nDownFlags = static_cast<WORD>(nFlags);
  m_bDeferredSelect = FALSE;
  m_bDragging = FALSE;
  m_bCaptured = FALSE;
  m_bHoldsDrag = false;
  ::SetFocus(m_hWnd);
  // Must run before the selection changes below, since a Shift press extends from the earlier
  // anchor.
  if (RefreshAnchor(multiple) == -1) m_nAnchor = m_nDownItem;

  const int i = m_nDownItem;
  if (i >= 0) {
    const bool selected = static_cast<std::int16_t>(SendMessage(LB_GETSEL, Index(i), 0)) > 0;
    if (multiple) {
      if ((nFlags & MK_SHIFT) != 0) {
        if (m_nAnchor >= 0) {
          // Index -1 addresses all items, so the range replaces the former selection. The anchor
          // stays put, and a second Shift press extends from the same item.
          SendMessage(LB_SETSEL, FALSE, -1);
          SendMessage(LB_SELITEMRANGE, TRUE,
                      MAKELPARAM(static_cast<WORD>(m_nAnchor), static_cast<WORD>(i)));
        }
      } else if ((nFlags & MK_CONTROL) != 0) {
        if (!selected) {
          SendMessage(LB_SETSEL, TRUE, i);
        } else if (source) {
          m_bDeferredSelect = TRUE;
        } else {
          SendMessage(LB_SETSEL, FALSE, i);
        }
      } else {
        if (selected && source) {
          m_bDeferredSelect = TRUE;
        } else {
          SendMessage(LB_SETSEL, FALSE, -1);
          SendMessage(LB_SETSEL, TRUE, i);
        }
        m_nAnchor = static_cast<std::int16_t>(i);
      }
      SendMessage(LB_SETCARETINDEX, Index(i), 1);
    } else {
      if (!selected) SendMessage(LB_SETCURSEL, Index(i), 0);
      m_nAnchor = static_cast<std::int16_t>(i);
    }
  }
  // The parent may destroy the list while handling the notice, so the handle is copied first.
  const HWND self = m_hWnd;
  SendSelChange();
  if (!::IsWindow(self) || !source) return;
  GETSERVERID();
  if (m_nDownItem < 0) return;
  m_bCaptured = TRUE;
  m_bHoldsDrag = true;
  ::SetCapture(m_hWnd);
  // The reset comes before the setters, as it would wipe them. Afterwards the old window is 0 and
  // the current one is this list, which the first move then shifts into the old field.
  INITDDSTRUCT();
  SETDDSERVERHWND(self);
  SETDDSERVERID(static_cast<std::int16_t>(GETSERVERID()));
  const POINT client{point.x, point.y};
  SETDDSTARTPOINT(client);
  SETDDCLIENTHWND(self);
  SETDDCURPOINT(client);
}

void CDropListBox::ONMOUSEMOVE(UINT nFlags, CPoint point) {
  if ((m_nStatus & DLS_DRAGSOURCE) == 0) {
    Default();
    return;
  }
  const HWND self = m_hWnd;
  if (::GetCapture() != self || (nFlags & MK_LBUTTON) == 0) return;
  POINT screen{point.x, point.y};
  ClientToScreen(&screen);
  RECT item{};
  const LRESULT got =
      SendMessage(LB_GETITEMRECT, Index(m_nDownItem), reinterpret_cast<LPARAM>(&item));
  const bool alt = AltDown();
  // Dragging starts once the pointer leaves the pressed item's rectangle and stays on even if it
  // returns, so a small jitter within the item remains a click.
  if (!m_bDragging && m_nDownItem >= 0 && got != LB_ERR && !Inside(item, POINT{point.x, point.y})) {
    GETSERVERID();
    m_bDragging = TRUE;
  }
  if (!m_bDragging) return;

  const bool move = (m_nStatus & DLS_ALLOWMOVE) != 0 && alt;
  SETDDFLAG(DDF_MOVE, move ? 1 : 0);
  if (SelectedCount() > 1) {
    m_hDropCursor = move ? GETMOVEGROUPCURSOR() : GETCOPYGROUPCURSOR();
  } else {
    m_hDropCursor = move ? GETMOVEITEMCURSOR() : GETCOPYITEMCURSOR();
  }
  const HWND w = TargetAt(screen);
  SETDDCLIENTHWND(w);
  SETDDCURPOINT(screen);

  // SETDDCLIENTHWND has just shifted the record, so this is the window of the previous step. When
  // the pointer stays within one accepting window, that window gets DDN_LEAVE and then DDN_OVER on
  // the same move.
  const HWND old = GETDDCLIENTOLDHWND();
  if (old != 0 && static_cast<WORD>(Query(old)) != 0) {
    if (!::IsWindow(self)) return;
    SendEvent(old, DDN_LEAVE);
  }
  if (!::IsWindow(self)) return;
  WORD answer = 0;
  if (w != 0) {
    answer = static_cast<WORD>(Query(w));
    if (!::IsWindow(self)) return;
    if (answer != 0) SendEvent(w, DDN_OVER);
    if (!::IsWindow(self)) return;
  }
  ::SetCursor(w == self || (w != 0 && answer != 0) ? m_hDropCursor : m_hNoDropCursor);
}

void CDropListBox::ONLBUTTONUP(UINT, CPoint point) {
  const bool source = (m_nStatus & DLS_DRAGSOURCE) != 0;
  const HWND self = m_hWnd;
  // Applies the postponed change only if no drag took place. With items 2, 3 and 4 selected, a
  // plain click on 3 leaves just 3, a Ctrl click removes 3, and a drag from 3 keeps all three.
  if (!(source && m_bDragging) && m_bDeferredSelect && (m_nDownFlags & MK_SHIFT) == 0) {
    if ((m_nDownFlags & MK_CONTROL) != 0) {
      SendMessage(LB_SETSEL, FALSE, m_nDownItem);
    } else {
      SendMessage(LB_SETSEL, FALSE, -1);
      SendMessage(LB_SETSEL, TRUE, m_nDownItem);
    }
    SendSelChange();
    if (!::IsWindow(self)) return;
  }
  if (!source || ::GetCapture() != self) return;
  ::ReleaseCapture();
  // With the flag clear and the capture released, AbandonDrag leaves the record alone if a
  // receiver destroys this list, so the drop's data stays readable.
  m_bHoldsDrag = false;
  if (!m_bDragging) return;

  GETSERVERID();
  const bool alt = AltDown();
  POINT screen{point.x, point.y};
  ClientToScreen(&screen);
  const HWND w = TargetAt(screen);
  SETDDCLIENTHWND(w);
  SETDDCURPOINT(screen);
  SETDDFLAG(DDF_MOVE, (m_nStatus & DLS_ALLOWMOVE) != 0 && alt ? 1 : 0);

  const HWND old = GETDDCLIENTOLDHWND();
  if (old != 0) SendEvent(old, DDN_LEAVE);
  if (!::IsWindow(self)) return;
  if (w != 0) {
    ::SetCursor(::LoadCursor(0, IDC_ARROW));
    // The target is asked again at release; only if it accepts does it get DDN_DROP, and the
    // parent hears DLN_DROPPED after the target has handled it.
    if (Query(w) != 0) {
      if (!::IsWindow(self)) return;
      SendEvent(w, DDN_DROP);
      if (!::IsWindow(self)) return;
      SendNotice(DLN_DROPPED);
      if (!::IsWindow(self)) return;
    }
  }
  m_bDragging = FALSE;
}

void CDropListBox::ONSYSKEYDOWN(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CExtListBox::ONSYSKEYDOWN(nChar, nRepCnt, nFlags);
  // Bit 0x2000 is the Alt context bit of the key flags. The cursor and DDF_MOVE change at once,
  // without waiting for the next mouse move.
  if ((m_nStatus & DLS_ALLOWMOVE) == 0 || !m_bDragging || (nFlags & 0x2000) == 0 ||
      m_hDropCursor == m_hNoDropCursor)
    return;
  SETDDFLAG(DDF_MOVE, 1);
  m_hDropCursor = SelectedCount() > 1 ? GETMOVEGROUPCURSOR() : GETMOVEITEMCURSOR();
  ::SetCursor(m_hDropCursor);
}

void CDropListBox::ONSYSKEYUP(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CExtListBox::ONSYSKEYUP(nChar, nRepCnt, nFlags);
  if ((m_nStatus & DLS_ALLOWMOVE) == 0 || !m_bDragging || (nFlags & 0x2000) != 0 ||
      m_hDropCursor == m_hNoDropCursor)
    return;
  SETDDFLAG(DDF_MOVE, 0);
  m_hDropCursor = SelectedCount() > 1 ? GETCOPYGROUPCURSOR() : GETCOPYITEMCURSOR();
  ::SetCursor(m_hDropCursor);
}

// Computes the index from item height and column width, counting down each column. With height 16,
// top index 5 and y = 20 in the first column, row is 35 / 16 - 1 = 1 and the result is 6.
int CDropListBox::GETITEMFROMPOINT(POINT ptScreen, int) {
  const int h = static_cast<std::int16_t>(SendMessage(LB_GETITEMHEIGHT, 0, 0));
  const int top = static_cast<std::int16_t>(SendMessage(LB_GETTOPINDEX, 0, 0));
  const bool columns = (GetStyle() & LBS_MULTICOLUMN) != 0;
  RECT r0{};
  const LRESULT got = SendMessage(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
  const int count = static_cast<std::int16_t>(SendMessage(LB_GETCOUNT, 0, 0));
  const int cw = r0.right - r0.left;
  // No usable item rectangle: no item (rather than a division by zero).
  if (h <= 0 || got == LB_ERR || cw <= 0 || count <= 0) return -1;
  RECT c{};
  GetClientRect(&c);
  POINT q = ptScreen;
  ScreenToClient(&q);
  const int rows = (c.bottom - c.top) / h;
  const int col = (cw + q.x - 1) / cw - 1;
  int row = (h + q.y - 1) / h - 1;
  // A multi-column list shows whole rows only, so the strip below the last row counts as that row.
  if (columns && row >= rows) row = rows - 1;
  const int idx = col * rows + row + top;
  // A point past the end gives the last item: with 10 items, 9.
  return idx < count ? idx : count - 1;
}
