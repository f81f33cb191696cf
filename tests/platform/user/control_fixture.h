// A parent window for the system's controls on either kind of display: it records the
// notifications and owner-draw requests it gets, answers WM_CTLCOLOR as a test asks, and
// reads what a control shows as one letter per pixel.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>

#include "display_fixture.h"

namespace zeptal::testing {

struct ParentLog {
  std::vector<std::string> events;  // "id CODE" for WM_COMMAND, "draw ..." for WM_DRAWITEM
  std::vector<DRAWITEMSTRUCT> draws;
  HBRUSH ctlcolor = 0;  // answered to WM_CTLCOLOR when set
  COLORREF ctl_text = CLR_INVALID;
  std::vector<WORD> ctlcolor_types;
};

inline ParentLog& Log() {
  static ParentLog log;
  return log;
}

inline std::string CodeName(WORD code, bool edit) {
  if (edit) {
    switch (code) {
      case EN_SETFOCUS:
        return "EN_SETFOCUS";
      case EN_KILLFOCUS:
        return "EN_KILLFOCUS";
      case EN_CHANGE:
        return "EN_CHANGE";
      case EN_UPDATE:
        return "EN_UPDATE";
      case EN_MAXTEXT:
        return "EN_MAXTEXT";
      default:
        break;
    }
  } else if (code == BN_CLICKED) {
    return "BN_CLICKED";
  }
  return std::to_string(code);
}

inline LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ParentLog& log = Log();
  switch (msg) {
    case WM_COMMAND: {
      HWND from(LOWORD(static_cast<DWORD>(lParam)));
      char cls[16] = {};
      GetClassName(from, cls, sizeof cls);
      bool edit = std::string(cls) == "Edit" || std::string(cls) == "EDIT";
      log.events.push_back(std::to_string(wParam) + " " +
                           CodeName(HIWORD(static_cast<DWORD>(lParam)), edit));
      return 0;
    }
    case WM_DRAWITEM: {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      log.draws.push_back(*dis);
      // The owner paints the item black so that a test sees where it drew.
      FillRect(dis->hDC, &dis->rcItem, HBRUSH(GetStockObject(BLACK_BRUSH)));
      return TRUE;
    }
    case WM_CTLCOLOR:
      log.ctlcolor_types.push_back(HIWORD(static_cast<DWORD>(lParam)));
      if (log.ctlcolor) {
        HDC dc(static_cast<WORD>(wParam));
        if (log.ctl_text != CLR_INVALID) SetTextColor(dc, log.ctl_text);
        return log.ctlcolor.Value();
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

class ControlTest : public OnDisplay {
 protected:
  void SetUp() override {
    OnDisplay::SetUp();
    Log() = ParentLog{};
    ShowParent("ControlParent", ParentProc, RECT{0, 0, 300, 200}, &parent_);
  }
  void TearDown() override {
    if (IsWindow(parent_)) DestroyWindow(parent_);
    Log() = ParentLog{};
    OnDisplay::TearDown();
  }

  // Registers a class of the procedure on the window colour and shows a popup of it at r, the
  // parent a fixture's controls are made in.
  static void ShowParent(const char* cls, WNDPROC proc, RECT r, HWND* parent) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = cls;
    ASSERT_NE(RegisterClass(&wc), 0);
    *parent = CreateWindow(cls, "", WS_POPUP | WS_VISIBLE, r.left, r.top,
                           static_cast<std::int16_t>(r.right - r.left),
                           static_cast<std::int16_t>(r.bottom - r.top), 0, 0, 0, nullptr);
    ASSERT_TRUE(*parent);
    RunUntilIdle();
  }

  // A control of a system class in the parent, painted.
  HWND Control(const char* cls, const char* text, DWORD style, RECT r, WORD id = 100) {
    HWND h =
        CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                     static_cast<std::int16_t>(r.right - r.left),
                     static_cast<std::int16_t>(r.bottom - r.top), parent_, HANDLE(id), 0, nullptr);
    EXPECT_TRUE(h) << cls;
    Settle();
    return h;
  }
  static void Settle() { RunUntilIdle(); }
  // Repaints a window fully and lets it paint.
  static void Repaint(HWND h) {
    InvalidateRect(h, nullptr, TRUE);
    RunUntilIdle();
  }

  // One row of a window's client area as letters: '#' black, 'w' white, 'f' the button face
  // grey, 's' the shadow grey, 'h' the highlight blue, '?' anything else.
  static std::string Row(HWND h, std::int16_t y, std::int16_t from = 0, std::int16_t to = -1) {
    RECT rc{};
    GetClientRect(h, &rc);
    if (to < 0) to = rc.right;
    HDC dc = GetDC(h);
    std::string row;
    for (std::int16_t x = from; x < to; ++x) row += Letter(GetPixel(dc, x, y));
    ReleaseDC(h, dc);
    return row;
  }
  static std::vector<std::string> Picture(HWND h, std::int16_t rows = -1, std::int16_t cols = -1) {
    RECT rc{};
    GetClientRect(h, &rc);
    if (rows < 0) rows = rc.bottom;
    std::vector<std::string> out;
    for (std::int16_t y = 0; y < rows; ++y) out.push_back(Row(h, y, 0, cols));
    return out;
  }
  static COLORREF GetPixelOf(HWND h, std::int16_t x, std::int16_t y) {
    HDC dc = GetDC(h);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(h, dc);
    return c;
  }
  static char Letter(COLORREF c) {
    if (c == RGB(0, 0, 0)) return '#';
    if (c == RGB(255, 255, 255)) return 'w';
    if (c == RGB(192, 192, 192)) return 'f';
    if (c == RGB(128, 128, 128)) return 's';
    if (c == RGB(0, 0, 128)) return 'h';
    return '?';
  }
  // How many pixels of a colour the client area shows.
  static int Count(HWND h, COLORREF colour) {
    RECT rc{};
    GetClientRect(h, &rc);
    HDC dc = GetDC(h);
    int n = 0;
    for (std::int16_t y = 0; y < rc.bottom; ++y)
      for (std::int16_t x = 0; x < rc.right; ++x) n += GetPixel(dc, x, y) == colour;
    ReleaseDC(h, dc);
    return n;
  }

  static LPARAM At(std::int16_t x, std::int16_t y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
  }
  static std::vector<std::string> TakeEvents() {
    std::vector<std::string> e = std::move(Log().events);
    Log().events.clear();
    return e;
  }

  HWND parent_ = 0;
};

using Lines = std::vector<std::string>;

}  // namespace zeptal::testing
