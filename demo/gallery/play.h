// Playing the user from the host: injected clicks, keys and typing, and what the steps look at.
// Nothing happens until the system runs (the tour runs it after each step's act).
#pragma once

#include <string>

#include "gallery.h"

namespace gallery {

POINT Middle(HWND hwnd);
void Click(HWND hwnd);
void Press(UINT vk);
// A key pressed while another is held (Shift+Tab, Alt+C).
void Chord(UINT held, UINT vk);
// Letters, digits, spaces and . / -; capitals with Shift.
void Type(const char* text);

std::string Text(HWND hwnd);
// The name of a message box answer ("OK", "Cancel", ...).
const char* AnswerName(std::int16_t id);
// A top-level dialog of the gallery by its caption; 0 when none shows.
HWND Dialog(const char* caption);
// The active window when it is a dialog other than those named; for message boxes.
HWND ActiveBox();

// The step that presses an entry's button in the main window, and checks what then shows.
Step OpenStep(const Entry& entry, std::string name, std::string what, Check check);
// A check that holds when the predicate does.
Check Expect(bool (*holds)(), const char* otherwise);
// A check that the main window says `text` as its last result, with nothing open over it.
Check ResultIs(std::string text);

}  // namespace gallery
