// The tab strip's painters: the page frame and the tab shapes of each side, drawn with solid
// fills of the cached button colours, and the titles. Each paints one element completely.
#pragma once

#include <zeptal/tabs/tab_panel.h>

namespace zeptal {

// Reads the button face, highlight, shadow and window frame colours into the shared cache.
// The tab unit fills it at load; a tab dialog fills it again when the system colours change.
void FillTabColourCache();

}  // namespace zeptal

// A solid box {x, y, x + cx, y + cy}: the background colour set to the colour, then an
// opaque text output of no characters. The context keeps that background colour.
void FILLBOX(HDC hdc, int x, int y, int cx, int cy, COLORREF colour);
void FILLBOX(HDC hdc, const RECT& rc, COLORREF colour);

void DRAWTOPFRAME(HDC hdc, const CTabPanel& panel);
void DRAWTOPTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel);
void DRAWTOPSELTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel);
void DRAWRIGHTFRAME(HDC hdc, const CTabPanel& panel);
void DRAWRIGHTTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel);
void DRAWRIGHTSELTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel);
void DRAWLEFTFRAME(HDC hdc, const CTabPanel& panel);
void DRAWLEFTTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel);
void DRAWLEFTSELTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel);
void DRAWBOTTOMFRAME(HDC hdc, const CTabPanel& panel);
void DRAWBOTTOMTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel);
void DRAWBOTTOMSELTAB(HDC hdc, const TABITEM& tab, const CTabPanel& panel);

// The title of a tab inside its rectangle shrunk by 4, after the shape's fills: bold when
// selected, in the shadow colour when disabled, with the focus rectangle on the selected
// tab while the strip has the focus.
void DRAWTABTITLE(HDC hdc, const TABITEM& tab, const CTabPanel& panel, bool selected);
