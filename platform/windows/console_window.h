// What keyboard.cpp and terminal.cpp need from the console window (console_title.cpp),
// beside eraseShownProgress (terminal.h), for the handler of Ctrl-C and of the closing of
// the window, which runs on a thread of its own.
#pragma once

// Names the console window after the program, if there is one, until the process ends
// (at its exit, or by restoreConsoleTitle). Only the first call does anything.
void nameConsoleWindow();

// Puts back the title the window had before nameConsoleWindow; safe to call twice and
// from the handler of Ctrl-C.
void restoreConsoleTitle();
