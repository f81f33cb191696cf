// Tasks: each client application is one task with its own allocator, name and current
// resource module. One task is current at a time.
#pragma once

#include <zeptal/platform/system.h>
#include <zeptal/platform/types.h>

// The allocation routine and release routine of a task; the context is the task's own.
using TASKALLOCPROC = void* (*)(void* context, WORD size);
using TASKFREEPROC = void (*)(void* context, void* block);

inline HTASK GetCurrentTask() {
  return zeptal::detail::g_running.task;
}
ZEPTAL_EXPORT BOOL IsTask(HTASK task);
ZEPTAL_EXPORT UINT GetNumTasks();

namespace zeptal {

// Calls the current task's allocation routine; null when it fails or no task runs.
ZEPTAL_EXPORT void* TaskAlloc(WORD size);
// Hands a block to the current task's release routine.
ZEPTAL_EXPORT void TaskFree(void* block);
// Replaces a task's routines (a client application installing its own heap).
ZEPTAL_EXPORT BOOL SetTaskAllocator(HTASK task, TASKALLOCPROC alloc, TASKFREEPROC release,
                                    void* context);

ZEPTAL_EXPORT const char* GetTaskName(HTASK task);
ZEPTAL_EXPORT BOOL SetTaskName(HTASK task, const char* name);
ZEPTAL_EXPORT HINSTANCE GetTaskResourceModule(HTASK task);
ZEPTAL_EXPORT BOOL SetTaskResourceModule(HTASK task, HINSTANCE module);

// Per-task storage for the layers, destroyed (task current) when the task ends, in the order
// of Layer.
ZEPTAL_EXPORT void* FindTaskExtension(HTASK task, const void* key);
ZEPTAL_EXPORT BOOL AddTaskExtension(HTASK task, Layer layer, const void* key, void* object,
                                    void (*destroy)(void*));

template <class T>
T* TaskExtension(HTASK task, Layer layer, const void* key) {
  if (void* p = FindTaskExtension(task, key)) return static_cast<T*>(p);
  T* t = new T();
  if (!AddTaskExtension(task, layer, key, t, [](void* p) { delete static_cast<T*>(p); })) {
    delete t;
    return nullptr;
  }
  return t;
}

}  // namespace zeptal
