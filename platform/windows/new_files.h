// What the handler of Ctrl-C and of the closing of the window (keyboard.cpp) needs from
// files.cpp. It runs on a thread of its own while the program goes on.
#pragma once

// Removes the new files being written beside their targets (files.h), so that a picture cut
// short leaves nothing behind once the process has ended; the targets stay as they were.
// No new file is made after it: the process is about to end.
void removeNewFiles();
