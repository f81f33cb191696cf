// The standard controls' dialog: a template with the standard controls, and its procedure,
// which shows a message box of the chosen icon when "Show" is pressed.
#pragma once

#include <zeptal/zeptal.h>

namespace gallery::standard_controls {

inline constexpr std::int16_t kMessageEdit = 101;
inline constexpr std::int16_t kHand = 111;
inline constexpr std::int16_t kQuestion = 112;
inline constexpr std::int16_t kExclamation = 113;
inline constexpr std::int16_t kAsterisk = 114;
inline constexpr std::int16_t kWithCancel = 121;
inline constexpr std::int16_t kSecondDefault = 122;
inline constexpr std::int16_t kShow = 131;
inline constexpr std::int16_t kLastAnswer = 141;

inline constexpr char kCaption[] = "Standard controls";
inline constexpr char kBoxCaption[] = "ZEPTAL says";

const zeptal::DialogTemplate& StandardControlsTemplate();

// The dialog's procedure: "Show" shows a message box of the chosen icon with the message
// field's text, OK (and Cancel when checked) and writes its answer under the controls.
BOOL StandardControlsProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace gallery::standard_controls
