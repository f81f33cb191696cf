// The BUTTON class: push buttons (plain and default), check boxes (two and three states, plain
// and automatic), radio buttons (plain and automatic), group boxes and owner-drawn buttons.
#include <algorithm>
#include <string>

#include "control_common.h"

namespace zeptal::user::controls {

namespace {

// Runs the button control: a record for each window holds its check, pressed and focus state, and
// the low bits of the window style pick the kind. Messages enter through the window procedure,
// change the record and, where the look changes, draw at once or ask for a repaint. Mouse and
// keyboard presses share one path, in which a press sets the pushed look, a release clears it, and
// a completed click updates the automatic kinds before the parent is told. The record exists from
// WM_NCCREATE to WM_NCDESTROY, and is looked up again after calls that may have destroyed the
// window.
struct Button {
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool focus = false;
  bool mouse_down = false;  // the left button went down on it and holds the capture
  bool space_down = false;  // Space went down while it had the focus
  HFONT font = 0;
};

using Buttons = Records<Button>;

constexpr std::int16_t kCheckSize = 13;
constexpr std::int16_t kRadioSize = 12;
constexpr std::int16_t kTextGap = 4;  // between the box or circle and the text

// The kind is a number in the low four bits and not a set of flags, so it has to be compared as a
// whole; BS_LEFTTEXT lies outside these bits.
DWORD KindOf(DWORD style) {
  return style & 0x0F;
}

bool IsCheckKind(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE;
}

bool IsRadioKind(DWORD kind) {
  return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// Sizes the string by the reported length, then cuts it to what was really copied. The count
// passed is one larger to make room for the terminator, which falls on the string's own closing
// null.
std::string TextOf(HWND hwnd) {
  std::string text(static_cast<std::size_t>(std::max<std::int16_t>(0, GetWindowTextLength(hwnd))),
                   '\0');
  if (!text.empty())
    text.resize(static_cast<std::size_t>(
        GetWindowText(hwnd, text.data(), static_cast<std::int16_t>(text.size() + 1))));
  return text;
}

RECT ClientOf(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

// Fills a line one pixel high from x0 up to but not including x1. An empty or reversed span draws
// nothing.
void HLine(HDC dc, std::int16_t x0, std::int16_t x1, std::int16_t y, HBRUSH b) {
  if (x1 <= x0) return;
  RECT r{x0, y, x1, static_cast<std::int16_t>(y + 1)};
  FillRect(dc, &r, b);
}

void VLine(HDC dc, std::int16_t x, std::int16_t y0, std::int16_t y1, HBRUSH b) {
  if (y1 <= y0) return;
  RECT r{x, y0, static_cast<std::int16_t>(x + 1), y1};
  FillRect(dc, &r, b);
}

// The two-pixel raised edges inside `r`: light on the top and left, shadow on the bottom and
// right; swapped when pressed.
void DrawEdges(HDC dc, const RECT& r, bool pressed) {
  SolidBrush light(GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
  SolidBrush dark(GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
  // The light lines stop one pixel short, so the top right and bottom left corners go to the dark
  // side. In a 10 by 10 square at 0,0 the outer light line covers x 0 to 8 on row 0, and the outer
  // dark one x 0 to 9 on row 9.
  for (std::int16_t i = 0; i < 2; ++i) {
    HLine(dc, static_cast<std::int16_t>(r.left + i), static_cast<std::int16_t>(r.right - 1 - i),
          static_cast<std::int16_t>(r.top + i), light);
    VLine(dc, static_cast<std::int16_t>(r.left + i), static_cast<std::int16_t>(r.top + i),
          static_cast<std::int16_t>(r.bottom - 1 - i), light);
  }
  for (std::int16_t i = 0; i < 2; ++i) {
    HLine(dc, static_cast<std::int16_t>(r.left + i), static_cast<std::int16_t>(r.right - i),
          static_cast<std::int16_t>(r.bottom - 1 - i), dark);
    VLine(dc, static_cast<std::int16_t>(r.right - 1 - i), static_cast<std::int16_t>(r.top + i),
          static_cast<std::int16_t>(r.bottom - i), dark);
  }
}

void DrawPushButton(HWND hwnd, HDC dc, const Button& b, DWORD style) {
  RECT rc = ClientOf(hwnd);
  // Below two pixels in either direction there is no room for a frame with cut corners.
  if (rc.right - rc.left < 2 || rc.bottom - rc.top < 2) return;
  const bool def = KindOf(style) == BS_DEFPUSHBUTTON;
  {
    // The four corners that the cut frame leaves show the parent's background.
    CtlColorBrush back(hwnd, dc, CTLCOLOR_BTN);
    // The frame lines below leave these four pixels out, so they are filled here with the brush
    // got for the button's background.
    for (POINT p : {POINT{rc.left, rc.top}, POINT{static_cast<std::int16_t>(rc.right - 1), rc.top},
                    POINT{rc.left, static_cast<std::int16_t>(rc.bottom - 1)},
                    POINT{static_cast<std::int16_t>(rc.right - 1),
                          static_cast<std::int16_t>(rc.bottom - 1)}}) {
      RECT px{p.x, p.y, static_cast<std::int16_t>(p.x + 1), static_cast<std::int16_t>(p.y + 1)};
      FillRect(dc, &px, back.get());
    }
  }
  SolidBrush frame(GetSysColor(COLOR_WINDOWFRAME));
  HLine(dc, static_cast<std::int16_t>(rc.left + 1), static_cast<std::int16_t>(rc.right - 1), rc.top,
        frame);
  HLine(dc, static_cast<std::int16_t>(rc.left + 1), static_cast<std::int16_t>(rc.right - 1),
        static_cast<std::int16_t>(rc.bottom - 1), frame);
  VLine(dc, rc.left, static_cast<std::int16_t>(rc.top + 1),
        static_cast<std::int16_t>(rc.bottom - 1), frame);
  VLine(dc, static_cast<std::int16_t>(rc.right - 1), static_cast<std::int16_t>(rc.top + 1),
        static_cast<std::int16_t>(rc.bottom - 1), frame);
  RECT inside = rc;
  InflateRect(&inside, -1, -1);
  if (def) {
    // The default button's frame is two pixels thick.
    FrameRect(dc, &inside, frame);
    InflateRect(&inside, -1, -1);
  }
  FillSysColor(dc, inside, COLOR_BTNFACE);
  DrawEdges(dc, inside, b.pushed);

  std::string text = TextOf(hwnd);
  FontInDC font(dc, b.font);
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT face = inside;
  // Leaves out the two-pixel edges, so that the text is centered on the flat part of the face.
  InflateRect(&face, -2, -2);
  // The label moves one pixel right and down with the pressed look; the focus rectangle follows,
  // as it is measured from the same rectangle.
  if (b.pushed) OffsetRect(&face, 1, 1);
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  // The clipping set next holds long text inside the frame, and restoring the saved state takes it
  // off again.
  std::int16_t saved = SaveDC(dc);
  IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
  DrawLabel(dc, text, &face, format, (style & WS_DISABLED) != 0);
  if (b.focus && !text.empty()) {
    RECT focus = LabelRect(dc, text, face, format);
    InflateRect(&focus, 1, 1);
    // The focus rectangle lies one pixel outside the text, but is cut to the face so that it does
    // not run over the edges.
    IntersectRect(&focus, &focus, &face);
    DrawFocusRect(dc, &focus);
  }
  RestoreDC(dc, saved);
}

// The box of a check box: frame, white inside, a cross when checked, grey when indeterminate;
// the frame is doubled while the button is held down.
void DrawCheckBox(HDC dc, std::int16_t x, std::int16_t y, const Button& b) {
  RECT box{x, y, static_cast<std::int16_t>(x + kCheckSize),
           static_cast<std::int16_t>(y + kCheckSize)};
  SolidBrush frame(GetSysColor(COLOR_WINDOWFRAME));
  FrameRect(dc, &box, frame);
  RECT inside = box;
  InflateRect(&inside, -1, -1);
  if (b.pushed) {
    FrameRect(dc, &inside, frame);
    InflateRect(&inside, -1, -1);
  }
  // The grey state fills the inside and is finished; it has neither the window color nor a cross.
  if (b.check == BST_INDETERMINATE) {
    FillRect(dc, &inside, HBRUSH(GetStockObject(GRAY_BRUSH)));
    return;
  }
  FillSysColor(dc, inside, COLOR_WINDOW);
  if (b.check != BST_CHECKED) return;
  COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  // The cross from corner to corner of the inside of the single frame.
  for (std::int16_t i = 0; i < kCheckSize - 2; ++i) {
    // With a box of 13 the loop runs 11 times: one arm goes from x + 1 to x + 11 while the other
    // goes from x + 11 back to x + 1, and they meet in the middle at x + 6.
    SetPixel(dc, static_cast<std::int16_t>(x + 1 + i), static_cast<std::int16_t>(y + 1 + i), ink);
    SetPixel(dc, static_cast<std::int16_t>(x + kCheckSize - 2 - i),
             static_cast<std::int16_t>(y + 1 + i), ink);
  }
}

// The radio button's circle: 'X' the ring, 'p' the inner ring shown while held down, 'w' the
// white inside and 'o' the dot of a checked button; '.' is left as the background.
constexpr const char* kRadio[kRadioSize] = {
    "....XXXX....", "..XXppppXX..", ".XppwwwwppX.", ".XpwwwwwwpX.", "XpwwwoowwwpX", "XpwwoooowwpX",
    "XpwwoooowwpX", "XpwwwoowwwpX", ".XpwwwwwwpX.", ".XppwwwwppX.", "..XXppppXX..", "....XXXX....",
};

void DrawRadio(HDC dc, std::int16_t x, std::int16_t y, const Button& b) {
  COLORREF ink = GetSysColor(COLOR_WINDOWFRAME);
  COLORREF paper = GetSysColor(COLOR_WINDOW);
  COLORREF dot = GetSysColor(COLOR_WINDOWTEXT);
  for (std::int16_t row = 0; row < kRadioSize; ++row) {
    for (std::int16_t col = 0; col < kRadioSize; ++col) {
      char c = kRadio[row][col];
      if (c == '.') continue;
      // Ring and paper pixels are drawn in both states, while 'p' follows the pressed state and
      // 'o' the check.
      COLORREF color = c == 'X'   ? ink
                       : c == 'p' ? (b.pushed ? ink : paper)
                       : c == 'o' ? (b.check ? dot : paper)
                                  : paper;
      SetPixel(dc, static_cast<std::int16_t>(x + col), static_cast<std::int16_t>(y + row), color);
    }
  }
}

void DrawCheckOrRadio(HWND hwnd, HDC dc, const Button& b, DWORD style) {
  RECT rc = ClientOf(hwnd);
  CtlColorBrush back(hwnd, dc, CTLCOLOR_BTN);
  // The whole client area is filled first, so a redraw outside WM_PAINT also wipes the old text
  // and focus rectangle.
  FillRect(dc, &rc, back.get());
  const bool radio = IsRadioKind(KindOf(style));
  const std::int16_t size = radio ? kRadioSize : kCheckSize;
  const bool left_text = (style & BS_LEFTTEXT) != 0;
  std::int16_t box_x = left_text ? static_cast<std::int16_t>(rc.right - size) : rc.left;
  // Centers the box in the height, rounding down: a client height of 20 with a box of 13 puts it 3
  // pixels from the top.
  std::int16_t box_y = static_cast<std::int16_t>(rc.top + (rc.bottom - rc.top - size) / 2);
  if (radio) {
    DrawRadio(dc, box_x, box_y, b);
  } else {
    DrawCheckBox(dc, box_x, box_y, b);
  }
  RECT text_rc = rc;
  if (left_text) {
    text_rc.right = static_cast<std::int16_t>(box_x - kTextGap);
  } else {
    // Text starts after the box and the gap: 17 pixels in for a check box, 16 for a radio button.
    text_rc.left = static_cast<std::int16_t>(rc.left + size + kTextGap);
  }
  std::string text = TextOf(hwnd);
  FontInDC font(dc, b.font);
  SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  DrawLabel(dc, text, &text_rc, format, (style & WS_DISABLED) != 0);
  if (b.focus && !text.empty()) {
    RECT focus = LabelRect(dc, text, text_rc, format);
    InflateRect(&focus, 1, 1);
    IntersectRect(&focus, &focus, &rc);
    DrawFocusRect(dc, &focus);
  }
}

void DrawGroupBox(HWND hwnd, HDC dc, const Button& b, DWORD style) {
  RECT rc = ClientOf(hwnd);
  CtlColorBrush back(hwnd, dc, CTLCOLOR_BTN);
  FontInDC font(dc, b.font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  std::string text = TextOf(hwnd);
  // The frame runs through the middle of the first line of text; the inside is left alone.
  RECT frame_rc = rc;
  // With a text height of 16 the top line lies 8 pixels down, level with the middle of the label.
  frame_rc.top = static_cast<std::int16_t>(rc.top + tm.tmHeight / 2);
  SolidBrush frame(GetSysColor(COLOR_WINDOWFRAME));
  FrameRect(dc, &frame_rc, frame);
  if (text.empty()) return;
  RECT text_rc{static_cast<std::int16_t>(rc.left + 8), rc.top,
               static_cast<std::int16_t>(rc.right - 8),
               static_cast<std::int16_t>(rc.top + tm.tmHeight)};
  RECT label = LabelRect(dc, text, text_rc, DT_LEFT | DT_SINGLELINE);
  label.left = static_cast<std::int16_t>(label.left - 2);
  // The label's rectangle is widened by two pixels on either side to leave a gap in the frame, but
  // stops before the last column so that the right side of the frame stays whole.
  label.right = static_cast<std::int16_t>(std::min(label.right + 2, rc.right - 1));
  // This breaks the frame line behind the label, so it has to come after the frame and before the
  // text.
  FillRect(dc, &label, back.get());
  SetBkMode(dc, TRANSPARENT);
  DrawLabel(dc, text, &text_rc, DT_LEFT | DT_SINGLELINE, (style & WS_DISABLED) != 0);
}

// An owner-drawn button is drawn by its parent through WM_DRAWITEM.
void DrawOwner(HWND hwnd, HDC dc, const Button& b, DWORD style, UINT action) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetWindowWord(hwnd, GWW_ID));
  dis.itemID = 0;
  dis.itemAction = action;
  // The parent gets the pressed, focus and disabled states as flags together, so it can draw the
  // button without asking for them.
  dis.itemState = (b.pushed ? ODS_SELECTED : 0) | (b.focus ? ODS_FOCUS : 0) |
                  ((style & WS_DISABLED) ? ODS_DISABLED : 0);
  dis.hwndItem = hwnd;
  dis.hDC = dc;
  dis.rcItem = ClientOf(hwnd);
  dis.itemData = 0;
  HWND parent = GetParent(hwnd);
  // The structure is on the stack, which is enough because SendMessage returns after the parent
  // has handled it.
  if (parent) SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Draw(HWND hwnd, HDC dc, UINT action) {
  Button* b = Buttons::Find(hwnd);
  if (!b || !dc) return;
  DWORD style = StyleOf(hwnd);
  DWORD kind = KindOf(style);
  // Whatever the drawing, or a parent answering WM_DRAWITEM, leaves selected in the device context
  // is undone at the end. Kinds not named below are drawn as push buttons.
  std::int16_t saved = SaveDC(dc);
  if (kind == BS_OWNERDRAW) {
    DrawOwner(hwnd, dc, *b, style, action);
  } else if (kind == BS_GROUPBOX) {
    DrawGroupBox(hwnd, dc, *b, style);
  } else if (IsCheckKind(kind) || IsRadioKind(kind)) {
    DrawCheckOrRadio(hwnd, dc, *b, style);
  } else {
    DrawPushButton(hwnd, dc, *b, style);
  }
  RestoreDC(dc, saved);
}

// Draws at once, as a change of state shows while the user holds the button.
void DrawNow(HWND hwnd, UINT action) {
  // The record has already changed, so a hidden button loses nothing: it is drawn from the record
  // when it is next painted.
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  Draw(hwnd, dc, action);
  ReleaseDC(hwnd, dc);
}

void SetPushed(HWND hwnd, Button* b, bool pushed) {
  // Mouse moves during a press come through here repeatedly, and this keeps them from redrawing a
  // button whose look is unchanged.
  if (b->pushed == pushed) return;
  b->pushed = pushed;
  DrawNow(hwnd, ODA_SELECT);
}

void SetCheck(HWND hwnd, Button* b, UINT check) {
  DWORD kind = KindOf(StyleOf(hwnd));
  if (!IsCheckKind(kind) && !IsRadioKind(kind)) return;
  if (kind == BS_3STATE || kind == BS_AUTO3STATE) {
    // Three-state kinds cap the value, so 5 becomes indeterminate; the two-state kinds below take
    // every nonzero value as checked.
    check = std::min<UINT>(check, BST_INDETERMINATE);
  } else {
    check = check ? BST_CHECKED : BST_UNCHECKED;
  }
  if (b->check == check) return;
  b->check = check;
  DrawNow(hwnd, ODA_SELECT);
}

// The other automatic radio buttons of the group lose their check: the group runs from the
// sibling with WS_GROUP at or before this one up to the next sibling with WS_GROUP.
void UncheckGroup(HWND hwnd) {
  HWND first = hwnd;
  // Goes back to the sibling that starts the group. If none has WS_GROUP, the first sibling serves
  // as the start.
  while (!(StyleOf(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
    // The first window may have WS_GROUP itself, so it does not end the walk. With A and D marked
    // among A, B, C, D, a click on B unchecks A and C and stops at D.
    if (h != first && (StyleOf(h) & WS_GROUP)) break;
    if (h == hwnd) continue;
    if (KindOf(StyleOf(h)) == BS_AUTORADIOBUTTON) SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// What a completed click does: the automatic kinds change their check, then the parent hears.
void Click(HWND hwnd) {
  Button* b = Buttons::Find(hwnd);
  if (!b) return;
  switch (KindOf(StyleOf(hwnd))) {
    case BS_AUTOCHECKBOX:
      // The check is changed by a message and not directly, so a procedure put in front of this
      // one sees it as well.
      SendMessage(hwnd, BM_SETCHECK, b->check ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE:
      // The states go round in order: unchecked, checked, indeterminate, then unchecked again.
      SendMessage(hwnd, BM_SETCHECK, (b->check + 1) % 3, 0);
      break;
    case BS_AUTORADIOBUTTON:
      SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
      UncheckGroup(hwnd);
      break;
    default:
      break;
  }
  // Sent last, so a parent that asks for the check while handling the click gets the new one. For
  // the plain kinds the check is left to the parent.
  Notify(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, LPARAM lParam) {
  RECT rc = ClientOf(hwnd);
  // Coordinates are signed, because the captured mouse may be left of or above the button: a low
  // word of 0xFFFB means -5, not 65531.
  POINT p{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
          static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
  return PtInRect(&rc, p) != 0;
}

LRESULT DlgCode(DWORD kind) {
  switch (kind) {
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
      // A group box answers as static text, so a dialog does not take it for a button that can be
      // pressed.
      return DLGC_STATIC;
    default:
      return DLGC_BUTTON;
  }
}

LRESULT Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    // Without a record the control cannot work, so FALSE makes the creation of the window fail.
    if (!Buttons::Make(hwnd)) return FALSE;
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  Button* b = Buttons::Find(hwnd);
  // Messages that come before the record is made or after it is dropped get the default handling.
  if (!b) return DefWindowProc(hwnd, msg, wParam, lParam);
  const DWORD kind = KindOf(StyleOf(hwnd));
  switch (msg) {
    case WM_NCDESTROY:
      Buttons::Drop(hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCHITTEST:
      // A group box lets clicks through to what lies under it.
      if (kind == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
      return DlgCode(kind);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) Draw(hwnd, dc, ODA_DRAWENTIRE);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      // The default procedure stores the new text, so it has to run before the redraw reads it
      // back.
      LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
      Redraw(hwnd);
      return r;
    }
    case WM_ENABLE:
      Redraw(hwnd);
      return 0;
    case WM_SETFONT:
      b->font = HFONT(static_cast<WORD>(wParam));
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_GETFONT:
      return b->font.Value();
    case WM_SETFOCUS:
      b->focus = true;
      DrawNow(hwnd, ODA_FOCUS);
      return 0;
    case WM_KILLFOCUS:
      b->focus = false;
      // Losing the focus while Space is held cancels the press without a click. The fields are set
      // directly, because the draw below shows both changes at once.
      if (b->space_down) {
        b->space_down = false;
        b->pushed = false;
      }
      DrawNow(hwnd, ODA_FOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (kind == BS_GROUPBOX) return 0;
      // Capture brings the moves and the release here even when the mouse has left the button. A
      // double click takes the same path, so the second press of a fast pair works like the first.
      SetCapture(hwnd);
      b->mouse_down = true;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Setting the focus runs other handlers, which may destroy the button, so the record is
      // looked up again before it is used.
      if ((b = Buttons::Find(hwnd))) SetPushed(hwnd, b, true);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging off the button raises it and dragging back presses it again, with the press still
      // under way.
      if (b->mouse_down) SetPushed(hwnd, b, Inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (!b->mouse_down) return 0;
      // Cleared before the capture is released, so that a message arriving during the release does
      // not find a press still under way.
      b->mouse_down = false;
      bool inside = Inside(hwnd, lParam);
      ReleaseCapture();
      if (!(b = Buttons::Find(hwnd))) return 0;
      // The button comes up before the click is reported, so a parent that takes long over it does
      // not leave it looking pressed.
      SetPushed(hwnd, b, false);
      if (inside) Click(hwnd);
      return 0;
    }
    // Ends a mouse press without a click, whatever the position of the mouse.
    case WM_CANCELMODE:
      if (b->mouse_down) {
        b->mouse_down = false;
        ReleaseCapture();
        if ((b = Buttons::Find(hwnd))) SetPushed(hwnd, b, false);
      }
      return 0;
    case WM_KEYDOWN:
      // A held key repeats WM_KEYDOWN, and `space_down` lets the first one through. A mouse press
      // under way also keeps Space out, so the two cannot overlap.
      if (wParam == VK_SPACE && kind != BS_GROUPBOX && !b->mouse_down && !b->space_down) {
        b->space_down = true;
        SetPushed(hwnd, b, true);
      }
      return 0;
    case WM_KEYUP:
      // A release counts if the key went down here; one left over from another window, or after
      // the focus was lost, clicks nothing.
      if (wParam == VK_SPACE && b->space_down) {
        b->space_down = false;
        SetPushed(hwnd, b, false);
        Click(hwnd);
      }
      return 0;
    case BM_GETCHECK:
      return b->check;
    case BM_SETCHECK:
      SetCheck(hwnd, b, wParam);
      return 0;
    case BM_GETSTATE:
      // The check is a small number in the low bits, and the pushed and focus flags are added
      // beside it: checked, pushed and focused together give 1 + 4 + 8 = 13.
      return b->check | (b->pushed ? BST_PUSHED : 0) | (b->focus ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(hwnd, b, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      DWORD style = StyleOf(hwnd);
      // The upper half with the general window styles is kept and the lower half replaced:
      // 0x50010000 with a wParam of 1 becomes 0x50010001. The kind is read from the style for each
      // message, so the change counts from the next one.
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>((style & 0xFFFF0000u) | wParam));
      if (lParam) DrawNow(hwnd, ODA_DRAWENTIRE);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// Memory running out in the middle of a message leaves the control as it was and answers 0.
LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall(LRESULT{0}, [&] { return Handle(hwnd, msg, wParam, lParam); });
}

}  // namespace zeptal::user::controls
