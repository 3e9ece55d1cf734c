// The console operations of the dialog: texts, characters and integers written to the
// output, bytes read from the input, screen clearing and the single-key wait.
//
// The dialog never touches a file descriptor or the process itself: `main` (or a test,
// or a fuzzer) describes the streams once with consoleOpen, and every operation below
// works on them. Texts are CP437 byte strings; how they reach a terminal is the
// platform's business (terminal.h).
#pragma once

#include <cstdint>
#include <cstdio>

struct ConsoleStreams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
    bool inTerminal;    // key waits read single keys from `in`; otherwise they take nothing
    bool outTerminal;   // the screen is cleared and progress may be shown
    bool utf8Terminal;  // CP437 bytes are written as their UTF-8 characters
    // The text is written in the locale's character set though out is no terminal: a
    // file or a pipe gets the same characters as a terminal would.
    bool textInLocale = false;
};

void consoleOpen(const ConsoleStreams& streams);
const ConsoleStreams& consoleStreams();

void writeText(const char* text);
void writeChar(char c);
void writeInt(int16_t n);
// Writes a text that is already in the locale's character set, such as a word of the
// command line, as it is; a Windows console gets it as Unicode.
void writeNative(const char* text);
// Writes to standard error, after everything written to the output so far.
void writeError(const char* text);

// Shows everything written so far: the program is about to wait for the user.
void flushConsole();
// Shows everything written so far and tells whether every write to the output or to
// standard error has succeeded since consoleOpen: 0, or the errno of the first that failed.
int consoleFinish();
// The next byte of the input, or EOF once it has ended or the terminal has hung up. A
// byte-order mark at the start of the input says how its text is written (input_text.h).
int nextInputByte();
// Puts back the byte just read, for the next read to take.
void keepInputByte(int c);

void clearScreen();

// Waits for one key press on the terminal without echo and throws the key away; true when
// it was Esc, for a caller that gives Esc a meaning. A hint, when given, shows at the
// cursor during the wait as a progress text does (only on a terminal, only where it fits)
// and is erased once the key has come.
bool waitKey(const char* hint = nullptr);
// The time that the key waits have taken since the program began, in ns: for a loop that
// waits for keys and estimates its own time.
int64_t keyWaitTime();

// On a terminal only: a line end after the program's last text, so that what the shell
// writes next begins a line of its own.
void endTerminalLine();

// A transient line of progress written at the cursor, which the cursor does not leave.
// It is erased before anything else reaches the console, and it is written only to a
// terminal.
void showProgress(const char* text);
void eraseProgress();
// How long a progress text may be where the cursor stands: it must end before the last
// column of the line. 0 when the output is no terminal.
int16_t progressRoom();

// Called now and then while a long computation runs, with the keyboard a terminal: the
// keys typed meanwhile are taken without echo and thrown away, and true tells that Esc
// was among them. Any other console operation ends the listening, and throws away what
// was typed up to then: no key typed during the computation answers what comes after it.
bool escapePressed();
