// Allocation failure for the standard library's containers and strings: the program's
// operator new fails (std::bad_alloc) once, at the nth allocation from the arming on. A test
// program that uses this replaces the global operator new and delete for all of its tests;
// unarmed they allocate as usual. The program includes failing_new_impl.h in one source file.
#pragma once

namespace zeptal::testing {

// 1 = the next allocation fails; 0 disarms.
void FailNthNew(unsigned nth);
// Whether the armed failure has happened.
bool NewFailed();

// Runs `call` with the 1st, 2nd, ... allocation failing in turn, `check(failed)` after each,
// until a run makes no allocation fail; returns how many allocations the call made.
template <class Call, class Check>
unsigned FailEachNew(Call call, Check check) {
  for (unsigned nth = 1;; ++nth) {
    FailNthNew(nth);
    call();
    const bool failed = NewFailed();
    FailNthNew(0);
    check(failed);
    if (!failed) return nth - 1;
  }
}

}  // namespace zeptal::testing
