// The console on a POSIX terminal.
//
// Escape sequences written here:
//   ESC [ H ESC [ 2 J   cursor to the top left corner, then blank the whole screen
//   ESC 7 / ESC 8       save / restore the cursor around the progress text
//   ESC [ J             blank from the cursor to the end of the screen (erases the progress)
#include "platform/terminal.h"

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iconv.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/posix/signal_safe.h"
#include "platform/posix/standard_streams.h"

namespace {

constexpr char kEraseProgress[] = "\x1b[J";
constexpr int16_t kTabStop = 8;
constexpr int16_t kAssumedWidth = 80;  // a terminal that does not tell its width
// The longest form of one CP437 character in a locale's character set: 4 bytes of
// GB18030 or UTF-8, or a transliteration such as "1/2", and the NUL.
constexpr int kLongestForm = 8;
// The longest name of a character set kept whole ("ISO-8859-15", "ANSI_X3.4-1968"): a longer
// one is cut and its transliteration not found, which leaves our own plain forms.
constexpr int kCodesetSize = 64;

// The upper half of CP437 in the character set of a locale that is not UTF-8, and the
// columns each form takes. Made once by prepareConversion; unused while `converted` is
// false, and the bytes go out as they are.
char convertedForm[128][kLongestForm];
int16_t convertedWidth[128];
bool converted = false;

// Where the cursor stands on its line, counted over what the program wrote since the
// last line end or clearing; the terminal's width, read again after a resize.
int32_t column = 0;
int16_t width = kAssumedWidth;
// Both flags below are written by signal handlers, on whatever thread a signal finds
// (a worker too, before it has blocked the signals): lock-free atomics, which a handler may
// touch and which no other thread can race with.
std::atomic<bool> resized{true};
// The terminal on which a progress text shows, or -1.
std::atomic<int> shownProgressFd{-1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

void advanceColumn(unsigned char c, int16_t columns) {
    if (c == '\n' || c == '\r')
        column = 0;
    else if (c == '\t')
        column = (column / kTabStop + 1) * kTabStop;
    else if (c == '\b')
        column = column > 0 ? column - 1 : 0;
    else if (c >= 0x20 && c != 0x7F)
        column += columns;
}

// One conversion of the CP437 character c by cd into form; false when cd has no form
// for it, or one too long.
bool convertOne(iconv_t cd, unsigned char c, char (&form)[kLongestForm]) {
    char in[1] = {static_cast<char>(c)};
    char* from = in;
    char* to = form;
    size_t inLeft = 1, outLeft = kLongestForm - 1;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &from, &inLeft, &to, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return false;
    if (iconv(cd, nullptr, nullptr, &to, &outLeft) == static_cast<size_t>(-1)) return false;
    *to = '\0';
    return true;
}

// The character set's own character where it has one; else iconv's transliteration, when
// it finds one (under some locales it gives only "?"); else our own plain ASCII letter,
// so that a C or POSIX terminal shows "Menu" instead of nothing.
void prepareConversion(const char* codeset) {
    iconv_t exact = iconv_open(codeset, "CP437");
    char translit[kCodesetSize + sizeof "//TRANSLIT"];
    std::snprintf(translit, sizeof translit, "%s//TRANSLIT", codeset);
    iconv_t near = iconv_open(translit, "CP437");
    for (int n = 0; n < 128; ++n) {
        auto c = static_cast<unsigned char>(0x80 + n);
        char(&form)[kLongestForm] = convertedForm[n];
        if (exact != reinterpret_cast<iconv_t>(-1) && convertOne(exact, c, form)) {
            convertedWidth[n] = 1;
            continue;
        }
        if (near == reinterpret_cast<iconv_t>(-1) || !convertOne(near, c, form) || std::strchr(form, '?') != nullptr)
            std::strcpy(form, cp437ToAscii(c));
        convertedWidth[n] = static_cast<int16_t>(std::strlen(form));
    }
    if (exact != reinterpret_cast<iconv_t>(-1)) iconv_close(exact);
    if (near != reinterpret_cast<iconv_t>(-1)) iconv_close(near);
    converted = true;
}

// Only the character set is taken from the environment: a locale's decimal comma must
// never reach a number conversion.
const char* localeCodeset() {
    std::setlocale(LC_CTYPE, "");
    return nl_langinfo(CODESET);
}

}  // namespace

void eraseShownProgress() {
    int fd = shownProgressFd;
    if (fd < 0) return;
    // A terminal left non-blocking is waited on; any other failure leaves nothing more to
    // be done from a signal handler.
    while (write(fd, kEraseProgress, sizeof kEraseProgress - 1) < 0 && (errno == EAGAIN || errno == EINTR)) {
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, -1);
    }
    shownProgressFd = -1;
}

void noteResize() { resized = true; }

