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
thread_local bool muted = false;
thread_local bool mutedRequest = false;

// On a muted thread the operation is only recorded; true when it must do nothing more.
bool silenced() {
    if (!muted) return false;
    mutedRequest = true;
    return true;
}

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
    if (silenced()) return;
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
    if (silenced()) return;
    flushConsole();
    std::fputs(text, streams.err);
    std::fflush(streams.err);
}

void flushConsole() {
    if (silenced()) return;
    eraseProgress();
    std::fflush(streams.out);
}

int nextInputByte() {
    if (silenced()) return EOF;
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

void keepInputByte(int c) {
    if (silenced()) return;
    std::ungetc(c, streams.in);
}

void clearScreen() {
    if (silenced()) return;
    if (!streams.outTerminal) return;
    eraseProgress();
    terminalClear(streams);
}

void waitKey() {
    if (silenced()) return;
    flushConsole();
    if (!streams.inTerminal || terminalHungUp) return;
    if (!readKey(fileno(streams.in))) terminalHungUp = true;
}

void showProgress(const char* text) {
    if (silenced()) return;
    if (!streams.outTerminal) return;
    eraseProgress();
    terminalShowProgress(streams, text);
    progressShown = true;
}

void eraseProgress() {
    if (silenced()) return;
    if (!progressShown) return;
    progressShown = false;
    terminalEraseProgress(streams);
}

void muteConsole(bool m) { muted = m; }

bool takeMutedRequest() {
    bool asked = mutedRequest;
    mutedRequest = false;
    return asked;
}
