/*
 * Gives the owner-draw list and combo box tests a strip module built in memory, controls that log
 * each draw request before drawing, a dialog that logs notices, and canvases for comparing pixels.
 * The strip is computed and registered during static initialisation; SetUp then loads it by name.
 * Draw requests, drop events and notices share one log, so their relative order can be checked.
 * SetUp resets the log, the window names and the object count, which TearDown expects to be zero
 * again.
 */
#include "controls/object_list_fixture.h"

#include <cstring>
#include <map>

#include "platform/user/list_names.h"

namespace zeptal::testing {

namespace {

// A 24-bit DIB: the header, then the pixels, with no colour table. Rows 0 to 17 are the unselected
// band, 18 to 35 the selected one. The key colour around the squares is blue in the first and
// magenta in the second.
std::vector<BYTE> StripDib() {
  const int width = 3 * kCell;
  const int height = 36;
  // Rows are written without padding, but a DIB row must fill whole 4-byte units: 9 * kCell bytes
  // do so only while kCell is a multiple of 4.
  const int row = width * 3;  // a multiple of 4
  BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), width, height, 1, 24, 0, 0, 0, 0, 0, 0};
  std::vector<BYTE> dib(sizeof h + static_cast<std::size_t>(row * height));
  std::memcpy(dib.data(), &h, sizeof h);
  for (int y = 0; y < height; ++y) {
    const bool selected = y >= 18;
    const int band_y = y % 18;
    for (int x = 0; x < width; ++x) {
      const int cell = x / kCell;
      const int cx = x % kCell;
      const bool square = cx >= kSquare.left && cx < kSquare.right && band_y >= kSquare.top &&
                          band_y < kSquare.bottom;
      COLORREF c = selected ? RGB(255, 0, 255) : RGB(0, 0, 255);
      if (square) c = selected ? kSelectedSquare[cell] : kUnselectedSquare[cell];
      // A positive height means bottom-up rows: y 0 goes to stored row 35 and y 35 to row 0. Each
      // pixel is stored blue first.
      BYTE* p = dib.data() + sizeof h + static_cast<std::size_t>((height - 1 - y) * row + x * 3);
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  return dib;
}
// Must stay above kResources, which takes its address and size at static initialisation, and must
// not change afterwards.
const std::vector<BYTE> kStrip = StripDib();

std::int16_t ModuleLoad(HINSTANCE, WORD segment, WORD heap, LPCSTR) {
  return LocalInit(HGLOBAL(segment), 0, heap);
}
const ResourceEntry kResources[] = {
    {RT_BITMAP, kStripId, kStrip.data(), static_cast<DWORD>(kStrip.size())},
};
const ModuleImage kImage = {"OBJSTRIP", 512, ModuleLoad, nullptr, kResources, 1};
const bool kRegistered = (RegisterModuleImage(&kImage), true);

std::map<HWND, std::string>& Names() {
  static std::map<HWND, std::string> names;
  return names;
}

std::string Point(POINT p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

std::string EventName(int e) {
  return e == DDN_DROP ? "DROP" : e == DDN_LEAVE ? "LEAVE" : e == DDN_OVER ? "OVER" : "?";
}

// The drop list's own notices, and the list's.
std::string NoticeName(WORD code) {
  switch (code) {
    case DLN_DROPNOTIFY:
      return "DROPNOTIFY";
    case DLN_DROPPED:
      return "DROPPED";
    default:
      return ListCode(code);
  }
}

}  // namespace

Lines& Events() {
  static Lines lines;
  return lines;
}

Lines TakeEvents() {
  Lines out;
  out.swap(Events());
  return out;
}

HINSTANCE LoadStripModule() {
  (void)kRegistered;
  return LoadLibrary("OBJSTRIP");
}

int& CThing::Live() {
  static int live = 0;
  return live;
}

// Logs the request, then has the base class draw it. Item 1 with ODA_SELECT, selected and focused,
// gives "draw 1 SELECT sel focus"; the cast turns 0xFFFF, no item, into -1. Item data must be null
// or a CThing; null draws image 0 with empty text.
template <class Base>
void CDrawn<Base>::DRAWITEM(LPDRAWITEMSTRUCT d) {
  std::string line = "draw " + std::to_string(static_cast<std::int16_t>(d->itemID)) + " " +
                     ActionText(d->itemAction);
  if (d->itemState & ODS_SELECTED) line += " sel";
  if (d->itemState & ODS_FOCUS) line += " focus";
  if (d->itemState & ODS_COMBOBOXEDIT) line += " field";
  Events().push_back(line);
  auto* thing = reinterpret_cast<CThing*>(d->itemData);
  CString none;
  this->DRAWITEMCONTENTS(d, thing ? thing->m_image : 0, thing ? thing->m_name : none,
                         thing ? thing->m_indent : 0);
}

template class CDrawn<CExtListBox>;
template class CDrawn<CExtComboBox>;
template class CDrawn<CDropListBox>;

ItemCanvas::ItemCanvas() {
  screen_.Attach(::GetDC(0));
  dc_.CreateCompatibleDC(&screen_);
  // Made from the screen's DC, since a new memory DC holds a monochrome bitmap and would give a
  // monochrome one.
  bitmap_.CreateCompatibleBitmap(&screen_, kItemWidth, kItemHeight);
  old_ = dc_.SelectObject(&bitmap_);
  // The grey start shows up in a comparison wherever a drawing leaves pixels untouched.
  CBrush grey(RGB(128, 128, 128));
  RECT all{0, 0, kItemWidth, kItemHeight};
  dc_.FillRect(&all, &grey);
}

// The bitmap has to be selected out before it can be deleted. The screen DC is detached so that it
// is released, not deleted by its wrapper.
ItemCanvas::~ItemCanvas() {
  dc_.SelectObject(old_);
  dc_.DeleteDC();
  bitmap_.DeleteObject();
  ::ReleaseDC(0, screen_.Detach());
}

std::vector<COLORREF> ItemCanvas::Pixels() {
  std::vector<COLORREF> out;
  for (int y = 0; y < kItemHeight; ++y)
    for (int x = 0; x < kItemWidth; ++x)
      out.push_back(dc_.GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)));
  return out;
}

