// A live screen's input, handed to USER as hardware events.
#include <zeptal/platform/display/system_input.h>
#include <zeptal/platform/user.h>

namespace zeptal {

void SystemInputSink::MouseMoved(POINT screen) {
  InjectMouseMove(screen);
}

void SystemInputSink::MouseButton(zeptal::MouseButton button, bool down, POINT screen) {
  // The X server may report a press where no motion was reported before it.
  POINT now;
  GetCursorPos(&now);
  if (now.x != screen.x || now.y != screen.y) InjectMouseMove(screen);
  UINT vk = button == MouseButton::kLeft     ? VK_LBUTTON
            : button == MouseButton::kMiddle ? VK_MBUTTON
                                             : VK_RBUTTON;
  InjectMouseButton(vk, down ? TRUE : FALSE);
}

void SystemInputSink::Key(UINT virtual_key, UINT scan_code, bool extended, bool down) {
  InjectKey(virtual_key, scan_code, extended ? TRUE : FALSE, down ? TRUE : FALSE);
}

}  // namespace zeptal
