// The real program on a fresh pseudo-terminal: the test is the terminal, typing into the
// master side and reading what the program shows, with a time limit on every wait.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <vector>

inline constexpr int kStepMs = 10000;  // generous: the sanitizer builds start slowly

inline long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

inline size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
    return n;
}

struct PtyOptions {
    std::vector<std::string> args{};
    const char* locale = "C";
    bool ignoreHangup = false;  // as under nohup
    // No echo and no CR before LF: what is read is exactly the bytes the program wrote.
    bool plainBytes = false;
    // Run as a job-control shell runs a job (see runAsJob): Ctrl-Z then really stops it.
    bool asJob = false;
    unsigned short cols = 80;
    const char* locpath = nullptr;  // where the locale is looked for, if not the system's place
    bool nonBlocking = false;       // the terminal left non-blocking, as a parent may leave it
};

// Turns the calling process, the session leader of the terminal, into a shell that runs
// one job: the program, in a process group of its own in the terminal's foreground. The
// leader waits for it and ends as it ends; it returns only in the job, which goes on to
// exec the program. A program whose parent is outside its session, as forkpty leaves it,
// is in an orphaned process group, and the kernel discards the stop that Ctrl-Z asks of
// it.
inline void runAsJob() {
    int released[2];
    if (pipe(released) != 0) _exit(127);
    const pid_t job = fork();
    if (job < 0) _exit(127);
    char c;
    if (job == 0) {
        close(released[1]);
        while (read(released[0], &c, 1) < 0 && errno == EINTR) {}  // until it is in the foreground
        close(released[0]);
        return;
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    close(released[0]);
    close(released[1]);
    int status = 0;
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {}
    if (WIFSIGNALED(status)) {
        signal(WTERMSIG(status), SIG_DFL);
        raise(WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

// The program on a fresh pseudo-terminal, killed at the end of the test if still alive.
class PtyProgram {
public:
    explicit PtyProgram(const PtyOptions& options = PtyOptions{}) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = options.cols;
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            if (options.plainBytes) {
                termios t{};
                tcgetattr(STDIN_FILENO, &t);
                t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
                t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
                tcsetattr(STDIN_FILENO, TCSANOW, &t);
            }
            setenv("LC_ALL", options.locale, 1);
            if (options.locpath != nullptr) setenv("LOCPATH", options.locpath, 1);
            if (options.nonBlocking) fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
            setenv("TERM", "xterm", 1);
            if (options.ignoreHangup) signal(SIGHUP, SIG_IGN);
            if (options.asJob) runAsJob();
            std::vector<char*> argv{const_cast<char*>(NEWTON_BINARY)};
            for (const auto& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(NEWTON_BINARY, argv.data());
            _exit(127);
        }
        // Held open as a shell holds its terminal: otherwise the kernel resets the
        // settings once the program has closed its side, and a program that left the
        // terminal raw would go unnoticed.
        if (pid_ > 0) slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    }
    ~PtyProgram() {
        if (alive()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        closeMaster();
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0 && slave_ >= 0; }

    void type(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Everything shown so far, with the terminal's CR before every LF taken out.
    std::string screen() const {
        std::string s;
        for (char c : raw_)
            if (c != '\r') s += c;
        return s;
    }
    const std::string& raw() const { return raw_; }

    // Waits until `what` has been shown `times` times in all.
    bool waitFor(const std::string& what, size_t times = 1) {
        return waitUntil([&] { return occurrences(screen(), what) >= times; });
    }

    // What has been shown since the last call, up to and including `what`, exactly as the
    // program wrote it; empty if `what` does not come in time.
    std::string through(const std::string& what) {
        size_t at = std::string::npos;
        if (!waitUntil([&] { return (at = raw_.find(what, taken_)) != std::string::npos; })) return "";
        std::string s = raw_.substr(taken_, at + what.size() - taken_);
        taken_ = at + what.size();
        return s;
    }

    // Waits until the program is in a key wait: the terminal out of canonical mode.
    bool waitKeyWait() {
        return waitUntil([&] { return slave_ >= 0 && (lflag() & ICANON) == 0; });
    }

    // The terminal is resized, as when its window is; the program gets SIGWINCH.
    void resize(unsigned short cols) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = cols;
        ioctl(master_, TIOCSWINSZ, &size);
    }

    // The terminal's local modes.
    tcflag_t lflag() const {
        termios t{};
        if (tcgetattr(slave_, &t) != 0) return 0;
        return t.c_lflag;
    }

    // Waits for the program to end; its wait status, or -1 after the time is up.
    int waitExit() {
        int status = -1;
        bool ended = waitUntil([&] {
            pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) reaped_ = true;
            return reaped_;
        });
        return ended ? status : -1;
    }

    bool alive() const { return pid_ > 0 && !reaped_; }
    // The terminal's foreground process group: with asJob, the program's own.
    pid_t foregroundGroup() const { return tcgetpgrp(master_); }
    pid_t pid() const { return pid_; }

    // The terminal goes away: both sides close, as when a terminal window is closed.
    void closeMaster() {
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
        slave_ = master_ = -1;
    }

    // Reads what the program shows for a while, without waiting for anything.
    void settle(int ms) {
        long end = nowMs() + ms;
        while (nowMs() < end) drain(static_cast<int>(end - nowMs()));
    }

private:
    template <class Done>
    bool waitUntil(Done done) {
        long end = nowMs() + kStepMs;
        for (;;) {
            if (done()) return true;
            if (nowMs() >= end) return false;
            drain(10);
        }
    }

    void drain(int timeoutMs) {
        if (master_ < 0 || masterGone_) {
            poll(nullptr, 0, timeoutMs);
            return;
        }
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return;
        char buf[4096];
        ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0)
            raw_.append(buf, static_cast<size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            masterGone_ = true;  // EIO: no process holds the terminal any more
    }

    pid_t pid_ = -1;
    int master_ = -1;
    int slave_ = -1;
    bool reaped_ = false;
    bool masterGone_ = false;
    std::string raw_;
    size_t taken_ = 0;  // how much of raw_ `through` has given
};

// What waitExit gave: the program ended with `code`, or was ended by `sig`.
inline bool exitedWith(int status, int code) {
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code;
}
inline bool killedBy(int status, int sig) { return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == sig; }
