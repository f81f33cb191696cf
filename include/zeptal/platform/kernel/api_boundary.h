// The platform's C-style calls report failure by their result, as their callers expect. An
// exception of the standard library met inside such a call (memory running out, a length
// beyond what a container holds) becomes the call's failure value at the call's boundary
// instead of leaving it; the call's clean-up guards leave its state as it was.
#pragma once

#include <exception>
#include <utility>

namespace zeptal {

template <class R, class F>
R GuardedCall(R failure, F&& body) {
  try {
    return std::forward<F>(body)();
  } catch (const std::exception&) {
    return failure;
  }
}

// For a call that returns nothing: it does nothing when it cannot be done.
template <class F>
void GuardedCall(F&& body) {
  try {
    std::forward<F>(body)();
  } catch (const std::exception&) {
  }
}

}  // namespace zeptal
