// Per-task framework state and the chain of link libraries (CDynLinkLibrary).
#include <zeptal/framework/module.h>

#include <algorithm>

#include <zeptal/platform/kernel/tasks.h>

#include "framework_state.h"

// Keeps a singly linked chain of CDynLinkLibrary objects for each task, with its head, first_dll,
// in the AfxTaskState found through the task's extension. Constructing an object links it into the
// current task's chain, and destroying it takes it out again. An object's m_hTask names the task
// whose chain holds it; 0 means it is in none, and its destructor then leaves the chains alone.
IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)
ZEPTAL_FRAMEWORK_CLASS(CDynLinkLibrary);

// Only the address is used, as the key of the extension; the value is not read.
static const char kTaskStateKey = 0;

AfxTaskState* AfxTaskState::Get(HTASK task) {
  if (task == 0) return nullptr;
  return zeptal::TaskExtension<AfxTaskState>(task, zeptal::Layer::kFramework, &kTaskStateKey);
}

AfxTaskState* AfxTaskState::Find(HTASK task) {
  if (task == 0) return nullptr;
  return static_cast<AfxTaskState*>(zeptal::FindTaskExtension(task, &kTaskStateKey));
}

AfxTaskState::~AfxTaskState() {
  DeleteLinks();
}

void AfxTaskState::DeleteLinks(const std::vector<CDynLinkLibrary*>& keep) {
  // The task is current: each object goes back to the heap it came from.
  CDynLinkLibrary** link = &first_dll;
  // link points at the pointer that leads to dll, so the head and a middle object are removed
  // alike. After a removal link stays put and already leads to the next object.
  while (CDynLinkLibrary* dll = *link) {
    if (std::find(keep.begin(), keep.end(), dll) != keep.end()) {
      link = &dll->m_pNextDLL;
      continue;
    }
    *link = dll->m_pNextDLL;
    dll->m_pNextDLL = nullptr;
    // With the task cleared, the destructor run by delete skips Unlink for an object that has
    // already left the chain.
    dll->m_hTask = 0;
    delete dll;
  }
}

void AfxTaskState::Unlink(CDynLinkLibrary* dll) {
  // Looks up the task the object was linked under, which need not be the current one.
  AfxTaskState* state = Find(dll->m_hTask);
  dll->m_hTask = 0;
  if (state == nullptr) return;
  for (CDynLinkLibrary** link = &state->first_dll; *link != nullptr; link = &(*link)->m_pNextDLL) {
    if (*link == dll) {
      *link = dll->m_pNextDLL;
      break;
    }
  }
  dll->m_pNextDLL = nullptr;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule),
      m_pFirstSharedClass(state.pFirstSharedClass),
      m_pNextDLL(nullptr),
      m_hTask(0) {
  HTASK task = GetCurrentTask();
  AfxTaskState* taskState = AfxTaskState::Get(task);
  if (taskState == nullptr) return;  // no task runs: the object stays out of any chain
  m_hTask = task;
  // New objects go in front: creating A and then B gives the chain B, A.
  m_pNextDLL = taskState->first_dll;
  taskState->first_dll = this;
}

CDynLinkLibrary::~CDynLinkLibrary() {
  if (m_hTask != 0) AfxTaskState::Unlink(this);
}

CDynLinkLibrary* AfxGetFirstLinkLibrary() {
  AfxTaskState* state = AfxTaskState::Find(GetCurrentTask());
  return state == nullptr ? nullptr : state->first_dll;
}

int AfxGetLinkLibraryCount() {
  int n = 0;
  for (CDynLinkLibrary* dll = AfxGetFirstLinkLibrary(); dll != nullptr; dll = dll->m_pNextDLL) {
    ++n;
  }
  return n;
}
