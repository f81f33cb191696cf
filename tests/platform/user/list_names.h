// The names the list and combo box tests log a list's notices and owner-draw actions by.
#pragma once

#include <string>

#include <zeptal/platform/user.h>

namespace zeptal::testing {

// Turns notification codes and owner-draw actions into the short words that test logs are compared
// by; a value without a word comes out as its decimal number, so it still shows in the log.
inline std::string ListCode(WORD code) {
  switch (code) {
    case LBN_SELCHANGE:
      return "SELCHANGE";
    case LBN_DBLCLK:
      return "DBLCLK";
    case LBN_SETFOCUS:
      return "SETFOCUS";
    case LBN_KILLFOCUS:
      return "KILLFOCUS";
    case LBN_ERRSPACE:
      return "ERRSPACE";
    default:
      return std::to_string(code);
  }
}

inline std::string ComboCode(WORD code) {
  // The code itself is the index, so 7 gives "DROPDOWN"; 0 and codes above 10 become numbers.
  static const char* const names[] = {"",          "SELCHANGE",  "DBLCLK",      "SETFOCUS",
                                      "KILLFOCUS", "EDITCHANGE", "EDITUPDATE",  "DROPDOWN",
                                      "CLOSEUP",   "SELENDOK",   "SELENDCANCEL"};
  return code >= 1 && code <= 10 ? names[code] : std::to_string(code);
}

inline std::string ActionText(UINT action) {
  // The whole value is matched, so select and focus combined (2 | 4) give "6".
  switch (action) {
    case ODA_DRAWENTIRE:
      return "ENTIRE";
    case ODA_SELECT:
      return "SELECT";
    case ODA_FOCUS:
      return "FOCUS";
    default:
      return std::to_string(action);
  }
}

}  // namespace zeptal::testing
