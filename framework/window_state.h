// What the framework keeps per task for its windows: the permanent object of each window, the
// temporary ones, the object whose window is being created, and the message being handled.
#pragma once

#include <unordered_map>

#include <zeptal/framework/wnd.h>

#include "temp_map.h"

struct AfxWindowState {
  AfxTempMap<CWnd, HWND> temps;
  CWnd* creating = nullptr;
  MSG current{};            // for CWnd::Default
  HWND lockout_notify = 0;  // the window whose UpdateData runs: its controls' notices wait

  AfxWindowState() = default;
  AfxWindowState(const AfxWindowState&) = delete;
  AfxWindowState& operator=(const AfxWindowState&) = delete;
  ~AfxWindowState();

  // The permanent objects. The window that got the last message is looked up most often: it
  // is kept at hand.
  CWnd* Permanent(HWND hWnd) const {
    if (hWnd == last_window_ && hWnd != 0) return last_object_;
    auto it = permanent_.find(hWnd);
    if (it == permanent_.end()) return nullptr;
    last_window_ = hWnd;
    last_object_ = it->second;
    return it->second;
  }
  void AddPermanent(HWND hWnd, CWnd* pWnd) { permanent_.emplace(hWnd, pWnd); }
  void RemovePermanent(HWND hWnd) {
    permanent_.erase(hWnd);
    if (last_window_ == hWnd) last_window_ = 0;
  }

  // The current task's state, made on first use (Get); null when no task runs.
  static AfxWindowState* Get();
  static AfxWindowState* Find();

 private:
  std::unordered_map<HWND, CWnd*> permanent_;
  mutable HWND last_window_ = 0;
  mutable CWnd* last_object_ = nullptr;
};
