// The definitions behind failing_new.h, with the program's replacement operators new and
// delete: included by exactly one source file of each test program that fails allocations,
// so that the other programs keep the allocator (and the sanitizer's checks) as they are.
#pragma once

#include "support/failing_new.h"

#include <cstdlib>
#include <new>

namespace {
unsigned g_countdown = 0;
bool g_failed = false;

void* Allocate(std::size_t size) {
  if (g_countdown && --g_countdown == 0) {
    g_failed = true;
    return nullptr;
  }
  return std::malloc(size ? size : 1);
}

// Out of line, so that the compiler does not take a block from operator new handed to free()
// for a mismatch.
[[gnu::noinline]] void Release(void* p) noexcept {
  std::free(p);
}
}  // namespace

namespace zeptal::testing {

void FailNthNew(unsigned nth) {
  g_countdown = nth;
  g_failed = false;
}

bool NewFailed() {
  return g_failed;
}

}  // namespace zeptal::testing

// The replacements: all of them, so that every block is freed as it was allocated.
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Release(p);
}