DRAWITEMSTRUCT ItemRecord(CDC* dc, UINT action, UINT state, UINT item, RECT rc, UINT type) {
  DRAWITEMSTRUCT d{};
  d.CtlType = type;
  d.itemID = item;
  d.itemAction = action;
  d.itemState = state;
  d.hDC = dc->m_hDC;
  d.rcItem = rc;
  return d;
}

// Paints the item with plain GDI calls, without the controls' code, on the same kind of canvas, so
// both pictures go through the same colour conversion. Only the square is filled for the image, as
// the key pixels take the background.
std::vector<COLORREF> ExpectedItem(bool strip, int image, int indent, bool selected, bool focus,
                                   const char* text) {
  ItemCanvas canvas;
  CDC* dc = canvas.dc();
  const COLORREF fill = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  RECT all{0, 0, kItemWidth, kItemHeight};
  CBrush background(fill);
  dc->FillRect(&all, &background);
  if (strip) {
    RECT square{static_cast<std::int16_t>(indent + kSquare.left), kSquare.top,
                static_cast<std::int16_t>(indent + kSquare.right), kSquare.bottom};
    CBrush colour(selected ? kSelectedSquare[image] : kUnselectedSquare[image]);
    dc->FillRect(&square, &colour);
  }
  if (selected) {
    dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc->SetBkMode(TRANSPARENT);
  }
  dc->TextOut(indent + (strip ? kCell + 4 : 0), 0, text);
  // DrawFocusRect inverts what is there, so it comes last, over the finished pixels.
  if (focus) dc->DrawFocusRect(&all);
  return canvas.Pixels();
}

std::string CaseName(const ItemCase& c) {
  return "strip " + std::to_string(c.strip) + " image " + std::to_string(c.image) + " indent " +
         std::to_string(c.indent) + " action " + std::to_string(c.action) + " state " +
         std::to_string(c.state);
}

// The action is ignored: the state alone decides the picture, so a focus change is expected to
// look like a whole drawing.
std::vector<COLORREF> ExpectedItem(const ItemCase& c) {
  return ExpectedItem(c.strip, c.image, c.indent, (c.state & ODS_SELECTED) != 0,
                      (c.state & ODS_FOCUS) != 0, "Thing");
}

int CTestDropList::ISVALIDSERVER(int nServerID) {
  for (int id : m_accepts)
    if (id == nServerID) return TRUE;
  return FALSE;
}

// The record is logged before the callback runs, so lines that the callback causes follow it.
void CTestDropList::DROPNOTIFY(int nEvent) {
  Events().push_back(m_name + " " + EventName(nEvent) + ": " + RecordText());
  if (m_onEvent) m_onEvent(nEvent);
}

