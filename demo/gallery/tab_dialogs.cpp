// The gallery's entry of tab dialogs: a dialog of four tabs (the last disabled) whose pages
// hold edit fields, check boxes and radio buttons, DIB buttons and a bitmap area, and buttons
// that open a small tab dialog with its strip on each of the four sides. The tour plays it
// with Tab and Shift+Tab, arrows, mnemonics with and without Alt, Enter and Escape across
// dialog and page, clicks on the tabs (the disabled one too) and a change of the system
// colours.
#include <memory>
#include <string>

#include "play.h"

namespace gallery {

namespace {

// Runs a tab dialog whose pages are made in CREATECHILD, and plays it from outside with injected
// keys and clicks. The form page exchanges its fields directly with the dialog's FormData, so
// Apply, OK and a return to the tab work on the same values. The Sides page opens a second modal
// tab dialog on top of the first. While a dialog runs, g_open or g_side_dialog points at its
// object on the stack, which is how the checks reach its strip and page. The tour's steps depend
// on the state that earlier ones leave.
constexpr char kCaption[] = "Tab dialog";
constexpr WORD kPanel = 100;
constexpr WORD kApply = 102;
constexpr WORD kName = 201, kTown = 203, kRemember = 204, kKeep = 205, kSmall = 207, kMedium = 208,
               kLarge = 209;
constexpr WORD kSunrise = 301, kSunset = 302, kFrame = 303;
// The side buttons have the ids 401 to 404 in the order of kSides, so subtracting kFirstSide from
// an id gives the index there.
constexpr WORD kFirstSide = 401;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kStop = kChild | WS_TABSTOP;
constexpr DWORD kDialogStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kPageStyle = WS_CHILD | DS_SETFONT;

// The values index kPageTemplates and follow the order in which kTabTitles is added to the strip,
// so a new tab needs its place in all three.
enum Tab : int { kFormTab, kPicturesTab, kSidesTab, kAboutTab };
const char* const kTabTitles[] = {"Form", "Pictures", "Sides", "About"};

// Ties the status for SETSTATUS to the button on the Sides page and the caption of the dialog it
// opens. The label has to begin with & and a capital letter, since SideSteps takes its second
// character as the key to press. The rows share their order with kSidesItems and with kNames in
// SideSteps.
struct Side {
  WORD status;
  const char* button;
  const char* caption;
};
const Side kSides[] = {
    {TPS_TOP, "&Top strip...", "Strip on the top"},
    {TPS_RIGHT, "&Right strip...", "Strip on the right"},
    {TPS_BOTTOM, "&Bottom strip...", "Strip at the bottom"},
    {TPS_LEFT, "&Left strip...", "Strip on the left"},
};

const zeptal::DialogItem kDialogItems[] = {
    {"STATIC", kPanel, "", WS_CHILD, 6, 20, 190, 124},
    {"BUTTON", IDOK, "OK", kStop | WS_GROUP | BS_DEFPUSHBUTTON, 206, 20, 48, 14},
    {"BUTTON", IDCANCEL, "Cancel", kStop | BS_PUSHBUTTON, 206, 38, 48, 14},
    {"BUTTON", kApply, "&Apply", kStop | BS_PUSHBUTTON, 206, 56, 48, 14},
};
// The labels stand right before their fields, so that N and T lead into the fields. WS_GROUP on
// Small starts the radio group that DDX_Radio counts from; Medium and Large belong to it by having
// no WS_GROUP.
const zeptal::DialogItem kFormItems[] = {
    {"STATIC", 200, "&Name:", kChild, 6, 6, 30, 8},
    {"EDIT", kName, "", kStop | WS_BORDER | WS_GROUP | ES_AUTOHSCROLL, 40, 4, 100, 12},
    {"STATIC", 202, "&Town:", kChild, 6, 22, 30, 8},
    {"EDIT", kTown, "", kStop | WS_BORDER | WS_GROUP | ES_AUTOHSCROLL, 40, 20, 100, 12},
    {"BUTTON", kRemember, "&Remember me", kStop | WS_GROUP | BS_AUTOCHECKBOX, 6, 40, 90, 10},
    {"BUTTON", kKeep, "&Keep in touch", kStop | BS_AUTOCHECKBOX, 6, 52, 90, 10},
    {"BUTTON", 206, "Size", kChild | BS_GROUPBOX | WS_GROUP, 6, 66, 120, 50},
    {"BUTTON", kSmall, "&Small", kStop | WS_GROUP | BS_AUTORADIOBUTTON, 12, 78, 60, 10},
    {"BUTTON", kMedium, "&Medium", kChild | BS_AUTORADIOBUTTON, 12, 90, 60, 10},
    {"BUTTON", kLarge, "&Large", kChild | BS_AUTORADIOBUTTON, 12, 102, 60, 10},
};
// The two buttons are owner-drawn, as CPicturesPage subclasses them to show DIBs.
const zeptal::DialogItem kPicturesItems[] = {
    {"BUTTON", kSunrise, "Sun&rise", kStop | WS_GROUP | BS_OWNERDRAW, 6, 6, 50, 30},
    {"BUTTON", kSunset, "Sun&set", kStop | BS_OWNERDRAW, 6, 42, 50, 30},
    {"STATIC", kFrame, "", kChild | SS_BLACKFRAME, 66, 6, 110, 100},
};
const zeptal::DialogItem kSidesItems[] = {
    {"STATIC", 400, "The strip can sit on any side of its pages:", kChild, 6, 6, 170, 8},
    {"BUTTON", kFirstSide + 0, kSides[0].button, kStop | WS_GROUP | BS_PUSHBUTTON, 6, 20, 80, 14},
    {"BUTTON", kFirstSide + 1, kSides[1].button, kStop | BS_PUSHBUTTON, 6, 38, 80, 14},
    {"BUTTON", kFirstSide + 2, kSides[2].button, kStop | BS_PUSHBUTTON, 6, 56, 80, 14},
    {"BUTTON", kFirstSide + 3, kSides[3].button, kStop | BS_PUSHBUTTON, 6, 74, 80, 14},
};
const zeptal::DialogItem kAboutItems[] = {
    {"STATIC", 500, "ZEPTAL tab dialogs.", kChild, 6, 6, 170, 8},
};
const zeptal::DialogItem kSideDialogItems[] = {
    {"STATIC", kPanel, "", WS_CHILD, 24, 22, 140, 76},
    {"BUTTON", IDOK, "OK", kStop | WS_GROUP | BS_DEFPUSHBUTTON, 184, 22, 44, 14},
    {"BUTTON", IDCANCEL, "Cancel", kStop | BS_PUSHBUTTON, 184, 40, 44, 14},
};
const zeptal::DialogItem kSidePageItems[] = {
    {"STATIC", 600, "&Note:", kChild, 6, 8, 24, 8},
    {"EDIT", 601, "", kStop | WS_BORDER | ES_AUTOHSCROLL, 34, 6, 90, 12},
};

// N is deduced from the array, so the count cannot drift from the items. The template points at
// the array instead of holding the items, so the array has to live as long as the template; the
// ones passed here are static.
template <std::size_t N>
zeptal::DialogTemplate MakeTemplate(DWORD style, std::int16_t cx, std::int16_t cy, LPCSTR caption,
                                    const zeptal::DialogItem (&items)[N]) {
  zeptal::DialogTemplate t{style, 30, 24, cx, cy, caption};
  t.face_name = "MS Sans Serif";
  t.point_size = 8;
  t.items = items;
  t.item_count = static_cast<WORD>(N);
  return t;
}

const zeptal::DialogTemplate kDialogTemplate =
    MakeTemplate(kDialogStyle, 262, 152, kCaption, kDialogItems);
const zeptal::DialogTemplate kPageTemplates[] = {
    MakeTemplate(kPageStyle, 184, 118, "", kFormItems),
    MakeTemplate(kPageStyle, 184, 118, "", kPicturesItems),
    MakeTemplate(kPageStyle, 184, 118, "", kSidesItems),
    MakeTemplate(kPageStyle, 184, 118, "", kAboutItems),
};
const zeptal::DialogTemplate kSidePageTemplate =
    MakeTemplate(kPageStyle, 134, 70, "", kSidePageItems);
zeptal::DialogTemplate SideTemplate(int side) {
  return MakeTemplate(kDialogStyle, 236, 122, kSides[side].caption, kSideDialogItems);
}

// An 8-bit DIB of a gradient between two colours, made as a client makes one.
HDIB GradientDib(LONG width, LONG height, COLORREF from, COLORREF to) {
  constexpr int kColours = 32;
  // DIB rows are padded to a multiple of four bytes: a width of 61 would give 64, and 64 stays 64.
  const DWORD row = static_cast<DWORD>((width + 3) / 4 * 4);
  // A 40-byte header, 32 palette entries of four bytes and the pixels: 40 + 128 + 64 * 40 = 2728
  // for the sunrise picture.
  const DWORD size = 40 + kColours * 4 + row * static_cast<DWORD>(height);
  // Zeroed memory settles the fields not written below: compression 0 means plain RGB, and the
  // fourth byte of each palette entry stays 0.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return 0;
  auto* p = static_cast<BYTE*>(GlobalLock(block));
  auto dword = [p](DWORD at, DWORD v) {
    for (int i = 0; i < 4; ++i) p[at + static_cast<DWORD>(i)] = static_cast<BYTE>(v >> (8 * i));
  };
  dword(0, 40);
  dword(4, static_cast<DWORD>(width));
  dword(8, static_cast<DWORD>(height));
  p[12] = 1;
  p[14] = 8;
  dword(32, kColours);
  // Runs from a at i = 0 to b at i = 31. Multiplying before dividing keeps the fine steps: from
  // 200 to 40, entry 15 is 200 - 160 * 15 / 31 = 200 - 77 = 123.
  auto mix = [](int a, int b, int i) {
    return static_cast<BYTE>(a + (b - a) * i / (kColours - 1));
  };
  for (int i = 0; i < kColours; ++i) {
    BYTE* e = p + 40 + i * 4;
    // Palette entries are stored in the order blue, green, red.
    e[0] = mix(GetBValue(from), GetBValue(to), i);
    e[1] = mix(GetGValue(from), GetGValue(to), i);
    e[2] = mix(GetRValue(from), GetRValue(to), i);
  }
  BYTE* bits = p + 40 + kColours * 4;
  // The index grows along both axes and stays below 31: the last pixel of a 64 by 40 picture gets
  // (39 * 2 + 63) * 31 / 144 = 30. The height is positive, so y = 0 is the bottom row of the
  // picture.
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x)
      bits[static_cast<DWORD>(y) * row + static_cast<DWORD>(x)] =
          static_cast<BYTE>((y * 2 + x) * (kColours - 1) / (height * 2 + width));
  GlobalUnlock(block);
  return HDIB(block.Value());
}

class CGalleryTabDialog;

// What the form page's fields hold, kept by the tab dialog across its pages.
struct FormData {
  CString name = "Ada Lovelace";
  CString town = "London";
  // size is the index within the radio group: 0 for Small, 1 for Medium, 2 for Large. The check
  // boxes hold 0 or 1.
  int remember = 1, keep = 0, size = 1;
};

// The page keeps no copy of the data: it works on a FormData that it does not own and that has to
// outlive it.
class CFormPage : public CSubDialog {
 public:
  explicit CFormPage(FormData* data) : m_data(data) {}

