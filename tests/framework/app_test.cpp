/*
 * Runs small application objects through AfxRunApplication, AfxBeginApplication and
 * AfxEndApplication and checks which task, name, module handle and link chain each of them sees. A
 * test sets the input fields of a CTestApp, starts it, and then reads what its overrides noted;
 * the object lives on the test's stack, so the notes outlast the task. The last test uses bare
 * tasks instead and checks the main window kept for each.
 */
#include <stdexcept>

#include "test_classes.h"

namespace {

AFX_EXTENSION_MODULE g_appModule = {};

class CTestApp : public CWinApp {
 public:
  explicit CTestApp(LPCSTR name) : CWinApp(name) {}
  BOOL InitInstance() override {
    task = GetCurrentTask();
    appSeen = AfxGetApp();
    nameSeen = AfxGetAppName();
    resourcesSeen = AfxGetResourceHandle();
    instanceSeen = AfxGetInstanceHandle();
    // Nothing here deletes these objects: they join the current task's chain and go when the task
    // ends. They are made before the throw below, so a failing start also has link objects to
    // clean up.
    for (int i = 0; i < links; ++i) new CDynLinkLibrary(g_appModule);
    if (throwInInit) throw std::runtime_error("init");
    return initResult;
  }
  // Replaces the message loop, so a run ends at once with a result the test chose.
  int Run() override {
    ran = true;
    return runResult;
  }
  int ExitInstance() override {
    exited = true;
    // Counted before the base class is called, while the application's link objects are still in
    // the chain.
    linksAtExit = AfxGetLinkLibraryCount();
    return CWinApp::ExitInstance();
  }

  BOOL initResult = TRUE;
  bool throwInInit = false;
  int runResult = 0;
  int links = 0;
  HTASK task = 0;
  CWinApp* appSeen = nullptr;
  CString nameSeen;
  HINSTANCE resourcesSeen = 0;
  HINSTANCE instanceSeen = 0;
  bool ran = false;
  bool exited = false;
  // -1 means ExitInstance was not reached, as 0 is a possible count.
  int linksAtExit = -1;
};

using AppTest = zeptal::testing::FreshSystem;

TEST_F(AppTest, RunsInATaskOfItsOwn) {
  HTASK host = system().HostTask();
  UINT tasksBefore = GetNumTasks();
  CTestApp app("PAINTER");
  app.runResult = 7;
  app.links = 2;
  EXPECT_EQ(AfxRunApplication(app, HINSTANCE(0x1234)), 7);  // Run's result, through ExitInstance
  EXPECT_NE(app.task, host);
  EXPECT_EQ(app.appSeen, &app);
  EXPECT_STREQ(app.nameSeen, "PAINTER");
  EXPECT_EQ(app.resourcesSeen, HINSTANCE(0x1234));
  EXPECT_EQ(app.instanceSeen, HINSTANCE(0x1234));
  EXPECT_TRUE(app.ran);
  EXPECT_TRUE(app.exited);
  EXPECT_EQ(app.linksAtExit, 2);
  // Afterwards: the host is current again, the task and its link objects are gone.
  EXPECT_EQ(GetCurrentTask(), host);
  EXPECT_FALSE(IsTask(app.task));
  EXPECT_EQ(GetNumTasks(), tasksBefore);
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetLinkLibraryCount(), 0);
}

// A null name gives the application the name APP. Since runResult is 0 as well, it is the ran flag
// and not the returned 0 that shows Run was skipped.
TEST_F(AppTest, FailedInitSkipsRun) {
  CTestApp app(nullptr);
  app.initResult = FALSE;
  EXPECT_EQ(AfxRunApplication(app), 0);
  EXPECT_STREQ(app.nameSeen, "APP");
  EXPECT_FALSE(app.ran);
  EXPECT_TRUE(app.exited);
}

TEST_F(AppTest, ExceptionEndsTheTaskAndPassesOn) {
  CTestApp app("THROWER");
  app.throwInInit = true;
  app.links = 1;
  EXPECT_THROW(AfxRunApplication(app), std::runtime_error);
  EXPECT_EQ(GetCurrentTask(), system().HostTask());
  EXPECT_FALSE(IsTask(app.task));
}

TEST_F(AppTest, SeveralApplicationsAtOnce) {
  HTASK host = system().HostTask();
  CTestApp a("ALPHA"), b("BETA");
  HTASK ta = AfxBeginApplication(a);
  ASSERT_NE(ta, nullptr);
  EXPECT_EQ(GetCurrentTask(), ta);  // the new application is current
  // Made while ALPHA is current, so it belongs to ALPHA's chain: BETA counts 0 below, and ALPHA
  // counts 1 once it is current again.
  new CDynLinkLibrary(g_appModule);
  HTASK tb = AfxBeginApplication(b);
  ASSERT_NE(tb, nullptr);
  EXPECT_EQ(AfxGetApp(), &b);
  EXPECT_EQ(AfxGetLinkLibraryCount(), 0);
  ASSERT_TRUE(system().SwitchTask(ta));
  EXPECT_EQ(AfxGetApp(), &a);
  EXPECT_STREQ(AfxGetAppName(), "ALPHA");
  EXPECT_EQ(AfxGetLinkLibraryCount(), 1);

  system().SwitchTask(host);
  EXPECT_EQ(AfxGetApp(), nullptr);
  // Ended while the host is current; ExitInstance must still see ALPHA's one link object, not the
  // host's empty chain.
  EXPECT_EQ(AfxEndApplication(ta), 0);
  EXPECT_TRUE(a.exited);
  EXPECT_EQ(a.linksAtExit, 1);
  EXPECT_FALSE(IsTask(ta));
  EXPECT_EQ(GetCurrentTask(), host);
  EXPECT_EQ(AfxEndApplication(ta), -1);  // no longer runs

  system().SwitchTask(tb);
  EXPECT_EQ(AfxEndApplication(tb), 0);  // ended from inside: the host is current after
  EXPECT_EQ(GetCurrentTask(), host);

  CTestApp refused("NO");
  refused.initResult = FALSE;
  // A refused start answers null but still goes through ExitInstance and makes the host current
  // again.
  EXPECT_EQ(AfxBeginApplication(refused), nullptr);
  EXPECT_TRUE(refused.exited);
  EXPECT_EQ(GetCurrentTask(), host);
}

TEST_F(AppTest, EachTaskHasAMainWindowOfItsOwn) {
  HTASK a = system().CreateTask("ALPHA");
  HTASK b = system().CreateTask("BETA");
  EXPECT_EQ(zeptal::GetTaskMainWindow(a), nullptr);
  EXPECT_TRUE(zeptal::SetTaskMainWindow(a, HWND(0x0999)));
  EXPECT_EQ(zeptal::GetTaskMainWindow(a), HWND(0x0999));
  EXPECT_EQ(zeptal::GetTaskMainWindow(b), nullptr);
  // No task has this handle, so setting is refused and reading gives null.
  EXPECT_FALSE(zeptal::SetTaskMainWindow(HTASK(0x7777), HWND(0x0999)));
  EXPECT_EQ(zeptal::GetTaskMainWindow(HTASK(0x7777)), nullptr);
  system().EndTask(a);
  EXPECT_EQ(zeptal::GetTaskMainWindow(a), nullptr);  // the record went with the task
}

}  // namespace
