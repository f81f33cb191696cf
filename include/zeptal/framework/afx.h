// The framework's core: objects, runtime classes, exceptions, strings, files, archives,
// collections, time values, extension modules and the application object; and its drawing
// classes: points, sizes and rectangles, GDI objects, device contexts and their temporaries;
// and its windows: message maps, CWnd, the control classes and the window contexts, data
// exchange, dialogs and message boxes.
#pragma once

#include <zeptal/framework/object.h>
#include <zeptal/framework/exceptions.h>
#include <zeptal/framework/dump.h>
#include <zeptal/framework/string.h>
#include <zeptal/framework/file.h>
#include <zeptal/framework/archive.h>
#include <zeptal/framework/collections.h>
#include <zeptal/framework/time.h>
#include <zeptal/framework/module.h>
#include <zeptal/framework/app.h>
#include <zeptal/framework/geometry.h>
#include <zeptal/framework/gdi_objects.h>
#include <zeptal/framework/dc.h>
#include <zeptal/framework/temp_maps.h>
#include <zeptal/framework/cmd_target.h>
#include <zeptal/framework/wnd.h>
#include <zeptal/framework/controls.h>
#include <zeptal/framework/scrollbar.h>
#include <zeptal/framework/window_dcs.h>
#include <zeptal/framework/data_exchange.h>
#include <zeptal/framework/list_exchange.h>
#include <zeptal/framework/dialog.h>
#include <zeptal/framework/file_dialog.h>
#include <zeptal/framework/message_box.h>