 protected:
  void DODATAEXCHANGE(CDataExchange* pDX) override {
    DDX_Text(pDX, kName, m_data->name);
    DDX_Text(pDX, kTown, m_data->town);
    DDX_Check(pDX, kRemember, m_data->remember);
    DDX_Check(pDX, kKeep, m_data->keep);
    DDX_Radio(pDX, kSmall, m_data->size);
  }
  FormData* m_data;
};

class CPicturesPage : public CSubDialog {
 public:
  // The controls are there once the base call is done, and the DIBs are filled before the buttons
  // and the area are pointed at them. Returning FALSE keeps the system from moving the focus to a
  // control of the page, so the strip can keep it.
  BOOL ONINITDIALOG() override {
    CSubDialog::ONINITDIALOG();
    m_dibs[0].ATTACH(GradientDib(64, 40, RGB(255, 200, 40), RGB(200, 40, 40)));
    m_dibs[1].ATTACH(GradientDib(64, 40, RGB(40, 40, 120), RGB(240, 120, 40)));
    m_dibs[2].ATTACH(GradientDib(160, 150, RGB(20, 120, 200), RGB(250, 250, 210)));
    m_buttons[0].SUBCLASSBUTTON(kSunrise, this);
    m_buttons[1].SUBCLASSBUTTON(kSunset, this);
    m_buttons[0].SETDIB(&m_dibs[0]);
    m_buttons[1].SETDIB(&m_dibs[1]);
    m_area.INIT(this, kFrame);
    m_area.SETDIB(&m_dibs[2]);
    return FALSE;
  }

