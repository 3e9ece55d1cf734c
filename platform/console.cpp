// The console operations over the streams that consoleOpen was given. What is written to
// a terminal goes through the platform's terminal.h; everything else goes out as it is.
#include "platform/console.h"

#include <cerrno>

#include "platform/keyboard.h"
#include "platform/terminal.h"

namespace {

ConsoleStreams streams{stdin, stdout, stderr, false, false, false};
bool progressShown = false;
bool terminalHungUp = false;

void emit(const char* bytes) {
    if (streams.outTerminal)
        terminalWrite(streams, bytes);
    else
        std::fputs(bytes, streams.out);
}

}  // namespace

void consoleOpen(const ConsoleStreams& s) {
    streams = s;
    progressShown = false;
    terminalHungUp = false;
}

const ConsoleStreams& consoleStreams() { return streams; }

void writeText(const char* text) {
    eraseProgress();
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

void writeError(const char* text) {
    flushConsole();
    std::fputs(text, streams.err);
    std::fflush(streams.err);
}

void flushConsole() {
    eraseProgress();
    std::fflush(streams.out);
}

int nextInputByte() {
    if (terminalHungUp) return EOF;
    for (;;) {
        int c = std::getc(streams.in);
        if (c != EOF) return c;
        if (std::ferror(streams.in) && errno == EINTR) {
            std::clearerr(streams.in);
            continue;
        }
        return EOF;
    }
}

void keepInputByte(int c) { std::ungetc(c, streams.in); }

void clearScreen() {
    if (!streams.outTerminal) return;
    eraseProgress();
    terminalClear(streams);
}

void waitKey() {
    flushConsole();
    if (!streams.inTerminal || terminalHungUp) return;
    if (!readKey(fileno(streams.in))) terminalHungUp = true;
}

void showProgress(const char* text) {
    if (!streams.outTerminal) return;
    eraseProgress();
    terminalShowProgress(streams, text);
    progressShown = true;
}

void eraseProgress() {
    if (!progressShown) return;
    progressShown = false;
    terminalEraseProgress(streams);
}
