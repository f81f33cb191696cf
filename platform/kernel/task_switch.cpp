// A task made current for a scope.
#include <zeptal/platform/kernel/task_switch.h>

#include "system_state.h"

namespace zeptal {

TaskSwitch::TaskSwitch(HTASK task) noexcept {
  System::State* s = CurrentState();
  // For an unknown task switched_ stays unset, and the destructor then restores nothing.
  if (!s || !FindTask(task)) return;
  previous_ = detail::g_running.task;
  detail::g_running.task = task;
  switched_ = true;
}

TaskSwitch::~TaskSwitch() {
  System::State* s = CurrentState();
  if (!switched_ || !s) return;
  // The earlier task may have ended within the scope; the host takes its place.
  detail::g_running.task = FindTask(previous_) ? previous_ : s->host_task;
}

}  // namespace zeptal
