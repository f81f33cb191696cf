// Tasks: records, switching, ending, and each task's allocator.
#include <cstdlib>
#include <cstring>

#include <zeptal/platform/kernel/api_boundary.h>
#include <zeptal/platform/kernel/scope_guard.h>
#include <zeptal/platform/kernel/task_switch.h>

#include "system_state.h"

namespace zeptal {

namespace {
// The default heap of a task: plain blocks, counted so that tests can see leaks.
void* DefaultAlloc(void* context, WORD size) {
  auto* t = static_cast<TaskRecord*>(context);
  // A size of 0 still asks for one byte, so a null result means failure and nothing else.
  void* p = std::malloc(size ? size : 1);
  if (p) ++t->live_default_blocks;
  return p;
}
void DefaultFree(void* context, void* block) {
  auto* t = static_cast<TaskRecord*>(context);
  std::free(block);
  if (t->live_default_blocks) --t->live_default_blocks;
}

TaskRecord* CurrentTask() {
  System::State* s = CurrentState();
  return s ? FindTask(detail::g_running.task) : nullptr;
}
}  // namespace

TaskRecord* FindTask(HTASK task) {
  System::State* s = CurrentState();
  if (!s) return nullptr;
  auto it = s->tasks.find(task);
  return it == s->tasks.end() ? nullptr : it->second.get();
}

HTASK System::CreateTask(const char* name) {
  HTASK h = HTASK(NewHandle(HandleKind::kTask));
  if (!h) return 0;
  return GuardedCall(HTASK{}, [&] {
    // If building or recording the task throws, its handle is given back, and the caller gets 0.
    ScopeFail unrecorded([&] { ReleaseHandle(h); });
    auto t = std::make_unique<TaskRecord>();
    t->handle = h;
    t->name = name ? name : "";
    t->alloc = DefaultAlloc;
    t->release = DefaultFree;
    // The default heap finds its counter through this pointer. It stays good after the move into
    // the map, because the record itself does not change address.
    t->context = t.get();
    t->serial = state_->next_task_serial;
    state_->tasks.emplace(h, std::move(t));
    ++state_->next_task_serial;
    return h;
  });
}

// The change lasts until the next switch; TaskSwitch is the form that restores the former task.
BOOL System::SwitchTask(HTASK task) {
  if (!FindTask(task)) return FALSE;
  detail::g_running.task = task;
  return TRUE;
}

BOOL System::EndTask(HTASK task) {
  TaskRecord* t = FindTask(task);
  if (!t) return FALSE;
  {
    // The task's own storage goes while it is current, so releases reach its own heap.
    TaskSwitch in_task(task);
    DestroyExtensions(t->extensions);
  }
  // Needed after the scope above: when a task ends itself, TaskSwitch has just made it current
  // again, as its record still exists at that point.
  if (detail::g_running.task == task) detail::g_running.task = state_->host_task;
  // Ending the host therefore destroys its extensions but keeps its record and handle.
  if (task == state_->host_task) return TRUE;  // the host's record lives as long as the system
  state_->tasks.erase(task);
  ReleaseHandle(task);
  return TRUE;
}

void* TaskAlloc(WORD size) {
  TaskRecord* t = CurrentTask();
  if (!t) return nullptr;
  // With fail_nth at 3, two calls succeed and the third fails; the counter is then 0, which leaves
  // later calls alone.
  if (t->fail_nth && --t->fail_nth == 0) return nullptr;
  return t->alloc(t->context, size);
}

// The block goes to the heap of the task current now, not the one that allocated it, so the caller
// must have the allocating task current.
void TaskFree(void* block) {
  if (!block) return;
  if (TaskRecord* t = CurrentTask()) {
    t->release(t->context, block);
  } else {
    std::free(block);
  }
}

// Replaces all three parts together, for later calls only. Blocks already handed out would go to
// the new release routine, so set this before the task allocates.
BOOL SetTaskAllocator(HTASK task, TASKALLOCPROC alloc, TASKFREEPROC release, void* context) {
  TaskRecord* t = FindTask(task);
  if (!t || !alloc || !release) return FALSE;
  t->alloc = alloc;
  t->release = release;
  t->context = context;
  return TRUE;
}

// The text belongs to the task's record: the pointer is good only until the task is renamed or
// ends.
const char* GetTaskName(HTASK task) {
  TaskRecord* t = FindTask(task);
  return t ? t->name.c_str() : nullptr;
}

BOOL SetTaskName(HTASK task, const char* name) {
  TaskRecord* t = FindTask(task);
  if (!t) return FALSE;
  // The former name stays when the new one cannot be had.
  return GuardedCall(BOOL{FALSE}, [&] {
    t->name = name ? name : "";
    return BOOL{TRUE};
  });
}

HINSTANCE GetTaskResourceModule(HTASK task) {
  TaskRecord* t = FindTask(task);
  return t ? t->resource_module : 0;
}

BOOL SetTaskResourceModule(HTASK task, HINSTANCE module) {
  TaskRecord* t = FindTask(task);
  if (!t) return FALSE;
  t->resource_module = module;
  return TRUE;
}

void* FindTaskExtension(HTASK task, const void* key) {
  TaskRecord* t = FindTask(task);
  if (!t) return nullptr;
  for (const Extension& e : t->extensions)
    if (e.key == key) return e.object;
  return nullptr;
}

// On FALSE the list does not hold the object and its destroy routine will not be called, so the
// caller still has to dispose of it.
BOOL AddTaskExtension(HTASK task, Layer layer, const void* key, void* object,
                      void (*destroy)(void*)) {
  TaskRecord* t = FindTask(task);
  if (!t) return FALSE;
  return GuardedCall(BOOL{FALSE}, [&] {
    t->extensions.push_back({layer, key, object, destroy});
    return BOOL{TRUE};
  });
}

}  // namespace zeptal

BOOL IsTask(HTASK task) {
  return zeptal::FindTask(task) ? TRUE : FALSE;
}

// The host task is included in the count.
UINT GetNumTasks() {
  zeptal::System::State* s = zeptal::CurrentState();
  return s ? static_cast<UINT>(s->tasks.size()) : 0;
}
