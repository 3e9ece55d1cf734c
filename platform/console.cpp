// The console operations over the streams that consoleOpen was given. What is written to
// a terminal goes through the platform's terminal.h; everything else goes out as it is.
#include "platform/console.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/input_text.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"

namespace {

ConsoleStreams streams{stdin, stdout, stderr, false, false, false};
bool progressShown = false;
bool terminalHungUp = false;
bool listening = false;
int firstWriteError = 0;
InputText inputText;
int keptByte = EOF;  // the byte put back for the next read
std::chrono::steady_clock::duration keyWaits{0};

// A write that failed is kept for the end of the program, once: the dialog goes on.
void check(bool written) {
    if (!written && firstWriteError == 0) firstWriteError = errno != 0 ? errno : EIO;
}

void emit(const char* bytes) {
    if (streams.outTerminal || streams.textInLocale)
        check(terminalWrite(streams, bytes));
    else
        check(std::fputs(bytes, streams.out) != EOF);
}

// Before anything else reaches the console: the listening of a computation and its
// progress end.
void settle() {
    if (listening) {
        listening = false;
        stopListening();
    }
    eraseProgress();
}

}  // namespace

void consoleOpen(const ConsoleStreams& s) {
    // The listening begun on the streams before ends with them: the terminal is put back.
    if (listening) stopListening();
    streams = s;
    progressShown = false;
    terminalHungUp = false;
    listening = false;
    firstWriteError = 0;
    inputText = InputText{};
    keptByte = EOF;
}

const ConsoleStreams& consoleStreams() { return streams; }

void writeText(const char* text) {
    settle();
    emit(text);
}

void writeChar(char c) {
    const char text[2] = {c, '\0'};
    writeText(text);
}

void writeInt(int16_t n) {
    char text[8];
    static_assert(sizeof text >= sizeof "-32768");
    std::snprintf(text, sizeof text, "%d", static_cast<int>(n));
    writeText(text);
}

void writeNative(const char* text) {
    settle();
    check(terminalWriteNative(streams, text));
}

void writeError(const char* text) {
    flushConsole();
    check(std::fputs(text, streams.err) != EOF);
    check(std::fflush(streams.err) != EOF);
}

void flushConsole() {
    settle();
    check(std::fflush(streams.out) != EOF);
}

int consoleFinish() {
    flushConsole();
    return firstWriteError;
}

namespace {

// The input's own bytes, up to its end or the terminal's hang-up.
int readInputByte() {
    if (terminalHungUp) return EOF;
    for (;;) {
        int c = std::getc(streams.in);
        if (c != EOF) return c;
        if (!std::ferror(streams.in) || (errno != EINTR && errno != EAGAIN)) return EOF;
        // Not the end of the input: a signal came, or the input is non-blocking.
        int cause = errno;
        std::clearerr(streams.in);
        if (cause == EAGAIN) awaitInput(streams.in);
    }
}

}  // namespace

int nextInputByte() {
    if (keptByte != EOF) {
        int c = keptByte;
        keptByte = EOF;
        return c;
    }
    return nextTextByte(inputText, readInputByte);
}

void keepInputByte(int c) { keptByte = c; }

void clearScreen() {
    if (!streams.outTerminal) return;
    settle();
    check(terminalClear(streams));
}

bool waitKey(const char* hint) {
    flushConsole();
    if (!streams.inTerminal || terminalHungUp) return false;
    if (hint != nullptr && static_cast<int16_t>(std::strlen(hint)) <= progressRoom()) showProgress(hint);
    bool escape = false;
    const auto begun = std::chrono::steady_clock::now();
    if (!readKey(fileno(streams.in), escape)) terminalHungUp = true;
    keyWaits += std::chrono::steady_clock::now() - begun;
    eraseProgress();
    return escape;
}

int64_t keyWaitTime() { return std::chrono::duration_cast<std::chrono::nanoseconds>(keyWaits).count(); }

void endTerminalLine() {
    if (streams.outTerminal) writeText("\n");
}

void showProgress(const char* text) {
    if (!streams.outTerminal) return;
    eraseProgress();
    check(terminalShowProgress(streams, text));
    progressShown = true;
}

void eraseProgress() {
    if (!progressShown) return;
    progressShown = false;
    check(terminalEraseProgress(streams));
}

int16_t progressRoom() { return streams.outTerminal ? terminalRoom(streams) : 0; }

bool escapePressed() {
    if (!streams.inTerminal || terminalHungUp) return false;
    listening = true;
    return pollEscape(fileno(streams.in));
}
