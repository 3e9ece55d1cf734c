// The signals the program handles, named once for the handlers of keyboard.cpp and for
// the workers of threads.cpp, which leave them to the program's first thread.
#pragma once

#include <csignal>

// The signals that end the program once the terminal has been put back and a picture's new
// file removed. SIGXFSZ comes when a write passes the file-size limit (unless it is ignored,
// and then the write fails).
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGXFSZ};

// The ending signals and Ctrl-Z: those whose handlers change the terminal's state.
inline sigset_t terminalSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kEndingSignals) sigaddset(&set, sig);
    sigaddset(&set, SIGTSTP);
    return set;
}

// What a worker blocks: the terminal's signals, and SIGWINCH too, whose handler writes a
// flag that only the first thread reads. Not SIGABRT: abort() raises it in the thread that
// calls it.
inline sigset_t workerSignals() {
    sigset_t set = terminalSignals();
    sigdelset(&set, SIGABRT);
    sigaddset(&set, SIGWINCH);
    return set;
}
