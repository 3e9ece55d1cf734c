// What keyboard.cpp needs from the console output of terminal.cpp, for the handler of
// Ctrl-C and of the closing of the window, which runs on a thread of its own; and the
// window's title (console_title.cpp).
#pragma once

// Blanks the progress text if one shows.
void eraseShownProgress();

// Names the console window after the program, if there is one, until the process ends
// (at its exit, or by restoreConsoleTitle). Only the first call does anything.
void nameConsoleWindow();

// Puts back the title the window had before nameConsoleWindow; safe to call twice and
// from the handler of Ctrl-C.
void restoreConsoleTitle();
