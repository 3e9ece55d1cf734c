// The console operations of the dialog: texts, characters and integers written to the
// output, words read from the input, screen clearing and the single-key wait.
//
// The dialog never touches a file descriptor or the process itself: `main` (or a test,
// or a fuzzer) describes the streams once with consoleOpen, and every operation below
// works on them. Texts are CP437 byte strings; see cp437.h for how they reach a UTF-8
// terminal.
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
};

// Thrown by readWord when the input has ended and no word could be read; the main menu
// loop catches it and ends the program as its choice 4 does.
struct EndOfInput {};

// Capacity of every word buffer: 49 characters and the NUL.
constexpr int16_t kInputSize = 50;

void consoleOpen(const ConsoleStreams& streams);
const ConsoleStreams& consoleStreams();

void writeText(const char* text);
void writeChar(char c);
void writeInt(int16_t n);
// Writes to standard error, after everything written to the output so far.
void writeError(const char* text);

// Reads the next whitespace-delimited word into Input. A word of more than 49 characters
// is consumed whole and stored as the empty word, which every validated read refuses.
void readWord(char (&Input)[kInputSize]);

void clearScreen();

// Waits for one key press on the terminal without echo and throws the key away.
void waitKey();

// A transient line of progress written at the cursor, which the cursor does not leave.
// It is erased before anything else reaches the console, and it is written only to a
// terminal.
void showProgress(const char* text);
void eraseProgress();
