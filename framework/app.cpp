// CWinApp and the running of applications as tasks.
#include <zeptal/framework/app.h>

#include <zeptal/platform/user.h>
#include <zeptal/framework/temp_maps.h>
#include <zeptal/framework/wnd.h>

#include <zeptal/platform/kernel/scope_guard.h>
#include <zeptal/platform/kernel/tasks.h>
#include <zeptal/platform/system.h>

#include "framework_state.h"

IMPLEMENT_DYNAMIC(CWinApp, CObject)
ZEPTAL_FRAMEWORK_CLASS(CWinApp);

CWinApp::CWinApp(LPCSTR lpszAppName) : m_strAppName(lpszAppName ? lpszAppName : "APP") {
  m_pszAppName = m_strAppName;
}

CWinApp::~CWinApp() = default;

BOOL CWinApp::InitInstance() {
  return TRUE;
}

int CWinApp::Run() {
  MSG msg{};
  LONG idle = 0;
  for (;;) {
    while (!::PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idle++)) break;
    }
    if (!::GetMessage(&msg, 0, 0, 0)) return static_cast<std::int16_t>(msg.wParam);
    idle = 0;
    if (!PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  if (pMsg == nullptr) return FALSE;
  for (HWND h = pMsg->hwnd; h != 0; h = ::GetParent(h)) {
    if (CWnd* pWnd = CWnd::FromHandlePermanent(h))
      if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
    if (!(::GetWindowLong(h, GWL_STYLE) & WS_CHILD)) break;  // up to the top-level window
  }
  return FALSE;
}

BOOL CWinApp::OnIdle(LONG lCount) {
  if (lCount == 0) AfxDeleteTempMaps();
  return FALSE;
}

int CWinApp::ExitInstance() {
  return m_nRunResult;
}

CWinApp* AfxGetApp() {
  AfxTaskState* state = AfxTaskState::Find(GetCurrentTask());
  return state == nullptr ? nullptr : state->app;
}

LPCSTR AfxGetAppName() {
  CWinApp* app = AfxGetApp();
  return app == nullptr ? nullptr : app->m_pszAppName;
}

HWND zeptal::GetTaskMainWindow(HTASK task) {
  AfxTaskState* state = AfxTaskState::Find(task);
  return state == nullptr ? 0 : state->main_window;
}

BOOL zeptal::SetTaskMainWindow(HTASK task, HWND wnd) {
  AfxTaskState* state = AfxTaskState::Get(task);
  if (state == nullptr) return FALSE;
  state->main_window = wnd;
  return TRUE;
}

// Makes the task, switches to it and records the application; 0 when that fails (the former
// task is current again then).
static HTASK StartTask(CWinApp& app, HINSTANCE hResources) {
  zeptal::System* system = zeptal::System::Current();
  if (system == nullptr) return 0;
  HTASK hPrev = GetCurrentTask();
  HTASK hTask = system->CreateTask(app.m_pszAppName);
  if (hTask == 0) return 0;
  if (!system->SwitchTask(hTask)) {
    system->EndTask(hTask);
    return 0;
  }
  AfxTaskState* state = AfxTaskState::Get(hTask);
  if (state == nullptr) {
    system->EndTask(hTask);
    system->SwitchTask(hPrev);
    return 0;
  }
  state->app = &app;
  app.m_hInstance = hResources;
  zeptal::SetTaskResourceModule(hTask, hResources);
  return hTask;
}

// Ends the task and makes hBack current (the host task when hBack is gone).
static void FinishTask(HTASK hTask, HTASK hBack) {
  zeptal::System* system = zeptal::System::Current();
  if (AfxTaskState* state = AfxTaskState::Find(hTask)) state->app = nullptr;
  system->EndTask(hTask);
  if (hBack == 0 || hBack == hTask || !IsTask(hBack)) hBack = system->HostTask();
  system->SwitchTask(hBack);
}

int AfxRunApplication(CWinApp& app, HINSTANCE hResources) {
  HTASK hPrev = GetCurrentTask();
  HTASK hTask = StartTask(app, hResources);
  if (hTask == 0) return -1;
  zeptal::ScopeExit finish([&] { FinishTask(hTask, hPrev); });
  if (app.InitInstance()) app.m_nRunResult = app.Run();
  return app.ExitInstance();
}

HTASK AfxBeginApplication(CWinApp& app, HINSTANCE hResources) {
  HTASK hPrev = GetCurrentTask();
  HTASK hTask = StartTask(app, hResources);
  if (hTask == 0) return 0;
  zeptal::ScopeExit finish([&] { FinishTask(hTask, hPrev); });
  if (!app.InitInstance()) {
    app.ExitInstance();
    return 0;
  }
  finish.Dismiss();  // the application runs on in its task
  return hTask;
}

int AfxEndApplication(HTASK hTask) {
  AfxTaskState* state = AfxTaskState::Find(hTask);
  if (state == nullptr || state->app == nullptr) return -1;
  zeptal::System* system = zeptal::System::Current();
  HTASK hPrev = GetCurrentTask();
  system->SwitchTask(hTask);
  zeptal::ScopeExit finish([&] { FinishTask(hTask, hPrev); });
  return state->app->ExitInstance();
}
