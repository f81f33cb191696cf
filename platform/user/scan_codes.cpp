// The scan codes of the US PC keyboard, for the keys given by virtual key.
#include <zeptal/platform/user/input.h>
#include <zeptal/platform/user/keyboard.h>

namespace {

// Translates between virtual keys, scan codes and unshifted characters through one constant table,
// which holds no state that changes. Lookups by virtual key go through Find, and the callers take
// the scan code or the character from the entry it returns. The lookup by scan code walks the
// table itself, because several keys share a code and the order of entries then decides. An
// unknown key or code gives 0 in each direction.
struct Key {
  BYTE vk;
  BYTE scan;
  bool extended;
  char plain;  // the character without Shift, 0 for none
};

// clang-format off
constexpr Key kKeys[] = {
    {VK_ESCAPE, 0x01, false, 0x1B}, {'1', 0x02, false, '1'}, {'2', 0x03, false, '2'},
    {'3', 0x04, false, '3'}, {'4', 0x05, false, '4'}, {'5', 0x06, false, '5'},
    {'6', 0x07, false, '6'}, {'7', 0x08, false, '7'}, {'8', 0x09, false, '8'},
    {'9', 0x0A, false, '9'}, {'0', 0x0B, false, '0'}, {VK_OEM_MINUS, 0x0C, false, '-'},
    {VK_OEM_PLUS, 0x0D, false, '='}, {VK_BACK, 0x0E, false, 0x08}, {VK_TAB, 0x0F, false, '\t'},
    {'Q', 0x10, false, 'Q'}, {'W', 0x11, false, 'W'}, {'E', 0x12, false, 'E'},
    {'R', 0x13, false, 'R'}, {'T', 0x14, false, 'T'}, {'Y', 0x15, false, 'Y'},
    {'U', 0x16, false, 'U'}, {'I', 0x17, false, 'I'}, {'O', 0x18, false, 'O'},
    {'P', 0x19, false, 'P'}, {VK_OEM_4, 0x1A, false, '['}, {VK_OEM_6, 0x1B, false, ']'},
    {VK_RETURN, 0x1C, false, '\r'}, {VK_CONTROL, 0x1D, false, 0}, {'A', 0x1E, false, 'A'},
    {'S', 0x1F, false, 'S'}, {'D', 0x20, false, 'D'}, {'F', 0x21, false, 'F'},
    {'G', 0x22, false, 'G'}, {'H', 0x23, false, 'H'}, {'J', 0x24, false, 'J'},
    {'K', 0x25, false, 'K'}, {'L', 0x26, false, 'L'}, {VK_OEM_1, 0x27, false, ';'},
    {VK_OEM_7, 0x28, false, '\''}, {VK_OEM_3, 0x29, false, '`'}, {VK_SHIFT, 0x2A, false, 0},
    {VK_OEM_5, 0x2B, false, '\\'}, {'Z', 0x2C, false, 'Z'}, {'X', 0x2D, false, 'X'},
    {'C', 0x2E, false, 'C'}, {'V', 0x2F, false, 'V'}, {'B', 0x30, false, 'B'},
    {'N', 0x31, false, 'N'}, {'M', 0x32, false, 'M'}, {VK_OEM_COMMA, 0x33, false, ','},
    {VK_OEM_PERIOD, 0x34, false, '.'}, {VK_OEM_2, 0x35, false, '/'},
    {VK_MULTIPLY, 0x37, false, '*'}, {VK_MENU, 0x38, false, 0}, {VK_SPACE, 0x39, false, ' '},
    {VK_CAPITAL, 0x3A, false, 0}, {VK_F1, 0x3B, false, 0}, {VK_F1 + 1, 0x3C, false, 0},
    {VK_F1 + 2, 0x3D, false, 0}, {VK_F1 + 3, 0x3E, false, 0}, {VK_F1 + 4, 0x3F, false, 0},
    {VK_F1 + 5, 0x40, false, 0}, {VK_F1 + 6, 0x41, false, 0}, {VK_F1 + 7, 0x42, false, 0},
    {VK_F1 + 8, 0x43, false, 0}, {VK_F10, 0x44, false, 0}, {VK_NUMLOCK, 0x45, false, 0},
    {VK_SCROLL, 0x46, false, 0}, {VK_NUMPAD0 + 7, 0x47, false, '7'},
    {VK_NUMPAD0 + 8, 0x48, false, '8'}, {VK_NUMPAD0 + 9, 0x49, false, '9'},
    {VK_SUBTRACT, 0x4A, false, '-'}, {VK_NUMPAD0 + 4, 0x4B, false, '4'},
    {VK_NUMPAD0 + 5, 0x4C, false, '5'}, {VK_NUMPAD0 + 6, 0x4D, false, '6'},
    {VK_ADD, 0x4E, false, '+'}, {VK_NUMPAD0 + 1, 0x4F, false, '1'},
    {VK_NUMPAD0 + 2, 0x50, false, '2'}, {VK_NUMPAD0 + 3, 0x51, false, '3'},
    {VK_NUMPAD0, 0x52, false, '0'}, {VK_DECIMAL, 0x53, false, '.'}, {VK_F1 + 10, 0x57, false, 0},
    {VK_F12, 0x58, false, 0}, {VK_CLEAR, 0x4C, false, 0},
    // The separate block: the keypad's scan codes with the extended flag.
    {VK_HOME, 0x47, true, 0}, {VK_UP, 0x48, true, 0}, {VK_PRIOR, 0x49, true, 0},
    {VK_LEFT, 0x4B, true, 0}, {VK_RIGHT, 0x4D, true, 0}, {VK_END, 0x4F, true, 0},
    {VK_DOWN, 0x50, true, 0}, {VK_NEXT, 0x51, true, 0}, {VK_INSERT, 0x52, true, 0},
    {VK_DELETE, 0x53, true, 0}, {VK_DIVIDE, 0x35, true, '/'}, {VK_PAUSE, 0x45, false, 0},
    {VK_SNAPSHOT, 0x37, true, 0},
};
// clang-format on

const Key* Find(UINT vk) {
  // Each virtual key stands in the table once, so the first match is the only one. A vk above 0xFF
  // equals no BYTE entry and finds nothing.
  for (const Key& k : kKeys)
    if (k.vk == vk) return &k;
  return nullptr;
}

}  // namespace

