// CFileDialog: the system's file dialog run for an object; the object's ONINITDIALOG sees the
// filled dialog, ONLBSELCHANGEDNOTIFY hears the lists' selections, ONFILENAMEOK has the last
// word on a name, and the chosen file is read back in its parts.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <zeptal/platform/kernel.h>

#include "window_support.h"

namespace {

using zeptal::testing::WindowTest;

// Both the dialog's handlers, running in the started task, and the test body use this list, so the
// order of its entries is the order of the calls. SetUp empties it before each test.
std::vector<std::string> g_heard;

class CPickDialog : public CFileDialog {
 public:
  // The filter is pairs of shown text and pattern split by bars, with a double bar at the end. The
  // "txt" is the default extension: a typed "b" comes back as "b.txt".
  CPickDialog(BOOL open, DWORD flags)
      : CFileDialog(open, "txt", nullptr, flags, "Text (*.txt)|*.txt|All files|*.*||") {}
  BOOL ONINITDIALOG() override {
    CFileDialog::ONINITDIALOG();
    auto files = ::SendDlgItemMessage(m_hWnd, FD_FILELIST, LB_GETCOUNT, 0, 0);
    // The " tied" is added when the permanent handle map already gives this very object for the
    // window, so it proves the attachment is made before the handler runs.
    g_heard.push_back("init " + std::to_string(files) +
                      (CWnd::FromHandlePermanent(m_hWnd) == this ? " tied" : ""));
    return TRUE;
  }

 protected:
  // TRUE refuses the name and keeps the dialog open. The size test must come first: for a path
  // under six characters the unsigned subtraction would wrap and compare would throw.
  BOOL ONFILENAMEOK() override {
    std::string path = m_ofn.lpstrFile;
    g_heard.push_back("ok " + path.substr(path.rfind('/') + 1));
    return path.size() >= 6 && path.compare(path.size() - 6, 6, "no.txt") == 0;
  }
  void ONLBSELCHANGEDNOTIFY(UINT box, UINT item, UINT code) override {
    g_heard.push_back("sel " + std::to_string(box) + " " + std::to_string(item) + " " +
                      std::to_string(code));
  }
};

struct Outcome {
  // Neither IDOK nor IDCANCEL, so -2 still found here means that DoModal has not returned.
  int result = -2;
  std::string path, name, ext, title;
  BOOL read_only = 2;
};

class FileDialogObjectTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_heard.clear();
    char here[4096];
    start_ = getcwd(here, sizeof here) ? here : "/";
    std::ofstream(scratch_.File("a.txt")) << "a";
    std::ofstream(scratch_.File("b.txt")) << "b";
    // The dialog lists the working directory, so the process moves into the scratch directory,
    // where the two files just written give the count in "init 2".
    ASSERT_EQ(chdir(scratch_.path().c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(start_.c_str()), 0);
    WindowTest::TearDown();
  }
  // DoModal holds its caller until the dialog closes, so it runs in a task of its own.
  // RunUntilIdle returns once that task waits for input, with the dialog open. The task writes
  // through out later, so out must outlive it.
  HTASK Start(Outcome* out, BOOL open, DWORD flags) {
    HTASK t = zeptal::StartTask("APP", [out, open, flags] {
      CPickDialog dlg(open, flags);
      out->result = dlg.DoModal();
      out->path = static_cast<LPCSTR>(dlg.GetPathName());
      out->name = static_cast<LPCSTR>(dlg.GetFileName());
      out->ext = static_cast<LPCSTR>(dlg.GetFileExt());
      out->title = static_cast<LPCSTR>(dlg.GetFileTitle());
      out->read_only = dlg.GetReadOnlyPref();
      return 0;
    });
    zeptal::RunUntilIdle();
    return t;
  }
  static void Key(UINT vk) {
    zeptal::InjectKeyPress(vk);
    zeptal::RunUntilIdle();
  }
  static void Enter(HWND dlg, const char* name) {
    SetDlgItemText(dlg, FD_FILENAME, name);
    SetFocus(GetDlgItem(dlg, FD_FILENAME));
    Key(VK_RETURN);
  }
  std::string start_;
};

TEST_F(FileDialogObjectTest, HandlersSeeTheDialogAndTheResultComesBack) {
  Outcome out;
  Start(&out, TRUE, OFN_FILEMUSTEXIST | OFN_READONLY);
  HWND dlg = FindWindow(WC_DIALOG, "Open");
  ASSERT_TRUE(dlg);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"init 2 tied"}));
  g_heard.clear();
  HWND files = GetDlgItem(dlg, FD_FILELIST);
  // The item's rectangle is in the list's client coordinates, while the click takes a screen
  // point, hence the conversion below.
  RECT r{};
  SendMessage(files, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  POINT p{static_cast<std::int16_t>(r.left + 10),
          static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  ClientToScreen(files, &p);
  zeptal::InjectClick(p, VK_LBUTTON);
  zeptal::RunUntilIdle();
  EXPECT_EQ(g_heard, (std::vector<std::string>{"sel 1120 1 0"}));
  // A name the object refuses keeps the dialog; the system's own check comes first.
  std::ofstream(scratch_.File("no.txt")) << "n";
  g_heard.clear();
  // The default extension makes this no.txt, which has to be on disk because of OFN_FILEMUSTEXIST,
  // or the handler would not be asked.
  Enter(dlg, "no");
  EXPECT_EQ(g_heard, (std::vector<std::string>{"ok no.txt"}));
  EXPECT_TRUE(IsWindow(dlg));
  EXPECT_EQ(out.result, -2);
  Enter(dlg, "b");
  EXPECT_FALSE(IsWindow(dlg));
  EXPECT_EQ(out.result, IDOK);
  EXPECT_EQ(out.path, scratch_.File("b.txt"));
  EXPECT_EQ(out.name, "b.txt");
  EXPECT_EQ(out.ext, "txt");
  EXPECT_EQ(out.title, "b");
  EXPECT_TRUE(out.read_only);
}

TEST_F(FileDialogObjectTest, CancelAnswersCancel) {
  Outcome out;
  Start(&out, FALSE, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  HWND dlg = FindWindow(WC_DIALOG, "Save As");
  ASSERT_TRUE(dlg);
  Key(VK_ESCAPE);
  EXPECT_EQ(out.result, IDCANCEL);
  EXPECT_EQ(out.path, "");
  EXPECT_FALSE(out.read_only);
}

}  // namespace
