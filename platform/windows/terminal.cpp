// The console on a Windows console window.
//
// A text reaches the console as UTF-16 through WriteConsoleW, so that à, ù and è show as
// themselves whatever the console's code page (850 in Italy). Redirected, the standard
// streams carry the exact CP437 bytes in binary mode: no LF becomes CR LF, so that a file
// written here equals the one written on Linux. Clearing and the progress text go through
// the console's own calls; nothing here writes an escape sequence.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"

namespace {

constexpr DWORD kWideChunk = 256;

// Where the progress text was written and how many cells it took.
COORD progressAt{0, 0};
DWORD progressCells = 0;

HANDLE handleOf(std::FILE* f) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f))); }

// GetConsoleMode, not isatty: isatty is true for NUL, which has no screen and no keys.
bool isConsole(HANDLE h) {
    DWORD mode = 0;
    return GetConsoleMode(h, &mode) != 0;
}

// The UTF-16 character of a CP437 byte, the upper half decoded from the table's UTF-8.
wchar_t unicodeOf(unsigned char c) {
    if (c < 0x80) return c;
    const auto* u = reinterpret_cast<const unsigned char*>(cp437ToUtf8(c));
    if (u[0] < 0xE0) return static_cast<wchar_t>(((u[0] & 0x1FU) << 6) | (u[1] & 0x3FU));
    return static_cast<wchar_t>(((u[0] & 0x0FU) << 12) | ((u[1] & 0x3FU) << 6) | (u[2] & 0x3FU));
}

// Writes the text to the console h, and gives the number of characters written.
DWORD writeWide(HANDLE h, const char* text) {
    wchar_t wide[kWideChunk];
    DWORD n = 0, total = 0, written = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        wide[n++] = unicodeOf(static_cast<unsigned char>(*p));
        if (n == kWideChunk) {
            WriteConsoleW(h, wide, n, &written, nullptr);
            total += n;
            n = 0;
        }
    }
    if (n > 0) WriteConsoleW(h, wide, n, &written, nullptr);
    return total + n;
}

}  // namespace

void terminalWrite(const ConsoleStreams& streams, const char* text) {
    HANDLE h = handleOf(streams.out);
    if (!isConsole(h)) {
        std::fputs(text, streams.out);
        return;
    }
    writeWide(h, text);
}

void terminalClear(const ConsoleStreams& streams) {
    HANDLE h = handleOf(streams.out);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(h, &info) == 0) return;
    // The whole buffer, not only the window: nothing of the last page can be scrolled back to.
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y), done = 0;
    COORD home{0, 0};
    FillConsoleOutputCharacterW(h, L' ', cells, home, &done);
    FillConsoleOutputAttribute(h, info.wAttributes, cells, home, &done);
    SetConsoleCursorPosition(h, home);
}

void terminalShowProgress(const ConsoleStreams& streams, const char* text) {
    HANDLE h = handleOf(streams.out);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(h, &info) == 0) return;
    progressAt = info.dwCursorPosition;
    progressCells = writeWide(h, text);
    SetConsoleCursorPosition(h, progressAt);
}

void terminalEraseProgress(const ConsoleStreams& streams) {
    HANDLE h = handleOf(streams.out);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(h, &info) == 0) return;
    // To the end of the line, and as far as the text went should it have wrapped.
    DWORD toEnd = static_cast<DWORD>(info.dwSize.X - progressAt.X), done = 0;
    FillConsoleOutputCharacterW(h, L' ', toEnd > progressCells ? toEnd : progressCells, progressAt, &done);
    SetConsoleCursorPosition(h, progressAt);
    progressCells = 0;
}

ConsoleStreams standardConsole() {
    installSignalHandlers();
    bool inConsole = isConsole(GetStdHandle(STD_INPUT_HANDLE));
    bool outConsole = isConsole(GetStdHandle(STD_OUTPUT_HANDLE));
    // A console's input stays in text mode: its lines end in CR LF, and Ctrl-Z Enter is the
    // end of the input. A pipe or a file is read byte for byte, as on Linux.
    if (!inConsole) _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return ConsoleStreams{stdin, stdout, stderr, inConsole, outConsole, false};
}