 protected:
  void ONPAINT() {
    CPaintDC dc(this);
    m_area.ONDRAW(&dc);
  }
  // The DIBs are declared first and so destroyed last, after the buttons and the area that were
  // given pointers to them.
  CDIB m_dibs[3];
  CDIBitmapButton m_buttons[2];
  CBitmapArea m_area;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPicturesPage, CSubDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

class CSidesPage : public CSubDialog {
 public:
  BOOL ONCMDMSG(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override;
};

class CPlainPage : public CSubDialog {};

// A tab dialog made from a template in memory, showing its first page as it opens.
class CGalleryTabDialogBase : public CTabDialog {
 public:
  // The template is handed on by pointer, so it has to stay in place until the dialog has been
  // created. CTabDialog's constructor gets no parent here, which is why m_pParentWnd is set by
  // hand.
  CGalleryTabDialogBase(const zeptal::DialogTemplate* tmpl, CWnd* parent) : CTabDialog(kPanel) {
    InitModalIndirect(tmpl);
    m_pParentWnd = parent;
  }

 protected:
  // The first page has to wait until here, as it is created as a child of the dialog's window.
  // FALSE again leaves the focus alone; the tour expects it on the strip.
  BOOL ONINITDIALOG() override {
    CTabDialog::ONINITDIALOG();
    CHANGESUBDIALOG(0, FALSE);
    return FALSE;
  }
  // Makes a page from its template over the page area, hidden.
  int Place(CSubDialog* page, const zeptal::DialogTemplate& tmpl, CSubDialog*& rpPage) {
    // A page that cannot be created is deleted here, rpPage stays as it was and the result is 0.
    // On success the page passes to the caller through rpPage.
    if (!page->CreateIndirect(&tmpl, this)) {
      delete page;
      return 0;
    }
    // The page is set in by 3 on every side, hence the 6 off width and height: an area from 10 to
    // 190 gives a page from 13 to 187.
    const RECT& r = m_tabPanel.m_rcPage;
    page->SetWindowPos(nullptr, r.left + 3, r.top + 3, r.right - r.left - 6, r.bottom - r.top - 6,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    rpPage = page;
    return 1;
  }
};

class CGalleryTabDialog : public CGalleryTabDialogBase {
 public:
  explicit CGalleryTabDialog(CWnd* parent) : CGalleryTabDialogBase(&kDialogTemplate, parent) {
    for (const char* title : kTabTitles) ADDTAB(title);
  }
  // Lives in the dialog object, not in a page, so Open can still read it after DoModal has
  // returned.
  FormData m_data;

