// The console on a POSIX terminal.
//
// Escape sequences written here:
//   ESC [ H ESC [ 2 J   cursor to the top left corner, then blank the whole screen
//   ESC 7 / ESC 8       save / restore the cursor around the progress text
//   ESC [ K             blank from the cursor to the end of the line (erases the progress)
#include "platform/terminal.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace {

// Only the character set is taken from the environment: a locale's decimal comma must
// never reach a number conversion.
bool utf8Locale() {
    if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace

void terminalWrite(const ConsoleStreams& streams, const char* text) {
    if (!streams.utf8Terminal) {
        std::fputs(text, streams.out);
        return;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (c < 0x80)
            std::putc(c, streams.out);
        else
            std::fputs(cp437ToUtf8(c), streams.out);
    }
}

void terminalClear(const ConsoleStreams& streams) { std::fputs("\x1b[H\x1b[2J", streams.out); }

void terminalShowProgress(const ConsoleStreams& streams, const char* text) {
    std::fputs("\0337", streams.out);
    std::fputs(text, streams.out);
    std::fputs("\0338", streams.out);
    std::fflush(streams.out);
}

void terminalEraseProgress(const ConsoleStreams& streams) { std::fputs("\x1b[K", streams.out); }

ConsoleStreams standardConsole() {
    installSignalHandlers();
    bool outTerminal = isatty(STDOUT_FILENO) == 1;
    return ConsoleStreams{stdin, stdout, stderr, isatty(STDIN_FILENO) == 1, outTerminal, outTerminal && utf8Locale()};
}

ConsoleStreams standardErrorConsole() {
    bool errTerminal = isatty(STDERR_FILENO) == 1;
    return ConsoleStreams{stdin, stderr, stderr, false, errTerminal, errTerminal && utf8Locale()};
}
