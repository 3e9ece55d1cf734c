// A long sampling loop writing to a pseudo-terminal: progress is shown while it runs and
// leaves no trace in what the screen holds afterwards; with no terminal nothing extra is
// written at all; its estimate of the time left counts no key wait.
#include <cmath>
#include <cstdio>
#include <ctime>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <vector>

#include "console/key_hints.h"
#include "integration/dialog_reports.h"
#include "integration/integration_dialog.h"
#include "integration/sample_loop.h"
#include "integration/trapezoid.h"
#include "support/console_capture.h"
#include "support/pty_keyboard.h"
#include "support/scratch_file.h"
#include "support/terminal_run.h"
#include "support/utf8_text.h"

namespace {

const char* const kRisposte = "0 1 200000 2";

bool conPause = true;
int16_t thread = 1;  // the threads that share the pauses

// The function x, with a pause at every 20000th sample (x = k * 5e-6): the 200001
// samples take about 1.5 s, whatever the number of threads that share the pauses.
double xLento(double x) {
    if (conPause && std::llround(x / 5e-6) % 20000 == 10000) {
        timespec pausa{0, 150000000L * thread};
        nanosleep(&pausa, nullptr);
    }
    return x;
}

// The function x, with a pause every 10000 samples: the 200001 samples take 3 s.
double xPiuLento(double x) {
    static long chiamate = 0;
    if (++chiamate % 10000 == 0) {
        timespec pausa{0, 150000000};
        nanosleep(&pausa, nullptr);
    }
    return x;
}

// The dialog and the trapezoid rule on the console that consoleOpen was last given.
template <double (*f)(double) = xLento>
void integra() {
    char funzione[kFormulaSize];
    azzVet(funzione);
    funzione[0] = 'x';
    char Input[kInputSize] = {};
    RisposteIntegrazione risposte;
    auto lento = [](double x) { return f(x); };
    if (dialogoIntegrazione(funzione, 1, 1, Input, risposte)) trapezi(lento, risposte, thread);
}

// The same screen on the pseudo-terminal, once progress is taken out, as on memory streams
// (where nothing needs the pauses).
void mostraSenzaTraccia() {
    std::string terminal = underTerminal([] {
        std::FILE* in = scratchFile();
        std::fputs(kRisposte, in);
        std::rewind(in);
        std::FILE* out = fdopen(STDOUT_FILENO, "w");
        consoleOpen(ConsoleStreams{in, out, out, false, true, false});
        integra<>();
    });
    std::string plain;
    {
        ConsoleCapture console({.input = kRisposte, .merge = true});
        conPause = false;
        integra<>();
        conPause = true;
        plain = console.out();
    }
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);

    Progress progress;
    EXPECT_EQ(screenWithoutProgress(terminal, progress), plain);
    EXPECT_GE(progress.shown, 2);  // shown, then refreshed
    // At the end of the summary line, after the step.
    EXPECT_EQ(progress.before, "o uguale a 5e-06");
}

TEST(IntegrationProgress, ShownOnATerminalAndErasedWithoutTrace) {
    for (int16_t n : {1, 2}) {
        SCOPED_TRACE(std::to_string(n) + " threads");
        thread = n;
        mostraSenzaTraccia();
    }
    thread = 1;
}

// Reads the terminal's master side until `what` has been shown, for at most ms.
bool leggiFino(int master, std::string& schermo, const std::string& what, int ms) {
    for (int atteso = 0; schermo.find(what) == std::string::npos; atteso += 10) {
        if (atteso >= ms) return false;
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) continue;
        char buf[4096];
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) return false;
        schermo.append(buf, static_cast<size_t>(n));
    }
    return true;
}

