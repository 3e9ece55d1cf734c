// A long integration of the real program on a pseudo-terminal: Esc cancels it and the
// function stays; the progress text it shows leaves no trace on the screen, whatever the
// width of the terminal, a resize, Ctrl-C or Ctrl-Z.
//
// The loops are made long by the number of parts, 10^12 on [0, 1]: hours at any speed of
// the evaluator, so that every test ends them itself (Esc, a signal) once the progress
// has shown. What stays on the screen is read on a model of the terminal.
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "support/pty_program.h"
#include "support/screen_model.h"

namespace {

const char* const kMenuPrompt = "Quale opzione vuoi eseguire:";
const char* const kHint = ", Esc annulla)";
const char* const kCancelled = "Integrazione annullata: premi un tasto per tornare al men\xC3\xB9.";
const char* const kSummaryEnd = "Utilizzando un passo uguale a 1e-12";

bool saneModes(tcflag_t lflag) { return (lflag & (ICANON | ECHO)) == (ICANON | ECHO); }

// The program at the start of a loop of 10^12 parts by the method of `choice`, with the
// function x entered.
void startLongLoop(PtyProgram& p, const char* choice) {
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    p.type("1\n11\n24\n");
    ASSERT_TRUE(p.waitFor(kMenuPrompt, 2)) << p.screen();
    p.type(std::string(choice) + "\n0\n1\n1000000000000\n2\n");
    ASSERT_TRUE(p.waitFor(kSummaryEnd)) << p.screen();
}

// What the terminal shows once everything written so far has been played on it.
std::string shown(const PtyProgram& p, int cols) {
    ScreenModel screen(24, cols, true);
    screen.play(p.raw());
    EXPECT_FALSE(screen.progressWrapped()) << "a progress text wrapped";
    return screen.text();
}

void cancelAndCheck(PtyProgram& p, int cols) {
    p.type("\x1b");
    ASSERT_TRUE(p.waitFor(kCancelled)) << p.screen();
    ASSERT_TRUE(p.waitKeyWait());
    std::string s = shown(p, cols);
    EXPECT_EQ(s.find('%'), std::string::npos) << s;
    EXPECT_NE(s.find("Integrazione annullata"), std::string::npos) << s;
}

char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = all.rfind(')');
    return close == std::string::npos || close + 2 >= all.size() ? '?' : all[close + 2];
}

bool waitStopped(pid_t pid) {
    long end = nowMs() + kStepMs;
    while (nowMs() < end) {
        if (processState(pid) == 'T') return true;
        poll(nullptr, 0, 10);
    }
    return false;
}

// Esc ends the loop of either method with a message and one key; the main menu comes
// back and the function is still there to integrate. An arrow key, which also begins
// with ESC, is no Esc: it is thrown away and the loop goes on.
TEST(PtyLongLoop, EscCancelsAndTheFunctionIsKept) {
    for (const char* choice : {"2", "3"}) {
        SCOPED_TRACE(choice);
        PtyProgram p(PtyOptions{{}, "C.UTF-8", false});
        startLongLoop(p, choice);
        ASSERT_TRUE(p.waitFor(kHint)) << p.screen();
        EXPECT_EQ(p.lflag() & ECHO, 0u) << "keys typed during the loop would show";
        p.type("\x1b[A");
        p.settle(300);
        EXPECT_EQ(p.screen().find("annullata"), std::string::npos) << "an arrow key cancelled";
        cancelAndCheck(p, 80);
        p.type("k");
        ASSERT_TRUE(p.waitFor(kMenuPrompt, 3)) << p.screen();
        EXPECT_TRUE(saneModes(p.lflag()));
        p.type("3\n0\n1\n2\n2\n");
        ASSERT_TRUE(p.waitFor("Integrale definito =0.5")) << p.screen();
        EXPECT_NE(p.screen().rfind("di\n\n x\n\n  Utilizzando"), std::string::npos) << p.screen();
        ASSERT_TRUE(p.waitKeyWait());
        p.type("k");
        ASSERT_TRUE(p.waitFor(kMenuPrompt, 4));
        p.type("4\n");
        ASSERT_TRUE(p.waitFor("Arrivederci e Grazie"));
        ASSERT_TRUE(p.waitKeyWait());
        p.type("q");
        EXPECT_TRUE(exitedWith(p.waitExit(), 0)) << p.screen();
        EXPECT_EQ(p.screen().find("Valore non valido"), std::string::npos) << "a key reached a prompt";
    }
}

