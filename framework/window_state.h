// What the framework keeps per task for its windows: the permanent object of each window, the
// temporary ones, the object whose window is being created, and the message being handled.
#pragma once

#include <unordered_map>

#include <zeptal/platform/kernel/tasks.h>
#include <zeptal/framework/wnd.h>

#include "temp_map.h"

// The message a window of the task is handling, for CWnd::Default. Set and put back around
// every message, so it is kept as small as the message itself.
struct AfxCurrentMessage {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

struct AfxWindowState {
  AfxTempMap<CWnd, HWND> temps;
  CWnd* creating = nullptr;
  AfxCurrentMessage current;
  HWND lockout_notify = 0;  // the window whose UpdateData runs: its controls' notices wait

  AfxWindowState() = default;
  AfxWindowState(const AfxWindowState&) = delete;
  AfxWindowState& operator=(const AfxWindowState&) = delete;
  ~AfxWindowState();

  // The permanent objects. The window that got the last message is looked up most often: it
  // is kept at hand.
  CWnd* Permanent(HWND hWnd) const {
    if (hWnd == last_window_) return last_object_;  // no window kept: null for handle 0
    auto it = permanent_.find(hWnd);
    if (it == permanent_.end()) return nullptr;
    last_window_ = hWnd;
    last_object_ = it->second;
    return it->second;
  }
  void AddPermanent(HWND hWnd, CWnd* pWnd) { permanent_.emplace(hWnd, pWnd); }
  void RemovePermanent(HWND hWnd) {
    permanent_.erase(hWnd);
    if (last_window_ == hWnd) {
      last_window_ = 0;
      last_object_ = nullptr;
    }
  }

  // The current task's state, made on first use (Get); null when no task runs. The state of
  // the task that ran last is kept at hand: messages come to the same task in runs.
  static AfxWindowState* Get() {
    HTASK task = GetCurrentTask();
    if (task != 0 && task == last_task_ && last_state_ != nullptr) return last_state_;
    return Look(task, true);
  }
  static AfxWindowState* Find() {
    HTASK task = GetCurrentTask();
    if (task != 0 && task == last_task_ && last_state_ != nullptr) return last_state_;
    return Look(task, false);
  }

 private:
  static AfxWindowState* Look(HTASK task, bool make);
  static HTASK last_task_;
  static AfxWindowState* last_state_;

  std::unordered_map<HWND, CWnd*> permanent_;
  mutable HWND last_window_ = 0;
  mutable CWnd* last_object_ = nullptr;
};
