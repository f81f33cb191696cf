// The library's dialog templates, as its module image carries them.
#pragma once

#include <zeptal/platform/user/dialog.h>

namespace zeptal {

// 10101: the string entry dialog (prompt 1011, edit field 1012, OK, Cancel).
extern const DialogTemplate kEnterStringTemplate;
// 10102: the progress dialog (text 1011, the control 1021 that the bar takes over).
extern const DialogTemplate kProgressTemplate;
// 10103: the create-directory dialog (current directory 1031, name 1032, OK, Cancel, Help).
extern const DialogTemplate kCreateDirTemplate;
// 10104: the directory chooser laid over the system's file dialog (chosen directory 1041,
// New 1042, the file dialog's directory and drive lists, its file controls hidden).
extern const DialogTemplate kChooseDirTemplate;

}  // namespace zeptal
