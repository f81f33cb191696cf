// Hooks: procedures that see keys (and the messages of modal loops) before any window does.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/user/messages.h>

namespace zeptal {
// A hook's handle: 32 bits, distinct from every other kind of handle; 0 is none.
class HookHandle {
 public:
  constexpr HookHandle() noexcept = default;
  constexpr HookHandle(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)
  constexpr explicit HookHandle(DWORD value) noexcept : value_(value) {}
  constexpr DWORD Value() const noexcept { return value_; }
  constexpr explicit operator bool() const noexcept { return value_ != 0; }
  friend constexpr bool operator==(HookHandle, HookHandle) noexcept = default;

 private:
  DWORD value_ = 0;
};
}  // namespace zeptal

using HHOOK = zeptal::HookHandle;
using HOOKPROC = LRESULT (*)(std::int16_t code, WPARAM wParam, LPARAM lParam);

inline constexpr std::int16_t WH_MSGFILTER = -1;
inline constexpr std::int16_t WH_KEYBOARD = 2;
inline constexpr std::int16_t WH_SYSMSGFILTER = 6;

// Keyboard hook codes: the key is being removed from the queue, or only looked at.
inline constexpr std::int16_t HC_ACTION = 0;
inline constexpr std::int16_t HC_NOREMOVE = 3;

// Message filter codes: where a modal loop retrieved the message (MSGF_DIALOGBOX, 0, with
// the dialogs).
inline constexpr std::int16_t MSGF_MENU = 2;
inline constexpr std::int16_t MSGF_MOVE = 3;
inline constexpr std::int16_t MSGF_SIZE = 4;
inline constexpr std::int16_t MSGF_SCROLLBAR = 5;
inline constexpr std::int16_t MSGF_NEXTWINDOW = 6;

// Installs a hook at the head of its chain: for every task when task is 0, else for that
// task's input only (module names the module that holds the procedure, and may be 0). A
// keyboard hook is called with the hook code, the virtual key and the key data of each key
// message before any window gets it, as the task that gets the key; an answer other than 0
// discards the key. 0 for an unknown kind of hook, a null procedure or an unknown task.
ZEPTAL_EXPORT HHOOK SetWindowsHookEx(std::int16_t idHook, HOOKPROC proc, HINSTANCE module,
                                     HTASK task);
// FALSE for a hook that is not installed.
ZEPTAL_EXPORT BOOL UnhookWindowsHookEx(HHOOK hook);
// Calls the hooks after this one in its chain that apply to the current task; 0 after the
// last.
ZEPTAL_EXPORT LRESULT CallNextHookEx(HHOOK hook, std::int16_t code, WPARAM wParam, LPARAM lParam);
// What a modal loop calls with each message it retrieved: the system's then the task's
// message filter hooks; TRUE when one of them took the message (the loop then skips it).
ZEPTAL_EXPORT BOOL CallMsgFilter(MSG* msg, std::int16_t code);
