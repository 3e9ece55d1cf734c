// What each platform provides to the console operations: how a text reaches a terminal,
// the clearing of its screen and the transient progress text, and the process's own
// streams. The console operations call these only when the stream is a terminal.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/console.h"

// Writes the CP437 text to the terminal out, in the terminal's own character set.
// Returns false when the write failed; errno tells why.
bool terminalWrite(const ConsoleStreams& streams, const char* text);

// Writes a text already in the locale's character set to out, a terminal or not.
bool terminalWriteNative(const ConsoleStreams& streams, const char* text);

// How many columns the first `bytes` bytes of a text in the locale's character set take
// on a terminal: a character of two bytes takes one column, a wide one two.
int16_t textColumns(const char* text, int16_t bytes);

// Blanks the whole screen of the terminal and puts the cursor in its top left corner.
bool terminalClear(const ConsoleStreams& streams);

// Writes text at the cursor and leaves the cursor where it was; erasing blanks it again,
// also from a signal handler (restoreTerminal in keyboard.h).
bool terminalShowProgress(const ConsoleStreams& streams, const char* text);
bool terminalEraseProgress(const ConsoleStreams& streams);
// Blanks the progress text if one shows, with no stream of its own: for the handlers of
// keyboard.cpp that restore the terminal, safe to call from a signal handler and from the
// thread of Windows' console control handler.
void eraseShownProgress();

// How many characters a progress text may have at the cursor without reaching the last
// column of the terminal's line, as wide as the terminal is now: a text that wrapped
// would leave its second line behind.
int16_t terminalRoom(const ConsoleStreams& streams);

// Waits until the input in, found non-blocking (EAGAIN) as a parent may leave it, has
// something to read. Called for any input stream, a terminal or not.
void awaitInput(std::FILE* in);

// Called first thing in main, before anything is read or written: a standard descriptor
// that is closed is opened on nothing, so that no file the program opens takes its place,
// and reading or writing it fails as on a closed one; and the standard output and error
// wait, when their descriptor was left non-blocking, until it takes more, so that no byte
// is lost.
void prepareStandardStreams();

// The process's standard streams, each marked as a terminal or not, with the signal
// handlers installed that restore the terminal when the program is ended from outside,
// and the conversion of the texts to the terminal's character set prepared.
ConsoleStreams standardConsole();

// Standard error as a console of its own, for a mode that writes its results to standard
// output and its messages and progress to standard error: no key is ever awaited, but a
// keyboard on standard input is marked, so that Esc can be listened for.
ConsoleStreams standardErrorConsole();

// The same streams with every text written in the locale's character set, into a file or
// a pipe as well as onto a terminal (the dialog's own streams keep their exact CP437
// bytes wherever they are not a terminal).
ConsoleStreams inLocaleText(const ConsoleStreams& streams);