// Answers and keys typed on the terminal, as the real program has them: an Enter typed
// while the loop runs is no answer to the results' key wait, which takes the next key.
TEST(IntegrationKeys, AnEnterTypedDuringTheLoopLeavesTheResultsUntilTheNextKey) {
    winsize size{24, 80, 0, 0};
    int master;
    std::fflush(nullptr);
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::FILE* tastiera = fdopen(STDIN_FILENO, "r");
        std::FILE* out = fdopen(STDOUT_FILENO, "w");
        consoleOpen(ConsoleStreams{tastiera, out, out, true, true, true});
        integra<xPiuLento>();
        std::fflush(nullptr);
        _exit(0);
    }
    std::string schermo;
    ASSERT_EQ(write(master, "0 1 200000 2\r", 13), 13);
    ASSERT_TRUE(leggiFino(master, schermo, ", Esc annulla)", 10000)) << schermo;
    ASSERT_EQ(write(master, "\r", 1), 1);
    ASSERT_TRUE(leggiFino(master, schermo, "Integrale definito =0.499995", 10000)) << schermo;
    leggiFino(master, schermo, "<nothing more>", 300);
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the Enter answered the key wait";
    // The results, and beside them the hint of the wait that goes on.
    EXPECT_EQ(schermo.substr(schermo.find("Integrale definito =0.499995")),
              "Integrale definito =0.499995\0337" + inUtf8(kTastoPerIlMenu) + "\0338");
    ASSERT_EQ(write(master, "k", 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(master);
}

// The dialog's sink stops the loop when the key that answered a calculation error was Esc
// alone: an arrow (which begins with Esc) or a letter does not.
TEST(DialogSinkKeyWait, StopsTheLoopOnEscAlone) {
    const struct {
        const char *nome, *tasto;
        bool esc;
    } casi[] = {{"Esc", "\x1b", true}, {"a letter", "a", false}, {"an arrow", "\x1b[A", false}};
    for (const auto& c : casi) {
        PtyKeyboard pty;
        ASSERT_TRUE(pty.opened());
        ASSERT_TRUE(pty.type(c.tasto));
        SegnalazioniDialogo dialogo;
        dialogo.calcolo();
        EXPECT_EQ(dialogo.fermata(), c.esc) << c.nome;
    }
}

// The progress texts in the bytes written to a terminal.
std::vector<std::string> testiAvanzamento(const std::string& schermo) {
    std::vector<std::string> testi;
    for (size_t at = schermo.find("\x1b"
                                  "7");
         at != std::string::npos; at = schermo.find("\x1b"
                                                    "7",
                                                    at + 1)) {
        const size_t fine = schermo.find("\x1b"
                                         "8",
                                         at);
        if (fine == std::string::npos) break;
        testi.push_back(schermo.substr(at + 2, fine - at - 2));
    }
    return testi;
}

// The first sample fails and its key wait is answered only after 3.2 s, more than the
// seconds after which the time left is told; the loop then computes for about 1.5 s, less
// than those seconds. So the progress shown after the wait may tell the share done, but no
// time left: a wait that counted would make the loop look three times as long as it is.
TEST(IntegrationProgress, TheTimeLeftLeavesOutTheKeyWaits) {
    winsize size{24, 200, 0, 0};
    int master;
    std::fflush(nullptr);
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::FILE* tastiera = fdopen(STDIN_FILENO, "r");
        std::FILE* out = fdopen(STDOUT_FILENO, "w");
        consoleOpen(ConsoleStreams{tastiera, out, out, true, true, true});
        thread = 1;
        char funzione[kFormulaSize];
        azzVet(funzione);
        funzione[0] = 'x';
        char Input[kInputSize] = {};
        RisposteIntegrazione risposte;
        auto guastoAllInizio = [](double x, Segnalazioni& s) {
            if (x == 0) s.calcolo();
            return xLento(x);
        };
        if (dialogoIntegrazione(funzione, 1, 1, Input, risposte)) trapezi(guastoAllInizio, risposte, thread);
        std::fflush(nullptr);
        _exit(0);
    }
    std::string schermo;
    ASSERT_EQ(write(master, "0 1 200000 2\r", 13), 13);
    ASSERT_TRUE(leggiFino(master, schermo, "verificato un errore durante i calcoli", 10000)) << schermo;
    leggiFino(master, schermo, "<nothing more>", 3200);
    const size_t dopoLAttesa = schermo.size();
    ASSERT_EQ(write(master, "k", 1), 1);
    ASSERT_TRUE(leggiFino(master, schermo, "Integrale definito =", 10000)) << schermo;
    const std::vector<std::string> testi = testiAvanzamento(schermo.substr(dopoLAttesa));
    EXPECT_FALSE(testi.empty()) << "no progress after the wait";
    for (const std::string& testo : testi) EXPECT_EQ(testo.find("ancora"), std::string::npos) << testo;
    ASSERT_EQ(write(master, "k", 1), 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(master);
}

}  // namespace
