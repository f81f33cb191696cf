// An application run with AfxRunApplication on the stack of a task started with StartTask
// runs in that task: the handle StartTask answered is the one its windows belong to and the
// one its quit message reaches, whether the start came from the host or from inside another
// application. Elsewhere an application still gets a task of its own.
#include <functional>
#include <string>
#include <vector>

#include <zeptal/platform/user.h>

#include "test_classes.h"

namespace {

using Lines = std::vector<std::string>;

const char kClass[] = "AppInTaskWindow";

Lines* g_log = nullptr;
int g_apps_alive = 0;

struct Seen;
HTASK StartApp(const char* name, Seen* seen);

// WM_USER starts an application named SECOND, noting what it shows in the Seen at lParam:
// from inside the loop of the window's application, as a menu command would.
LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) {
    StartApp("SECOND", reinterpret_cast<Seen*>(lParam));
    return 0;
  }
  if (msg == WM_DESTROY && g_log) {
    char text[32] = "";
    GetWindowText(hwnd, text, sizeof text);
    g_log->push_back(std::string(text) + " destroyed" +
                     (g_apps_alive ? " while the application lives" : ""));
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

AFX_EXTENSION_MODULE g_module = {};

// What an application showed of itself as it started.
struct Seen {
  HTASK returned = 0;  // what StartTask answered
  HTASK task = 0;      // current in InitInstance
  CWinApp* app = nullptr;
  HWND window = 0;
  int links_at_exit = -1;
};

// An application with one window, its main window, and a link object, running the
// framework's loop.
class CWindowApp : public CWinApp {
 public:
  CWindowApp(LPCSTR name, Seen* seen) : CWinApp(name), m_seen(seen) { ++g_apps_alive; }
  ~CWindowApp() override { --g_apps_alive; }
  BOOL InitInstance() override {
    m_seen->task = GetCurrentTask();
    m_seen->app = AfxGetApp();
    new CDynLinkLibrary(g_module);
    m_seen->window = CreateWindow(kClass, m_pszAppName, WS_POPUP, 0, 0, 20, 20, 0, 0, 0, nullptr);
    zeptal::SetTaskMainWindow(GetCurrentTask(), m_seen->window);
    return m_seen->window != 0;
  }
  int ExitInstance() override {
    m_seen->links_at_exit = AfxGetLinkLibraryCount();
    return CWinApp::ExitInstance();
  }

 private:
  Seen* m_seen;
};

// Starts a task that runs an application of that name.
HTASK StartApp(const char* name, Seen* seen) {
  seen->returned = zeptal::StartTask("STARTED", [name, seen] {
    CWindowApp app(name, seen);
    return AfxRunApplication(app);
  });
  return seen->returned;
}

class AppInStartedTaskTest : public zeptal::testing::FreshSystem {
 protected:
  void SetUp() override {
    FreshSystem::SetUp();
    g_log = &log_;
    WNDCLASS wc{};
    wc.lpfnWndProc = &WindowProc;
    wc.lpszClassName = kClass;
    wc.style = CS_GLOBALCLASS;
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  void TearDown() override {
    FreshSystem::TearDown();
    g_log = nullptr;
  }

  // The application ran as the task StartTask named, and its quit message ends it there.
  void ExpectTheStartedTaskQuits(const Seen& seen, int code) {
    ASSERT_NE(seen.returned, nullptr);
    EXPECT_EQ(seen.task, seen.returned);
    EXPECT_NE(seen.app, nullptr);
    ASSERT_TRUE(IsWindow(seen.window));
    EXPECT_EQ(GetWindowTask(seen.window), seen.returned);
    EXPECT_EQ(zeptal::TaskExitCode(seen.returned), -1);  // still running
    EXPECT_TRUE(PostAppMessage(seen.returned, WM_QUIT, WPARAM(code), 0));
    zeptal::RunUntilIdle();
    EXPECT_FALSE(IsTask(seen.returned));
    EXPECT_FALSE(IsWindow(seen.window));
    EXPECT_EQ(zeptal::TaskExitCode(seen.returned), code);  // Run's result, through ExitInstance
    EXPECT_EQ(seen.links_at_exit, 1);
  }

  Lines log_;
};

TEST_F(AppInStartedTaskTest, StartedFromTheHost) {
  const UINT tasks = GetNumTasks();
  Seen seen;
  StartApp("SHELF", &seen);
  EXPECT_EQ(GetNumTasks(), tasks + 1);  // one task, not one for the stack and one for the app
  EXPECT_EQ(GetCurrentTask(), system().HostTask());
  ExpectTheStartedTaskQuits(seen, 5);
  // Its window went at the application's end, before the application object.
  EXPECT_EQ(log_, (Lines{"SHELF destroyed while the application lives"}));
  EXPECT_EQ(GetNumTasks(), tasks);
}

TEST_F(AppInStartedTaskTest, StartedFromAnotherApplicationsMessageHandler) {
  Seen first, second;
  StartApp("FIRST", &first);
  ASSERT_TRUE(IsWindow(first.window));
  PostMessage(first.window, WM_USER, 0, reinterpret_cast<LPARAM>(&second));
  zeptal::RunUntilIdle();
  EXPECT_NE(second.returned, first.returned);
  ExpectTheStartedTaskQuits(second, 6);
  EXPECT_EQ(log_, (Lines{"SECOND destroyed while the application lives"}));
  ExpectTheStartedTaskQuits(first, 7);
}

// Quits as soon as its loop runs.
class CQuittingApp : public CWindowApp {
 public:
  using CWindowApp::CWindowApp;
  BOOL InitInstance() override {
    if (!CWindowApp::InitInstance()) return FALSE;
    PostQuitMessage(2);
    return TRUE;
  }
};

// Runs another application to its end inside its own InitInstance.
class CStartingApp : public CWindowApp {
 public:
  CStartingApp(LPCSTR name, Seen* seen, Seen* inner) : CWindowApp(name, seen), m_inner(inner) {}
  BOOL InitInstance() override {
    if (!CWindowApp::InitInstance()) return FALSE;
    CQuittingApp inner("INNER", m_inner);
    inner_result = AfxRunApplication(inner);
    task_after = GetCurrentTask();
    app_after = AfxGetApp();
    links_after = AfxGetLinkLibraryCount();
    return TRUE;
  }
  int inner_result = -1;
  HTASK task_after = 0;
  CWinApp* app_after = nullptr;
  int links_after = -1;

 private:
  Seen* m_inner;
};

TEST_F(AppInStartedTaskTest, AnApplicationRunFromInsideAnotherGetsATaskOfItsOwn) {
  Seen outer, inner;
  CStartingApp* starting = nullptr;
  outer.returned = zeptal::StartTask("OUTER", [&] {
    CStartingApp app("OUTER", &outer, &inner);
    starting = &app;
    return AfxRunApplication(app);
  });
  ASSERT_NE(starting, nullptr);
  EXPECT_EQ(starting->inner_result, 2);
  EXPECT_NE(inner.task, outer.returned);  // the outer application has the started task
  EXPECT_FALSE(IsTask(inner.task));
  EXPECT_EQ(inner.links_at_exit, 1);  // its own chain, not the outer one's
  EXPECT_EQ(starting->task_after, outer.returned);
  EXPECT_EQ(starting->app_after, outer.app);
  EXPECT_EQ(starting->links_after, 1);
  EXPECT_EQ(log_, (Lines{"INNER destroyed while the application lives"}));
  log_.clear();
  ExpectTheStartedTaskQuits(outer, 3);
}

TEST_F(AppInStartedTaskTest, TheTaskGoesOnAfterItsApplicationWithWhatItHadBefore) {
  Seen seen;
  HWND own = 0;
  int links_after = -1;
  CWinApp* app_after = nullptr;
  bool ran = false;
  HINSTANCE resources_after = 0;
  HWND main_after = 0;
  HTASK t = zeptal::StartTask("STARTED", [&] {
    new CDynLinkLibrary(g_module);
    zeptal::SetTaskResourceModule(GetCurrentTask(), HINSTANCE(0x0222));
    own = CreateWindow(kClass, "OWN", WS_POPUP, 0, 0, 20, 20, 0, 0, 0, nullptr);
    zeptal::SetTaskMainWindow(GetCurrentTask(), own);
    {
      CWindowApp app("SHELF", &seen);
      AfxRunApplication(app, HINSTANCE(0x0333));
    }
    ran = true;
    links_after = AfxGetLinkLibraryCount();
    app_after = AfxGetApp();
    resources_after = zeptal::GetTaskResourceModule(GetCurrentTask());
    main_after = zeptal::GetTaskMainWindow(GetCurrentTask());
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    return 8;
  });
  seen.returned = t;
  ASSERT_TRUE(IsWindow(seen.window));
  PostAppMessage(t, WM_QUIT, 4, 0);  // ends the application's loop, not the task
  zeptal::RunUntilIdle();
  EXPECT_EQ(seen.task, t);
  ASSERT_TRUE(ran);
  EXPECT_FALSE(IsWindow(seen.window));
  EXPECT_EQ(seen.links_at_exit, 2);  // the task's own and the application's
  EXPECT_EQ(links_after, 1);         // the application's went with it
  EXPECT_EQ(app_after, nullptr);
  EXPECT_EQ(resources_after, HINSTANCE(0x0222));
  EXPECT_EQ(main_after, own);
  ASSERT_TRUE(IsWindow(own));
  EXPECT_EQ(GetWindowTask(own), t);
  EXPECT_EQ(log_, (Lines{"SHELF destroyed while the application lives"}));
  PostAppMessage(t, WM_QUIT, 0, 0);
  zeptal::RunUntilIdle();
  EXPECT_EQ(zeptal::TaskExitCode(t), 8);
  EXPECT_FALSE(IsWindow(own));
}

TEST_F(AppInStartedTaskTest, EndingTheTaskFromOutsideEndsTheApplicationWithItsWindows) {
  Seen seen;
  HTASK t = StartApp("SHELF", &seen);
  ASSERT_TRUE(IsWindow(seen.window));
  EXPECT_TRUE(system().EndTask(t));
  EXPECT_EQ(log_, (Lines{"SHELF destroyed while the application lives"}));
  EXPECT_FALSE(IsWindow(seen.window));
  EXPECT_FALSE(IsTask(t));
  EXPECT_EQ(zeptal::TaskExitCode(t), -1);
  EXPECT_EQ(GetCurrentTask(), system().HostTask());
  EXPECT_EQ(g_apps_alive, 0);
}

}  // namespace
