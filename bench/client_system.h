// A benchmark's system: a 640 x 480 screen of either display kind with the library loaded and
// joined by a client task, as an application has it.
#pragma once

#include <memory>

#include <zeptal/platform/system.h>
#include <zeptal/zeptal.h>

namespace zeptal::bench {

inline constexpr std::int16_t kScreenWidth = 640;
inline constexpr std::int16_t kScreenHeight = 480;

// The system on the screen, the library loaded and a client task running that has joined it;
// joined() is false when the library did not load or the task could not run.
class ClientSystem {
 public:
  explicit ClientSystem(zeptal::DisplayKind kind = zeptal::DisplayKind::kTrueColor) {
    zeptal::SystemOptions options;
    options.screen_width = kScreenWidth;
    options.screen_height = kScreenHeight;
    options.display = kind;
    system_ = std::make_unique<zeptal::System>(options);
    if (LoadLibrary("ZEPTAL.DLL") < HINSTANCE_ERROR) return;
    HTASK client = system_->CreateTask("CLIENT");
    if (!system_->SwitchTask(client)) return;
    INITZEPTAL();
    joined_ = true;
  }
  bool joined() const { return joined_; }

 private:
  std::unique_ptr<zeptal::System> system_;
  bool joined_ = false;
};

}  // namespace zeptal::bench
