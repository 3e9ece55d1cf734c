// The signals of the POSIX platform: which thread takes them, and the terminal put back
// however the program ends from inside (an exception nothing caught, abort).
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <new>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "platform/threads.h"

namespace {

// A worker must never run a handler: the handlers touch what only the first thread owns
// (the terminal's settings, the width noted after a resize).
TEST(Signals, WorkersLeaveEveryHandledSignalToTheFirstThread) {
    sigset_t mask;
    sigemptyset(&mask);
    std::thread worker([&] {
        prepareWorker();
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    });
    worker.join();
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH}) {
        SCOPED_TRACE(strsignal(sig));
        EXPECT_EQ(sigismember(&mask, sig), 1);
    }
}

// An exception that reaches a function that may throw none: nothing can catch it, not even
// the test framework, and std::terminate is called.
void lancia() { throw std::bad_alloc(); }
void nonLancia() noexcept { lancia(); }

struct Ending {
    const char* name;
    bool abortIgnored;  // SIGABRT ignored when the program starts
    void (*end)();
};

struct Death {
    int status = -1;
    tcflag_t lflag = 0;  // the terminal's local modes once the program is gone
    std::string shown;   // what it wrote to the terminal
};

// In a child on a fresh pseudo-terminal: the handlers installed, a progress text shown,
// the terminal in single-key mode as during a computation, and then the ending.
Death dieOnATerminal(const Ending& ending) {
    Death d;
    winsize size{24, 80, 0, 0};
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        if (ending.abortIgnored) signal(SIGABRT, SIG_IGN);
        installSignalHandlers();
        terminalShowProgress(ConsoleStreams{stdin, stdout, stderr, true, true, false}, " (38%)");
        pollEscape(STDIN_FILENO);
        ending.end();
        _exit(0);
    }
    if (pid < 0) return d;
    // Held open, so that the settings outlive the child.
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    char buf[4096];
    for (bool reaped = false; !reaped;) {
        reaped = waitpid(pid, &d.status, WNOHANG) == pid;
        pollfd p{master, POLLIN, 0};
        while (poll(&p, 1, reaped ? 0 : 20) > 0) {
            ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) break;
            d.shown.append(buf, static_cast<size_t>(n));
        }
    }
    termios t{};
    tcgetattr(slave, &t);
    d.lflag = t.c_lflag;
    close(slave);
    close(master);
    return d;
}

TEST(Signals, TheTerminalIsPutBackHoweverTheProgramAborts) {
    const Ending endings[] = {
        {"an exception nothing caught", false, nonLancia},
        {"the same with SIGABRT ignored", true, nonLancia},
        {"abort", false, [] { std::abort(); }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        Death d = dieOnATerminal(e);
        EXPECT_TRUE(WIFSIGNALED(d.status) && WTERMSIG(d.status) == SIGABRT) << d.status;
        EXPECT_EQ(d.lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
        size_t shown = d.shown.find(" (38%)"), erased = d.shown.find("\x1b[J");
        ASSERT_NE(shown, std::string::npos) << d.shown;
        EXPECT_NE(erased, std::string::npos) << d.shown;
        EXPECT_GT(erased, shown);
        // The progress is gone before the complaint of the handler that was there before.
        if (d.shown.find("terminate called") != std::string::npos) {
            EXPECT_LT(erased, d.shown.find("terminate called")) << d.shown;
        }
    }
}

}  // namespace
