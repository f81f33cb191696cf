// The tour: the tour's dialog and its message boxes driven by injected input, one picture of
// the screen per step (headless), or shown live in an X window.
#pragma once

#include <string>

namespace tour {

// Runs the tour headless, writing DIR/NNN-STEP.png for each step and a line per step on
// stdout. 0 when every step did what it should; 1 when one did not (the line says what), or
// when a picture could not be written.
int RunTour(const std::string& dir);

// Shows the tour in an X window of the display named by $DISPLAY, then leaves the dialog to
// the user until the window is closed. 1 when there is no display to show it on.
int RunLive();

}  // namespace tour
