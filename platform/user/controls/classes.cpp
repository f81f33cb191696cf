// The control classes the system registers for every module.
#include "control_common.h"
#include "user_state.h"

namespace zeptal::user {

std::vector<WNDCLASS> ControlClasses() {
  auto make = [](const char* name, WNDPROC proc) {
    WNDCLASS wc{};
    // Each control draws all of its client area itself: no class brush.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    return wc;
  };
  return {make("BUTTON", controls::ButtonProc),   make("STATIC", controls::StaticProc),
          make("EDIT", controls::EditProc),       make("SCROLLBAR", controls::ScrollBarProc),
          make("LISTBOX", controls::ListBoxProc), make("COMBOBOX", controls::ComboBoxProc)};
}

}  // namespace zeptal::user
