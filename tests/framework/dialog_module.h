// The dialog of the framework's dialog tests, held as a module's resource: the test's own
// fields at the top, then a check box (12), three radio buttons in a group (13 to 15), OK (the
// default) and Cancel. The module is made known to the system under its name when the test
// program starts, as a library's image is; a test loads it with LoadLibrary.
#pragma once

#include <array>
#include <cstddef>

#include <zeptal/framework/afx.h>
#include <zeptal/platform/kernel.h>

namespace zeptal::testing {

inline std::int16_t DialogModuleLoad(HINSTANCE, WORD segment, WORD heap, LPCSTR) {
  return LocalInit(HGLOBAL(segment), 0, heap);
}

template <std::size_t kFields>
class DialogModule {
 public:
  // The choices start at `top` (dialog units); the dialog is `height` high.
  DialogModule(const char* module, WORD id, const char* caption, std::int16_t height,
               const std::array<DialogItem, kFields>& fields, std::int16_t top) {
    for (std::size_t i = 0; i < kFields; ++i) items_[i] = fields[i];
    const auto y = [top](int down) { return static_cast<std::int16_t>(top + down); };
    const DialogItem choices[] = {
        {"BUTTON", 12, "&Check", WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 4, y(0), 60, 10},
        {"BUTTON", 13, "&One", WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 4, y(14),
         40, 10},
        {"BUTTON", 14, "&Two", WS_VISIBLE | BS_AUTORADIOBUTTON, 4, y(26), 40, 10},
        {"BUTTON", 15, "T&hree", WS_VISIBLE | BS_AUTORADIOBUTTON, 4, y(38), 40, 10},
        {"BUTTON", IDOK, "OK", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 100, 4, 40,
         14},
        {"BUTTON", IDCANCEL, "Cancel", WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 100, 22, 40, 14},
    };
    for (std::size_t i = 0; i < std::size(choices); ++i) items_[kFields + i] = choices[i];
    template_ = {WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME,
                 20,
                 20,
                 150,
                 height,
                 caption,
                 nullptr,
                 nullptr,
                 0,
                 items_.data(),
                 static_cast<WORD>(items_.size())};
    resource_ = {RT_DIALOG, id, &template_, sizeof template_};
    image_ = {module, 512, &DialogModuleLoad, nullptr, &resource_, 1};
    RegisterModuleImage(&image_);
  }
  DialogModule(const DialogModule&) = delete;
  DialogModule& operator=(const DialogModule&) = delete;

 private:
  std::array<DialogItem, kFields + 6> items_{};
  DialogTemplate template_{};
  ResourceEntry resource_{};
  ModuleImage image_{};
};

}  // namespace zeptal::testing
