// The console on a Windows console window.
//
// A text reaches the console as UTF-16 through WriteConsoleW, so that à, ù and è show as
// themselves whatever the console's code page (850 in Italy). Redirected, the standard
// streams carry the exact CP437 bytes in binary mode: no LF becomes CR LF, so that a file
// written here equals the one written on Linux. Clearing and the progress text go through
// the console's own calls; nothing here writes an escape sequence.
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "platform/windows/console_window.h"

namespace {

constexpr DWORD kWideChunk = 256;

// Where the progress text was written, how many cells it took, and the console it shows
// on (nullptr when none shows): the handler of Ctrl-C erases it from another thread.
COORD progressAt{0, 0};
DWORD progressCells = 0;
std::atomic<HANDLE> progressConsole{nullptr};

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

// Writes the text to the console h and counts the characters written; false when a
// write failed.
bool writeWide(HANDLE h, const char* text, DWORD& total) {
    wchar_t wide[kWideChunk];
    DWORD n = 0, written = 0;
    total = 0;
    for (const char* p = text; *p != '\0' || n > 0;) {
        if (*p != '\0' && n < kWideChunk) {
            wide[n++] = unicodeOf(static_cast<unsigned char>(*p++));
            continue;
        }
        if (WriteConsoleW(h, wide, n, &written, nullptr) == 0) {
            errno = EIO;
            return false;
        }
        total += n;
        n = 0;
    }
    return true;
}

void blank(HANDLE h, COORD from, DWORD cells) {
    DWORD done = 0;
    FillConsoleOutputCharacterW(h, L' ', cells, from, &done);
}

}  // namespace

void eraseShownProgress() {
    HANDLE h = progressConsole.exchange(nullptr);
    if (h == nullptr) return;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(h, &info) == 0) return;
    // To the end of the line, and as far as the text went should it have wrapped.
    auto toEnd = static_cast<DWORD>(info.dwSize.X - progressAt.X);
    blank(h, progressAt, toEnd > progressCells ? toEnd : progressCells);
    SetConsoleCursorPosition(h, progressAt);
}

namespace {

// UTF-16 characters in UTF-8.
bool writeUtf8(std::FILE* out, const wchar_t* wide, int n) {
    char bytes[4 * kWideChunk];
    int m = n == 0 ? 0 : WideCharToMultiByte(CP_UTF8, 0, wide, n, bytes, sizeof bytes, nullptr, nullptr);
    return std::fwrite(bytes, 1, static_cast<size_t>(m), out) == static_cast<size_t>(m);
}

// The CP437 text in UTF-8, for a file or a pipe of the command-line mode: what Notepad
// and the editors of today open without being told, and the same bytes as on Linux.
bool writeUtf8(std::FILE* out, const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if ((c < 0x80 ? std::putc(c, out) : std::fputs(cp437ToUtf8(c), out)) == EOF) return false;
    }
    return true;
}

// A text of the ANSI code page, in which Windows hands over the command line, as UTF-16;
// false when it does not fit.
bool wideFromAnsi(const char* text, int bytes, wchar_t (&wide)[kWideChunk], int& n) {
    n = bytes == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, text, bytes, wide, static_cast<int>(kWideChunk));
    return bytes == 0 || n > 0;
}

}  // namespace

bool terminalWrite(const ConsoleStreams& streams, const char* text) {
    HANDLE h = handleOf(streams.out);
    if (!isConsole(h))
        return streams.textInLocale ? writeUtf8(streams.out, text) : std::fputs(text, streams.out) != EOF;
    DWORD written = 0;
    return writeWide(h, text, written);
}

