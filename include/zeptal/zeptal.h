// Everything a client of the library includes: the platform, the framework and the library.
#pragma once

#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>
#include <zeptal/platform/gdi/bitmap_types.h>
#include <zeptal/framework/afx.h>

#include <zeptal/frame/frame.h>
#include <zeptal/dib/dib.h>
#include <zeptal/dib/cdib.h>
#include <zeptal/controls/dragdrop.h>
#include <zeptal/controls/ext_list_box.h>
#include <zeptal/controls/ext_combo_box.h>
#include <zeptal/controls/drop_list_box.h>
#include <zeptal/controls/dib_bitmap_button.h>
#include <zeptal/controls/bitmap_area.h>
#include <zeptal/tabs/tab_panel.h>
#include <zeptal/tabs/tab_dialog.h>
#include <zeptal/tabs/keyboard_filter.h>
#include <zeptal/dialogs/ext_message_box.h>
#include <zeptal/dialogs/enter_string_dialog.h>
#include <zeptal/dialogs/progress_bar.h>
#include <zeptal/dialogs/progress_dialog.h>
#include <zeptal/dialogs/directory_calls.h>
#include <zeptal/dialogs/create_dir_dialog.h>
#include <zeptal/dialogs/dir_dialog.h>
#include <zeptal/time/exttime.h>
