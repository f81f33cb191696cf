// The library's dialog templates, as its module image carries them.
#pragma once

#include <zeptal/platform/user/dialog.h>

namespace zeptal {

// 10101: the string entry dialog (prompt 1011, edit field 1012, OK, Cancel).
extern const DialogTemplate kEnterStringTemplate;
// 10102: the progress dialog (text 1011, the control 1021 that the bar takes over).
extern const DialogTemplate kProgressTemplate;

}  // namespace zeptal
