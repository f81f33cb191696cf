// Controls destroyed from inside a message they send out: a subclass that destroys a list in
// the new frame its own scroll bar brings, an owner that destroys it while drawing, measuring,
// comparing or deleting an item or on a notification, a combo box destroyed from inside its
// list or its edit field, a scroll bar control and a plain window destroyed by what their bars
// tell. Nothing of the window is touched afterwards (the sanitizer build tells), the message
// that destroyed a list or a combo box answers LB_ERR or CB_ERR, and the system goes on.
#include <functional>
#include <map>
#include <optional>

#include "listbox_fixture.h"

namespace zeptal::testing {
namespace {

constexpr WORD kId = 9;

// Where the window that destroys the control is, as the control sees it.
enum class Watch {
  kParent,     // the control's parent, on a message the control sends it
  kSelf,       // a subclass of the control itself
  kComboList,  // a subclass of a combo box's list
  kComboEdit,  // a subclass of a combo box's edit field
};

// The moment of the destruction: the (skip + 1)-th `msg` that reaches `watch`.
struct Trap {
  HWND watch = 0;
  UINT msg = 0;
  int skip = 0;
  HWND victim = 0;
  bool sprung = false;
  std::map<HWND, WNDPROC> procs;
};

Trap& Armed() {
  static Trap trap;
  return trap;
}

LRESULT TrapProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Trap& t = Armed();
  WNDPROC own = t.procs[hwnd];
  if (!own) return DefWindowProc(hwnd, msg, wParam, lParam);
  if (!t.sprung && hwnd == t.watch && msg == t.msg && t.skip-- == 0) {
    t.sprung = true;
    // No victim named: the control being made, which has no handle of its own yet.
    DestroyWindow(t.victim ? t.victim : GetDlgItem(hwnd, kId));
    // What the message asked is no longer anyone's business: the window is gone.
    return 0;
  }
  return CallWindowProc(own, hwnd, msg, wParam, lParam);
}

void Subclass(HWND h) {
  Armed().procs[h] = reinterpret_cast<WNDPROC>(
      SetWindowLong(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&TrapProc)));
}

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The list of a combo box in `owner`: a child of a simple one, else the popup the owner owns.
HWND ComboList(HWND combo, HWND owner) {
  if (HWND child = GetDlgItem(combo, 1000)) return child;
  for (HWND w = GetWindow(owner, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char cls[16] = {};
    GetClassName(w, cls, sizeof cls);
    if (std::string(cls) == "LISTBOX" && GetWindow(w, GW_OWNER) == owner) return w;
  }
  return 0;
}

struct Case {
  const char* name;
  const char* cls;  // LISTBOX, COMBOBOX, SCROLLBAR or Plain
  DWORD style;
  int items;  // "item 0" on (data from 1 for an owner-drawn list without texts)
  Watch watch;
  UINT msg;
  int skip;
  std::function<LRESULT(HWND)> act;
  std::optional<LRESULT> answer;  // what the message that destroyed the control answers
  std::function<void(HWND)> prepare = nullptr;
};

class DestroyedMidwayTest : public ListBoxTest {
 protected:
  void SetUp() override {
    ListBoxTest::SetUp();
    Armed() = Trap{};
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "Plain";
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  void TearDown() override {
    Armed() = Trap{};
    ListBoxTest::TearDown();
  }

  HWND Make(const Case& c) {
    std::string cls = c.cls;
    RECT r{10, 10, 160, 90};
    if (cls == "COMBOBOX") r.bottom = 130;
    if (cls == "SCROLLBAR") r = RECT{200, 10, 216, 110};
    HWND h =
        CreateWindow(c.cls, "", WS_CHILD | WS_VISIBLE | c.style, r.left, r.top,
                     static_cast<std::int16_t>(r.right - r.left),
                     static_cast<std::int16_t>(r.bottom - r.top), owner_, HANDLE(kId), 0, nullptr);
    EXPECT_TRUE(h) << c.name;
    if (!h) return h;
    bool no_texts = cls == "LISTBOX" && (c.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) &&
                    !(c.style & LBS_HASSTRINGS);
    UINT add = cls == "COMBOBOX" ? CB_ADDSTRING : LB_ADDSTRING;
    for (int i = 0; i < c.items; ++i) {
      std::string text = "item " + std::to_string(i);
      SendMessage(h, add, 0,
                  no_texts ? static_cast<LPARAM>(16) : reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (cls == "SCROLLBAR") SetScrollRange(h, SB_CTL, 0, 10, TRUE);
    RunUntilIdle();
    return h;
  }

  HWND Watched(const Case& c, HWND h) {
    switch (c.watch) {
      case Watch::kParent:
        return owner_;
      case Watch::kSelf:
        return h;
      case Watch::kComboList:
        return ComboList(h, owner_);
      case Watch::kComboEdit:
        return GetDlgItem(h, 1001);
    }
    return 0;
  }
};

// A screen point of a window's client area.
POINT At(HWND h, std::int16_t x, std::int16_t y) {
  POINT p{x, y};
  ClientToScreen(h, &p);
  return p;
}

// The down arrow of a window's vertical bar (or of a vertical bar control) on the screen.
POINT DownArrow(HWND h) {
  RECT w{};
  GetWindowRect(h, &w);
  return POINT{static_cast<std::int16_t>(w.right - 8), static_cast<std::int16_t>(w.bottom - 8)};
}

void Press(POINT p) {
  InjectMouseMove(p);
  InjectMouseButton(VK_LBUTTON, TRUE);
  InjectMouseButton(VK_LBUTTON, FALSE);
  RunUntilIdle();
}

void Press(UINT vk) {
  InjectKeyPress(vk);
  RunUntilIdle();
}

// Sends the message until the control is gone (or `times` times); the last answer.
std::function<LRESULT(HWND)> Repeat(UINT msg, WPARAM w, LPARAM l, int times = 40) {
  return [=](HWND h) {
    LRESULT r = 0;
    for (int i = 0; i < times && IsWindow(h); ++i) r = SendMessage(h, msg, w, l);
    return r;
  };
}
std::function<LRESULT(HWND)> Once(UINT msg, WPARAM w, LPARAM l) {
  return [=](HWND h) { return SendMessage(h, msg, w, l); };
}
std::function<LRESULT(HWND)> Input(std::function<void(HWND)> f) {
  return [f](HWND h) {
    f(h);
    return LRESULT{0};
  };
}

const char kMore[] = "more";
const LPARAM kMoreText = reinterpret_cast<LPARAM>(kMore);
constexpr DWORD kBars = WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kOwner = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | kBars;

const Case kCases[] = {
    // The list's own bars coming and going resize its client area under a subclass.
    {"AddShowsTheBar", "LISTBOX", kBars, 3, Watch::kSelf, WM_NCCALCSIZE, 0,
     Repeat(LB_ADDSTRING, 0, kMoreText), LB_ERR},
    {"SortedAddShowsTheBar", "LISTBOX", kBars | LBS_SORT, 3, Watch::kSelf, WM_NCCALCSIZE, 0,
     Repeat(LB_ADDSTRING, 0, kMoreText), LB_ERR},
    {"InsertShowsTheBar", "LISTBOX", kBars, 3, Watch::kSelf, WM_NCCALCSIZE, 0,
     Repeat(LB_INSERTSTRING, 0, kMoreText), LB_ERR},
    {"DeleteHidesTheBar", "LISTBOX", kBars, 12, Watch::kSelf, WM_NCCALCSIZE, 0,
     Repeat(LB_DELETESTRING, 0, 0), LB_ERR},
    {"ResetHidesTheBar", "LISTBOX", kBars, 12, Watch::kSelf, WM_NCCALCSIZE, 0,
     Once(LB_RESETCONTENT, 0, 0), LB_ERR},
    {"ExtentShowsTheSideBar", "LISTBOX", kBars | WS_HSCROLL, 2, Watch::kSelf, WM_NCCALCSIZE, 0,
     Once(LB_SETHORIZONTALEXTENT, 600, 0), LB_ERR},
    {"TallerItemsShowTheBar", "LISTBOX", kBars, 3, Watch::kSelf, WM_NCCALCSIZE, 0,
     Once(LB_SETITEMHEIGHT, 0, 40), LB_ERR},
    {"ColumnsShowTheSideBar", "LISTBOX", LBS_MULTICOLUMN | WS_HSCROLL | WS_BORDER, 3,
     Watch::kSelf, WM_NCCALCSIZE, 0, Repeat(LB_ADDSTRING, 0, kMoreText), LB_ERR},
    {"NarrowerColumnsHideTheSideBar", "LISTBOX", LBS_MULTICOLUMN | WS_HSCROLL | WS_BORDER, 12,
     Watch::kSelf, WM_NCCALCSIZE, 0, Once(LB_SETCOLUMNWIDTH, 10, 0), LB_ERR},
    {"RedrawOnShowsTheBar", "LISTBOX", kBars, 3, Watch::kSelf, WM_NCCALCSIZE, 0,
     Once(WM_SETREDRAW, TRUE, 0), std::nullopt,
     [](HWND h) {
       SendMessage(h, WM_SETREDRAW, FALSE, 0);
       for (int i = 0; i < 10; ++i) SendMessage(h, LB_ADDSTRING, 0, kMoreText);
     }},
    // The list made shorter: its WM_SIZE brings the bar, whose new frame destroys the list.
    {"ShorterShowsTheBar", "LISTBOX", kBars, 3, Watch::kSelf, WM_NCCALCSIZE, 1,
     Input([](HWND h) { MoveWindow(h, 10, 10, 150, 30, TRUE); }), std::nullopt},
    {"ItsOwnBarPressed", "LISTBOX", kBars, 12, Watch::kSelf, WM_VSCROLL, 0,
     Input([](HWND h) { Press(DownArrow(h)); }), std::nullopt},

    // What the list asks and tells its owner.
    {"MeasuringAnAddedItem", "LISTBOX", LBS_OWNERDRAWVARIABLE | kBars, 2, Watch::kParent,
     WM_MEASUREITEM, 0, Once(LB_ADDSTRING, 0, 16), LB_ERR},
    {"ComparingASortedItem", "LISTBOX", LBS_OWNERDRAWFIXED | LBS_SORT | kBars, 6, Watch::kParent,
     WM_COMPAREITEM, 0, Once(LB_ADDSTRING, 0, 7), LB_ERR},
    {"DeletingAnItem", "LISTBOX", LBS_OWNERDRAWFIXED | kBars, 6, Watch::kParent, WM_DELETEITEM, 0,
     Once(LB_DELETESTRING, 2, 0), LB_ERR},
    {"DeletingOnReset", "LISTBOX", LBS_OWNERDRAWFIXED | kBars, 6, Watch::kParent, WM_DELETEITEM, 2,
     Once(LB_RESETCONTENT, 0, 0), LB_ERR},
    {"DrawingOnPaint", "LISTBOX", kOwner, 6, Watch::kParent, WM_DRAWITEM, 1,
     Input([](HWND h) {
       InvalidateRect(h, nullptr, TRUE);
       UpdateWindow(h);
     }),
     std::nullopt},
    {"DrawingTheNewSelection", "LISTBOX", kOwner, 6, Watch::kParent, WM_DRAWITEM, 0,
     Once(LB_SETCURSEL, 2, 0), LB_ERR},
    {"DrawingTheNewCaret", "LISTBOX", kOwner | LBS_EXTENDEDSEL, 6, Watch::kParent, WM_DRAWITEM, 0,
     Once(LB_SETCARETINDEX, 3, 0), LB_ERR, [](HWND h) { SetFocus(h); }},
    {"DrawingWhileAKeyScrolls", "LISTBOX", kOwner, 20, Watch::kParent, WM_DRAWITEM, 0,
     Input([](HWND) {
       for (int i = 0; i < 10; ++i) InjectKeyPress(VK_DOWN);
       RunUntilIdle();
     }),
     std::nullopt, [](HWND h) { SetFocus(h); }},
    {"SelChangeOnAKey", "LISTBOX", kOwner, 20, Watch::kParent, WM_COMMAND, 0,
     Input([](HWND) { Press(VK_DOWN); }), std::nullopt, [](HWND h) { SetFocus(h); }},
    {"SetFocusOnAClick", "LISTBOX", kOwner, 6, Watch::kParent, WM_COMMAND, 0,
     Input([](HWND h) { Press(At(h, 20, 5)); }), std::nullopt},
    {"DoubleClick", "LISTBOX", kOwner, 6, Watch::kParent, WM_COMMAND, 2,
     Input([](HWND h) {
       Press(At(h, 20, 5));
       Press(At(h, 20, 5));
     }),
     std::nullopt},
    {"KillFocus", "LISTBOX", kOwner, 6, Watch::kParent, WM_COMMAND, 0,
     Input([](HWND h) { SetFocus(GetParent(h)); }), std::nullopt, [](HWND h) { SetFocus(h); }},
    {"VKeyToItem", "LISTBOX", kBars | LBS_WANTKEYBOARDINPUT, 6, Watch::kParent, WM_VKEYTOITEM, 0,
     Input([](HWND) { Press(VK_DOWN); }), std::nullopt, [](HWND h) { SetFocus(h); }},
    {"CharToItem", "LISTBOX", kBars | LBS_WANTKEYBOARDINPUT, 6, Watch::kParent, WM_CHARTOITEM, 0,
     Input([](HWND) { Press('I'); }), std::nullopt, [](HWND h) { SetFocus(h); }},

    // A combo box destroyed from inside its list and its edit field.
    {"ComboAddShowsItsListsBar", "COMBOBOX", CBS_SIMPLE, 3, Watch::kComboList, WM_NCCALCSIZE, 0,
     Repeat(CB_ADDSTRING, 0, kMoreText), CB_ERR},
    {"DropDownAddShowsItsListsBar", "COMBOBOX", CBS_DROPDOWN, 3, Watch::kComboList, WM_NCCALCSIZE, 0,
     Repeat(CB_ADDSTRING, 0, kMoreText), CB_ERR},
    {"ComboSelectionTellsTheEdit", "COMBOBOX", CBS_DROPDOWN, 4, Watch::kParent, WM_COMMAND, 0,
     Once(CB_SETCURSEL, 2, 0), CB_ERR},
    {"ComboKeyDrawsTheFirstItem", "COMBOBOX", CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 4,
     Watch::kParent, WM_DRAWITEM, 0, Input([](HWND) { Press(VK_DOWN); }), std::nullopt,
     [](HWND h) { SetFocus(GetDlgItem(h, 1001)); }},
    {"ComboDrawsItsField", "COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 4,
     Watch::kParent, WM_DRAWITEM, 0,
     Input([](HWND h) {
       SendMessage(h, CB_SETCURSEL, 1, 0);
       UpdateWindow(h);
     }),
     std::nullopt},
    {"ComboDropsItsList", "COMBOBOX", CBS_DROPDOWNLIST, 4, Watch::kComboList, WM_WINDOWPOSCHANGED,
     0, Once(CB_SHOWDROPDOWN, TRUE, 0), CB_ERR},
    {"ComboClosesItsList", "COMBOBOX", CBS_DROPDOWNLIST, 4, Watch::kComboList,
     WM_WINDOWPOSCHANGED, 0, Once(CB_SHOWDROPDOWN, FALSE, 0), CB_ERR,
     [](HWND h) { SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0); }},
    {"ComboDropDownNotice", "COMBOBOX", CBS_DROPDOWNLIST, 4, Watch::kParent, WM_COMMAND, 0,
     Once(CB_SHOWDROPDOWN, TRUE, 0), CB_ERR},
    {"ComboCloseUpNotice", "COMBOBOX", CBS_DROPDOWNLIST, 4, Watch::kParent, WM_COMMAND, 1,
     Input([](HWND) { Press(VK_RETURN); }), std::nullopt,
     [](HWND h) {
       SetFocus(h);
       SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
     }},
    {"DroppedListChosenWithTheMouse", "COMBOBOX", CBS_DROPDOWNLIST, 4, Watch::kParent, WM_COMMAND,
     0,
     Input([](HWND h) {
       HWND list = ComboList(h, GetParent(h));
       RECT r{};
       SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
       SendMessage(list, WM_LBUTTONUP, 0,
                   MAKELPARAM(static_cast<WORD>(r.left + 4), static_cast<WORD>(r.top + 2)));
     }),
     std::nullopt, [](HWND h) { SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0); }},
    {"DroppedListsBarPressed", "COMBOBOX", CBS_DROPDOWNLIST, 12, Watch::kComboList, WM_VSCROLL, 0,
     Input([](HWND h) {
       HWND list = ComboList(h, GetParent(h));
       RECT c{};
       GetClientRect(list, &c);
       InjectMouseButton(VK_LBUTTON, FALSE);  // the press ends, whenever the bar looks
       SendMessage(list, WM_LBUTTONDOWN, 0,
                   MAKELPARAM(static_cast<WORD>(c.right + 8), static_cast<WORD>(c.bottom - 8)));
     }),
     std::nullopt, [](HWND h) { SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0); }},
    {"ComboFontToItsEdit", "COMBOBOX", CBS_DROPDOWN, 4, Watch::kComboEdit, WM_SETFONT, 0,
     Input([](HWND h) { SendMessage(h, WM_SETFONT, GetStockObject(ANSI_VAR_FONT).Value(), 0); }),
     std::nullopt},
    {"ComboResizesItsEdit", "COMBOBOX", CBS_SIMPLE, 4, Watch::kComboEdit, WM_SIZE, 0,
     Input([](HWND h) { MoveWindow(h, 10, 10, 200, 130, TRUE); }), std::nullopt},
    {"ComboEnablesItsEdit", "COMBOBOX", CBS_DROPDOWN, 4, Watch::kComboEdit, WM_ENABLE, 0,
     Input([](HWND h) { EnableWindow(h, FALSE); }), std::nullopt},

    // A scroll bar control and a plain window's own bars.
    {"ScrollBarKey", "SCROLLBAR", SBS_VERT | WS_TABSTOP, 0, Watch::kParent, WM_VSCROLL, 0,
     Input([](HWND) { Press(VK_DOWN); }), std::nullopt, [](HWND h) { SetFocus(h); }},
    {"ScrollBarPressed", "SCROLLBAR", SBS_VERT, 0, Watch::kParent, WM_VSCROLL, 0,
     Input([](HWND h) { Press(DownArrow(h)); }), std::nullopt},
    {"ScrollBarColours", "SCROLLBAR", SBS_VERT, 0, Watch::kParent, WM_CTLCOLOR, 0,
     Input([](HWND h) { SetScrollPos(h, SB_CTL, 6, TRUE); }), std::nullopt},
    {"WindowBarShows", "Plain", WS_BORDER, 0, Watch::kSelf, WM_NCCALCSIZE, 0,
     Input([](HWND h) {
       SetScrollRange(h, SB_VERT, 0, 10, TRUE);
       SetScrollPos(h, SB_VERT, 4, TRUE);
     }),
     std::nullopt},
    {"WindowBarsShowTogether", "Plain", WS_BORDER, 0, Watch::kSelf, WM_NCCALCSIZE, 0,
     Input([](HWND h) { ShowScrollBar(h, SB_BOTH, TRUE); }), std::nullopt},
    {"WindowBarPressed", "Plain", WS_BORDER | WS_VSCROLL, 0, Watch::kSelf, WM_VSCROLL, 0,
     Input([](HWND h) { Press(DownArrow(h)); }), std::nullopt,
     [](HWND h) { SetScrollRange(h, SB_VERT, 0, 10, TRUE); }},
};

TEST_P(DestroyedMidwayTest, NothingOfTheWindowIsTouchedAfterwards) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND h = Make(c);
    if (!h) continue;
    if (c.prepare) c.prepare(h);
    RunUntilIdle();
    Trap& t = Armed();
    t = Trap{};
    t.watch = Watched(c, h);
    ASSERT_TRUE(t.watch);
    t.msg = c.msg;
    t.skip = c.skip;
    t.victim = h;
    Subclass(t.watch);
    LRESULT r = c.act(h);
    RunUntilIdle();
    EXPECT_TRUE(Armed().sprung) << "not destroyed where the case has it";
    EXPECT_FALSE(IsWindow(h));
    if (c.answer) {
      EXPECT_EQ(r, *c.answer);
    }
    // A combo box's dropped-down list goes with it, nothing holds the mouse for a window that
    // is gone, and the owner goes on.
    EXPECT_EQ(ComboList(h, owner_), HWND(0));
    HWND capture = GetCapture();
    EXPECT_TRUE(!capture || IsWindow(capture));
    if (IsWindow(Armed().watch))
      SetWindowLong(Armed().watch, GWL_WNDPROC,
                    reinterpret_cast<LONG_PTR>(Armed().procs[Armed().watch]));
    Armed() = Trap{};
    if (IsWindow(h)) DestroyWindow(h);
    ASSERT_TRUE(IsWindow(owner_));
    HWND next = List(kBars);
    EXPECT_EQ(SendMessage(next, LB_ADDSTRING, 0, kMoreText), 0);
    DestroyWindow(next);
    RunUntilIdle();
    TakeLists();
  }
}