// Esc at the key wait of a failing sample cancels the integration as Esc during the loop
// does, with a hint beside the wait that says so and goes once the key has come; no other
// sample is evaluated, and the function stays for the next integration. rad(x-5) fails
// at every sample of [0, 1], from the first, in the single loop; rad(5-x) on [0, 10] from
// x = 5 on, in the blocks of the workers.
TEST(PtyLongLoop, EscAtAFailingSamplesKeyWaitCancelsTheIntegration) {
    const struct {
        const char* threads;
        const char* codes;  // the formula's tokens, then the end
        const char* formula;
        const char* interval;  // a, b and the number of parts
    } cases[] = {
        {"1", "20\n11\n13\n5\n22\n24\n", "rad(x-5)", "0\n1\n1000\n"},
        {"4", "20\n5\n13\n11\n22\n24\n", "rad(5-x)", "0\n10\n100000\n"},
    };
    const std::string error = "Si \xC3\xA8 verificato un errore durante i calcoli";
    const std::string hint = "(Esc annulla l'integrazione)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        PtyProgram p(PtyOptions{{"--threads", c.threads}, "C.UTF-8", false});
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(p.waitFor(kMenuPrompt));
        p.type(std::string("1\n") + c.codes);
        ASSERT_TRUE(p.waitFor(kMenuPrompt, 2)) << p.screen();
        const std::string summary = std::string("di\n\n ") + c.formula + "\n\n  Utilizzando";
        for (size_t round = 1; round <= 2; ++round) {
            p.type(std::string(round == 1 ? "3\n" : "2\n") + c.interval + "2\n");
            ASSERT_TRUE(p.waitFor(summary, round)) << "the function was lost:\n" << p.screen();
            ASSERT_TRUE(p.waitFor(error, round)) << p.screen();
            ASSERT_TRUE(p.waitFor(hint, round)) << p.screen();
            ASSERT_TRUE(p.waitKeyWait());
            p.type("\x1b");
            ASSERT_TRUE(p.waitFor(kCancelled, round)) << p.screen();
            ASSERT_TRUE(p.waitKeyWait());
            p.settle(200);
            EXPECT_EQ(occurrences(p.screen(), error), round) << "another sample was evaluated";
            std::string s = shown(p, 80);
            EXPECT_EQ(s.find(hint), std::string::npos) << s;
            EXPECT_NE(s.find("Integrazione annullata"), std::string::npos) << s;
            p.type("k");
            ASSERT_TRUE(p.waitFor(kMenuPrompt, round + 2)) << p.screen();
        }
        p.type("4\n");
        ASSERT_TRUE(p.waitFor("Arrivederci e Grazie"));
        ASSERT_TRUE(p.waitKeyWait());
        p.type("q");
        EXPECT_TRUE(exitedWith(p.waitExit(), 0)) << p.screen();
    }
}

// The summary line ends at column 37. At 80 columns the text with the hint fits; at 45
// only the share; at 38 nothing; at 30 the line has wrapped and the text fits on its
// second line. Never may a text wrap, nor stay.
TEST(PtyLongLoop, ProgressNeverWrapsAndLeavesNoTraceAtAnyWidth) {
    const struct {
        unsigned short cols;
        const char* progress;  // what shows, or nothing
    } cases[] = {{80, kHint}, {45, " (0%)"}, {38, ""}, {30, kHint}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cols);
        PtyOptions options{{}, "C.UTF-8", false};
        options.cols = c.cols;
        PtyProgram p(options);
        startLongLoop(p, "3");
        if (*c.progress != '\0') {
            ASSERT_TRUE(p.waitFor(c.progress)) << p.screen();
            p.settle(300);  // a refresh or two
        } else {
            p.settle(1500);
            EXPECT_EQ(p.raw().find("\x1b"
                                   "7"),
                      std::string::npos)
                << p.screen();
        }
        EXPECT_EQ(p.screen().find(kHint) != std::string::npos, c.progress == kHint);
        cancelAndCheck(p, c.cols);
    }
}

