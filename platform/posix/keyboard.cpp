// Raw mode for one key press at a time, and for listening while the program computes.
//
// Escape sequences read here: ESC [ ... final (CSI keys: arrows, Home, F5...), ESC [ [ x
// (the Linux console's F1-F5), ESC O ... final (SS3 keys: F1-F4, keypad), ESC x (Alt+key),
// and a lone ESC, told apart by a pause.
#include "platform/keyboard.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include "platform/posix/handler_state.h"
#include "platform/posix/signal_safe.h"
#include "platform/posix/signals.h"
#include "platform/terminal.h"

namespace {

// The terminal's settings as the program found them and as it makes them, for the handlers
// as much as for the program: written only while rawFd is -1, and published by its store.
HandlerBytes<sizeof(termios)> savedSettings;
HandlerBytes<sizeof(termios)> rawSettings;
// The terminal whose settings readKey or pollEscape has changed, or -1. Atomic, lock-free,
// for the handlers, which may run on another thread.
std::atomic<int> rawFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

termios settings(const HandlerBytes<sizeof(termios)>& kept) {
    termios t;
    kept.load(&t, sizeof t);
    return t;
}

constexpr int kNoWait = 0;
constexpr int kForever = -1;
// After the first byte of a key the rest arrives at once; a tenth of a second without a
// byte ends the key, so that a lone ESC never hangs.
constexpr int kKeyPauseMs = 100;

// Reads one byte within timeoutMs; returns 1, 0 (nothing came in time) or -1 (EOF, or an
// error such as EIO after a hang-up). Waiting in poll(2) rather than in read(2) makes a
// terminal left non-blocking by a parent (EAGAIN) wait as any other.
int readByte(int fd, unsigned char& c, int timeoutMs) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, timeoutMs);
        if (ready < 0 && errno != EINTR) return -1;
        if (ready == 0) return 0;
        if (ready < 0) continue;
        ssize_t n = read(fd, &c, 1);
        if (n > 0) return 1;
        if (n == 0) return -1;
        if (errno != EINTR && errno != EAGAIN) return -1;
    }
}

bool isFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// Parameter and intermediate bytes, up to and including the final byte 0x40-0x7E.
void readUpToFinal(int fd) {
    unsigned char c;
    while (readByte(fd, c, kKeyPauseMs) > 0 && !isFinalByte(c)) {}
}

// The rest of a key that began with ESC; false when there is none: a lone ESC.
bool readEscapeTail(int fd) {
    unsigned char c;
    if (readByte(fd, c, kKeyPauseMs) <= 0) return false;
    if (c == '[') {
        // The Linux console sends F1-F5 as ESC [ [ A-E: the second "[" is no final byte
        // there, and the letter after it would otherwise be left for the next prompt.
        if (readByte(fd, c, kKeyPauseMs) <= 0) return true;
        if (c == '[' || !isFinalByte(c)) readUpToFinal(fd);
    } else if (c == 'O') {
        // Older xterms put a modifier digit before the final byte: ESC O 2 P is Shift+F1.
        readUpToFinal(fd);
    }
    return true;
}

void readUtf8Tail(int fd, unsigned char lead) {
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    unsigned char c;
    while (more-- > 0 && readByte(fd, c, kKeyPauseMs) > 0) {}
}

// Single keys without echo. ISIG stays, so Ctrl-C still ends the program; TCSANOW, not
// TCSAFLUSH, so that a key typed ahead is still there to be read.
bool enterRaw(int fd) {
    termios saved, raw;
    if (tcgetattr(fd, &saved) != 0) return false;
    raw = saved;
    raw.c_lflag &= ~(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    savedSettings.store(&saved, sizeof saved);
    rawSettings.store(&raw, sizeof raw);
    // Marked first: a signal that lands before the change restores what is still the
    // saved state, which does no harm.
    rawFd = fd;
    if (tcsetattr(fd, TCSANOW, &raw) != 0) {
        rawFd = -1;
        return false;
    }
    return true;
}

void onEndingSignal(int sig) {
    int savedErrno = errno;
    restoreTerminal();
    removeNewFiles();
    signal(sig, SIG_DFL);
    raise(sig);  // delivered once the handler returns, the signal being blocked until then
    errno = savedErrno;
}

void installUnlessIgnored(int sig, void (*handler)(int), int flags) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;
    struct sigaction act {};
    act.sa_handler = handler;
    act.sa_flags = flags;
    sigemptyset(&act.sa_mask);
    sigaction(sig, &act, nullptr);
}

void onStop(int sig) {
    int savedErrno = errno;
    int fd = rawFd;
    eraseShownProgress();
    const termios saved = settings(savedSettings), raw = settings(rawSettings);
    if (fd >= 0) tcsetattr(fd, TCSANOW, &saved);
    signal(sig, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, sig);
    pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    raise(sig);  // stops here until `fg`
    installUnlessIgnored(sig, onStop, SA_RESTART);
    // rawFd cannot have changed meanwhile: restoreTerminal holds this signal off while it
    // changes the settings and rawFd together.
    if (fd >= 0) tcsetattr(fd, TCSANOW, &raw);
    errno = savedErrno;
}

void onResize(int) {
    int savedErrno = errno;
    noteResize();
    errno = savedErrno;
}

}  // namespace

void restoreTerminal() {
    // The settings first and the mark after, with the signals held off in between: an
    // ending signal between the two would find nothing to restore, and a Ctrl-Z would
    // make the terminal raw again on `fg`.
    sigset_t held = terminalSignals(), old;
    pthread_sigmask(SIG_BLOCK, &held, &old);
    eraseShownProgress();
    int fd = rawFd;
    const termios saved = settings(savedSettings);
    if (fd >= 0) tcsetattr(fd, TCSANOW, &saved);  // nothing to be done if this fails
    rawFd = -1;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

bool readKey(int fd, bool& escape) {
    escape = false;
    if (!enterRaw(fd)) return true;
    unsigned char c;
    bool alive = readByte(fd, c, kForever) > 0;
    if (alive && c == 0x1B) escape = !readEscapeTail(fd);
    if (alive && c >= 0xC0) readUtf8Tail(fd, c);
    restoreTerminal();
    return alive;
}

bool pollEscape(int fd) {
    if (rawFd != fd && !enterRaw(fd)) return false;
    bool escape = false;
    unsigned char c;
    while (readByte(fd, c, kNoWait) > 0)
        if (c == 0x1B && !readEscapeTail(fd)) escape = true;
    return escape;
}

void stopListening() {
    int fd = rawFd;
    if (fd < 0) return;
    // Whatever was typed while the program computed is no answer to what comes next.
    tcflush(fd, TCIFLUSH);
    restoreTerminal();
}

void installSignalHandlers() {
    installTerminateHandler();
    for (int sig : kEndingSignals) installUnlessIgnored(sig, onEndingSignal, 0);
    installUnlessIgnored(SIGTSTP, onStop, SA_RESTART);
    installUnlessIgnored(SIGWINCH, onResize, SA_RESTART);
}