namespace zeptal::user {

// The scan code of a virtual key (bit 8 set for an extended key); 0 when the keyboard has none.
UINT ScanCodeOf(UINT vk) {
  const Key* k = Find(vk);
  // Bit 8 keeps apart keys that share a scan byte: VK_HOME gives 0x147, VK_NUMPAD0 + 7 gives 0x47.
  return k ? static_cast<UINT>(k->scan | (k->extended ? 0x100 : 0)) : 0;
}

}  // namespace zeptal::user

UINT MapVirtualKey(UINT code, UINT mapType) {
  switch (mapType) {
    case 0: {
      // The extended flag is dropped here, unlike in ScanCodeOf: VK_HOME and VK_NUMPAD0 + 7 both
      // give 0x47.
      const Key* k = Find(code);
      return k ? k->scan : 0;
    }
    case 1:
      // Table order matters for shared codes: 0x45 gives VK_NUMLOCK, not VK_PAUSE, and 0x4C gives
      // VK_NUMPAD0 + 5, not VK_CLEAR. Extended entries are passed over, so 0x35 gives VK_OEM_2,
      // and a code with bit 8 set matches nothing.
      for (const Key& k : kKeys)
        if (k.scan == code && !k.extended) return k.vk;
      return 0;
    case 2: {
      const Key* k = Find(code);
      // Letters come back as capitals. A key without a character, such as VK_SHIFT, gives the same
      // 0 as an unknown key.
      return k ? static_cast<BYTE>(k->plain) : 0;
    }
    default:
      return 0;
  }
}
