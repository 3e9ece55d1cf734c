// The key wait on a pseudo-terminal when a key does not come in one piece: an escape
// sequence split across reads, and Ctrl-Z in the middle of the wait.
//
// Each case begins at the key wait after a refused menu answer ("0") and ends at the
// menu page that follows the wait; then an empty line and "4" are typed. Whatever of the
// key was left for the prompt is refused there as a word, so the "Valore non valido" that
// follow count it. The program runs as a job, in the foreground process group of the
// terminal, so that Ctrl-Z stops it as it would under a shell.
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "support/pty_program.h"

namespace {

const char* const kMenuPrompt = "Quale opzione vuoi eseguire:";
const char* const kFarewell = "Arrivederci e Grazie";
const char* const kNotValid = "Valore non valido";

// Well inside the tenth of a second that ends a key after its first byte.
constexpr int kShortPauseMs = 20;

bool saneModes(tcflag_t lflag) { return (lflag & (ICANON | ECHO)) == (ICANON | ECHO); }

// The state letter of /proc/<pid>/stat: 'T' while stopped.
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    size_t close = line.rfind(')');  // the command name may hold blanks
    return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

bool waitStopped(pid_t pid) {
    for (long end = nowMs() + kStepMs; nowMs() < end; poll(nullptr, 0, 10))
        if (processState(pid) == 'T') return true;
    return false;
}

void escapeThenRestAfterAShortPause(PtyProgram& p) {
    p.type("\x1b");
    p.settle(kShortPauseMs);
    p.type("[A");
}

// The lone ESC ends the wait before the rest comes: the rest reaches the next prompt.
void escapeThenRestAfterTheWaitHasEnded(PtyProgram& p) {
    p.type("\x1b");
    ASSERT_TRUE(p.waitFor(kMenuPrompt, 2)) << p.screen();
    p.type("[A");
}

// Stopped, the terminal is as the shell wants it; continued, the wait is raw again and
// one key ends it.
void ctrlZThenContinueThenOneKey(PtyProgram& p) {
    const pid_t job = p.foregroundGroup();
    ASSERT_GT(job, 0);
    p.type("\x1a");
    ASSERT_TRUE(waitStopped(job)) << "Ctrl-Z did not stop the program";
    EXPECT_TRUE(saneModes(p.lflag())) << "stopped with the terminal raw";
    ASSERT_EQ(kill(-job, SIGCONT), 0);
    ASSERT_TRUE(p.waitKeyWait()) << "the wait did not go back to raw";
    EXPECT_EQ(p.lflag() & ECHO, 0u);
    p.settle(200);
    EXPECT_EQ(occurrences(p.screen(), kMenuPrompt), 1u) << "the wait ended without a key";
    p.type("k");
}

TEST(PtyKeyWait, KeysThatDoNotComeInOnePiece) {
    const struct {
        const char* what;
        void (*during)(PtyProgram&);
        size_t refusals;  // of what the key left for the prompt
    } cases[] = {
        {"ESC, a short pause, [A", escapeThenRestAfterAShortPause, 0},
        {"ESC, the wait ends, [A", escapeThenRestAfterTheWaitHasEnded, 1},
        {"Ctrl-Z, SIGCONT, one key", ctrlZThenContinueThenOneKey, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PtyProgram p(PtyOptions{.asJob = true});
        ASSERT_TRUE(p.started());
        ASSERT_TRUE(p.waitFor(kMenuPrompt));
        p.type("0\n");
        ASSERT_TRUE(p.waitFor("Valore non supportato"));
        ASSERT_TRUE(p.waitKeyWait());
        c.during(p);
        if (testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(p.waitFor(kMenuPrompt, 2)) << p.screen();
        p.type("\n4\n");
        ASSERT_TRUE(p.waitFor(kFarewell)) << p.screen();
        ASSERT_TRUE(p.waitKeyWait());
        p.type("q");
        EXPECT_TRUE(exitedWith(p.waitExit(), 0)) << p.screen();
        EXPECT_TRUE(saneModes(p.lflag()));
        EXPECT_EQ(occurrences(p.screen(), kNotValid), c.refusals) << p.screen();
    }
}

}  // namespace
