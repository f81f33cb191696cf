// The USER stand-in.
#pragma once

#include <zeptal/platform/user/clipboard.h>
#include <zeptal/platform/user/controls.h>
#include <zeptal/platform/user/caret.h>
#include <zeptal/platform/user/cursor.h>
#include <zeptal/platform/user/dialog.h>
#include <zeptal/platform/user/drawtext.h>
#include <zeptal/platform/user/icon.h>
#include <zeptal/platform/user/focus.h>
#include <zeptal/platform/user/hook.h>
#include <zeptal/platform/user/input.h>
#include <zeptal/platform/user/keyboard.h>
#include <zeptal/platform/user/listbox.h>
#include <zeptal/platform/user/messages.h>
#include <zeptal/platform/user/metrics.h>
#include <zeptal/platform/user/msgbox.h>
#include <zeptal/platform/user/paint.h>
#include <zeptal/platform/user/registered_messages.h>
#include <zeptal/platform/user/resources.h>
#include <zeptal/platform/user/scheduler.h>
#include <zeptal/platform/user/scrollbar.h>
#include <zeptal/platform/user/syscolors.h>
#include <zeptal/platform/user/timer.h>
#include <zeptal/platform/user/window.h>
#include <zeptal/platform/user/window_class.h>
#include <zeptal/platform/user/winpos.h>
