// The owner-drawn items of the file dialogs: each folder of the folder list with its picture
// (an open folder for those down the path, a closed one for those below the current folder)
// indented by its depth, each drive with a drive picture, each file by its name.
#include <algorithm>
#include <string>

#include "file_dialog_run.h"

namespace zeptal::commdlg {

namespace {

constexpr std::int16_t kPictureWidth = 16, kPictureHeight = 12, kIndent = 8, kGap = 4;
constexpr COLORREF kBlack = RGB(0, 0, 0), kFolder = RGB(192, 192, 0), kFront = RGB(255, 255, 0),
                   kDrive = RGB(192, 192, 192), kLight = RGB(0, 255, 0);

// Right and bottom lie just outside the box, as in any RECT. FrameRect draws its one-pixel edge
// inside the rectangle, so the fill has to come first or it would cover the edge.
void Box(HDC dc, std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b, COLORREF fill) {
  RECT rc{l, t, r, b};
  HBRUSH inside = CreateSolidBrush(fill);
  HBRUSH edge = CreateSolidBrush(kBlack);
  FillRect(dc, &rc, inside);
  FrameRect(dc, &rc, edge);
  DeleteObject(inside);
  DeleteObject(edge);
}

// x and y are the top left corner of the picture's 16 by 12 space. For a drive, kind is not looked
// at.
void Picture(HDC dc, std::int16_t x, std::int16_t y, bool drive, WORD kind) {
  if (drive) {
    Box(dc, x, static_cast<std::int16_t>(y + 3), static_cast<std::int16_t>(x + kPictureWidth),
        static_cast<std::int16_t>(y + 11), kDrive);
    Box(dc, static_cast<std::int16_t>(x + 10), static_cast<std::int16_t>(y + 6),
        static_cast<std::int16_t>(x + 13), static_cast<std::int16_t>(y + 8), kLight);
    return;
  }
  // The tab, then the folder; an open one shows its front tipped forward.
  Box(dc, x, y, static_cast<std::int16_t>(x + 7), static_cast<std::int16_t>(y + 3), kFolder);
  // Starts on the tab's last row, so that the two edges fall together and the tab joins the
  // folder.
  Box(dc, x, static_cast<std::int16_t>(y + 2), static_cast<std::int16_t>(x + 15),
      static_cast<std::int16_t>(y + kPictureHeight), kFolder);
  // Drawn last, over the folder, leaving a strip of it in view on the left and above.
  if (kind == kOpenFolder)
    Box(dc, static_cast<std::int16_t>(x + 3), static_cast<std::int16_t>(y + 5),
        static_cast<std::int16_t>(x + kPictureWidth), static_cast<std::int16_t>(y + kPictureHeight),
        kFront);
}

// The color is an index of a system color, such as COLOR_WINDOW, not an RGB value.
void Fill(HDC dc, const RECT& rc, std::int16_t color) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(color));
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

// The list boxes and the combo box share the drawing code but answer to different messages, so the
// control type picks the pair. The text is asked from the control because itemData holds the depth
// and picture, not the string.
std::string TextOf(const DRAWITEMSTRUCT* d) {
  bool combo = d->CtlType == ODT_COMBOBOX;
  auto index = static_cast<WPARAM>(d->itemID);
  auto length = SendMessage(d->hwndItem, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(d->hwndItem, combo ? CB_GETLBTEXT : LB_GETTEXT, index,
              reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

// The picture needs 12 rows and one free above and below, so a base height of 13 still gives 14,
// while 16 stays 16.
void MeasureItem(MEASUREITEMSTRUCT* m) {
  m->itemHeight = std::max<UINT>(HIWORD(GetDialogBaseUnits()), kPictureHeight + 2);
}

void DrawItem(const DRAWITEMSTRUCT* d) {
  // An item number of -1 stands for a control without items. It is tested in full width and as a
  // 16-bit value, and no text or data is asked for.
  if (d->itemID == static_cast<UINT>(-1) || d->itemID == 0xFFFF) {
    if (d->itemState & ODS_FOCUS) DrawFocusRect(d->hDC, &d->rcItem);
    return;
  }
  if (d->itemAction == ODA_FOCUS) {
    DrawFocusRect(d->hDC, &d->rcItem);
    return;
  }
  HDC dc = d->hDC;
  RECT rc = d->rcItem;
  // The whole item is cleared, as the highlight covers only the text and a former one would
  // otherwise stay behind.
  Fill(dc, rc, COLOR_WINDOW);
  std::string text = TextOf(d);
  std::int16_t x = static_cast<std::int16_t>(rc.left + 2);
  const bool folders = d->CtlID == static_cast<UINT>(FD_DIRLIST);
  const bool drives = d->CtlID == static_cast<UINT>(FD_DRIVES);
  if (folders || drives) {
    auto data = static_cast<DWORD>(d->itemData);
    // Each level moves the picture 8 pixels right: at depth 3 it starts 2 + 24 = 26 pixels from
    // the item's left edge.
    if (folders) x = static_cast<std::int16_t>(x + LOWORD(data) * kIndent);
    // Centres the picture: in an item 16 high it begins 2 rows down.
    auto y = static_cast<std::int16_t>(rc.top + (rc.bottom - rc.top - kPictureHeight) / 2);
    Picture(dc, x, y, drives, HIWORD(data));
    x = static_cast<std::int16_t>(x + kPictureWidth + kGap);
  }
  // The name on the highlight when selected, just as wide as the text.
  DWORD extent = GetTextExtent(dc, text.c_str(), static_cast<std::int16_t>(text.size()));
  // One pixel of margin on either side, cut at the item's right edge. With x at 22 and a text 40
  // wide, it runs from 21 to 63.
  RECT back{static_cast<std::int16_t>(x - 1), rc.top,
            static_cast<std::int16_t>(std::min<int>(x + LOWORD(extent) + 1, rc.right)), rc.bottom};
  bool selected = (d->itemState & ODS_SELECTED) != 0;
  if (selected) Fill(dc, back, COLOR_HIGHLIGHT);
  // With an opaque background, TextOut would paint its own background color over the highlight.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  auto ty = static_cast<std::int16_t>(rc.top + (rc.bottom - rc.top - HIWORD(extent)) / 2);
  TextOut(dc, x, ty, text.c_str(), static_cast<std::int16_t>(text.size()));
  if (d->itemState & ODS_FOCUS) DrawFocusRect(dc, &back);
}

}  // namespace zeptal::commdlg
