// The PC keyboard's layout (US): which virtual key and which scan code each X key symbol of
// the first level stands for.
#include "x11_keys.h"

#include <X11/keysym.h>

namespace zeptal::display {
namespace {

// Maps an X key symbol to the virtual key, scan code and extended flag of a PC key, using constant
// tables and no other state. PcKeyFor works out letters, main digits and F1 to F12 from their
// place in a run of consecutive symbols, and searches kKeys for the rest. Several entries share a
// scan code: Home and keypad 7 both have 0x47, and the extended flag marks the separate Home key.
// Changing one field of an entry can therefore make two keys look alike.
struct Entry {
  unsigned long keysym;
  PcKey key;
};

// Virtual keys of the keys that are neither letters nor digits.
constexpr UINT kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
               kMenu = 0x12, kPause = 0x13, kCapital = 0x14, kEscape = 0x1B, kSpace = 0x20,
               kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26,
               kRight = 0x27, kDown = 0x28, kInsert = 0x2D, kDelete = 0x2E, kNumpad0 = 0x60,
               kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDecimal = 0x6E, kDivide = 0x6F,
               kF1 = 0x70, kNumLock = 0x90, kScroll = 0x91;

// clang-format off
constexpr Entry kKeys[] = {
    {XK_BackSpace, {kBack, 0x0E, false}},     {XK_Tab, {kTab, 0x0F, false}},
    {XK_ISO_Left_Tab, {kTab, 0x0F, false}},   {XK_Return, {kReturn, 0x1C, false}},
    {XK_Escape, {kEscape, 0x01, false}},      {XK_space, {kSpace, 0x39, false}},
    {XK_Shift_L, {kShift, 0x2A, false}},      {XK_Shift_R, {kShift, 0x36, false}},
    {XK_Control_L, {kControl, 0x1D, false}},  {XK_Control_R, {kControl, 0x1D, true}},
    {XK_Alt_L, {kMenu, 0x38, false}},         {XK_Alt_R, {kMenu, 0x38, true}},
    {XK_Meta_L, {kMenu, 0x38, false}},        {XK_Meta_R, {kMenu, 0x38, true}},
    {XK_ISO_Level3_Shift, {kMenu, 0x38, true}},
    {XK_Pause, {kPause, 0x45, false}},        {XK_Caps_Lock, {kCapital, 0x3A, false}},
    {XK_Num_Lock, {kNumLock, 0x45, false}},   {XK_Scroll_Lock, {kScroll, 0x46, false}},
    {XK_Home, {kHome, 0x47, true}},           {XK_Up, {kUp, 0x48, true}},
    {XK_Prior, {kPrior, 0x49, true}},         {XK_Left, {kLeft, 0x4B, true}},
    {XK_Right, {kRight, 0x4D, true}},         {XK_End, {kEnd, 0x4F, true}},
    {XK_Down, {kDown, 0x50, true}},           {XK_Next, {kNext, 0x51, true}},
    {XK_Insert, {kInsert, 0x52, true}},       {XK_Delete, {kDelete, 0x53, true}},
    // The keypad without Num Lock: its editing keys.
    {XK_KP_Home, {kHome, 0x47, false}},       {XK_KP_Up, {kUp, 0x48, false}},
    {XK_KP_Prior, {kPrior, 0x49, false}},     {XK_KP_Left, {kLeft, 0x4B, false}},
    {XK_KP_Begin, {0x0C, 0x4C, false}},       {XK_KP_Right, {kRight, 0x4D, false}},
    {XK_KP_End, {kEnd, 0x4F, false}},         {XK_KP_Down, {kDown, 0x50, false}},
    {XK_KP_Next, {kNext, 0x51, false}},       {XK_KP_Insert, {kInsert, 0x52, false}},
    {XK_KP_Delete, {kDelete, 0x53, false}},   {XK_KP_Enter, {kReturn, 0x1C, true}},
    {XK_KP_Multiply, {kMultiply, 0x37, false}}, {XK_KP_Add, {kAdd, 0x4E, false}},
    {XK_KP_Subtract, {kSubtract, 0x4A, false}}, {XK_KP_Divide, {kDivide, 0x35, true}},
    {XK_KP_Decimal, {kDecimal, 0x53, false}},
    {XK_KP_0, {kNumpad0 + 0, 0x52, false}},   {XK_KP_1, {kNumpad0 + 1, 0x4F, false}},
    {XK_KP_2, {kNumpad0 + 2, 0x50, false}},   {XK_KP_3, {kNumpad0 + 3, 0x51, false}},
    {XK_KP_4, {kNumpad0 + 4, 0x4B, false}},   {XK_KP_5, {kNumpad0 + 5, 0x4C, false}},
    {XK_KP_6, {kNumpad0 + 6, 0x4D, false}},   {XK_KP_7, {kNumpad0 + 7, 0x47, false}},
    {XK_KP_8, {kNumpad0 + 8, 0x48, false}},   {XK_KP_9, {kNumpad0 + 9, 0x49, false}},
    // The punctuation of the US layout, as the system's OEM keys.
    {XK_semicolon, {0xBA, 0x27, false}},      {XK_equal, {0xBB, 0x0D, false}},
    {XK_comma, {0xBC, 0x33, false}},          {XK_minus, {0xBD, 0x0C, false}},
    {XK_period, {0xBE, 0x34, false}},         {XK_slash, {0xBF, 0x35, false}},
    {XK_grave, {0xC0, 0x29, false}},          {XK_bracketleft, {0xDB, 0x1A, false}},
    {XK_backslash, {0xDC, 0x2B, false}},      {XK_bracketright, {0xDD, 0x1B, false}},
    {XK_apostrophe, {0xDE, 0x28, false}},
};

// Scan codes of the letters A to Z and of the digits 0 to 9.
constexpr BYTE kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Indexed by the digit's value, not by its place on the keyboard: 0 comes first here with 0x0B,
// though its key follows that of 9 (0x0A).
constexpr BYTE kDigitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
// Scan codes of F1 to F12.
constexpr BYTE kFunctionScan[12] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,
                                    0x41, 0x42, 0x43, 0x44, 0x57, 0x58};
// clang-format on

}  // namespace

