// State the framework keeps per system (class registration) and per task (application,
// chain of link libraries), and the list of the framework's own classes.
#pragma once

#include <vector>

#include <zeptal/framework/object.h>

class CWinApp;
class CDynLinkLibrary;

// Per system: what AfxClassInit registered.
struct AfxClassRegistry {
  CRuntimeClass* pending = nullptr;  // registered since the last AfxInitExtensionModule
  std::vector<CRuntimeClass*> registered;

  // The current system's registry; null when no system runs.
  static AfxClassRegistry* Current();
};

// Per task: its application, its main window and its chain of link libraries, which it owns.
struct AfxTaskState {
  CWinApp* app = nullptr;
  HWND main_window = 0;
  CDynLinkLibrary* first_dll = nullptr;

  AfxTaskState() = default;
  AfxTaskState(const AfxTaskState&) = delete;
  AfxTaskState& operator=(const AfxTaskState&) = delete;
  // Runs as the task ends, with the task current: deletes the chain's objects.
  ~AfxTaskState();
  // Deletes the chain's objects but those in `keep`, the task current: at the end of an
  // application that ran in a task which goes on, the links from before it stay.
  void DeleteLinks(const std::vector<CDynLinkLibrary*>& keep = {});

  // The task's state, made on first use; null when the task does not exist.
  static AfxTaskState* Get(HTASK task);
  // The task's state if it has one.
  static AfxTaskState* Find(HTASK task);
  static void Unlink(CDynLinkLibrary* dll);
};

// The framework's own classes, known in every system; filled by static initialisers.
std::vector<CRuntimeClass*>& AfxFrameworkClassList();

struct AfxFrameworkClassInit {
  explicit AfxFrameworkClassInit(CRuntimeClass* pClass) {
    AfxFrameworkClassList().push_back(pClass);
  }
};

// Puts a framework class (IMPLEMENT_DYNAMIC and kin) on the framework's list.
#define ZEPTAL_FRAMEWORK_CLASS(class_name) \
  static const AfxFrameworkClassInit afxInit_##class_name(RUNTIME_CLASS(class_name))