 protected:
  BOOL ONINITDIALOG() override {
    BOOL r = CGalleryTabDialogBase::ONINITDIALOG();
    ENABLETAB(kAboutTab, FALSE);
    return r;
  }
  // nTab picks the page's class and its template together. Place deletes the new page if creating
  // it fails, so nothing has to be freed here.
  int CREATECHILD(int nTab, CSubDialog*& rpPage) override {
    switch (nTab) {
      case kFormTab:
        return Place(new CFormPage(&m_data), kPageTemplates[nTab], rpPage);
      case kPicturesTab:
        return Place(new CPicturesPage, kPageTemplates[nTab], rpPage);
      case kSidesTab:
        return Place(new CSidesPage, kPageTemplates[nTab], rpPage);
      default:
        return Place(new CPlainPage, kPageTemplates[nTab], rpPage);
    }
  }
  void ONAPPLY() {
    // The page's data as they stand, without leaving it.
    if (m_pSubDialog && !m_pSubDialog->UpdateData(TRUE)) return;
    ShowResult("Tab dialog: applied, " + std::string(static_cast<LPCSTR>(m_data.name)) + " of " +
               static_cast<LPCSTR>(m_data.town));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGalleryTabDialog, CGalleryTabDialogBase)
ON_BN_CLICKED(kApply, ONAPPLY)
END_MESSAGE_MAP()

class CSideDialog : public CGalleryTabDialogBase {
 public:
  // The base is constructed before m_template, so its constructor may keep the address but must
  // not read the template yet; by the time DoModal runs the member is filled.
  CSideDialog(int side, CWnd* parent)
      : CGalleryTabDialogBase(&m_template, parent), m_template(SideTemplate(side)) {
    m_tabPanel.SETSTATUS(kSides[side].status);
    for (const char* title : {"One", "Two", "Three"}) ADDTAB(title);
  }

