// Runs code with a pseudo-terminal as its standard output, and reads back the screen that
// the bytes written to it leave once the transient progress text is taken out.
#pragma once

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// Every byte that `child` writes to the terminal, with no translation of line ends. The
// child runs in a forked process, which ends when it returns.
inline std::string underTerminal(const std::function<void()>& child) {
    termios raw{};
    cfmakeraw(&raw);
    winsize size{24, 80, 0, 0};
    int master;
    std::fflush(nullptr);
    pid_t pid = forkpty(&master, nullptr, &raw, &size);
    if (pid < 0) {
        ADD_FAILURE() << "forkpty failed";
        return "";
    }
    if (pid == 0) {
        child();
        std::fflush(nullptr);
        _exit(0);
    }
    std::string bytes;
    char buf[4096];
    ssize_t n;
    // Once the child has ended, reading the master gives EIO.
    while ((n = read(master, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<size_t>(n));
    close(master);
    int status;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return bytes;
}

struct Progress {
    int shown = 0;
    std::string before;  // the last characters of the screen when it was first shown
    std::string last;    // the last text shown
};

// The bytes without the clearings of the screen and the progress texts. Every escape must
// be one of those, and every progress text (saved cursor, a short text, restored cursor)
// must be erased before anything else is written, once or more; none is longer than
// `longest` bytes.
inline std::string screenWithoutProgress(const std::string& bytes, Progress& progress, size_t longest = 40) {
    const std::string clear = "\x1b[H\x1b[2J";
    std::string screen;
    for (size_t i = 0; i < bytes.size();) {
        if (bytes.compare(i, clear.size(), clear) == 0) {
            i += clear.size();
        } else if (bytes.compare(i, 2,
                                 "\x1b"
                                 "7") == 0) {
            size_t end = bytes.find("\x1b"
                                    "8",
                                    i + 2);
            if (end == std::string::npos) {
                ADD_FAILURE() << "progress at " << i << " without its restore";
                break;
            }
            std::string text = bytes.substr(i + 2, end - i - 2);
            EXPECT_LE(text.size(), longest) << text;
            EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
            EXPECT_EQ(bytes.compare(end + 2, 3, "\x1b[J"), 0) << "progress at " << i << " not erased";
            if (progress.shown++ == 0) progress.before = screen.substr(screen.size() < 16 ? 0 : screen.size() - 16);
            progress.last = text;
            // A key wait's hint is erased as the terminal is put back and again by the wait.
            for (i = end + 2; bytes.compare(i, 3, "\x1b[J") == 0;) i += 3;
        } else {
            EXPECT_NE(bytes[i], '\x1b') << "unexpected escape at " << i;
            screen += bytes[i++];
        }
    }
    return screen;
}
