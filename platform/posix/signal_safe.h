// What the signal handlers of keyboard.cpp need from the terminal output of terminal.cpp
// beside eraseShownProgress (terminal.h). Safe to call from a signal handler.
#pragma once

// The terminal has changed size: its width is read again before the next progress text.
void noteResize();
