// The tour of the gallery: each entry played with injected input, one picture of the screen
// per step (headless), or shown live in an X window.
#pragma once

#include <string>

namespace tour {

// Runs the tour headless, writing DIR/NNN-ENTRY-STEP.png for each step and a line per step
// on stdout: the gallery on the true-colour display, then the entries where palettes matter
// on the palette display, each in a system of its own. 0 when every step did what it
// should; 1 when one did not (the line says what), or when a picture could not be written.
int RunTour(const std::string& dir);

// Shows the gallery in an X window of the display named by $DISPLAY, plays the tour's steps
// of the true-colour display, then leaves the gallery to the user until the window is closed.
// 1 when there is no display to show it on.
int RunLive();

}  // namespace tour
