// A parent for list boxes that records what its lists ask and tell it, in order: "SELCHANGE",
// "draw 3 SELECT sel focus", "measure 2 data 7", "delete 1 data 7", "compare 5 3",
// "vkey 40 caret 2"; it draws owner-drawn items black (white when selected) and answers
// WM_COMPAREITEM by the item data as numbers and WM_MEASUREITEM with the data as the height.
#pragma once

#include <string>
#include <vector>

#include "control_fixture.h"
#include "list_names.h"

namespace zeptal::testing {

// Gives list box tests an owner window whose procedure writes each notice and owner-draw request
// into one shared log and takes its answers from the same place. A test makes its list in that
// owner, drives it by messages or injected input, lets the queue run dry and then takes the events
// to compare. The fixture starts each test with a fresh log and clears it again once the owner is
// gone.
struct ListLog {
  std::vector<std::string> events;
  std::vector<DRAWITEMSTRUCT> draws;
  LRESULT vkey_answer = -1;  // what WM_VKEYTOITEM and WM_CHARTOITEM answer
  UINT fixed_height = 12;    // what WM_MEASUREITEM answers for a fixed-height list
};

// The window procedure has no pointer to the running test, so both reach the log through this one
// static object.
inline ListLog& Lists() {
  static ListLog log;
  return log;
}

inline LRESULT ListParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListLog& log = Lists();
  switch (msg) {
    case WM_COMMAND: {
      // The low word of lParam is the control's handle, the high word its notification code.
      HWND from(LOWORD(static_cast<DWORD>(lParam)));
      char cls[16] = {};
      GetClassName(from, cls, sizeof cls);
      WORD code = HIWORD(static_cast<DWORD>(lParam));
      // The sender's class picks the table because the two number their codes differently: 5 is
      // KILLFOCUS from a list but EDITCHANGE from a combo box.
      log.events.push_back(std::string(cls) == "COMBOBOX" ? ComboCode(code) : ListCode(code));
      return 0;
    }
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Stored by value, since the sender's structure need not outlast the message.
      log.draws.push_back(*d);
      // The cast to 16 signed bits makes an itemID of 0xFFFF, meaning no item, read as -1.
      std::string text = std::string(d->CtlType == ODT_COMBOBOX ? "combo " : "") + "draw " +
                         std::to_string(static_cast<std::int16_t>(d->itemID)) + " " +
                         ActionText(d->itemAction);
      if (d->itemState & ODS_SELECTED) text += " sel";
      if (d->itemState & ODS_FOCUS) text += " focus";
      if (d->itemState & ODS_COMBOBOXEDIT) text += " field";
      log.events.push_back(text);
      // A change of focus alone leaves the item's pixels as they are.
      if (d->itemAction != ODA_FOCUS)
        FillRect(d->hDC, &d->rcItem,
                 HBRUSH(GetStockObject((d->itemState & ODS_SELECTED) ? WHITE_BRUSH : BLACK_BRUSH)));
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      HWND list = GetDlgItem(hwnd, static_cast<std::int16_t>(wParam));
      // If no child with that id is found, the fixed height is answered; in a variable-height
      // list, data 7 gives a height of 7.
      bool variable = list && (GetWindowLong(list, GWL_STYLE) & LBS_OWNERDRAWVARIABLE);
      m->itemHeight = variable ? static_cast<UINT>(m->itemData) : log.fixed_height;
      log.events.push_back(std::string(m->CtlType == ODT_COMBOBOX ? "combo " : "") + "measure " +
                           std::to_string(static_cast<std::int16_t>(m->itemID)) + " data " +
                           std::to_string(m->itemData));
      return TRUE;
    }
    case WM_DELETEITEM: {
      const auto* d = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
      log.events.push_back(std::string(d->CtlType == ODT_COMBOBOX ? "combo " : "") + "delete " +
                           std::to_string(d->itemID) + " data " + std::to_string(d->itemData));
      return TRUE;
    }
    case WM_COMPAREITEM: {
      const auto* c = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
      log.events.push_back("compare " + std::to_string(c->itemData1) + " " +
                           std::to_string(c->itemData2));
      // Data 5 against 3 answers 1, so 3 sorts first; equal data answers 0.
      return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
    }
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      log.events.push_back(std::string(msg == WM_VKEYTOITEM ? "vkey " : "char ") +
                           std::to_string(wParam) + " caret " +
                           std::to_string(HIWORD(static_cast<DWORD>(lParam))));
      // Read afresh for each key, so a test can change the answer between two keys.
      return log.vkey_answer;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

class ListBoxTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // Reset before the owner is created, so that messages sent during its creation land in the new
    // log.
    Lists() = ListLog{};
    ShowParent("ListParent", ListParentProc, RECT{300, 0, 620, 300}, &owner_);
  }
  void TearDown() override {
    // A test may have destroyed the owner itself. The log is cleared only after this, because
    // lists going down with the owner can still report deleted items.
    if (IsWindow(owner_)) DestroyWindow(owner_);
    RunUntilIdle();
    Lists() = ListLog{};
    ControlTest::TearDown();
  }
  // A list in the owner at (10, 10), 150 wide and `height` high.
  HWND List(DWORD style, std::int16_t height = 80, WORD id = 9) {
    HWND h = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | style, 10, 10, 150, height, owner_,
                          HANDLE(id), 0, nullptr);
    // A non-fatal check, as gtest's fatal ones cannot be used in a function that returns a value.
    EXPECT_TRUE(h);
    RunUntilIdle();
    return h;
  }
  static void Add(HWND h, std::initializer_list<const char*> texts) {
    for (const char* t : texts) SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  }
  // For owner-drawn lists without LBS_HASSTRINGS, which keep the number itself as item data; a
  // list with strings would take it for a text pointer.
  static void AddData(HWND h, std::initializer_list<std::uintptr_t> data) {
    for (std::uintptr_t d : data) SendMessage(h, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
  }
  static std::string Text(HWND h, int i) {
    // LB_GETTEXT is given no buffer size, so item texts must stay within 255 characters.
    char buffer[256] = {};
    SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  static std::vector<std::string> Texts(HWND h) {
    std::vector<std::string> out;
    auto n = static_cast<int>(SendMessage(h, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) out.push_back(Text(h, i));
    return out;
  }
  static std::vector<int> Selected(HWND h) {
    std::int16_t items[64] = {};
    auto n = static_cast<int>(SendMessage(h, LB_GETSELITEMS, 64, reinterpret_cast<LPARAM>(items)));
    // A single-selection list answers LB_ERR (-1), which becomes an empty result; at most 64
    // selected items are returned.
    return std::vector<int>(items, items + std::max(0, n));
  }
  // Empties the draws as well, so look at those first; the answers set for the parent stay in
  // force.
  static std::vector<std::string> TakeLists() {
    std::vector<std::string> e = std::move(Lists().events);
    Lists().events.clear();
    Lists().draws.clear();
    return e;
  }
  // The screen point of a client point of a window.
  static POINT OnScreen(HWND h, std::int16_t x, std::int16_t y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return p;
  }
  // Only injects the input: the caller must run the queue before checking the result, whereas Key
  // does so itself.
  static void Click(POINT p) {
    InjectMouseMove(p);
    InjectMouseButton(VK_LBUTTON, TRUE);
    InjectMouseButton(VK_LBUTTON, FALSE);
  }
  // A key as the keyboard gives it, with Shift or Ctrl held around it.
  static void Key(UINT vk, bool shift = false, bool ctrl = false) {
    if (shift) InjectKey(VK_SHIFT, TRUE);
    if (ctrl) InjectKey(VK_CONTROL, TRUE);
    InjectKeyPress(vk);
    if (ctrl) InjectKey(VK_CONTROL, FALSE);
    if (shift) InjectKey(VK_SHIFT, FALSE);
    RunUntilIdle();
  }

  HWND owner_ = 0;
};

}  // namespace zeptal::testing
