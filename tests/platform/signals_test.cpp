// The signals of the POSIX platform: which thread takes them, the terminal put back
// however the program ends from inside (an exception nothing caught, abort), and a
// picture's new file removed whatever signal ends the program while it is written.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <new>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "platform/files.h"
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

// The names in a folder, with what each file holds.
std::string folderContents(const std::string& path) {
    std::string listing;
    DIR* d = opendir(path.c_str());
    if (d == nullptr) return "<no folder>";
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        listing += name + ":";
        if (std::FILE* f = std::fopen((path + "/" + name).c_str(), "rb")) {
            char head[64] = "";
            listing += std::string(head, std::fread(head, 1, sizeof head, f));
            std::fclose(f);
        }
    }
    closedir(d);
    return listing;
}

// In a child with the program's handlers: a large picture begun over an old one, and the
// signal while it is written, from outside once the child says it has begun, or for
// SIGXFSZ from the write that passes a file-size limit. The new file is gone and the old
// picture is whole, and the child ended by the signal as it would have.
TEST(Signals, AnEndingSignalLeavesNoNewFileOfAPicture) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ}) {
        SCOPED_TRACE(strsignal(sig));
        char folder[] = "/tmp/newton-signal-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        const std::string target = std::string(folder) + "/p.svg";
        if (std::FILE* f = std::fopen(target.c_str(), "wb")) {
            std::fputs("<svg/>\n", f);
            std::fclose(f);
        }
        int begun[2];
        ASSERT_EQ(pipe(begun), 0);
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            close(begun[0]);
            const rlimit noCore{0, 0}, limit{65536, 65536};
            setrlimit(RLIMIT_CORE, &noCore);
            if (sig == SIGXFSZ) setrlimit(RLIMIT_FSIZE, &limit);
            installSignalHandlers();
            PendingFile file;
            if (!beginFile(target.c_str(), file)) _exit(2);
            for (int k = 0;; ++k) {
                std::fputs("<rect x=\"10.00\" y=\"20.00\" width=\"30.00\" height=\"40.00\"/>\n", file.stream);
                if (k < 1000) continue;
                std::fflush(file.stream);
                if (k == 1000 && write(begun[1], "w", 1) != 1) _exit(3);
                if (sig != SIGXFSZ) poll(nullptr, 0, 1);
            }
        }
        ASSERT_GT(pid, 0);
        close(begun[1]);
        char c = 0;
        EXPECT_EQ(read(begun[0], &c, 1), 1);
        close(begun[0]);
        if (sig != SIGXFSZ) kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_EQ(folderContents(folder), "p.svg:<svg/>\n");
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
