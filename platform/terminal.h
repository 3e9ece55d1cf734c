// What each platform provides to the console operations: how a text reaches a terminal,
// the clearing of its screen and the transient progress text, and the process's own
// streams. The console operations call these only when the stream is a terminal.
#pragma once

#include <cstdio>

#include "platform/console.h"

// Writes the CP437 text to the terminal out, in the terminal's own character set.
void terminalWrite(const ConsoleStreams& streams, const char* text);

// Blanks the whole screen of the terminal and puts the cursor in its top left corner.
void terminalClear(const ConsoleStreams& streams);

// Writes text at the cursor and leaves the cursor where it was; erasing blanks it again.
void terminalShowProgress(const ConsoleStreams& streams, const char* text);
void terminalEraseProgress(const ConsoleStreams& streams);

// The process's standard streams, each marked as a terminal or not, with the signal
// handlers installed that restore the terminal when the program is ended from outside.
ConsoleStreams standardConsole();

// Standard error as a console of its own, for a mode that writes its results to standard
// output and its messages and progress to standard error: no key is ever awaited.
ConsoleStreams standardErrorConsole();
