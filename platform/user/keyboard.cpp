// The key state table and the US keyboard's characters, for TranslateMessage and ToAscii.
#include <cstring>

#include "user_state.h"

namespace {

using zeptal::user::State;
using zeptal::user::UserState;

// Bit 7 of a key's byte means it is down. Bit 0 is the toggle, which is what Caps Lock and Num
// Lock are read by instead.
bool Down(const BYTE* keys, BYTE vk) {
  return (keys[vk] & 0x80) != 0;
}

// The character of a key in a key state; 0 when it gives none.
int CharOf(UINT vk, const BYTE* keys) {
  bool shift = Down(keys, VK_SHIFT);
  bool ctrl = Down(keys, VK_CONTROL);
  bool alt = Down(keys, VK_MENU);
  bool caps = (keys[VK_CAPITAL] & 1) != 0;
  // Tested before any key is looked at, so Ctrl and Alt together give no character even for space.
  // Alt alone passes and changes nothing: Alt+F still yields 'f'.
  if (ctrl && alt) return 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Control codes count from the letter's place: Ctrl+C is 67 - 65 + 1 = 3. Shift and Caps Lock
    // play no part.
    if (ctrl) return static_cast<int>(vk - 'A' + 1);
    // Shift and Caps Lock cancel out: either one alone gives a capital, both together a small
    // letter.
    return (shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
  }
  if (vk >= '0' && vk <= '9') {
    if (ctrl) return 0;
    // Indexed by the digit, so ')' for 0 comes first; Shift+2 picks '@'.
    static const char kShifted[] = ")!@#$%^&*(";
    return shift ? kShifted[vk - '0'] : static_cast<int>(vk);
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
    return (keys[VK_NUMLOCK] & 1) && !ctrl ? static_cast<int>(vk - VK_NUMPAD0 + '0') : 0;
  switch (vk) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return ctrl ? '\n' : '\r';
    case VK_BACK:
      return ctrl ? 0x7F : 0x08;
    case VK_TAB:
      return ctrl ? 0 : '\t';
    case VK_ESCAPE:
      return 0x1B;
    case VK_CANCEL:
      return ctrl ? 0x03 : 0;
    case VK_MULTIPLY:
      return '*';
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_DIVIDE:
      return '/';
    case VK_DECIMAL:
      return (keys[VK_NUMLOCK] & 1) ? '.' : 0;
    default:
      break;
  }
  struct Oem {
    BYTE vk;
    char plain, shifted, control;
  };
  static const Oem kOem[] = {
      {VK_OEM_1, ';', ':', 0},     {VK_OEM_PLUS, '=', '+', 0},   {VK_OEM_COMMA, ',', '<', 0},
      {VK_OEM_MINUS, '-', '_', 0}, {VK_OEM_PERIOD, '.', '>', 0}, {VK_OEM_2, '/', '?', 0},
      {VK_OEM_3, '`', '~', 0},     {VK_OEM_4, '[', '{', 0x1B},   {VK_OEM_5, '\\', '|', 0x1C},
      {VK_OEM_6, ']', '}', 0x1D},  {VK_OEM_7, '\'', '"', 0},
  };
  // Ctrl wins over Shift here, and a control of 0 means no character: Ctrl+[ gives 0x1B, Ctrl+;
  // nothing.
  for (const Oem& o : kOem)
    if (o.vk == vk) return ctrl ? o.control : (shift ? o.shifted : o.plain);
  return 0;
}

}  // namespace

std::int16_t GetKeyState(std::int16_t vk) {
  UserState* s = State();
  if (!s || vk < 0 || vk > 255) return 0;
  BYTE k = s->keys[vk];
  // A key that is down makes the result negative, so callers may test the sign; down and toggled
  // gives 0xFF81, or -127.
  return static_cast<std::int16_t>(((k & 0x80) ? 0xFF80 : 0) | (k & 1));
}

void GetKeyboardState(BYTE* state) {
  UserState* s = State();
  if (!s || !state) return;
  // Copies the whole table, so the caller's buffer must be at least as large.
  std::memcpy(state, s->keys, sizeof s->keys);
}

void SetKeyboardState(const BYTE* state) {
  UserState* s = State();
  if (!s || !state) return;
  std::memcpy(s->keys, state, sizeof s->keys);
}

std::int16_t ToAscii(UINT virtKey, UINT scanCode, const BYTE* keyState, DWORD* result,
                     UINT /*flags*/) {
  // Bit 15 of the scan code marks a key release, which makes no character. TranslateMessage passes
  // only eight bits, so its calls never stop on this.
  if (!keyState || virtKey > 255 || (scanCode & 0x8000)) return 0;
  int c = CharOf(virtKey, keyState);
  if (!c) return 0;
  if (result) *result = static_cast<BYTE>(c);
  return 1;
}

BOOL TranslateMessage(const MSG* msg) {
  UserState* s = State();
  if (!s || !msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  DWORD ch = 0;
  UINT scan = static_cast<UINT>((msg->lParam >> 16) & 0xFF);
  if (ToAscii(msg->wParam, scan, s->keys, &ch, 0) != 1) return FALSE;
  // The character comes next, ahead of whatever else waits.
  HTASK task = GetCurrentTask();
  // The character goes to the queue of the window's task, or of the current task when there is no
  // window record.
  if (msg->hwnd)
    if (zeptal::user::Window* w = zeptal::user::FindWindowRecord(msg->hwnd)) task = w->task;
  zeptal::user::TaskQueue* q = zeptal::user::Queue(task);
  if (!q) return FALSE;
  UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // FindMessage searches from the front. Unlike Post, this does not check the queue's limit, so a
  // full queue still takes the character.
  q->posted.push_front(
      MSG{msg->hwnd, message, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
  zeptal::user::WakeTask(task);
  return TRUE;
}