bool terminalWriteNative(const ConsoleStreams& streams, const char* text) {
    HANDLE h = handleOf(streams.out);
    wchar_t wide[kWideChunk];
    int n = 0;
    if (!wideFromAnsi(text, static_cast<int>(std::strlen(text)), wide, n))
        return std::fputs(text, streams.out) != EOF;
    if (isConsole(h)) {
        DWORD written = 0;
        return WriteConsoleW(h, wide, static_cast<DWORD>(n), &written, nullptr) != 0;
    }
    if (!streams.textInLocale) return std::fputs(text, streams.out) != EOF;
    return writeUtf8(streams.out, wide, n);
}

int16_t textColumns(const char* text, int16_t bytes) {
    wchar_t wide[kWideChunk];
    int n = 0;
    return wideFromAnsi(text, bytes, wide, n) ? static_cast<int16_t>(n) : bytes;
}

bool terminalClear(const ConsoleStreams& streams) {
    HANDLE h = handleOf(streams.out);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(h, &info) == 0) return true;  // no console: nothing to clear
    // The whole buffer, not only the window: nothing of the last page can be scrolled back to.
    DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y), done = 0;
    COORD home{0, 0};
    FillConsoleOutputCharacterW(h, L' ', cells, home, &done);
    FillConsoleOutputAttribute(h, info.wAttributes, cells, home, &done);
    return SetConsoleCursorPosition(h, home) != 0;
}

bool terminalShowProgress(const ConsoleStreams& streams, const char* text) {
    HANDLE h = handleOf(streams.out);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(h, &info) == 0) return true;
    progressAt = info.dwCursorPosition;
    progressCells = 0;
    // Marked before it is written: a Ctrl-C that comes first erases what is not there yet.
    progressConsole.store(h);
    DWORD written = 0;
    bool ok = writeWide(h, text, written);
    progressCells = written;
    return SetConsoleCursorPosition(h, progressAt) != 0 && ok;
}

bool terminalEraseProgress(const ConsoleStreams& /*streams*/) {
    eraseShownProgress();
    return true;
}

// The console's width as it is now, whatever the user has done to the window.
int16_t terminalRoom(const ConsoleStreams& streams) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(handleOf(streams.out), &info) == 0) return 0;
    int room = info.dwSize.X - 1 - info.dwCursorPosition.X;
    return static_cast<int16_t>(room > 0 ? room : 0);
}

// A Windows console, pipe or file is never left non-blocking: a read that found nothing
// has only to be tried again.
void awaitInput(std::FILE* /*in*/) { Sleep(1); }

// Nothing to prepare: the C runtime keeps descriptors 0 to 2 for the standard streams even
// when a process starts without their handles, so no file it opens takes one of them, and
// a console, pipe or file is never left non-blocking.
void prepareStandardStreams() {}

ConsoleStreams standardConsole() {
    installSignalHandlers();
    nameConsoleWindow();
    bool inConsole = isConsole(GetStdHandle(STD_INPUT_HANDLE));
    bool outConsole = isConsole(GetStdHandle(STD_OUTPUT_HANDLE));
    // A console's input stays in text mode: its lines end in CR LF, and Ctrl-Z Enter is the
    // end of the input. A pipe or a file is read byte for byte, as on Linux.
    if (!inConsole) _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return ConsoleStreams{stdin, stdout, stderr, inConsole, outConsole, false};
}

// Standard error as the output of its own console operations (the progress text of the
// command-line mode), a console or not; a console's keyboard is listened to for Esc.
ConsoleStreams standardErrorConsole() {
    installSignalHandlers();
    nameConsoleWindow();
    bool inConsole = isConsole(GetStdHandle(STD_INPUT_HANDLE));
    bool errConsole = isConsole(GetStdHandle(STD_ERROR_HANDLE));
    _setmode(_fileno(stderr), _O_BINARY);
    return ConsoleStreams{stdin, stderr, stderr, inConsole, errConsole, false};
}

// On Windows the console gets Unicode whatever its code page, and a file or a pipe of the
// command-line mode UTF-8.
ConsoleStreams inLocaleText(const ConsoleStreams& streams) {
    ConsoleStreams converted = streams;
    converted.textInLocale = true;
    return converted;
}