// Expects the unshifted symbol. Shifted punctuation such as XK_exclam is in no table and gives an
// empty key; Shift itself is looked up as a key of its own.
PcKey PcKeyFor(unsigned long keysym) {
  // Both cases of a letter are one key, so lower case is folded to upper before the range test
  // below.
  if (keysym >= XK_a && keysym <= XK_z) keysym = keysym - XK_a + XK_A;
  // Letter virtual keys equal the upper-case ASCII codes. XK_q becomes XK_Q, index 16: virtual key
  // 0x51, scan code 0x10.
  if (keysym >= XK_A && keysym <= XK_Z)
    return PcKey{static_cast<UINT>('A' + (keysym - XK_A)), kLetterScan[keysym - XK_A], false};
  if (keysym >= XK_0 && keysym <= XK_9)
    return PcKey{static_cast<UINT>('0' + (keysym - XK_0)), kDigitScan[keysym - XK_0], false};
  // Virtual keys run on without a gap but scan codes do not, hence the array: F10 has 0x44 and
  // F11, index 10, gives virtual key 0x7A and scan code 0x57.
  if (keysym >= XK_F1 && keysym <= XK_F12)
    return PcKey{static_cast<UINT>(kF1 + (keysym - XK_F1)), kFunctionScan[keysym - XK_F1], false};
  // Keypad digits arrive here too, since XK_KP_0 to XK_KP_9 lie outside the range XK_0 to XK_9.
  for (const Entry& e : kKeys)
    if (e.keysym == keysym) return e.key;
  // A virtual_key of 0 tells the caller there is no such key; X11Presenter's Handle then sends
  // nothing to the sink.
  return PcKey{};
}

}  // namespace zeptal::display
