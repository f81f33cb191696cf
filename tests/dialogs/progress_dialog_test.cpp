// CProgressDialog: made with new by a client over its main window and moved from the
// client's own loop (a timer here, as a long operation's steps); its template, caption,
// text and bar; it deletes itself once its window is destroyed, and an object whose window
// could not be made is left to its maker.
#include <string>
#include <vector>

#include "dialog_client.h"

namespace {

using zeptal::testing::DialogClientTest;
using zeptal::testing::ScenarioApp;

int g_destroyed = 0;

// Counts its ends, so that a test sees the object go.
class CCountedProgress : public CProgressDialog {
 public:
  using CProgressDialog::CProgressDialog;
  ~CCountedProgress() override { ++g_destroyed; }
};

constexpr UINT kTimer = 7;
constexpr LONG kStep = 25;

class ProgressDialogTest : public DialogClientTest {
 protected:
  void SetUp() override {
    DialogClientTest::SetUp();
    g_destroyed = 0;
  }
  static HWND Dialog() { return FindWindow("#32770", "Copying"); }

  // The client: a main window, the dialog over it, and a loop that moves the bar one step
  // a timer tick and ends the dialog past its upper bound.
  HTASK StartCopy(DWORD* blocks_before, DWORD* blocks_after, std::vector<LONG>* shown) {
    return StartClient([=](ScenarioApp& app) {
      CWnd main;
      main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, 0, 0);
      app.m_pMainWnd = &main;
      *blocks_before = zeptal::System::Current()->LiveTaskBlocks(GetCurrentTask());
      CProgressDialog* dlg = new CCountedProgress("Copying", "Copying files...", 0, 100, &main);
      HWND hDlg = dlg->GetSafeHwnd();
      main.SetTimer(kTimer, 100);
      LONG position = 0;
      MSG msg;
      while (IsWindow(hDlg) && GetMessage(&msg, 0, 0, 0)) {
        if (msg.message == WM_TIMER && msg.hwnd == main.m_hWnd) {
          position += kStep;
          if (position > 100) {
            dlg->DestroyWindow();  // the object goes with its window
            continue;
          }
          dlg->m_progressBar.SETPOSITION(position);
          shown->push_back(dlg->m_progressBar.m_lPosition);
          continue;
        }
        if (!IsDialogMessage(hDlg, &msg)) DispatchMessage(&msg);
      }
      main.KillTimer(kTimer);
      AfxDeleteTempMaps();
      *blocks_after = zeptal::System::Current()->LiveTaskBlocks(GetCurrentTask());
      app.m_pMainWnd = nullptr;
      main.DestroyWindow();
      return 0;
    });
  }
};

TEST_F(ProgressDialogTest, ShowsCaptionTextAndBarCentredOverItsOwner) {
  DWORD before = 0, after = 0;
  std::vector<LONG> shown;
  HTASK t = StartCopy(&before, &after, &shown);
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  EXPECT_TRUE(IsWindowVisible(dlg));
  EXPECT_EQ(Text(GetDlgItem(dlg, 1011)), "Copying files...");
  HWND main = FindWindow(nullptr, "Main");
  EXPECT_EQ(GetWindow(dlg, GW_OWNER), main);
  const LONG_PTR style = GetWindowLong(dlg, GWL_STYLE);
  EXPECT_EQ(style & WS_SYSMENU, 0);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  // Only the text and the bar: no buttons.
  std::vector<int> ids;
  for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    ids.push_back(GetDlgCtrlID(h));
  EXPECT_EQ(ids, (std::vector<int>{1011, 1021}));
  RECT client{0, 0, 140, 58};
  MapDialogRect(dlg, &client);
  RECT have{};
  GetClientRect(dlg, &have);
  EXPECT_EQ(have.right, client.right);
  EXPECT_EQ(have.bottom, client.bottom);
  RECT owner = ScreenRect(main);
  RECT box = ScreenRect(dlg);
  EXPECT_LE(std::abs((box.left + box.right) - (owner.left + owner.right)), 1);
  EXPECT_LE(std::abs((box.top + box.bottom) - (owner.top + owner.bottom)), 1);

  // The bar has taken over control 1021 and shows 0% with nothing filled.
  HWND bar = GetDlgItem(dlg, 1021);
  CWnd* object = CWnd::FromHandlePermanent(bar);
  EXPECT_EQ(object, nullptr);  // the client's task holds it, not the test's
  RECT r{};
  GetClientRect(bar, &r);
  HDC dc = GetDC(bar);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(192, 192, 192));
  EXPECT_EQ(GetPixel(dc, static_cast<std::int16_t>(r.right / 2), 1), RGB(192, 192, 192));
  ReleaseDC(bar, dc);

  zeptal::AdvanceClock(100);
  dc = GetDC(bar);
  const std::int16_t quarter = static_cast<std::int16_t>(1 + (r.right - 2) * 25 / 100);
  EXPECT_EQ(GetPixel(dc, static_cast<std::int16_t>(quarter - 1), 1), RGB(0, 0, 128));
  EXPECT_EQ(GetPixel(dc, quarter, 1), RGB(192, 192, 192));
  ReleaseDC(bar, dc);
  EXPECT_EQ(shown, (std::vector<LONG>{25}));

  // Covered and uncovered, the bar paints again as it stands.
  HWND cover = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0, nullptr);
  zeptal::RunUntilIdle();
  DestroyWindow(cover);
  zeptal::RunUntilIdle();
  dc = GetDC(bar);
  EXPECT_EQ(GetPixel(dc, static_cast<std::int16_t>(quarter - 1), 1), RGB(0, 0, 128));
  ReleaseDC(bar, dc);

  zeptal::AdvanceClock(1000);
  EXPECT_EQ(Result(t), 0);
}

