// The screen shown: headless pictures, a live X11 window, and the sink for its input.
#pragma once

#include <zeptal/platform/display/cursor_overlay.h>
#include <zeptal/platform/display/headless.h>
#include <zeptal/platform/display/input_sink.h>
#include <zeptal/platform/display/system_input.h>
#include <zeptal/platform/display/x11_presenter.h>
