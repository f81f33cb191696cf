// Where a live screen delivers what its user does: the mouse and the keyboard at the level of
// the hardware, in screen coordinates and virtual keys. USER takes these into the system's
// raw input, the same road as injected input.
#pragma once

#include <zeptal/export.h>
#include <zeptal/platform/types.h>

namespace zeptal {

enum class MouseButton : BYTE { kLeft, kMiddle, kRight };

class ZEPTAL_EXPORT InputSink {
 public:
  virtual ~InputSink() = default;
  // The mouse is at a point of the screen.
  virtual void MouseMoved(POINT screen) = 0;
  // A button went down or up with the mouse at a point of the screen.
  virtual void MouseButton(zeptal::MouseButton button, bool down, POINT screen) = 0;
  // A key went down (again, when it repeats) or up: its virtual key, its scan code as the PC
  // keyboard sends it, and whether it is one of the extended keys (those the PC keyboard
  // sends with a prefix: the separate arrows and editing keys, the right Ctrl and Alt, the
  // keypad's Enter and slash).
  virtual void Key(UINT virtual_key, UINT scan_code, bool extended, bool down) = 0;
};

}  // namespace zeptal
