// Clean-up that runs when a scope is left: ScopeExit always, ScopeFail only when the scope is
// left by an exception (the clean-up of a try block that rethrows). Either can be dismissed
// once the work it guards belongs to someone else. The clean-up runs during unwinding, so it
// must not throw.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

namespace zeptal {

template <class F>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(F clean_up) noexcept(std::is_nothrow_move_constructible_v<F>)
      : clean_up_(std::move(clean_up)) {}
  ~ScopeExit() {
    if (armed_) clean_up_();
  }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

  void Dismiss() noexcept { armed_ = false; }

 private:
  F clean_up_;
  bool armed_ = true;
};

template <class F>
class [[nodiscard]] ScopeFail {
 public:
  explicit ScopeFail(F clean_up) noexcept(std::is_nothrow_move_constructible_v<F>)
      : clean_up_(std::move(clean_up)) {}
  // Counting exceptions in flight, rather than asking whether there is one, keeps a guard
  // inside a destructor that runs during unwinding from firing for the outer exception.
  ~ScopeFail() {
    if (armed_ && std::uncaught_exceptions() > in_flight_) clean_up_();
  }
  ScopeFail(const ScopeFail&) = delete;
  ScopeFail& operator=(const ScopeFail&) = delete;

  void Dismiss() noexcept { armed_ = false; }

 private:
  F clean_up_;
  int in_flight_ = std::uncaught_exceptions();
  bool armed_ = true;
};

}  // namespace zeptal
