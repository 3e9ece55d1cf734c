// A long sampling loop writing to a pseudo-terminal: progress is shown while it runs and
// leaves no trace in what the screen holds afterwards; with no terminal nothing extra is
// written at all.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "integration/integration_dialog.h"
#include "integration/trapezoid.h"
#include "support/memory_console.h"

namespace {

const char* const kRisposte = "0 1 200000 2";

// The function x, with a pause every 20000 samples: the 200001 samples take 1.5 s.
double xLento(const char (&)[kFormulaSize], int16_t, double x) {
    static long chiamate = 0;
    if (++chiamate % 20000 == 0) {
        timespec pausa{0, 150000000};
        nanosleep(&pausa, nullptr);
    }
    return x;
}

// The dialog and the trapezoid rule on the console that consoleOpen was last given.
void integra() {
    char funzione[kFormulaSize];
    azzVet(funzione);
    funzione[0] = 'x';
    char Input[kInputSize] = {};
    double a = 0, b = 0, h = 0, intT = 0;
    int16_t yesorno = 0;
    if (dialogoIntegrazione(funzione, 1, 1, Input, a, b, h, yesorno, intT))
        trapezi(xLento, funzione, 1, a, b, h, yesorno, intT);
}

// Every byte that reaches the terminal, with no translation of line ends.
std::string underTerminal() {
    termios raw{};
    cfmakeraw(&raw);
    winsize size{24, 80, 0, 0};
    int master;
    std::fflush(nullptr);
    pid_t pid = forkpty(&master, nullptr, &raw, &size);
    if (pid == 0) {
        std::FILE* in = std::tmpfile();
        std::fputs(kRisposte, in);
        std::rewind(in);
        std::FILE* out = fdopen(STDOUT_FILENO, "w");
        consoleOpen(ConsoleStreams{in, out, out, false, true, false});
        integra();
        std::fflush(out);
        _exit(0);
    }
    std::string bytes;
    char buf[4096];
    ssize_t n;
    while ((n = read(master, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<size_t>(n));
    close(master);
    int status;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return bytes;
}

const std::string kClear = "\x1b[H\x1b[2J";

TEST(IntegrationProgress, ShownOnATerminalAndErasedWithoutTrace) {
    std::string terminal = underTerminal();
    std::string plain;
    {
        MemoryConsole console(kRisposte);
        integra();
        plain = console.output();
    }
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);

    // Every escape is a clearing of the screen or a progress text: saved cursor, a few
    // characters, restored cursor, and the erase before anything else.
    std::string screen;
    int shown = 0;
    for (size_t i = 0; i < terminal.size();) {
        if (terminal.compare(i, kClear.size(), kClear) == 0) {
            i += kClear.size();
        } else if (terminal.compare(i, 2,
                                    "\x1b"
                                    "7") == 0) {
            size_t end = terminal.find(
                "\x1b"
                "8",
                i + 2);
            ASSERT_NE(end, std::string::npos);
            std::string text = terminal.substr(i + 2, end - i - 2);
            EXPECT_LE(text.size(), 8u) << text;
            EXPECT_EQ(text.find('\x1b'), std::string::npos);
            EXPECT_EQ(terminal.compare(end + 2, 3, "\x1b[K"), 0) << "not erased at " << end;
            // It is written at the end of the summary line, after the step.
            EXPECT_EQ(screen.substr(screen.size() - 7), "a 5e-06");
            i = end + 5;
            ++shown;
        } else {
            ASSERT_NE(terminal[i], '\x1b') << "unexpected escape at " << i;
            screen += terminal[i++];
        }
    }
    EXPECT_GE(shown, 2);  // shown, then refreshed
    EXPECT_EQ(screen, plain);
}

}  // namespace
