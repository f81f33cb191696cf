// Makes a task current for a scope: the task that was current before is current again when
// the scope is left, however it is left.
#pragma once

#include <zeptal/export.h>
#include <zeptal/platform/types.h>

namespace zeptal {

class ZEPTAL_EXPORT TaskSwitch {
 public:
  // Nothing changes when `task` is no task of the running system; switched() tells.
  explicit TaskSwitch(HTASK task) noexcept;
  // Back to the former task; to the host task when the former one has ended meanwhile.
  ~TaskSwitch();
  TaskSwitch(const TaskSwitch&) = delete;
  TaskSwitch& operator=(const TaskSwitch&) = delete;

  bool switched() const noexcept { return switched_; }
  HTASK previous() const noexcept { return previous_; }

 private:
  HTASK previous_{};
  bool switched_ = false;
};

}  // namespace zeptal
