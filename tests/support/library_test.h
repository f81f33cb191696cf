// The library's fixture: a fresh system with the library loaded and joined by a client task.
#pragma once

#include <zeptal/zeptal.h>

#include "support/fresh_system.h"

namespace zeptal::testing {

// The library is loaded and the client task, which has joined it, is current.
class LibraryTest : public FreshSystem {
 protected:
  void SetUp() override;
  HINSTANCE library_ = 0;
  HTASK client_ = 0;
};

}  // namespace zeptal::testing