TEST_F(ProgressDialogTest, DeletesItselfOnceItsWindowIsDestroyed) {
  DWORD before = 0, after = 0;
  std::vector<LONG> shown;
  HTASK t = StartCopy(&before, &after, &shown);
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  zeptal::AdvanceClock(350);
  EXPECT_EQ(shown, (std::vector<LONG>{25, 50, 75}));
  EXPECT_EQ(g_destroyed, 0);
  // Enter and Escape neither end nor hide it: it has no buttons, and only the client ends it.
  for (UINT key : {UINT(VK_RETURN), UINT(VK_ESCAPE)}) {
    Key(key);
    EXPECT_TRUE(IsWindow(dlg));
    EXPECT_TRUE(IsWindowVisible(dlg));
  }
  PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
  zeptal::RunUntilIdle();
  EXPECT_TRUE(IsWindowVisible(dlg));
  zeptal::AdvanceClock(200);
  EXPECT_EQ(Result(t), 0);
  EXPECT_EQ(shown, (std::vector<LONG>{25, 50, 75, 100}));
  EXPECT_FALSE(IsWindow(dlg));
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_EQ(after, before);  // the object came from the client's heap and went back to it
}

std::vector<std::string> g_log;

// The end of the dialog and the messages its window and the bar's get, in order. (Its
// window is made by its constructor, while it is a CProgressDialog still: a derived class's
// own operations run only from then on.)
class CLoggedProgress : public CProgressDialog {
 public:
  using CProgressDialog::CProgressDialog;
  ~CLoggedProgress() override { g_log.push_back("deleted"); }

 protected:
  void POSTNCDESTROY() override {
    g_log.push_back("post nc destroy");
    CProgressDialog::POSTNCDESTROY();
  }
};

TEST_F(ProgressDialogTest, ItsLifeInOrderFromCreationToDeletion) {
  g_log.clear();
  HTASK t = StartClient([](ScenarioApp&) {
    HWND dlg = 0;
    HWND bar = 0;
    zeptal::SetMessageSpy([&](HWND h, UINT msg, WPARAM, LPARAM, zeptal::Delivery) {
      const char* who = h == dlg ? "dialog " : h == bar && bar ? "bar " : nullptr;
      if (msg == WM_INITDIALOG) who = "dialog ";
      if (who == nullptr) return;
      if (msg == WM_INITDIALOG) g_log.push_back(std::string(who) + "WM_INITDIALOG");
      if (msg == WM_DESTROY) g_log.push_back(std::string(who) + "WM_DESTROY");
      if (msg == WM_NCDESTROY) g_log.push_back(std::string(who) + "WM_NCDESTROY");
    });
    g_log.push_back("new");
    CProgressDialog* p = new CLoggedProgress("Copying", "Step", 0, 10, nullptr);
    dlg = p->m_hWnd;
    bar = GetDlgItem(dlg, 1021);
    // Initialised: the caption, the text and the bar tied to its control.
    char caption[32] = "";
    ::GetWindowText(dlg, caption, sizeof caption);
    g_log.push_back(std::string("made ") + caption + ", " + Text(GetDlgItem(dlg, 1011)) +
                    (CWnd::FromHandlePermanent(bar) == &p->m_progressBar ? ", bar tied" : ""));
    p->m_progressBar.SETPOSITION(5);  // no message: painted at once
    g_log.push_back("destroy");
    p->DestroyWindow();  // p is gone now
    g_log.push_back("destroyed");
    zeptal::SetMessageSpy(nullptr);
    return 0;
  });
  EXPECT_EQ(Result(t), 0);
  const std::vector<std::string> expected = {
      "new",
      "dialog WM_INITDIALOG",
      "made Copying, Step, bar tied",
      "destroy",
      "dialog WM_DESTROY",
      "bar WM_DESTROY",
      "bar WM_NCDESTROY",
      "dialog WM_NCDESTROY",
      "post nc destroy",
      "deleted",
      "destroyed",
  };
  EXPECT_EQ(g_log, expected);
}

TEST_F(ProgressDialogTest, AnObjectWhoseWindowCouldNotBeMadeIsLeftToItsMaker) {
  // A client that has not joined the library finds no template 10102.
  HTASK t = StartClient(
      [](ScenarioApp&) {
        CProgressDialog* dlg = new CCountedProgress("Copying", "x", 0, 10, nullptr);
        const bool windowless = dlg->GetSafeHwnd() == 0;
        const int gone = g_destroyed;
        delete dlg;
        return (windowless ? 10 : 0) + gone;
      },
      false);
  EXPECT_EQ(Result(t), 10);
  EXPECT_EQ(g_destroyed, 1);
}

TEST_F(ProgressDialogTest, TheRangeIsSetBeforeTheWindowExists) {
  HTASK t = StartClient([](ScenarioApp&) {
    CProgressDialog* dlg = new CProgressDialog("Copying", "Reversed", 40, 10, nullptr);
    LONG lo = 0, hi = 0;
    dlg->m_progressBar.GETRANGE(lo, hi);
    const LONG position = dlg->m_progressBar.m_lPosition;
    const bool tied =
        CWnd::FromHandlePermanent(GetDlgItem(dlg->m_hWnd, 1021)) == &dlg->m_progressBar;
    // No runtime class of its own: the framework dialog's.
    const bool dialog_class = dlg->GETRUNTIMECLASS() == RUNTIME_CLASS(CDialog);
    dlg->DestroyWindow();
    return (lo == 40 && hi == 40 && position == 40 ? 1 : 0) + (tied ? 2 : 0) +
           (dialog_class ? 4 : 0);
  });
  EXPECT_EQ(Result(t), 7);
}

}  // namespace
