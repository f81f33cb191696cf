// Helpers shared by the control classes: notifications, WM_CTLCOLOR, fonts and greyed labels.
#include "control_common.h"

#include <algorithm>
#include <vector>

namespace zeptal::user::controls {

// The message is sent, not posted, so the parent's handler has finished by the time this returns
// and may have destroyed the control. Callers look their record up again before they touch it. A
// control without a parent tells nobody.
void Notify(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  WORD id = static_cast<WORD>(GetWindowWord(control, GWW_ID));
  SendMessage(parent, WM_COMMAND, id, MAKELPARAM(control.Value(), code));
}

CtlColorBrush::CtlColorBrush(HWND control, HDC dc, WORD type) {
  // What the parent does not set stays as the window colours.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  HWND parent = GetParent(control);
  if (parent) {
    LRESULT r = SendMessage(parent, WM_CTLCOLOR, static_cast<WPARAM>(dc.Value()),
                            MAKELPARAM(control.Value(), type));
    HBRUSH given(static_cast<WORD>(r));
    // The low word of the reply counts as a brush just when it names a live GDI object. A reply of
    // 0 or any other number falls through to a brush made here.
    if (given && IsGDIObject(given)) {
      brush_ = given;
      return;
    }
  }
  brush_ = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  // Marks the brush as made here, so the destructor deletes it. A brush the parent gave stays the
  // parent's and is left alone.
  owned_ = true;
}

CtlColorBrush::~CtlColorBrush() {
  if (owned_ && brush_) DeleteObject(brush_);
}

FontInDC::FontInDC(HDC dc, HFONT font) : dc_(dc) {
  HGDIOBJ use = font && IsGDIObject(font) ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT);
  old_ = SelectObject(dc, use);
}

FontInDC::~FontInDC() {
  if (old_) SelectObject(dc_, old_);
}

bool FontMetrics(HWND hwnd, HFONT font, TEXTMETRIC* tm) {
  HDC dc = GetDC(hwnd);
  if (!dc) return false;
  {
    // The inner block puts the old font back before ReleaseDC gives the context up.
    FontInDC f(dc, font);
    GetTextMetrics(dc, tm);
  }
  ReleaseDC(hwnd, dc);
  return true;
}

int FontHeight(HWND hwnd, HFONT font) {
  TEXTMETRIC tm{};
  if (!FontMetrics(hwnd, font, &tm)) return 16;
  return std::max<int>(1, tm.tmHeight);
}

void FillSysColor(HDC dc, const RECT& r, std::int16_t color) {
  SolidBrush brush(GetSysColor(color));
  if (brush) FillRect(dc, &r, brush);
}

RECT LabelRect(HDC dc, const std::string& text, const RECT& rect, UINT format) {
  RECT calc = rect;
  // Measures on a copy of the rectangle, as DT_CALCRECT makes DrawText write the size it needs
  // into it instead of drawing. Of the caller's flags DT_NOPREFIX alone is passed on, since it
  // decides whether an ampersand takes up room.
  DrawText(dc, text.c_str(), static_cast<std::int16_t>(text.size()), &calc,
           (format & DT_NOPREFIX) | DT_SINGLELINE | DT_CALCRECT);
  std::int16_t w = static_cast<std::int16_t>(calc.right - calc.left);
  std::int16_t h = static_cast<std::int16_t>(calc.bottom - calc.top);
  RECT r = rect;
  if (format & DT_CENTER) {
    // With rect 0 to 100 and a label 40 wide, left becomes 0 + (100 - 40) / 2 = 30 and right 70. A
    // label wider than rect sticks out on both sides.
    r.left = static_cast<std::int16_t>(rect.left + (rect.right - rect.left - w) / 2);
  } else if (format & DT_RIGHT) {
    r.left = static_cast<std::int16_t>(rect.right - w);
  }
  r.right = static_cast<std::int16_t>(r.left + w);
  if (format & DT_VCENTER) {
    r.top = static_cast<std::int16_t>(rect.top + (rect.bottom - rect.top - h) / 2);
  } else if (format & DT_BOTTOM) {
    r.top = static_cast<std::int16_t>(rect.bottom - h);
  }
  r.bottom = static_cast<std::int16_t>(r.top + h);
  return r;
}

namespace {

// The label drawn black on white into a monochrome bitmap, then its ink copied onto every
// other pixel of the context in the text colour: the dithered grey of a display without a
// solid grey.
void DrawDithered(HDC dc, const std::string& text, const RECT& rect, UINT format) {
  std::int16_t w = static_cast<std::int16_t>(rect.right - rect.left);
  std::int16_t h = static_cast<std::int16_t>(rect.bottom - rect.top);
  if (w <= 0 || h <= 0) return;
  HDC mem = CreateCompatibleDC(dc);
  if (!mem) return;
  HBITMAP bits = CreateBitmap(w, h, 1, 1, nullptr);
  if (!bits) {
    DeleteDC(mem);
    return;
  }
  HGDIOBJ old_bits = SelectObject(mem, bits);
  // The bitmap must be lettered in the font of the target context, so that font is borrowed here
  // and deselected again below.
  HGDIOBJ old_font = SelectObject(mem, GetCurrentObject(dc, OBJ_FONT));
  PatBlt(mem, 0, 0, w, h, WHITENESS);
  SetTextColor(mem, RGB(0, 0, 0));
  SetBkMode(mem, TRANSPARENT);
  RECT local{0, 0, w, h};
  DrawText(mem, text.c_str(), static_cast<std::int16_t>(text.size()), &local, format);
  COLORREF ink = GetTextColor(dc);
  // The parity comes from target coordinates, not bitmap ones, so neighbouring labels share one
  // checkerboard. With left 3 and top 2, x = 0, y = 0 sums to 5 and is skipped, while x = 1 sums
  // to 6 and is copied if inked.
  for (std::int16_t y = 0; y < h; ++y)
    for (std::int16_t x = 0; x < w; ++x)
      if (((rect.left + x + rect.top + y) & 1) == 0 && GetPixel(mem, x, y) == RGB(0, 0, 0))
        SetPixel(dc, static_cast<std::int16_t>(rect.left + x),
                 static_cast<std::int16_t>(rect.top + y), ink);
  // Font and bitmap leave the memory context first, because a bitmap that is still selected cannot
  // be deleted.
  SelectObject(mem, old_font);
  SelectObject(mem, old_bits);
  DeleteObject(bits);
  DeleteDC(mem);
}

}  // namespace

void DrawLabel(HDC dc, const std::string& text, RECT* rect, UINT format, bool grey) {
  if (!grey) {
    DrawText(dc, text.c_str(), static_cast<std::int16_t>(text.size()), rect, format);
    return;
  }
  // A grey text colour of 0 says the display has no solid grey for text.
  COLORREF gray = GetSysColor(COLOR_GRAYTEXT);
  // Grey that equals the background would be invisible, so that case is dithered as well.
  if (gray != 0 && gray != GetBkColor(dc)) {
    COLORREF was = SetTextColor(dc, gray);
    DrawText(dc, text.c_str(), static_cast<std::int16_t>(text.size()), rect, format);
    SetTextColor(dc, was);
    return;
  }
  DrawDithered(dc, text, *rect, format);
}

void Redraw(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace zeptal::user::controls
