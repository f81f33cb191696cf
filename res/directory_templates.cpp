// The dialog templates of the directory dialogs. The directory chooser's template is laid
// over the system's file dialog: it keeps that dialog's directory and drive lists under the
// dialog's own control ids, hides its file controls in a corner, and adds the field for the
// chosen directory (1041) and the New button (1042).
#include <iterator>

#include <zeptal/platform/user/controls.h>
#include <zeptal/platform/user/window.h>

#include "res/dialog_templates.h"

namespace zeptal {

namespace {

// Describes two dialogs as constant data: style words are combined first, item arrays use them row
// by row, and each template at the end ties an array to its frame, caption, font and item count.
// Rows differ from the shared styles by adding a button type or by masking out WS_VISIBLE. The
// assertions check the resulting words at compile time, so an edit to a shared style that changes
// a pinned value stops the build.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
static_assert(kLabel == 0x50020000);
constexpr DWORD kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
static_assert(kField == 0x50810080);
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// WS_GROUP starts a new group at each button that has it, so the arrow keys do not move from one
// of these buttons to the next.
constexpr DWORD kGroupButton = kButton | WS_GROUP;

// The file dialog's lists: sorted, owner-drawn texts with a scroll bar that stays.
constexpr DWORD kFolderList = 0x50A11053;
// Clearing WS_VISIBLE takes away 0x10000000 and nothing else: 0x50A11053 becomes 0x40A11053.
constexpr DWORD kFileListHidden = kFolderList & ~WS_VISIBLE;
// Drop-down lists: the drives owner-drawn and sorted, the types plain.
constexpr DWORD kDriveCombo = 0x50A10353;
constexpr DWORD kTypeComboHidden = 0x40A10043;

// This is 0xFFFF as a WORD. Several labels share it, so a control that code has to find by id
// needs a number of its own.
constexpr WORD kNoId = static_cast<WORD>(-1);

// Order matters: the "&Name:" label stands directly before field 1032, because a label's mnemonic
// moves the focus to the control after it.
constexpr DialogItem kCreateDirItems[] = {
    {"STATIC", kNoId, "Current Directory:", kLabel, 7, 7, 119, 11},
    {"STATIC", 1031, "", kLabel, 7, 21, 140, 11},
    {"STATIC", kNoId, "&Name:", kLabel, 7, 42, 28, 11},
    {"EDIT", 1032, "", kField, 35, 39, 112, 14},
    {"BUTTON", 1, "OK", kButton | BS_DEFPUSHBUTTON, 154, 7, 50, 14},
    {"BUTTON", 2, "Cancel", kButton | BS_PUSHBUTTON, 154, 24, 50, 14},
    {"BUTTON", 3, "&Help", kButton | BS_PUSHBUTTON, 154, 42, 50, 14},
};
static_assert((kButton | BS_DEFPUSHBUTTON) == 0x50010001);

// The rows without WS_VISIBLE must stay, since the file dialog addresses its controls by id even
// when they are not shown. They lie within x 140 to 156 and y 126 to 141, inside the 162 x 149
// dialog. The drive combo's height of 68 includes its dropped list, which is why 131 + 68 = 199
// may pass the bottom edge. The "Dri&ves:" label has to stay directly before that combo for its
// mnemonic to reach it.
constexpr DialogItem kChooseDirItems[] = {
    {"STATIC", kNoId, "&Choosen Directory:", kLabel, 7, 6, 92, 9},
    {"EDIT", 1041, "", kField, 7, 16, 147, 12},
    {"LISTBOX", 1121, "", kFolderList, 7, 49, 92, 68},
    {"STATIC", 1091, "Dri&ves:", kLabel, 7, 121, 92, 9},
    {"COMBOBOX", 1137, "", kDriveCombo, 7, 131, 92, 68},
    {"BUTTON", 1, "OK", kGroupButton | BS_DEFPUSHBUTTON, 105, 32, 50, 14},
    {"BUTTON", 2, "Cancel", kGroupButton | BS_PUSHBUTTON, 105, 49, 50, 14},
    {"BUTTON", 1042, "&New", kGroupButton | BS_PUSHBUTTON, 105, 66, 50, 14},
    {"BUTTON", 1038, "&Help", kGroupButton | BS_PUSHBUTTON, 105, 84, 50, 14},
    {"BUTTON", 1040, "&Read Only", kGroupButton | BS_AUTOCHECKBOX, 105, 106, 50, 12},
    {"STATIC", 1090, "File &Name:", kLabel & ~WS_VISIBLE, 140, 133, 8, 8},
    {"EDIT", 1152, "", (kField & ~WS_VISIBLE) | ES_OEMCONVERT, 145, 126, 7, 12},
    {"LISTBOX", 1120, "", kFileListHidden, 140, 132, 8, 9},
    {"STATIC", 1088, "", (kLabel & ~WS_VISIBLE) | SS_NOPREFIX, 145, 133, 8, 8},
    {"STATIC", 1089, "List Files of &Type:", kLabel & ~WS_VISIBLE, 140, 133, 8, 8},
    {"COMBOBOX", 1136, "", kTypeComboHidden, 140, 129, 16, 12},
    {"STATIC", kNoId, "&Directories:", kLabel, 7, 35, 92, 9},
};
static_assert((kGroupButton | BS_DEFPUSHBUTTON) == 0x50030001);
static_assert((kGroupButton | BS_AUTOCHECKBOX) == 0x50030003);
static_assert(((kField & ~WS_VISIBLE) | ES_OEMCONVERT) == 0x40810480);
static_assert(((kLabel & ~WS_VISIBLE) | SS_NOPREFIX) == 0x40020080);
static_assert(kFileListHidden == 0x40A11053);

constexpr DWORD kCreateDirStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
static_assert(kCreateDirStyle == 0x90C800C0);
// Hidden until the file dialog has filled it.
constexpr DWORD kChooseDirStyle = kCreateDirStyle & ~WS_VISIBLE;
static_assert(kChooseDirStyle == 0x80C800C0);

}  // namespace

// The values are positional and must follow the member order of DialogTemplate; the item count
// comes from the array, here 7.
extern const DialogTemplate kCreateDirTemplate = {kCreateDirStyle,
                                                  0,
                                                  0,
                                                  210,
                                                  63,
                                                  "Create Directory",
                                                  nullptr,
                                                  "MS Sans Serif",
                                                  8,
                                                  kCreateDirItems,
                                                  static_cast<WORD>(std::size(kCreateDirItems))};
extern const DialogTemplate kChooseDirTemplate = {kChooseDirStyle,
                                                  109,
                                                  35,
                                                  162,
                                                  149,
                                                  "Choose Directory",
                                                  nullptr,
                                                  "Helv",
                                                  8,
                                                  kChooseDirItems,
                                                  static_cast<WORD>(std::size(kChooseDirItems))};

}  // namespace zeptal
