// File dialog tests: a fresh system, a scratch tree of files and folders, the dialog run in a
// task of its own as an application's would, and the user played with injected input.
#pragma once

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zeptal/platform/commdlg.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>

#include "support/fresh_system.h"

namespace zeptal::testing {

class FileDialogTest : public FreshSystem {
 protected:
  void SetUp() override {
    FreshSystem::SetUp();
    char here[4096];
    start_ = getcwd(here, sizeof here) ? here : "/";
    root_ = scratch_.path();
    MakeFolder("sub");
    MakeFolder("sub/deeper");
    MakeFolder("zeta");
    MakeFolder(".secret");
    for (const char* f : {"a.txt", "B.TXT", "c.doc", "a long name for a file.text", ".hidden.txt",
                          "sub/inner.txt", "sub/deeper/deep.txt"})
      MakeFile(f);
    ofn_ = {};
    ofn_.lStructSize = sizeof ofn_;
    ofn_.lpstrFilter = kFilter;
    ofn_.nFilterIndex = 1;
    ofn_.lpstrFile = file_;
    ofn_.nMaxFile = sizeof file_;
    ofn_.lpstrFileTitle = title_;
    ofn_.nMaxFileTitle = sizeof title_;
    ofn_.lpstrInitialDir = root_.c_str();
    file_[0] = title_[0] = '\0';
  }
  void TearDown() override {
    EXPECT_EQ(chdir(start_.c_str()), 0);
    EXPECT_EQ(LiveWindowCount(), 0u) << "windows left behind";
    FreshSystem::TearDown();
  }

  static constexpr char kFilter[] =
      "Text Files (*.txt)\0*.txt;*.text\0Documents\0*.doc\0All Files\0*.*\0";

  void MakeFolder(const std::string& rel) {
    ASSERT_EQ(mkdir((root_ + "/" + rel).c_str(), 0755), 0);
  }
  void MakeFile(const std::string& rel) { std::ofstream(root_ + "/" + rel) << "x"; }

  // Starts the dialog in a task; it runs until the dialog waits for the user.
  HTASK Open(bool save = false) {
    HTASK t = StartTask("FILEDLG", [this, save] {
      BOOL ok = save ? GetSaveFileName(&ofn_) : GetOpenFileName(&ofn_);
      error_ = CommDlgExtendedError();
      return int(ok);
    });
    RunUntilIdle();
    return t;
  }
  static int Answer(HTASK t) {
    RunUntilIdle();
    return TaskExitCode(t);
  }
  static HWND Dialog(const char* caption = "Open") { return FindWindow(WC_DIALOG, caption); }
  static std::string Text(HWND h) {
    char buffer[512] = "";
    GetWindowText(h, buffer, sizeof buffer);
    return buffer;
  }
  static std::vector<std::string> Items(HWND list) {
    std::vector<std::string> out;
    auto n = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char buffer[512] = "";
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
      out.emplace_back(buffer);
    }
    return out;
  }
  // The folder list as "depth picture name", the picture 'o' open or 'c' closed, the
  // selection marked with '*'.
  static std::vector<std::string> Folders(HWND dlg) {
    HWND list = GetDlgItem(dlg, FD_DIRLIST);
    std::vector<std::string> out;
    std::vector<std::string> names = Items(list);
    auto sel = SendMessage(list, LB_GETCURSEL, 0, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto data = static_cast<DWORD>(SendMessage(list, LB_GETITEMDATA, i, 0));
      out.push_back(std::to_string(LOWORD(data)) + (HIWORD(data) ? " c " : " o ") + names[i] +
                    (static_cast<LRESULT>(i) == sel ? " *" : ""));
    }
    return out;
  }
  static std::string Cwd() {
    char here[4096];
    return getcwd(here, sizeof here) ? here : "";
  }
  static POINT ItemPoint(HWND list, int i) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    POINT p{static_cast<std::int16_t>(r.left + 30),
            static_cast<std::int16_t>((r.top + r.bottom) / 2)};
    ClientToScreen(list, &p);
    return p;
  }
  static void Click(POINT p) {
    InjectClick(p, VK_LBUTTON);
    RunUntilIdle();
  }
  static void DoubleClick(POINT p) {
    InjectClick(p, VK_LBUTTON);
    InjectClick(p, VK_LBUTTON);
    RunUntilIdle();
  }
  static void Key(UINT vk) {
    InjectKeyPress(vk);
    RunUntilIdle();
  }
  // Types into the name field and presses Enter.
  static void Enter(HWND dlg, const std::string& name) {
    SetDlgItemText(dlg, FD_FILENAME, name.c_str());
    SetFocus(GetDlgItem(dlg, FD_FILENAME));
    Key(VK_RETURN);
  }
  // The message box over the dialog, if one shows: its text.
  static std::string BoxText(HWND dlg) {
    HWND box = GetLastActivePopup(dlg);
    if (!box || box == dlg) return {};
    std::string all;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) all += Text(c) + "|";
    return all;
  }

  std::string start_, root_;
  OPENFILENAME ofn_{};
  char file_[260];
  char title_[64];
  DWORD error_ = 0xFFFF;
};

}  // namespace zeptal::testing