// Ctrl-C while the progress shows ends the program with the text erased and the
// terminal's settings restored.
TEST(PtyLongLoop, CtrlCLeavesNoTrace) {
    PtyProgram p(PtyOptions{{}, "C.UTF-8", false});
    startLongLoop(p, "2");
    ASSERT_TRUE(p.waitFor(kHint)) << p.screen();
    p.type("\x03");
    EXPECT_TRUE(killedBy(p.waitExit(), SIGINT)) << p.screen();
    p.settle(50);
    std::string s = shown(p, 80);
    EXPECT_EQ(s.find('%'), std::string::npos) << s;
    EXPECT_NE(s.find(kSummaryEnd), std::string::npos) << s;
    EXPECT_TRUE(saneModes(p.lflag()));
}

// Ctrl-Z stops the program with the text erased and the terminal sane; after the
// continue signal the loop goes on, showing its progress again and listening for Esc.
TEST(PtyLongLoop, CtrlZLeavesNoTraceAndTheLoopGoesOnAfterwards) {
    PtyOptions options{{}, "C.UTF-8", false};
    options.asJob = true;
    PtyProgram p(options);
    startLongLoop(p, "3");
    ASSERT_TRUE(p.waitFor(kHint)) << p.screen();
    const pid_t job = p.foregroundGroup();
    p.type("\x1a");
    ASSERT_TRUE(waitStopped(job));
    p.settle(50);
    std::string s = shown(p, 80);
    EXPECT_EQ(s.find('%'), std::string::npos) << s;
    EXPECT_TRUE(saneModes(p.lflag()));
    size_t before = occurrences(p.screen(), kHint);
    ASSERT_EQ(kill(-job, SIGCONT), 0);
    ASSERT_TRUE(p.waitFor(kHint, before + 1)) << p.screen();
    EXPECT_EQ(p.lflag() & ECHO, 0u);
    cancelAndCheck(p, 80);
}

// The terminal made narrower while the text shows: from then on it is measured against
// the new width, where nothing fits.
TEST(PtyLongLoop, AResizeIsMeasuredBeforeTheNextText) {
    PtyProgram p(PtyOptions{{}, "C.UTF-8", false});
    startLongLoop(p, "3");
    ASSERT_TRUE(p.waitFor(kHint)) << p.screen();
    p.resize(38);
    p.settle(400);  // a refresh already on its way may still come
    size_t from = p.raw().size();
    p.settle(1000);
    EXPECT_EQ(p.raw().find("\x1b"
                           "7",
                           from),
              std::string::npos)
        << p.raw().substr(from);
    p.type("\x1b");
    ASSERT_TRUE(p.waitFor(kCancelled)) << p.screen();
}

// After a few seconds the text tells the time left: a loop of 10^12 parts takes hours
// (minutes at the least, however fast the evaluator).
TEST(PtyLongLoop, TheTimeLeftIsShownAfterAFewSeconds) {
    PtyProgram p(PtyOptions{{}, "C.UTF-8", false});
    startLongLoop(p, "3");
    ASSERT_TRUE(p.waitFor(" (0%, ancora ")) << p.screen();
    p.settle(300);
    std::string s = p.screen();
    size_t at = s.rfind(" (0%, ancora ");
    std::string text = s.substr(at, s.find(')', at) + 1 - at);
    EXPECT_TRUE(text.find(" min, Esc annulla)") != std::string::npos ||
                text.find(" ore, Esc annulla)") != std::string::npos ||
                text.find(" giorni, Esc annulla)") != std::string::npos ||
                text.find(" anni, Esc annulla)") != std::string::npos)
        << text;
    cancelAndCheck(p, 80);
}

}  // namespace
