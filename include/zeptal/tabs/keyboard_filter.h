// The keyboard filter: a keyboard hook for all tasks that gives a tab dialog and its page one
// keyboard interface (Tab across both, mnemonics of either, arrows within a group, Enter to
// the right push button). It acts only while the active window is a tab dialog, and hands
// every other key on to the next hook unchanged.
#pragma once

#include <zeptal/platform/types.h>

// Installs the filter for all tasks with the module that holds it (nonzero bInstall), or
// removes it (0). Installing while it is installed replaces the hook, so that there is never
// more than one.
ZEPTAL_EXPORT void INSTALLFILTER(HINSTANCE hInstance, int bInstall);

// The hook procedure: 1 when the filter took the key, else what the next hook answers.
ZEPTAL_EXPORT LRESULT KEYBOARDPROC(std::int16_t code, WPARAM wParam, LPARAM lParam);
