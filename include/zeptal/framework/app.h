// CWinApp: a client application, run as a task of its own.
#pragma once

#include <zeptal/platform/user/messages.h>
#include <zeptal/framework/object.h>
#include <zeptal/framework/string.h>

class CWinApp;
class CWnd;

// Runs an application to its end in a new task named after it: the task is made current,
// the application recorded as its own and hResources set as its resource module and
// instance; then InitInstance, Run when that gave TRUE, and ExitInstance. The task ends
// (deleting its link objects) and the task current before is current again. The result is
// ExitInstance's; -1 when no task could be made. Exceptions pass on after the task ended.
// Called on the stack of a task started with zeptal::StartTask that runs as itself and has
// no application yet, the application runs in that task instead, so that the task
// StartTask answered is the one its windows belong to and its quit message reaches; at the
// end the windows the application made and its link objects go, the task's resource module
// is what it was, and the task goes on (it ends when its main returns).
ZEPTAL_EXPORT int AfxRunApplication(CWinApp& app, HINSTANCE hResources = 0);

class ZEPTAL_EXPORT CWinApp : public CObject {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // The name is copied; without one the application is called "APP".
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance();
  // The message loop: each message is offered to PreTranslateMessage and otherwise translated
  // and dispatched; whenever the queue is empty OnIdle runs (with a count that starts at 0
  // after each message) until it asks for no more. Ends with WM_QUIT: its exit code.
  virtual int Run();
  // The message to the objects of its window and the window's parents, innermost first (a
  // modeless dialog takes its keys here); TRUE when one of them handled it.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Idle time: the first call releases the task's temporary objects. TRUE asks for another.
  virtual BOOL OnIdle(LONG lCount);
  // The application's exit code: by default what Run returned (0 when Run did not run).
  virtual int ExitInstance();

  LPCSTR m_pszAppName;
  HINSTANCE m_hInstance = 0;
  // The application's main window, for the program's own use. Dialogs and message boxes
  // without an owner go over the task's main window (zeptal::SetTaskMainWindow).
  CWnd* m_pMainWnd = nullptr;

 private:
  friend int AfxRunApplication(CWinApp& app, HINSTANCE hResources);
  int m_nRunResult = 0;  // what Run returned
  CString m_strAppName;
};

// The application of the current task (null when it has none) and its name.
ZEPTAL_EXPORT CWinApp* AfxGetApp();
ZEPTAL_EXPORT LPCSTR AfxGetAppName();

namespace zeptal {
// The main window of a task's application: 0 until one is set; FALSE when no such task runs.
ZEPTAL_EXPORT HWND GetTaskMainWindow(HTASK task);
ZEPTAL_EXPORT BOOL SetTaskMainWindow(HTASK task, HWND wnd);
}  // namespace zeptal

// Starts an application in a new task and leaves it running and current: the same start
// as AfxRunApplication up to InitInstance. When InitInstance gives FALSE, the application
// exits, its task ends, the former task is current again and the result is 0. Otherwise
// the new task.
ZEPTAL_EXPORT HTASK AfxBeginApplication(CWinApp& app, HINSTANCE hResources = 0);
// Ends an application started with AfxBeginApplication: ExitInstance in its task, then the
// task ends. The task current before the call is current again (the host task when that
// was the ended one). The result is ExitInstance's; -1 when the task runs no application.
ZEPTAL_EXPORT int AfxEndApplication(HTASK hTask);