// The owner destroys the control while it is being made, asked how high its items are: the
// making fails and leaves nothing behind.
TEST_P(DestroyedMidwayTest, WhileBeingMadeTheMakingFails) {
  struct Made {
    const char* cls;
    DWORD style;
    int skip;  // a combo box's field is measured before its list's items
  };
  for (const Made& m : {Made{"LISTBOX", LBS_OWNERDRAWFIXED | kBars, 0},
                        Made{"COMBOBOX", CBS_SIMPLE | CBS_OWNERDRAWFIXED, 0},
                        Made{"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 1},
                        Made{"COMBOBOX", CBS_SIMPLE | CBS_OWNERDRAWFIXED, 1}}) {
    SCOPED_TRACE(std::string(m.cls) + " " + std::to_string(m.style) + " " + std::to_string(m.skip));
    Trap& t = Armed();
    t = Trap{};
    t.watch = owner_;
    t.msg = WM_MEASUREITEM;
    t.skip = m.skip;
    Subclass(owner_);
    HWND h = CreateWindow(m.cls, "", WS_CHILD | WS_VISIBLE | m.style, 10, 10, 150, 120, owner_,
                          HANDLE(kId), 0, nullptr);
    RunUntilIdle();
    EXPECT_TRUE(Armed().sprung);
    EXPECT_EQ(h, HWND(0));
    EXPECT_EQ(GetDlgItem(owner_, kId), HWND(0));
    EXPECT_EQ(ComboList(0, owner_), HWND(0));
    SetWindowLong(owner_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ListParentProc));
    Armed() = Trap{};
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, DestroyedMidwayTest,
                         ::testing::Values(::zeptal::DisplayKind::kTrueColor),
                         ::zeptal::testing::DisplayParamName);

}  // namespace
}  // namespace zeptal::testing
