// The screen live on an X server: one window the size of the screen, showing what changed on
// the screen since it last looked (and what the X server asks to be shown again), and feeding
// the pointer and keys that reach the window into an input sink.
#pragma once

#include <memory>
#include <string>

#include <zeptal/export.h>
#include <zeptal/platform/display/input_sink.h>
#include <zeptal/platform/types.h>

namespace zeptal {

class ZEPTAL_EXPORT X11Presenter {
 public:
  // Connects to the X server (an empty name: $DISPLAY) and maps a window showing the screen of
  // the current system, feeding its input to the sink (which may be null, and must outlive the
  // presenter). Null when there is no system, no X server, or no colour visual of at least 15
  // bits; `error` then says why.
  static std::unique_ptr<X11Presenter> Open(const std::string& display_name, InputSink* sink,
                                            std::string* error = nullptr);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Reads the events the X server sent: exposures are kept for the next Present, input goes to
  // the sink. Returns the number of events read.
  int PumpEvents();
  // Waits up to `milliseconds` for an event from the X server; true when one is waiting.
  bool WaitForEvents(int milliseconds);
  // Sends the changed and exposed parts of the screen to the window, and waits until the X
  // server has them. Returns the number of pixels sent.
  std::int64_t Present();

  // Whether the window was closed by its user (the window manager's close).
  bool closed() const;
  // The X window's id and the connection's file descriptor, for tests and event loops.
  unsigned long window() const;
  int connection_fd() const;

 private:
  struct Impl;
  explicit X11Presenter(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace zeptal
