// What the signal handlers of keyboard.cpp need from the terminal output of terminal.cpp.
// Both are safe to call from a signal handler.
#pragma once

// Blanks the progress text if one shows: from the cursor, where it begins, to the end of
// the screen, with one write(2).
void eraseShownProgress();

// The terminal has changed size: its width is read again before the next progress text.
void noteResize();
