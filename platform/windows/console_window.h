// What keyboard.cpp needs from the console output of terminal.cpp, for the handler of
// Ctrl-C and of the closing of the window, which runs on a thread of its own.
#pragma once

// Blanks the progress text if one shows.
void eraseShownProgress();
