// The object lists' fixture: the library joined by a client task whose module holds a strip
// of three images, objects that count themselves, list classes that draw their items with
// DRAWITEMCONTENTS and log what they are asked, and a dialog that hosts two lists at pixel
// places and logs the notices it gets.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zeptal/zeptal.h>

#include "support/library_test.h"

namespace zeptal::testing {

using Lines = std::vector<std::string>;

// What the lists, their objects and the dialog did, in order.
Lines& Events();
Lines TakeEvents();

// The strip: cells 16 wide, two bands of 18 rows. Every cell is its band's key colour but for
// an 8 x 8 square at (4, 5) of the cell, in the colour below.
inline constexpr UINT kStripId = 300;
inline constexpr UINT kMissingStripId = 399;
inline constexpr int kCell = 16;
inline constexpr COLORREF kUnselectedSquare[3] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 120, 200)};
inline constexpr COLORREF kSelectedSquare[3] = {RGB(255, 255, 0), RGB(0, 255, 255),
                                                RGB(255, 128, 0)};
inline constexpr RECT kSquare = {4, 5, 12, 13};
// The module that holds the strip.
HINSTANCE LoadStripModule();

// An object of the lists: a name, its image and an indent. Live() counts those alive.
class CThing : public CObject {
 public:
  CThing(const char* name, int image, int indent = 0)
      : m_name(name), m_image(image), m_indent(indent) {
    ++Live();
  }
  ~CThing() override { --Live(); }
  static int& Live();
  CString m_name;
  int m_image;
  int m_indent;
};

// A list class as a client derives one: DRAWITEM draws the item's object through
// DRAWITEMCONTENTS and logs "draw ITEM ACTION [sel] [focus] [field]" (field: the closed field
// of a combo box).
template <class Base>
class CDrawn : public Base {
 public:
  using Base::Base;
  void DRAWITEM(LPDRAWITEMSTRUCT d) override;
};

using CTestList = CDrawn<CExtListBox>;
using CTestCombo = CDrawn<CExtComboBox>;

// One item's picture, kItemWidth x kItemHeight: a memory context over a screen-compatible
// bitmap, filled grey so that what an item drawing leaves alone shows.
inline constexpr int kItemWidth = 120;
inline constexpr int kItemHeight = 18;
class ItemCanvas {
 public:
  ItemCanvas();
  ~ItemCanvas();
  CDC* dc() { return &dc_; }
  std::vector<COLORREF> Pixels();

 private:
  CDC screen_;
  CDC dc_;
  CBitmap bitmap_;
  CBitmap* old_ = nullptr;
};

// A draw-item record of the whole canvas (or rc) for item `item`.
DRAWITEMSTRUCT ItemRecord(CDC* dc, UINT action, UINT state, UINT item = 0,
                          RECT rc = RECT{0, 0, kItemWidth, kItemHeight}, UINT type = ODT_LISTBOX);

// What an item should look like, built from plain GDI calls: the background over the whole
// item, the cell's square and its key pixels in the fill colour at the indent (with a strip),
// the text at its origin, the focus frame.
std::vector<COLORREF> ExpectedItem(bool strip, int image, int indent, bool selected, bool focus,
                                   const char* text);

// A drawing request for the item "Thing" on a canvas, with or without the strip.
struct ItemCase {
  bool strip;
  int image;
  int indent;
  UINT action;
  UINT state;
};
std::string CaseName(const ItemCase& c);
// What DRAWITEMCONTENTS of a list class drew for the case, on a canvas that already shows a
// focus frame when `framed`.
template <class List>
std::vector<COLORREF> DrawnItem(HINSTANCE strip_module, const ItemCase& c, bool framed,
                                UINT type = ODT_LISTBOX) {
  List list(kCell);
  if (c.strip) list.SETPARAMS(strip_module, kStripId, kCell);
  EXPECT_EQ(list.m_bBitmap, c.strip ? TRUE : FALSE);
  ItemCanvas canvas;
  RECT all{0, 0, kItemWidth, kItemHeight};
  if (framed) canvas.dc()->DrawFocusRect(&all);
  DRAWITEMSTRUCT d = ItemRecord(canvas.dc(), c.action, c.state, 0, all, type);
  CString text("Thing");
  list.DRAWITEMCONTENTS(&d, c.image, text, c.indent);
  return canvas.Pixels();
}
// The case's item drawn whole, its frame with ODS_FOCUS.
std::vector<COLORREF> ExpectedItem(const ItemCase& c);

// A drop list box that accepts the source ids in m_accepts, answers GETSERVERID with m_id,
// and logs each drag event with the record as it finds it.
class CTestDropList : public CDrawn<CDropListBox> {
 public:
  std::string m_name;
  int m_id = 0;
  std::vector<int> m_accepts;
  // Called at each event after it is logged (a test may destroy windows here).
  std::function<void(int)> m_onEvent;
  int GETSERVERID() override { return m_id; }
  int ISVALIDSERVER(int nServerID) override;
  void DROPNOTIFY(int nEvent) override;
};

// The record as one line: "server S id I start (x,y) old O client C prev (x,y) cur (x,y)
// flags F", windows by the names given to NameWindow.
std::string RecordText();
void NameWindow(HWND hwnd, const std::string& name);
std::string WindowName(HWND hwnd);

inline constexpr UINT kListA = 201;
inline constexpr UINT kListB = 202;
// The lists' places in the dialog's client area; the dialog's client area is at (x, y) on the
// screen given to its constructor.
inline constexpr RECT kListARect = {10, 10, 130, 100};  // five rows of 18
inline constexpr RECT kListBRect = {150, 10, 270, 100};

// A dialog with two list boxes (kListA, kListB) of the styles given; logs "ID CODE" for each
// WM_COMMAND from a control.
class CListDialog : public CDialog {
 public:
  CListDialog(POINT origin, DWORD styleA, DWORD styleB, const char* name = "dialog");
  BOOL ONINITDIALOG() override;
  BOOL ONCOMMAND(WPARAM wParam, LPARAM lParam) override;
  HWND List(UINT id) const { return ::GetDlgItem(m_hWnd, static_cast<std::int16_t>(id)); }
  POINT m_origin;
  std::string m_name;
  std::vector<DialogItem> m_items;
  DialogTemplate m_template{};
};

class ObjectListTest : public LibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A dialog of two lists, created modeless; null when it could not be made.
  std::unique_ptr<CListDialog> MakeDialog(POINT origin, DWORD styleA, DWORD styleB = 0);
  // A point of a list's client area on the screen.
  static POINT OnScreen(HWND list, int x, int y);
  static COLORREF Pixel(HWND list, int x, int y);
  HINSTANCE strip_module_ = 0;
};

}  // namespace zeptal::testing
