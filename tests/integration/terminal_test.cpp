// A long sampling loop writing to a pseudo-terminal: progress is shown while it runs and
// leaves no trace in what the screen holds afterwards; with no terminal nothing extra is
// written at all.
#include <cmath>
#include <cstdio>
#include <ctime>
#include <gtest/gtest.h>

#include "integration/integration_dialog.h"
#include "integration/sample_loop.h"
#include "integration/trapezoid.h"
#include "support/console_capture.h"
#include "support/terminal_run.h"

namespace {

const char* const kRisposte = "0 1 200000 2";

bool conPause = true;

// The function x, with a pause at every 20000th sample (x = k * 5e-6): the 200001
// samples take about 1.5 s, whatever the number of threads that share the pauses.
double xLento(double x) {
    if (conPause && std::llround(x / 5e-6) % 20000 == 10000) {
        timespec pausa{0, 150000000L * threadImpostati()};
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
    auto lento = [](double x) { return xLento(x); };
    if (dialogoIntegrazione(funzione, 1, 1, Input, a, b, h, yesorno, intT)) trapezi(lento, a, b, h, yesorno, intT);
}

// The same screen on the pseudo-terminal, once progress is taken out, as on memory streams
// (where nothing needs the pauses).
void mostraSenzaTraccia() {
    std::string terminal = underTerminal([] {
        std::FILE* in = std::tmpfile();
        std::fputs(kRisposte, in);
        std::rewind(in);
        std::FILE* out = fdopen(STDOUT_FILENO, "w");
        consoleOpen(ConsoleStreams{in, out, out, false, true, false});
        integra();
    });
    std::string plain;
    {
        ConsoleCapture console({.input = kRisposte, .merge = true});
        conPause = false;
        integra();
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
    for (int16_t thread : {1, 2}) {
        SCOPED_TRACE(std::to_string(thread) + " threads");
        impostaThread(thread);
        mostraSenzaTraccia();
    }
    impostaThread(1);
}

}  // namespace
