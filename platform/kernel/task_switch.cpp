// A task made current for a scope.
#include <zeptal/platform/kernel/task_switch.h>

#include "system_state.h"

namespace zeptal {

TaskSwitch::TaskSwitch(HTASK task) noexcept {
  System::State* s = CurrentState();
  if (!s || !FindTask(task)) return;
  previous_ = s->current_task;
  s->current_task = task;
  switched_ = true;
}

TaskSwitch::~TaskSwitch() {
  System::State* s = CurrentState();
  if (!switched_ || !s) return;
  s->current_task = FindTask(previous_) ? previous_ : s->host_task;
}

}  // namespace zeptal