namespace {

// The CP437 text in the terminal's character set; the count of the cursor's column
// follows it only where the cursor stays after it.
bool writeConverted(const ConsoleStreams& streams, const char* text, bool cursorFollows) {
    for (const char* p = text; *p != '\0'; ++p) {
        auto c = static_cast<unsigned char>(*p);
        int16_t columns = 1;
        int written;
        if (c >= 0x80 && streams.utf8Terminal) {
            written = std::fputs(cp437ToUtf8(c), streams.out);
        } else if (c >= 0x80 && converted) {
            written = std::fputs(convertedForm[c - 0x80], streams.out);
            columns = convertedWidth[c - 0x80];
        } else {
            written = std::putc(c, streams.out);  // ASCII, or the bytes as they are
        }
        if (written == EOF) return false;
        if (cursorFollows) advanceColumn(c, columns);
    }
    return true;
}

}  // namespace

bool terminalWrite(const ConsoleStreams& streams, const char* text) { return writeConverted(streams, text, true); }

bool terminalClear(const ConsoleStreams& streams) {
    column = 0;
    return std::fputs("\x1b[H\x1b[2J", streams.out) != EOF;
}

bool terminalShowProgress(const ConsoleStreams& streams, const char* text) {
    // Marked before it is written: a signal that comes first erases what is not there yet.
    shownProgressFd = streamDescriptor(streams.out);
    return std::fputs("\0337", streams.out) != EOF && writeConverted(streams, text, false) &&
           std::fputs("\0338", streams.out) != EOF && std::fflush(streams.out) != EOF;
}

bool terminalEraseProgress(const ConsoleStreams& streams) {
    // Written even when a signal handler has erased it already: a text still in the
    // buffer when the handler ran shows after `fg`. Written before it is marked erased:
    // a signal in between only erases it again.
    bool ok = std::fputs(kEraseProgress, streams.out) != EOF && std::fflush(streams.out) != EOF;
    shownProgressFd = -1;
    return ok;
}

void awaitInput(std::FILE* in) {
    pollfd p{fileno(in), POLLIN, 0};
    poll(&p, 1, -1);  // a signal, or an error, only sends the caller round once more
}

int16_t terminalRoom(const ConsoleStreams& streams) {
    if (resized.exchange(false)) {
        winsize size{};
        bool known = ioctl(streamDescriptor(streams.out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0;
        width = known ? static_cast<int16_t>(size.ws_col > INT16_MAX ? INT16_MAX : size.ws_col) : kAssumedWidth;
    }
    // A line that ended exactly at the last column leaves the cursor waiting to wrap.
    if (column > 0 && column % width == 0) return 0;
    return static_cast<int16_t>(width - 1 - column % width);
}

bool terminalWriteNative(const ConsoleStreams& streams, const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
        if (std::putc(*p, streams.out) == EOF) return false;
        // Only a character's first byte moves the cursor.
        auto c = static_cast<unsigned char>(*p);
        if (c < 0x80 || c >= 0xC0) advanceColumn(c < 0x80 ? c : 'a', 1);
    }
    return true;
}

int16_t textColumns(const char* text, int16_t bytes) {
    localeCodeset();
    std::mbstate_t state{};
    int16_t columns = 0;
    for (int16_t k = 0; k < bytes;) {
        wchar_t w = 0;
        size_t n = std::mbrtowc(&w, text + k, static_cast<size_t>(bytes - k), &state);
        if (n == 0 || n > static_cast<size_t>(bytes - k)) {
            // Not a character of the locale: a byte is taken as one column.
            state = std::mbstate_t{};
            n = 1;
            w = L'?';
        }
        int shown = wcwidth(w);
        columns = static_cast<int16_t>(columns + (shown < 0 ? 1 : shown));
        k = static_cast<int16_t>(k + n);
    }
    return columns;
}

namespace {

// Whether the locale's character set is UTF-8, after preparing the conversion to any
// other set.
bool localeUtf8() {
    const char* codeset = localeCodeset();
    bool utf8 = std::strcmp(codeset, "UTF-8") == 0;
    if (!utf8) prepareConversion(codeset);
    return utf8;
}

bool terminalUtf8(bool terminal) { return terminal && localeUtf8(); }

}  // namespace

ConsoleStreams standardConsole() {
    installSignalHandlers();
    bool outTerminal = isatty(STDOUT_FILENO) == 1;
    return ConsoleStreams{stdin, stdout, stderr, isatty(STDIN_FILENO) == 1, outTerminal, terminalUtf8(outTerminal)};
}

ConsoleStreams standardErrorConsole() {
    installSignalHandlers();
    bool errTerminal = isatty(STDERR_FILENO) == 1;
    return ConsoleStreams{stdin, stderr, stderr, isatty(STDIN_FILENO) == 1, errTerminal, terminalUtf8(errTerminal)};
}

ConsoleStreams inLocaleText(const ConsoleStreams& streams) {
    ConsoleStreams converted = streams;
    converted.utf8Terminal = localeUtf8();
    converted.textInLocale = true;
    return converted;
}
