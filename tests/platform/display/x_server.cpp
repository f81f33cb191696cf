/*
 * Starts Xvfb as a child process, reads the display number it picks from a pipe, and keeps the
 * name only after a trial connection succeeds. If that fails, the child is ended and reaped before
 * $DISPLAY is tried; if that fails too, name_ stays empty and why_not_ is set. pid_ is positive
 * only while a child is owned, so the destructor never signals a server taken from the
 * environment.
 */
#include "platform/display/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <X11/Xlib.h>

namespace zeptal::testing {
namespace {

bool CanConnect(const std::string& name) {
  Display* d = XOpenDisplay(name.c_str());
  if (!d) return false;
  XCloseDisplay(d);
  return true;
}

}  // namespace

XServer::XServer() {
  int ready[2];
  if (pipe(ready) == 0) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
      }
      close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      // Xvfb writes its display number to the descriptor once it accepts connections.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    // While the parent held this end open, a child that died without writing would not show as end
    // of file.
    close(ready[1]);
    if (pid > 0) {
      pid_ = pid;
      std::string number;
      pollfd p{ready[0], POLLIN, 0};
      // The 15 seconds apply to each byte; "7" and a newline give ":7".
      while (poll(&p, 1, 15000) > 0) {
        char c;
        if (read(ready[0], &c, 1) != 1 || c == '\n') break;
        number += c;
      }
      if (!number.empty() && CanConnect(":" + number)) name_ = ":" + number;
    }
    close(ready[0]);
  }
  if (!name_.empty()) return;
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  const char* env = std::getenv("DISPLAY");
  if (env && *env && CanConnect(env)) {
    name_ = env;
    return;
  }
  why_not_ = "no X server: Xvfb did not start and $DISPLAY names none";
}

XServer::~XServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace zeptal::testing
