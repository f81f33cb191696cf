// The directory dialogs' fixture: a client in a task of its own working in a scratch tree,
// the process's current directory put back afterwards, and the message boxes read and closed.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "dialog_client.h"

namespace zeptal::testing {

class DirectoryTest : public DialogClientTest {
 protected:
  void SetUp() override {
    DialogClientTest::SetUp();
    char here[4096];
    start_ = getcwd(here, sizeof here) ? here : "/";
    root_ = scratch_.path();
    ASSERT_EQ(chdir(root_.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(start_.c_str()), 0);
    DialogClientTest::TearDown();
  }

  void MakeFolder(const std::string& rel, mode_t mode = 0755) {
    ASSERT_EQ(mkdir((root_ + "/" + rel).c_str(), mode), 0);
  }
  void MakeFile(const std::string& rel) { std::ofstream(root_ + "/" + rel) << "x"; }
  bool IsFolder(const std::string& rel) const {
    struct stat st {};
    return stat((root_ + "/" + rel).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  static std::string Cwd() {
    char here[4096];
    return getcwd(here, sizeof here) ? here : "";
  }
  // The superuser passes every permission check of the system: a test of a refusal by
  // permissions cannot run as root.
  static bool Superuser() { return geteuid() == 0; }

  // The message box over the dialog, if one shows: "caption: text".
  static std::string Box(HWND dlg) {
    HWND box = GetLastActivePopup(dlg);
    if (!box || box == dlg) return {};
    std::string text;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[32] = "";
      GetClassName(c, cls, sizeof cls);
      if (std::string(cls) == "STATIC" && !Text(c).empty()) text = Text(c);
    }
    return Text(box) + ": " + text;
  }
  // Reads the box over the dialog and closes it with Enter.
  static std::string CloseBox(HWND dlg) {
    std::string seen = Box(dlg);
    if (!seen.empty()) Key(VK_RETURN);
    return seen;
  }

  std::string start_, root_;
};

}  // namespace zeptal::testing
