// The input sink that feeds a live screen's mouse and keys into the current system's input,
// the same road as injected input.
#pragma once

#include <zeptal/export.h>
#include <zeptal/platform/display/input_sink.h>

namespace zeptal {

class ZEPTAL_EXPORT SystemInputSink : public InputSink {
 public:
  void MouseMoved(POINT screen) override;
  void MouseButton(zeptal::MouseButton button, bool down, POINT screen) override;
  void Key(UINT virtual_key, UINT scan_code, bool extended, bool down) override;
};

}  // namespace zeptal
