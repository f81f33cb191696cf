// CWinApp and the running of applications as tasks.
#include <zeptal/framework/app.h>

#include <algorithm>
#include <vector>

#include <zeptal/platform/user.h>
#include <zeptal/framework/module.h>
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

namespace {

// The task an application runs in, and what its end gives back.
struct AppTask {
  HTASK task = 0;
  // Made for the application, ending with it; otherwise the task whose stack called, which
  // goes on after the application.
  bool made = false;
  HINSTANCE former_resources = 0;
  HWND former_main_window = 0;
  std::vector<HWND> former_windows;  // the task's windows from before the application
  std::vector<CDynLinkLibrary*> former_links;
};

BOOL NoteWindow(HWND hwnd, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> TaskWindows(HTASK task) {
  std::vector<HWND> list;
  ::EnumTaskWindows(task, &NoteWindow, reinterpret_cast<LPARAM>(&list));
  return list;
}

// A task started on a stack of its own that runs as itself and has no application yet is
// the application's task: what StartTask answered is then the task its windows belong to
// and its quit message reaches. Elsewhere (the host's stack, or an application's task
// starting another application) the application gets a task of its own.
HTASK StackTaskFree() {
  HTASK current = GetCurrentTask();
  if (current == 0 || zeptal::StackTask() != current) return 0;
  AfxTaskState* state = AfxTaskState::Find(current);
  return state == nullptr || state->app == nullptr ? current : HTASK{};
}

// Finds or makes the task, switches to it and records the application; a task of 0 when
// that fails (the former task is current again then).
AppTask StartTask(CWinApp& app, HINSTANCE hResources, bool may_share) {
  zeptal::System* system = zeptal::System::Current();
  if (system == nullptr) return {};
  HTASK hPrev = GetCurrentTask();
  AppTask at;
  at.task = may_share ? StackTaskFree() : HTASK{};
  if (at.task != 0) {
    at.former_resources = zeptal::GetTaskResourceModule(at.task);
    at.former_windows = TaskWindows(at.task);
    if (AfxTaskState* before = AfxTaskState::Find(at.task)) {
      at.former_main_window = before->main_window;
      for (CDynLinkLibrary* dll = before->first_dll; dll != nullptr; dll = dll->m_pNextDLL)
        at.former_links.push_back(dll);
    }
  } else {
    at.made = true;
    at.task = system->CreateTask(app.m_pszAppName);
    if (at.task == 0) return {};
    if (!system->SwitchTask(at.task)) {
      system->EndTask(at.task);
      return {};
    }
  }
  AfxTaskState* state = AfxTaskState::Get(at.task);
  if (state == nullptr) {
    if (at.made) system->EndTask(at.task);
    system->SwitchTask(hPrev);
    return {};
  }
  state->app = &app;
  app.m_hInstance = hResources;
  zeptal::SetTaskResourceModule(at.task, hResources);
  return at;
}

// Ends the application: a task made for it ends; the task it shared loses the windows the
// application made and its link objects, as a task of its own would have, and goes on with
// its main window and resource module from before. Then
// hBack is current (the host task when hBack is gone).
void FinishTask(const AppTask& at, HTASK hBack) {
  zeptal::System* system = zeptal::System::Current();
  AfxTaskState* state = AfxTaskState::Find(at.task);
  if (state != nullptr) state->app = nullptr;
  if (at.made) {
    system->EndTask(at.task);
  } else if (IsTask(at.task)) {
    system->SwitchTask(at.task);
    for (HWND hwnd : TaskWindows(at.task)) {
      const auto& before = at.former_windows;
      if (std::find(before.begin(), before.end(), hwnd) == before.end()) ::DestroyWindow(hwnd);
    }
    if ((state = AfxTaskState::Find(at.task)) != nullptr) {
      state->main_window = IsWindow(at.former_main_window) ? at.former_main_window : HWND{};
      state->DeleteLinks(at.former_links);
    }
    zeptal::SetTaskResourceModule(at.task, at.former_resources);
  }
  if (hBack == 0 || (at.made && hBack == at.task) || !IsTask(hBack)) hBack = system->HostTask();
  system->SwitchTask(hBack);
}

}  // namespace

int AfxRunApplication(CWinApp& app, HINSTANCE hResources) {
  HTASK hPrev = GetCurrentTask();
  AppTask at = StartTask(app, hResources, true);
  if (at.task == 0) return -1;
  zeptal::ScopeExit finish([&] { FinishTask(at, hPrev); });
  if (app.InitInstance()) app.m_nRunResult = app.Run();
  return app.ExitInstance();
}

HTASK AfxBeginApplication(CWinApp& app, HINSTANCE hResources) {
  HTASK hPrev = GetCurrentTask();
  // The application outlives this call, so it never shares the caller's task.
  AppTask at = StartTask(app, hResources, false);
  if (at.task == 0) return 0;
  zeptal::ScopeExit finish([&] { FinishTask(at, hPrev); });
  if (!app.InitInstance()) {
    app.ExitInstance();
    return 0;
  }
  finish.Dismiss();  // the application runs on in its task
  return at.task;
}

int AfxEndApplication(HTASK hTask) {
  AfxTaskState* state = AfxTaskState::Find(hTask);
  if (state == nullptr || state->app == nullptr) return -1;
  zeptal::System* system = zeptal::System::Current();
  HTASK hPrev = GetCurrentTask();
  system->SwitchTask(hTask);
  AppTask at;
  at.task = hTask;
  at.made = true;
  zeptal::ScopeExit finish([&] { FinishTask(at, hPrev); });
  return state->app->ExitInstance();
}
