// A tab's title, centred in the tab shrunk by 4 pixels: along the strip for a top or bottom
// strip, turned for a right (reading down) or left (reading up) strip.
#include <cstring>

#include <zeptal/platform/gdi.h>

#include "tabs/tab_colours.h"
#include "tabs/tab_paint.h"

void DRAWTABTITLE(HDC hdc, const TABITEM& tab, const CTabPanel& panel, bool selected) {
  const zeptal::TabColours c = zeptal::CachedTabColours();
  RECT text = tab.rcTab;
  InflateRect(&text, -4, -4);
  const CFont& font = selected ? panel.m_fontBold : panel.m_fontNormal;
  HGDIOBJ previous = SelectObject(hdc, font.GetSafeHandle());

  const char* title = tab.strTitle;
  const auto count = static_cast<std::int16_t>(std::strlen(title));
  // The extent along and across the baseline, the same for turned text.
  const DWORD extent = GetTextExtent(hdc, title, count);
  const int w = static_cast<std::int16_t>(LOWORD(extent));
  const int h = static_cast<std::int16_t>(HIWORD(extent));
  const int side = panel.GetSide();
  int x, y;
  RECT focus;
  if (side == TPS_TOP || side == TPS_BOTTOM) {
    x = text.left + (text.right - text.left) / 2;
    y = text.top + (text.bottom - text.top - h) / 2;
    focus = RECT{static_cast<std::int16_t>(x - w / 2 - 1), static_cast<std::int16_t>(y),
                 static_cast<std::int16_t>(x + w / 2 + 1), static_cast<std::int16_t>(y + h)};
  } else {
    // Reading down, the glyphs' tops face right and the text lies left of x; reading up,
    // they face left and it lies right of x.
    x = side == TPS_RIGHT ? text.left + (text.right - text.left + h) / 2
                          : text.left + (text.right - text.left - h) / 2;
    y = text.top + (text.bottom - text.top) / 2;
    const int x0 = side == TPS_RIGHT ? x - h : x;
    focus = RECT{static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y - w / 2 - 1),
                 static_cast<std::int16_t>(x0 + h), static_cast<std::int16_t>(y + w / 2 + 1)};
  }
  SetTextAlign(hdc, TA_CENTER | TA_TOP);
  SetBkColor(hdc, c.face);
  const bool greyed = !selected && (tab.wFlags & TABF_DISABLED);
  const COLORREF previous_colour = greyed ? SetTextColor(hdc, c.shadow) : 0;
  ExtTextOut(hdc, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), ETO_CLIPPED, &text,
             title, static_cast<UINT>(count), nullptr);
  if (greyed) SetTextColor(hdc, previous_colour);
  if (selected && (panel.m_wStatus & TPS_FOCUS) && IntersectRect(&focus, &focus, &text))
    DrawFocusRect(hdc, &focus);
  SelectObject(hdc, previous);
}
