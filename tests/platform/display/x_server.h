// An X server for the tests of the live screen: a private Xvfb of the test's own where one can
// start (so that tests running side by side never share a pointer or overlap their windows),
// else the display the environment names.
#pragma once

#include <string>

namespace zeptal::testing {

class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // The display name to connect to; empty when no X server could be had.
  const std::string& name() const { return name_; }
  // Why there is none, for the skip message.
  const std::string& why_not() const { return why_not_; }

 private:
  std::string name_;
  std::string why_not_;
  int pid_ = -1;
};

}  // namespace zeptal::testing
