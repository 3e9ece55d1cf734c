// What the signal handlers of keyboard.cpp need from the rest of the POSIX platform beside
// eraseShownProgress (terminal.h). Safe to call from a signal handler.
#pragma once

// The terminal has changed size: its width is read again before the next progress text.
void noteResize();

// Removes the new files being written beside their targets (files.h), so that a picture cut
// short by a signal leaves nothing behind; the targets stay as they were.
void removeNewFiles();
