// The real program with --threads: a whole session gives the same bytes on both streams,
// and in the same order when they are merged, on one thread, on two and on many; on a
// terminal every failing sample waits for its own key before anything after it shows; a
// thread count that is not a whole number from 1 to 1024 is refused.
#include <gtest/gtest.h>
#include <string>

#include "support/dialog_driver.h"
#include "support/pty_program.h"

namespace {

// Formulas that fail on standard output with a key wait (rad, 1/...), on standard error
// and then on standard output (ln of a negative number, a negative number to a fraction)
// or on standard error alone (ln 0), over runs of failing samples and at single samples
// on the edges of the blocks, by both methods, with and without the theoretical value.
const std::string kSessione = "1 20 11 22 24  2 -1 1 40000 1 0.5  3 -1 1 40000 2\n"
                              "1 23 11 22 24  3 -1 1 30001 2  2 0 1 20000 1 -1\n"
                              "1 21 11 16 11 22 24  2 -1 1 20000 2\n"
                              "1 1 15 21 21 11 13 1 22 14 21 11 13 3 22 22 24  3 0 3 24576 2\n"
                              "1 21 18 11 22 16 2 22 12 21 17 11 22 16 2 22 24  2 0 1 50000 2\n"
                              "4\n";

TEST(ProgramThreads, WholeSessionIsTheSameOnAnyNumberOfThreads) {
    const Transcript uno = runProgram(kSessione, false, {"--threads", "1"});
    const Transcript insieme = runProgram(kSessione, true, {"--threads=1"});
    // The session does fail on both streams, many times.
    EXPECT_GT(uno.out.size(), 4000000u);
    EXPECT_GT(uno.err.size(), 400000u);
    EXPECT_NE(uno.err.find("log: SING error\n"), std::string::npos);
    EXPECT_NE(uno.err.find("pow: DOMAIN error\n"), std::string::npos);
    for (const char* n : {"2", "16"}) {
        SCOPED_TRACE(std::string(n) + " threads");
        const Transcript t = runProgram(kSessione, false, {"--threads", n});
        EXPECT_TRUE(t.out == uno.out);  // megabytes: no dump of them
        EXPECT_TRUE(t.err == uno.err);
        EXPECT_EQ(t.status, 0);
        EXPECT_TRUE(runProgram(kSessione, true, {std::string("--threads=") + n}).out == insieme.out);
    }
    // With no option: every core the program may use.
    EXPECT_TRUE(runProgram(kSessione, true).out == insieme.out);
}

TEST(ProgramThreads, EachFailingSampleWaitsForItsKeyOnATerminal) {
    const std::string kMenuPrompt = "Quale opzione vuoi eseguire:";
    const std::string kErrore = "verificato un errore durante i calcoli";
    PtyProgram p(PtyOptions{{"--threads", "4"}, "C.UTF-8", false});
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.waitFor(kMenuPrompt));
    // 1/((x-1)*(x-3)) over [0, 3] in 24576 parts: x = 1 opens the second block, x = 3 is
    // the last sample.
    p.type("1 1 15 21 21 11 13 1 22 14 21 11 13 3 22 22 24\n");
    ASSERT_TRUE(p.waitFor(kMenuPrompt, 2)) << p.screen();
    p.type("3 0 3 24576 2\n");
    for (size_t k = 1; k <= 2; ++k) {
        ASSERT_TRUE(p.waitFor(kErrore, k)) << p.screen();
        ASSERT_TRUE(p.waitKeyWait());
        p.settle(200);
        EXPECT_EQ(occurrences(p.screen(), kErrore), k) << "a wait did not hold";
        EXPECT_EQ(p.screen().find("Integrale definito ="), std::string::npos) << "the results came too soon";
        p.type("k");
    }
    ASSERT_TRUE(p.waitFor("Integrale definito =")) << p.screen();
    ASSERT_TRUE(p.waitKeyWait());
    p.type("k");
    ASSERT_TRUE(p.waitFor(kMenuPrompt, 3)) << p.screen();
    p.type("4\n");
    ASSERT_TRUE(p.waitFor("Arrivederci e Grazie"));
    ASSERT_TRUE(p.waitKeyWait());
    p.type("q");
    EXPECT_TRUE(exitedWith(p.waitExit(), 0)) << p.screen();
}

TEST(ProgramThreads, ThreadCountsOutsideOneTo1024AreRefusedWithStatus2) {
    const struct {
        std::vector<std::string> args;
        const char* complaint;
    } cases[] = {
        {{"--threads", "0"}, "newton: numero di thread non valido '0'"},
        {{"--threads=1025"}, "newton: numero di thread non valido '1025'"},
        {{"--threads", "-2"}, "newton: numero di thread non valido '-2'"},
        {{"--threads", "+2"}, "newton: numero di thread non valido '+2'"},
        {{"--threads", "2x"}, "newton: numero di thread non valido '2x'"},
        {{"--threads="}, "newton: numero di thread non valido ''"},
        {{"--threads", "99999999999999999999"}, "newton: numero di thread non valido '99999999999999999999'"},
        {{"--threads"}, "newton: l'opzione vuole un valore '--threads'"},
    };
    for (const auto& c : cases) {
        const Transcript t = runProgram("4\n", false, c.args);
        EXPECT_EQ(t.status, 2) << c.complaint;
        EXPECT_EQ(t.err, std::string(c.complaint) + "\nPer l'elenco delle opzioni: newton --help\n");
        EXPECT_EQ(t.out, "");
    }
    const Transcript t = runProgram("4\n", false, {"--threads", "1024"});
    EXPECT_EQ(t.status, 0);
    EXPECT_NE(t.out.find("Arrivederci"), std::string::npos);
}

}  // namespace