void NameWindow(HWND hwnd, const std::string& name) {
  Names()[hwnd] = name;
}

std::string WindowName(HWND hwnd) {
  if (hwnd == 0) return "0";
  auto it = Names().find(hwnd);
  return it == Names().end() ? "?" : it->second;
}

std::string RecordText() {
  const DRAGDROPSTRUCT& r = *GETDDSTRUCT();
  return "server " + WindowName(r.hwndServer) + " id " + std::to_string(r.nServerID) + " start " +
         Point(r.ptStart) + " old " + WindowName(r.hwndClientOld) + " client " +
         WindowName(r.hwndClient) + " prev " + Point(r.ptPrev) + " cur " + Point(r.ptCur) +
         " flags " + std::to_string(r.wDDFlags);
}

CListDialog::CListDialog(POINT origin, DWORD styleA, DWORD styleB, const char* name)
    : m_origin(origin), m_name(name) {
  const DWORD common = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT;
  // These are dialog units, which depend on the font; ONINITDIALOG sets fixed pixel sizes instead.
  m_items.push_back({"LISTBOX", static_cast<WORD>(kListA), "", common | styleA, 4, 4, 40, 40});
  if (styleB != 0)
    m_items.push_back({"LISTBOX", static_cast<WORD>(kListB), "", common | styleB, 60, 4, 40, 40});
  // The template points into m_items, so that vector must not grow from here on.
  m_template = DialogTemplate{WS_POPUP | WS_VISIBLE,
                              0,
                              0,
                              150,
                              80,
                              "",
                              nullptr,
                              nullptr,
                              0,
                              m_items.data(),
                              static_cast<WORD>(m_items.size())};
}

BOOL CListDialog::ONINITDIALOG() {
  CDialog::ONINITDIALOG();
  ::MoveWindow(m_hWnd, m_origin.x, m_origin.y, 290, 120, FALSE);
  for (auto [id, r] : {std::pair{kListA, kListARect}, std::pair{kListB, kListBRect}}) {
    HWND list = List(id);
    if (list)
      ::MoveWindow(list, r.left, r.top, static_cast<std::int16_t>(r.right - r.left),
                   static_cast<std::int16_t>(r.bottom - r.top), FALSE);
  }
  return FALSE;
}

// Logs notices from controls only: a zero lParam means a menu or accelerator. The control's id
// comes in wParam and the code in the high word of lParam, as in "dialog got 203 SELCHANGE".
BOOL CListDialog::ONCOMMAND(WPARAM wParam, LPARAM lParam) {
  if (lParam != 0) {
    Events().push_back(m_name + " got " + std::to_string(LOWORD(static_cast<DWORD>(wParam))) + " " +
                       NoticeName(HIWORD(static_cast<DWORD>(lParam))));
  }
  return CDialog::ONCOMMAND(wParam, lParam);
}

void ObjectListTest::SetUp() {
  LibraryTest::SetUp();
  Events().clear();
  Names().clear();
  CThing::Live() = 0;
  strip_module_ = LoadStripModule();
  // A LoadLibrary answer below 32 is an error code, not a module.
  ASSERT_GE(strip_module_.Value(), 32);
  RecordLiveObjects();
}

// Derived fixtures must destroy their lists and dialog before calling this, or the objects still
// held count as live.
void ObjectListTest::TearDown() {
  AfxDeleteTempMaps();
  EXPECT_EQ(CThing::Live(), 0) << "objects the lists did not delete";
  LibraryTest::TearDown();
}

std::unique_ptr<CListDialog> ObjectListTest::MakeDialog(POINT origin, DWORD styleA, DWORD styleB) {
  auto dialog = std::make_unique<CListDialog>(origin, styleA, styleB);
  if (!dialog->CreateIndirect(&dialog->m_template, nullptr)) return nullptr;
  NameWindow(dialog->m_hWnd, "dialog");
  return dialog;
}

POINT ObjectListTest::OnScreen(HWND list, int x, int y) {
  POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  ::ClientToScreen(list, &p);
  return p;
}

COLORREF ObjectListTest::Pixel(HWND list, int x, int y) {
  HDC dc = ::GetDC(list);
  COLORREF c = ::GetPixel(dc, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  ::ReleaseDC(list, dc);
  return c;
}

}  // namespace zeptal::testing
