// The console operations over the streams that consoleOpen was given.
//
// Escape sequences written here, only to a terminal:
//   ESC [ H ESC [ 2 J   cursor to the top left corner, then blank the whole screen
//   ESC 7 / ESC 8       save / restore the cursor around the progress text
//   ESC [ K             blank from the cursor to the end of the line (erases the progress)
#include "terminal/console.h"

#include <cerrno>
#include <cstring>

#include "terminal/cp437.h"
#include "terminal/keyboard.h"

namespace {

ConsoleStreams streams{stdin, stdout, stderr, false, false, false};
bool progressShown = false;
bool terminalHungUp = false;

void emit(const char* bytes) {
    if (!streams.utf8Terminal) {
        std::fputs(bytes, streams.out);
        return;
    }
    for (const char* p = bytes; *p != '\0'; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (c < 0x80)
            std::putc(c, streams.out);
        else
            std::fputs(cp437ToUtf8(c), streams.out);
    }
}

// Everything written so far is shown before the program waits or writes elsewhere.
void showAll() {
    eraseProgress();
    std::fflush(streams.out);
}

bool isBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next byte of the input, or EOF once it has ended (or the terminal has hung up).
int nextByte() {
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
    std::snprintf(text, sizeof text, "%d", static_cast<int>(n));
    writeText(text);
}

void writeError(const char* text) {
    showAll();
    std::fputs(text, streams.err);
    std::fflush(streams.err);
}

void readWord(char (&Input)[kInputSize]) {
    showAll();
    int c = terminalHungUp ? EOF : nextByte();
    while (c != EOF && isBlank(c)) c = nextByte();
    if (c == EOF) throw EndOfInput{};
    int16_t n = 0;
    bool tooLong = false;
    for (; c != EOF && !isBlank(c); c = nextByte()) {
        if (n < kInputSize - 1)
            Input[n++] = static_cast<char>(c);
        else
            tooLong = true;
    }
    if (c != EOF) std::ungetc(c, streams.in);  // the blank that ends a word stays in the input
    // A longer word is refused whole: cut, a number would read as a different number.
    Input[tooLong ? 0 : n] = '\0';
}

void clearScreen() {
    if (streams.outTerminal) writeText("\x1b[H\x1b[2J");
}

void waitKey() {
    showAll();
    if (!streams.inTerminal || terminalHungUp) return;
    if (!readKey(fileno(streams.in))) terminalHungUp = true;
}

void showProgress(const char* text) {
    if (!streams.outTerminal) return;
    eraseProgress();
    std::fputs("\x1b" "7", streams.out);
    std::fputs(text, streams.out);
    std::fputs("\x1b" "8", streams.out);
    std::fflush(streams.out);
    progressShown = true;
}

void eraseProgress() {
    if (!progressShown) return;
    progressShown = false;
    std::fputs("\x1b[K", streams.out);
}
