// Virtual keys, the key state table and the translation of keys to characters.
#pragma once

#include <zeptal/platform/types.h>

inline constexpr BYTE VK_LBUTTON = 0x01;
inline constexpr BYTE VK_RBUTTON = 0x02;
inline constexpr BYTE VK_CANCEL = 0x03;
inline constexpr BYTE VK_MBUTTON = 0x04;
inline constexpr BYTE VK_BACK = 0x08;
inline constexpr BYTE VK_TAB = 0x09;
inline constexpr BYTE VK_CLEAR = 0x0C;
inline constexpr BYTE VK_RETURN = 0x0D;
inline constexpr BYTE VK_SHIFT = 0x10;
inline constexpr BYTE VK_CONTROL = 0x11;
inline constexpr BYTE VK_MENU = 0x12;
inline constexpr BYTE VK_PAUSE = 0x13;
inline constexpr BYTE VK_CAPITAL = 0x14;
inline constexpr BYTE VK_ESCAPE = 0x1B;
inline constexpr BYTE VK_SPACE = 0x20;
inline constexpr BYTE VK_PRIOR = 0x21;
inline constexpr BYTE VK_NEXT = 0x22;
inline constexpr BYTE VK_END = 0x23;
inline constexpr BYTE VK_HOME = 0x24;
inline constexpr BYTE VK_LEFT = 0x25;
inline constexpr BYTE VK_UP = 0x26;
inline constexpr BYTE VK_RIGHT = 0x27;
inline constexpr BYTE VK_DOWN = 0x28;
inline constexpr BYTE VK_SELECT = 0x29;
inline constexpr BYTE VK_PRINT = 0x2A;
inline constexpr BYTE VK_EXECUTE = 0x2B;
inline constexpr BYTE VK_SNAPSHOT = 0x2C;
inline constexpr BYTE VK_INSERT = 0x2D;
inline constexpr BYTE VK_DELETE = 0x2E;
inline constexpr BYTE VK_HELP = 0x2F;
// '0' to '9' and 'A' to 'Z' are their own codes.
inline constexpr BYTE VK_NUMPAD0 = 0x60;
inline constexpr BYTE VK_NUMPAD9 = 0x69;
inline constexpr BYTE VK_MULTIPLY = 0x6A;
inline constexpr BYTE VK_ADD = 0x6B;
inline constexpr BYTE VK_SEPARATOR = 0x6C;
inline constexpr BYTE VK_SUBTRACT = 0x6D;
inline constexpr BYTE VK_DECIMAL = 0x6E;
inline constexpr BYTE VK_DIVIDE = 0x6F;
inline constexpr BYTE VK_F1 = 0x70;
inline constexpr BYTE VK_F10 = 0x79;
inline constexpr BYTE VK_F12 = 0x7B;
inline constexpr BYTE VK_NUMLOCK = 0x90;
inline constexpr BYTE VK_SCROLL = 0x91;
// The punctuation keys of the US keyboard.
inline constexpr BYTE VK_OEM_1 = 0xBA;       // ;:
inline constexpr BYTE VK_OEM_PLUS = 0xBB;    // =+
inline constexpr BYTE VK_OEM_COMMA = 0xBC;   // ,<
inline constexpr BYTE VK_OEM_MINUS = 0xBD;   // -_
inline constexpr BYTE VK_OEM_PERIOD = 0xBE;  // .>
inline constexpr BYTE VK_OEM_2 = 0xBF;       // /?
inline constexpr BYTE VK_OEM_3 = 0xC0;       // `~
inline constexpr BYTE VK_OEM_4 = 0xDB;       // [{
inline constexpr BYTE VK_OEM_5 = 0xDC;       // \|
inline constexpr BYTE VK_OEM_6 = 0xDD;       // ]}
inline constexpr BYTE VK_OEM_7 = 0xDE;       // '"

// The state of a key as the messages retrieved so far left it: high bit set while down, low
// bit the toggle (Caps Lock on).
ZEPTAL_EXPORT std::int16_t GetKeyState(std::int16_t vk);
// The 256-entry table: bit 7 down, bit 0 toggled.
ZEPTAL_EXPORT void GetKeyboardState(BYTE* state);
ZEPTAL_EXPORT void SetKeyboardState(const BYTE* state);
// The character a key gives in the key state (US layout): 1 with the character in the low
// byte of *result, 0 when the key gives none. The high bit of scanCode set means a release.
ZEPTAL_EXPORT std::int16_t ToAscii(UINT virtKey, UINT scanCode, const BYTE* keyState, DWORD* result,
                                   UINT flags);
