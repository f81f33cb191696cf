// The dialog templates of the string entry and progress dialogs: popup, visible, caption,
// modal frame, no system menu, in MS Sans Serif 8, without a caption of their own.
#include "res/dialog_templates.h"

#include <iterator>

#include <zeptal/platform/user/controls.h>
#include <zeptal/platform/user/window.h>

namespace zeptal {

namespace {

// Builds two constant dialog templates from a shared style, one item array each and the Template
// helper, which fills in what both have in common. The assertions pin the combined style bits, so
// a changed platform constant stops the build instead of altering a dialog.
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
static_assert(kDialogStyle == 0x90C000C0);
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
static_assert(kLabelStyle == 0x50020000);
constexpr DWORD kFieldStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
static_assert(kFieldStyle == 0x50810080);

constexpr DialogItem kEnterStringItems[] = {
    {"STATIC", 1011, "", kLabelStyle, 7, 7, 126, 14},
    {"EDIT", 1012, "", kFieldStyle, 7, 28, 126, 14},
    {"BUTTON", 1, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 146, 7, 50, 14},
    {"BUTTON", 2, "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 146, 28, 50, 14},
};

// Both items run from x = 7 to 7 + 126 = 133, which leaves a margin of 7 in the 140 wide dialog.
constexpr DialogItem kProgressItems[] = {
    {"STATIC", 1011, "", kLabelStyle, 7, 7, 126, 14},
    {"EDIT", 1021, "", kFieldStyle, 7, 28, 126, 14},
};

// The pointer carries no length, so count must match the array; the callers take it from
// std::size, and added rows are counted by themselves.
constexpr DialogTemplate Template(std::int16_t cx, std::int16_t cy, const DialogItem* items,
                                  WORD count) {
  return DialogTemplate{kDialogStyle, 0, 0, cx, cy, "", nullptr, "MS Sans Serif", 8, items, count};
}

}  // namespace

extern const DialogTemplate kEnterStringTemplate =
    Template(203, 56, kEnterStringItems, static_cast<WORD>(std::size(kEnterStringItems)));
extern const DialogTemplate kProgressTemplate =
    Template(140, 58, kProgressItems, static_cast<WORD>(std::size(kProgressItems)));

}  // namespace zeptal