 protected:
  int CREATECHILD(int, CSubDialog*& rpPage) override {
    return Place(new CPlainPage, kSidePageTemplate, rpPage);
  }
  zeptal::DialogTemplate m_template;
};

// Set while a side dialog runs and null otherwise, as the object is local to ONCMDMSG.
CGalleryTabDialogBase* g_side_dialog = nullptr;

BOOL CSidesPage::ONCMDMSG(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) {
  // pInfo is null when the command is to be carried out and not merely looked up. Id 403 gives 403
  // - 401 = 2, the bottom strip. Other commands go on to the base class.
  if (nCode == CN_COMMAND && !pInfo && nID >= kFirstSide && nID < kFirstSide + 4) {
    CWnd* owner = GetParent();
    CSideDialog side(static_cast<int>(nID - kFirstSide), owner);
    g_side_dialog = &side;
    side.DoModal();
    g_side_dialog = nullptr;
    return TRUE;
  }
  return CSubDialog::ONCMDMSG(nID, nCode, pExtra, pInfo);
}

CGalleryTabDialog* g_open = nullptr;

// g_open is cleared as soon as DoModal returns, so that no check reaches a closed dialog, while
// dlg itself lives on for its data to be read.
void Open(CWnd* main) {
  CGalleryTabDialog dlg(main);
  g_open = &dlg;
  int result = dlg.DoModal();
  g_open = nullptr;
  if (result == IDOK) {
    ShowResult("Tab dialog: OK, " + std::string(static_cast<LPCSTR>(dlg.m_data.name)) + " of " +
               static_cast<LPCSTR>(dlg.m_data.town) + (dlg.m_data.remember ? ", remembered" : ""));
  } else {
    ShowResult("Tab dialog: cancelled");
  }
}

HWND Dlg() {
  return Dialog(kCaption);
}
// The controls are children of the page's window, not of the dialog's, so the search starts at the
// page. With no dialog or page open the result is 0.
HWND PageItem(WORD id) {
  return g_open && g_open->m_pSubDialog
             ? GetDlgItem(g_open->m_pSubDialog->m_hWnd, static_cast<std::int16_t>(id))
             : HWND(0);
}
HWND TabButton() {
  return g_open ? g_open->m_hWndTabButton : HWND(0);
}
int Selected() {
  return g_open ? g_open->m_tabPanel.m_nSelTab : -1;
}
// The middle of a tab of the open tab dialog, on the screen.
POINT TabMiddle(int nTab) {
  const RECT& r = g_open->m_tabPanel.GetTab(nTab)->rcTab;
  POINT p{static_cast<std::int16_t>((r.left + r.right) / 2),
          static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  ClientToScreen(g_open->m_hWnd, &p);
  return p;
}
// A pixel of a tab that only its face fill covers.
COLORREF TabFace(int nTab) {
  const RECT& r = g_open->m_tabPanel.GetTab(nTab)->rcTab;
  POINT p{static_cast<std::int16_t>(r.left + 4), static_cast<std::int16_t>(r.top + 3)};
  ClientToScreen(g_open->m_hWnd, &p);
  // This is the device context of the whole screen: the pixel is the one shown there, so nothing
  // may cover the tab.
  HDC dc = GetDC(0);
  COLORREF c = GetPixel(dc, p.x, p.y);
  ReleaseDC(0, dc);
  return c;
}

Check FocusOn(HWND (*which)(), const char* otherwise) {
  return [which, otherwise] {
    // Without the first test a null focus would equal a missing window, and the check would pass
    // with neither there.
    return GetFocus() && GetFocus() == which() ? std::string() : std::string(otherwise);
  };
}
// Without a focus function the selected tab alone counts. The function is called when the check
// runs, as the windows do not exist yet when the tour is built.
Check OnTab(int nTab, HWND (*focus)() = nullptr) {
  return [nTab, focus] {
    if (!Dlg()) return std::string("the tab dialog is not open");
    if (Selected() != nTab) return "tab " + std::to_string(Selected()) + " is selected";
    if (focus && GetFocus() != focus()) return std::string("the focus is elsewhere");
    return std::string();
  };
}

COLORREF g_face = 0;
constexpr COLORREF kTint = RGB(208, 196, 160);

void SetFace(COLORREF colour) {
  // SetSysColors changes the colour for the whole system, not just for this dialog, so the tour
  // has to put g_face back after the tint.
  const std::int16_t index = COLOR_BTNFACE;
  SetSysColors(1, &index, &colour);
}

std::vector<Step> Tour();

const Entry kEntry = {"tabs", "&Tab dialogs...", Open, Tour};

// The arrow that moves along a side's strip to the next tab.
UINT NextArrow(int side) {
  return kSides[side].status == TPS_TOP || kSides[side].status == TPS_BOTTOM ? VK_RIGHT : VK_DOWN;
}

// Needs the Sides page to be showing, since its buttons own the mnemonics, and closes the side
// dialog again so that the next side can start from the same state.
std::vector<Step> SideSteps(int side) {
  static const char* const kNames[] = {"top", "right", "bottom", "left"};
  const std::string name = std::string("side-") + kNames[side];
  const UINT key = static_cast<UINT>(kSides[side].button[1]);
  const char* arrow = NextArrow(side) == VK_RIGHT ? "Right" : "Down";
  return {
      {name,
       std::string("Alt+") + static_cast<char>(key) + " opens \"" + kSides[side].caption + "\"",
       [key] { Chord(VK_MENU, key); },
       [side] {
         HWND d = Dialog(kSides[side].caption);
         if (!d || !g_side_dialog) return std::string("the dialog did not open");
         if (GetActiveWindow() != d) return std::string("it is not active");
         if (GetFocus() != g_side_dialog->m_hWndTabButton)
           return std::string("its strip has no focus");
         return std::string();
       }},
      {name + "-next", std::string(arrow) + " along the strip selects the second tab",
       [side] { Press(NextArrow(side)); },
       [] {
         if (!g_side_dialog) return std::string("the dialog is not open");
         return g_side_dialog->m_tabPanel.m_nSelTab == 1
                    ? std::string()
                    : std::string("the second tab is not selected");
       }},
      {name + "-escape", "Escape closes it; the tab dialog is active again",
       [] { Press(VK_ESCAPE); },
       [side] {
         if (Dialog(kSides[side].caption)) return std::string("the dialog is still open");
         return GetActiveWindow() == Dlg() ? std::string()
                                           : std::string("the tab dialog is not active");
       }},
  };
}

Check ResultSays(std::string text) {
  return [text] {
    std::string got = LastResult();
    return got == text ? std::string() : "the gallery says \"" + got + "\", not \"" + text + "\"";
  };
}

std::vector<Step> Tour() {
  // The tour leaves name and town as preset. The OK text ends without ", remembered" because the
  // step "alt-letter" clears that check box.
  static const std::string kApplied = "Tab dialog: applied, Ada Lovelace of London";
  static const std::string kOk = "Tab dialog: OK, Ada Lovelace of London";
  std::vector<Step> steps = {
      OpenStep(kEntry, "dialog", "the tab dialog opens on its first page, the strip focused",
               OnTab(kFormTab, TabButton)),
      {"tab", "Tab goes from the strip, the dialog's last stop, into the page",
       [] { Press(VK_TAB); }, FocusOn([] { return PageItem(kName); }, "the name has no focus")},
      {"shift-tab", "Shift+Tab goes back out of the page to the strip",
       [] { Chord(VK_SHIFT, VK_TAB); }, OnTab(kFormTab, TabButton)},
      {"right", "Right on the strip selects the next tab", [] { Press(VK_RIGHT); },
       OnTab(kPicturesTab, TabButton)},
      {"right-again", "Right again: the third tab", [] { Press(VK_RIGHT); },
       OnTab(kSidesTab, TabButton)},
      {"right-wrap", "Right skips the disabled tab and wraps round to the first",
       [] { Press(VK_RIGHT); }, OnTab(kFormTab, TabButton)},
      {"letter", "T alone, the strip taking no characters, goes to the page's town field",
       [] { Press('T'); }, FocusOn([] { return PageItem(kTown); }, "the town has no focus")},
      {"alt-letter", "Alt+R clears \"Remember me\" on the page", [] { Chord(VK_MENU, 'R'); },
       [] {
         HWND r = PageItem(kRemember);
         if (GetFocus() != r) return std::string("the check box has no focus");
         return SendMessage(r, BM_GETCHECK, 0, 0) == 0 ? std::string()
                                                       : std::string("it is still checked");
       }},
      {"alt-radio", "Alt+S checks Small", [] { Chord(VK_MENU, 'S'); },
       [] {
         return SendMessage(PageItem(kSmall), BM_GETCHECK, 0, 0) == 1
                    ? std::string()
                    : std::string("Small is not checked");
       }},
      {"arrow", "Down moves within the group and checks Medium", [] { Press(VK_DOWN); },
       [] {
         HWND m = PageItem(kMedium);
         if (GetFocus() != m) return std::string("Medium has no focus");
         if (SendMessage(m, BM_GETCHECK, 0, 0) != 1) return std::string("Medium is not checked");
         return SendMessage(PageItem(kSmall), BM_GETCHECK, 0, 0) == 0
                    ? std::string()
                    : std::string("Small is still checked");
       }},
      {"apply", "Alt+A, the dialog's Apply, from the page", [] { Chord(VK_MENU, 'A'); },
       ResultSays(kApplied)},
      {"disabled-tab", "a click on the disabled tab changes nothing but focuses the strip",
       [] { zeptal::InjectClick(TabMiddle(kAboutTab), VK_LBUTTON); }, OnTab(kFormTab, TabButton)},
      {"pictures", "a click on Pictures: DIB buttons and a bitmap area",
       [] { zeptal::InjectClick(TabMiddle(kPicturesTab), VK_LBUTTON); },
       [] {
         std::string problem = OnTab(kPicturesTab, TabButton)();
         if (!problem.empty()) return problem;
         return PageItem(kSunrise) ? std::string() : std::string("the page has no DIB button");
       }},
      {"colours", "the system's button colour changes: the strip follows",
       [] {
         // The old colour has to be saved before the tint replaces it; "colours-back" restores it
         // from there.
         g_face = GetSysColor(COLOR_BTNFACE);
         SetFace(kTint);
       },
       [] {
         // Pictures is the selected tab at this point and Form is not, so both looks of a tab are
         // tested.
         return TabFace(kFormTab) == kTint && TabFace(kPicturesTab) == kTint
                    ? std::string()
                    : std::string("the strip kept its colours");
       }},
      {"colours-back", "and back to the colour it had", [] { SetFace(g_face); },
       [] {
         return TabFace(kFormTab) == g_face ? std::string()
                                            : std::string("the strip kept the tint");
       }},
      {"sides", "a click on Sides: a button for each side of the strip",
       [] { zeptal::InjectClick(TabMiddle(kSidesTab), VK_LBUTTON); }, OnTab(kSidesTab, TabButton)},
  };
  // Adds 4 * 3 = 12 steps in the order of kSides. They have to come after the click on Sides.
  for (int side = 0; side < 4; ++side)
    for (Step& s : SideSteps(side)) steps.push_back(std::move(s));
  steps.push_back({"form-again", "a click on Form: the page shows what was left there",
                   [] { zeptal::InjectClick(TabMiddle(kFormTab), VK_LBUTTON); },
                   [] {
                     std::string problem = OnTab(kFormTab, TabButton)();
                     if (!problem.empty()) return problem;
                     // Medium was checked by the step "arrow", and other pages have been shown
                     // since, so this tests that the choice survived the change of pages.
                     return SendMessage(PageItem(kMedium), BM_GETCHECK, 0, 0) == 1
                                ? std::string()
                                : std::string("Medium is not checked any more");
                   }});
  // Has to be the last step, as it ends the dialog. The click before it put the focus on the
  // strip, so Enter reaches the default button.
  steps.push_back({"enter", "Enter on the strip presses the dialog's default, OK",
                   [] { Press(VK_RETURN); },
                   [] {
                     if (Dlg()) return std::string("the tab dialog is still open");
                     return ResultSays(kOk)();
                   }});
  return steps;
}

}  // namespace

const Entry& TabDialogsEntry() {
  return kEntry;
}

}  // namespace gallery
