// Raw mode for one key press at a time.
//
// Escape sequences read here: ESC [ ... final (CSI keys: arrows, Home, F5...), ESC [ [ x
// (the Linux console's F1-F5), ESC O ... final (SS3 keys: F1-F4, keypad), ESC x (Alt+key),
// and a lone ESC, told apart by a pause.
#include "platform/keyboard.h"

#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace {

struct termios savedSettings;
struct termios rawSettings;
// The terminal whose settings readKey has changed, or -1.
volatile sig_atomic_t rawFd = -1;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Reads one byte, or returns 0 (pause or end of file) or -1 (error, EIO after a hang-up).
ssize_t readByte(int fd, unsigned char& c) {
    for (;;) {
        ssize_t n = read(fd, &c, 1);
        if (n >= 0 || errno != EINTR) return n;
    }
}

// After the first byte of a key the rest arrives at once; a tenth of a second without a
// byte ends the key, so that a lone ESC never hangs.
void setPause(int fd, bool pause) {
    rawSettings.c_cc[VMIN] = pause ? 0 : 1;
    rawSettings.c_cc[VTIME] = pause ? 1 : 0;
    tcsetattr(fd, TCSANOW, &rawSettings);
}

bool isFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// Parameter and intermediate bytes, up to and including the final byte 0x40-0x7E.
void readUpToFinal(int fd) {
    unsigned char c;
    while (readByte(fd, c) > 0 && !isFinalByte(c)) {}
}

void readEscapeTail(int fd) {
    unsigned char c;
    if (readByte(fd, c) <= 0) return;  // a lone ESC
    if (c == '[') {
        // The Linux console sends F1-F5 as ESC [ [ A-E: the second "[" is no final byte
        // there, and the letter after it would otherwise be left for the next prompt.
        if (readByte(fd, c) <= 0) return;
        if (c == '[' || !isFinalByte(c)) readUpToFinal(fd);
    } else if (c == 'O') {
        // Older xterms put a modifier digit before the final byte: ESC O 2 P is Shift+F1.
        readUpToFinal(fd);
    }
}

void readUtf8Tail(int fd, unsigned char lead) {
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    unsigned char c;
    while (more-- > 0 && readByte(fd, c) > 0) {}
}

void onEndingSignal(int sig) {
    restoreTerminal();
    signal(sig, SIG_DFL);
    raise(sig);
}

void onStop(int sig) {
    int fd = rawFd;
    if (fd >= 0) tcsetattr(fd, TCSANOW, &savedSettings);
    signal(sig, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, sig);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(sig);  // stops here until `fg`
    struct sigaction again {};
    again.sa_handler = onStop;
    again.sa_flags = SA_RESTART;
    sigemptyset(&again.sa_mask);
    sigaction(sig, &again, nullptr);
    if (fd >= 0) tcsetattr(fd, TCSANOW, &rawSettings);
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

}  // namespace

void restoreTerminal() {
    int fd = rawFd;
    if (fd < 0) return;
    rawFd = -1;
    tcsetattr(fd, TCSANOW, &savedSettings);  // nothing to be done if this fails
}

bool readKey(int fd) {
    if (tcgetattr(fd, &savedSettings) != 0) return true;
    rawSettings = savedSettings;
    // No line editing and no echo; ISIG stays, so Ctrl-C still ends the program.
    rawSettings.c_lflag &= ~(ICANON | ECHO);
    rawSettings.c_cc[VMIN] = 1;
    rawSettings.c_cc[VTIME] = 0;
    // TCSANOW, not TCSAFLUSH: a key typed ahead must satisfy the wait.
    rawFd = fd;
    if (tcsetattr(fd, TCSANOW, &rawSettings) != 0) {
        rawFd = -1;
        return true;
    }
    unsigned char c;
    bool alive = readByte(fd, c) > 0;
    if (alive && (c == 0x1B || c >= 0xC0)) {
        setPause(fd, true);
        if (c == 0x1B)
            readEscapeTail(fd);
        else
            readUtf8Tail(fd, c);
    }
    restoreTerminal();
    return alive;
}

void installSignalHandlers() {
    for (int sig : kEndingSignals) installUnlessIgnored(sig, onEndingSignal, 0);
    installUnlessIgnored(SIGTSTP, onStop, SA_RESTART);
}
